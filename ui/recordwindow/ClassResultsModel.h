// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ClassResultsFile.h"

#include <QAbstractTableModel>

#include <vector>

// A class's results, as „grodomat-csv wyniki” merged them, one row of the file
// a row: „Wyniki klasy…” in „Postępy” shows them in the list's table.
class ClassResultsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ClassResultsModel(QObject *parent = nullptr);

    void setRows(std::vector<grodomat::record::ClassResultsRow> rows);
    // How many pupils' rows the table holds.
    int pupilCount() const;
    // Whether the column holds numbers, set to the right as the city table's.
    static bool isFigureColumn(int column);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QString cellText(const QModelIndex &index) const;

    std::vector<grodomat::record::ClassResultsRow> rows;
};
