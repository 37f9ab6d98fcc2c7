// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassResultsModel.h"

#include <algorithm>

using grodomat::record::ClassResultsHeader;
using grodomat::record::ClassResultsRow;

namespace {

// Shows rows of ready-made text as a read-only table. setRows replaces them all within a model
// reset, and data hands out a cell as it stands or with its column's caption in front for a screen
// reader. The captions and the number of columns come from ClassResultsHeader, so the column
// numbers here must agree with its order.
constexpr int KindColumn = 0;
constexpr int FirstFigureColumn = 3;
constexpr int MostWrongColumn = 6;

} // namespace

ClassResultsModel::ClassResultsModel(QObject *parent) : QAbstractTableModel(parent) {}

void ClassResultsModel::setRows(std::vector<ClassResultsRow> shown)
{
    beginResetModel();
    rows = std::move(shown);
    endResetModel();
}

int ClassResultsModel::pupilCount() const
{
    // Counts by the exact text of the kind column; rows of another kind are shown but not counted.
    return int(std::count_if(rows.begin(), rows.end(), [](const ClassResultsRow &row) {
        return row[KindColumn] == "uczeń";
    }));
}

bool ClassResultsModel::isFigureColumn(int column)
{
    // Columns 3, 4, 5 and those from 7 on are figures; 6 lies among them but is aligned as text.
    return column >= FirstFigureColumn && column != MostWrongColumn;
}

int ClassResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows.size());
}

int ClassResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(ClassResultsHeader.size());
}

QVariant ClassResultsModel::data(const QModelIndex &index, int role) const
{
    // cellText indexes the row and the column unchecked, so a bad index has to stop here.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index);
    case Qt::AccessibleTextRole:
        // A cell reads with its column's name, as the city table's: "Dobrze: 3".
        return headerData(index.column(), Qt::Horizontal).toString() + QStringLiteral(": ") +
               cellText(index);
    case Qt::TextAlignmentRole:
        return isFigureColumn(index.column()) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                              : QVariant();
    default:
        return {};
    }
}

QVariant ClassResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers and other roles get Qt's defaults, such as row numbers counted from 1.
    if (orientation != Qt::Horizontal || section < 0 || section >= int(ClassResultsHeader.size()) ||
        role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(ClassResultsHeader[std::size_t(section)]);
}

QString ClassResultsModel::cellText(const QModelIndex &index) const
{
    return QString::fromStdString(rows[std::size_t(index.row())][std::size_t(index.column())]);
}
