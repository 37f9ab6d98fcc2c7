// SPDX-License-Identifier: GPL-3.0-or-later
#include "SortKeyItem.h"

// Keeps the sort key under KeyRole, apart from the displayed text; operator< reads it from both
// cells.
SortKeyItem::SortKeyItem(const QString &text, double key) : QTableWidgetItem(text)
{
    setData(KeyRole, key);
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

bool SortKeyItem::operator<(const QTableWidgetItem &other) const
{
    return data(KeyRole).toDouble() < other.data(KeyRole).toDouble();
}
