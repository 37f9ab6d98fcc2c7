// SPDX-License-Identifier: GPL-3.0-or-later
#include "CityFiguresSorter.h"

#include "CityFiguresModel.h"

#include <QLocale>

using grodomat::record::CityFigures;
using grodomat::record::weakerThan;

// Sits between the city model and its view and keeps the rows sorted as answers change. Names and
// shares are compared from the CityFigures themselves, the other columns by the numbers the model
// gives for the sort role. Ties fall back to the source row.
CityFiguresSorter::CityFiguresSorter(CityFiguresModel *cities, QObject *parent)
    : QSortFilterProxyModel(parent), cities(cities), polish(QLocale(QLocale::Polish))
{
    setSourceModel(cities);
    setSortRole(CityFiguresModel::SortRole);
    // A new answer moves its city to where it now belongs.
    setDynamicSortFilter(true);
}

Qt::SortOrder CityFiguresSorter::firstOrder(int column)
{
    return column == CityFiguresModel::NameColumn || column == CityFiguresModel::ShareColumn ||
                   column == CityFiguresModel::NextReviewColumn
               ? Qt::AscendingOrder
               : Qt::DescendingOrder;
}

// A descending sort asks with the sides swapped, so the tie rule turns with it: for equal rows 2
// and 5, lessThan(5, 2) is then true and row 2 still comes first.
bool CityFiguresSorter::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const CityFigures &a = cities->cityAt(left.row());
    const CityFigures &b = cities->cityAt(right.row());
    switch (left.column()) {
    case CityFiguresModel::NameColumn: {
        const int order =
            polish.compare(QString::fromStdString(a.name), QString::fromStdString(b.name));
        if (order != 0)
            return order < 0;
        break;
    }
    case CityFiguresModel::ShareColumn:
        // Asked both ways, because two false answers mean a tie.
        if (weakerThan(a, b) || weakerThan(b, a))
            return weakerThan(a, b);
        break;
    default: {
        const qint64 first = left.data(sortRole()).toLongLong();
        const qint64 second = right.data(sortRole()).toLongLong();
        if (first != second)
            return first < second;
    }
    }
    // Equal: the list's order, whichever way the column is sorted.
    return (sortOrder() == Qt::AscendingOrder) == (left.row() < right.row());
}
