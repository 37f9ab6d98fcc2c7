// SPDX-License-Identifier: GPL-3.0-or-later
#include "CityProgressModel.h"

#include <QDateTime>

using grodomat::record::CityProgress;
using grodomat::record::LocalTime;
using grodomat::record::Tally;

// Serves the cities' tallies as a table, one row per city, in the order setCities() was given
// them. setCities() replaces all rows and rebuilds the map from name to row; updateCity() uses
// that map to replace one row without a reset, which keeps a view's selection and scrolling.
// data() gives each cell as display text, as text for a screen reader and as a number to sort by,
// while the sorter reads whole cities through cityAt().
CityProgressModel::CityProgressModel(QObject *parent) : QAbstractTableModel(parent) {}

void CityProgressModel::setCities(std::vector<CityProgress> cities)
{
    // The rows and the map change together inside the reset, so no view asks for a cell while they
    // disagree.
    beginResetModel();
    rows = std::move(cities);
    rowOfCity.clear();
    for (int row = 0; row < int(rows.size()); ++row)
        rowOfCity.emplace(rows[std::size_t(row)].name, row);
    endResetModel();
}

bool CityProgressModel::updateCity(const CityProgress &city)
{
    const auto found = rowOfCity.find(city.name);
    // A city outside the list changes nothing and sends no signal; the caller learns of it from
    // the result.
    if (found == rowOfCity.end())
        return false;
    rows[std::size_t(found->second)] = city;
    // With no roles named, the signal covers them all, SortRole too, so a sorting proxy also
    // places the row anew.
    Q_EMIT dataChanged(index(found->second, 0), index(found->second, ColumnCount - 1));
    return true;
}

const CityProgress &CityProgressModel::cityAt(int row) const
{
    // at() throws for a row out of range, a negative one included, as that turns into a huge
    // index.
    return rows.at(std::size_t(row));
}

int CityProgressModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : int(rows.size());
}

int CityProgressModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CityProgressModel::data(const QModelIndex &index, int role) const
{
    // Turns away invalid indexes, those of another model and those out of range, so the row can be
    // used unchecked below.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CityProgress &city = rows[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return displayText(city, index.column());
    case Qt::AccessibleTextRole:
        // A cell reads with its column's name: "Dobrze: 3".
        return headerData(index.column(), Qt::Horizontal).toString() + QStringLiteral(": ") +
               displayText(city, index.column());
    case Qt::TextAlignmentRole:
        return index.column() == NameColumn ? QVariant()
                                            : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case SortRole:
        return sortKey(city, index.column());
    default:
        return {};
    }
}

QVariant CityProgressModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount ||
        role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The captions stand in the order of the column numbers, which index them.
    const QString captions[ColumnCount] = {
        tr("Miasto"), tr("Odpowiedzi"),         tr("Dobrze"),
        tr("Źle"),    tr("Ostatnia odpowiedź"), tr("Dobrze (%)")};
    return captions[section];
}

QString CityProgressModel::displayText(const CityProgress &city, int column) const
{
    const Tally &tally = city.tally;
    switch (column) {
    case NameColumn:
        return QString::fromStdString(city.name);
    case AnswersColumn:
        return QString::number(tally.answers);
    case RightColumn:
        return QString::number(tally.right);
    case WrongColumn:
        return QString::number(tally.wrong());
    case LastColumn:
        return city.lastAnswered ? dateText(*city.lastAnswered) : tr("nie pytano");
    default:
        return city.neverAsked() ? tr("nie pytano") : percentText(tally);
    }
}

QVariant CityProgressModel::sortKey(const CityProgress &city, int column) const
{
    switch (column) {
    case AnswersColumn:
        return city.tally.answers;
    case RightColumn:
        return city.tally.right;
    case WrongColumn:
        return city.tally.wrong();
    case LastColumn:
        // A city never answered gets -1, below any time since 1970, so it comes first when
        // ascending and last when descending.
        return city.lastAnswered ? qint64(city.lastAnswered->utcSeconds) : qint64(-1);
    default:
        return {}; // compared by the sorter itself
    }
}

QString CityProgressModel::dateText(const LocalTime &when)
{
    // The time is shown at the offset stored with the answer, not in the computer's present zone:
    // 0 seconds with an offset of 60 minutes reads "01.01.1970, 01:00".
    const QDateTime time =
        QDateTime::fromSecsSinceEpoch(when.utcSeconds, Qt::OffsetFromUTC, when.offsetMinutes * 60);
    return time.toString(QStringLiteral("dd.MM.yyyy, HH:mm"));
}

QString CityProgressModel::percentText(const Tally &tally)
{
    const auto percent = tally.percentRight();
    return percent ? QStringLiteral("%1%").arg(*percent) : QStringLiteral("—");
}
