// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTableWidgetItem>

// A table cell that sorts by a number of its own rather than by its text, so
// that "9" comes before "10" and "nie pytano" where it belongs.
class SortKeyItem : public QTableWidgetItem
{
public:
    SortKeyItem(const QString &text, double key);
    bool operator<(const QTableWidgetItem &other) const override;

    static constexpr int KeyRole = Qt::UserRole + 1;
};
