// SPDX-License-Identifier: GPL-3.0-or-later
#include "CityFiguresModel.h"

#include <QDateTime>

using grodomat::record::CityFigures;
using grodomat::record::LocalTime;
using grodomat::record::Tally;

CityFiguresModel::CityFiguresModel(QObject *parent) : QAbstractTableModel(parent) {}

void CityFiguresModel::setCities(std::vector<CityFigures> cities)
{
    beginResetModel();
    rows = std::move(cities);
    rowOfCity.clear();
    for (int row = 0; row < int(rows.size()); ++row)
        rowOfCity.emplace(rows[std::size_t(row)].name, row);
    endResetModel();
}

bool CityFiguresModel::updateCity(const CityFigures &city)
{
    const auto found = rowOfCity.find(city.name);
    if (found == rowOfCity.end())
        return false;
    rows[std::size_t(found->second)] = city;
    Q_EMIT dataChanged(index(found->second, 0), index(found->second, ColumnCount - 1));
    return true;
}

const CityFigures &CityFiguresModel::cityAt(int row) const
{
    return rows.at(std::size_t(row));
}

int CityFiguresModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows.size());
}

int CityFiguresModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CityFiguresModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CityFigures &city = rows[std::size_t(index.row())];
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

QVariant CityFiguresModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount ||
        role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString captions[ColumnCount] = {
        tr("Miasto"), tr("Odpowiedzi"),         tr("Dobrze"),
        tr("Źle"),    tr("Ostatnia odpowiedź"), tr("Dobrze (%)")};
    return captions[section];
}

QString CityFiguresModel::displayText(const CityFigures &city, int column) const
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

QVariant CityFiguresModel::sortKey(const CityFigures &city, int column) const
{
    switch (column) {
    case AnswersColumn:
        return city.tally.answers;
    case RightColumn:
        return city.tally.right;
    case WrongColumn:
        return city.tally.wrong();
    case LastColumn:
        return city.lastAnswered ? qint64(city.lastAnswered->utcSeconds) : qint64(-1);
    default:
        return {}; // compared by the sorter itself
    }
}

QString CityFiguresModel::dateText(const LocalTime &when)
{
    const QDateTime time =
        QDateTime::fromSecsSinceEpoch(when.utcSeconds, Qt::OffsetFromUTC, when.offsetMinutes * 60);
    return time.toString(QStringLiteral("dd.MM.yyyy, HH:mm"));
}

QString CityFiguresModel::percentText(const Tally &tally)
{
    const auto percent = tally.percentRight();
    return percent ? QStringLiteral("%1%").arg(*percent) : QStringLiteral("—");
}
