// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCollator>
#include <QSortFilterProxyModel>

class CityFiguresModel;

// Sorts the cities of "Postępy": names in the Polish order, numbers as numbers,
// the share column weakest first (as the record's statistics order them), and
// cities equal in a column in the list's order.
class CityFiguresSorter : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit CityFiguresSorter(CityFiguresModel *cities, QObject *parent = nullptr);

    // The order a column is first sorted in: names A–Ż, the share weakest
    // first, the next review soonest first, the others most first, the last
    // answer newest first.
    static Qt::SortOrder firstOrder(int column);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    CityFiguresModel *cities;
    QCollator polish;
};
