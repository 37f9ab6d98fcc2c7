// SPDX-License-Identifier: GPL-3.0-or-later
#include "CityProgressSorter.h"

#include "CityProgressModel.h"

#include <QLocale>

using grodomat::record::CityProgress;
using grodomat::record::weakerThan;

// Sorts the cities' table for a view: names by Polish collation, the share column by weakerThan()
// and the other columns by the model's SortRole numbers. Ties fall back to the row in the source
// model.
CityProgressSorter::CityProgressSorter(CityProgressModel *cities, QObject *parent)
    : QSortFilterProxyModel(parent), cities(cities), polish(QLocale(QLocale::Polish))
{
    setSourceModel(cities);
    setSortRole(CityProgressModel::SortRole);
    // A new answer moves its city to where it now belongs.
    setDynamicSortFilter(true);
}

Qt::SortOrder CityProgressSorter::firstOrder(int column)
{
    // Names start from A and shares from the weakest; counts and dates start from the largest.
    return column == CityProgressModel::NameColumn || column == CityProgressModel::ShareColumn
               ? Qt::AscendingOrder
               : Qt::DescendingOrder;
}

bool CityProgressSorter::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // Both indexes belong to the source model, so their rows fit cityAt() directly.
    const CityProgress &a = cities->cityAt(left.row());
    const CityProgress &b = cities->cityAt(right.row());
    switch (left.column()) {
    case CityProgressModel::NameColumn: {
        const int order =
            polish.compare(QString::fromStdString(a.name), QString::fromStdString(b.name));
        if (order != 0)
            return order < 0;
        break;
    }
    case CityProgressModel::ShareColumn:
        // If neither city is weaker they tie. With rows 2 and 5 tied in descending order, row 5
        // counts as less, so row 2 still comes first.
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
