// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RecordStatistics.h"

#include <QAbstractTableModel>

#include <string>
#include <unordered_map>
#include <vector>

// The list's cities and what the record tells of each, one row a city: the
// table of "Postępy". A new answer changes the one row of its city.
class CityFiguresModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { NameColumn, AnswersColumn, RightColumn, WrongColumn, LastColumn, ShareColumn };
    static constexpr int ColumnCount = ShareColumn + 1;
    // A number to sort the column by; the name column sorts by its text.
    static constexpr int SortRole = Qt::UserRole + 1;

    explicit CityFiguresModel(QObject *parent = nullptr);

    void setCities(std::vector<grodomat::record::CityFigures> cities);
    // Shows the city's new progress in its row; false when it is not on the list.
    bool updateCity(const grodomat::record::CityFigures &city);
    const grodomat::record::CityFigures &cityAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // "16.12.2026, 02:36", the pupil's clock then.
    static QString dateText(const grodomat::record::LocalTime &when);
    // "38%"; "—" with no answers.
    static QString percentText(const grodomat::record::Tally &tally);

private:
    QString displayText(const grodomat::record::CityFigures &city, int column) const;
    QVariant sortKey(const grodomat::record::CityFigures &city, int column) const;

    std::vector<grodomat::record::CityFigures> rows;
    std::unordered_map<std::string, int> rowOfCity;
};
