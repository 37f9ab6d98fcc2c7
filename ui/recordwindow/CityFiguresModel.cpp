// SPDX-License-Identifier: GPL-3.0-or-later
#include "CityFiguresModel.h"

#include <QDateTime>

#include <limits>

using grodomat::record::CityFigures;
using grodomat::record::LocalTime;
using grodomat::record::Tally;

// Serves the cities to views as display text, spoken text and sort keys, all through data.
// setCities replaces the rows and indexes them by name, and updateCity uses that index to change a
// single row in place. The next review is not stored here: it is looked up whenever a cell is
// shown or sorted, so a change behind the look-up stays unseen until showNextReviewsChanged or
// updateCity announces it.
CityFiguresModel::CityFiguresModel(QObject *parent) : QAbstractTableModel(parent) {}

void CityFiguresModel::setCities(std::vector<CityFigures> cities)
{
    beginResetModel();
    rows = std::move(cities);
    rowOfCity.clear();
    // These row numbers hold only for this vector, so both are replaced within one reset. For a
    // repeated name emplace keeps the first row, the one updateCity will then find.
    for (int row = 0; row < int(rows.size()); ++row)
        rowOfCity.emplace(rows[std::size_t(row)].name, row);
    endResetModel();
}

void CityFiguresModel::setNextReviewOf(NextReviewOf lookUp)
{
    nextReviewOf = std::move(lookUp);
    showNextReviewsChanged();
}

void CityFiguresModel::showNextReviewsChanged()
{
    // An empty table has no last row: rowCount() - 1 would be -1 and give an invalid index.
    if (!rows.empty())
        Q_EMIT dataChanged(index(0, NextReviewColumn), index(rowCount() - 1, NextReviewColumn));
}

bool CityFiguresModel::updateCity(const CityFigures &city)
{
    const auto found = rowOfCity.find(city.name);
    if (found == rowOfCity.end())
        return false;
    // The name is the key and stays the same, so rowOfCity needs no change.
    rows[std::size_t(found->second)] = city;
    // The whole row is announced, as one answer can change the counts, the share, the date and the
    // next review together.
    Q_EMIT dataChanged(index(found->second, 0), index(found->second, ColumnCount - 1));
    return true;
}

const CityFigures &CityFiguresModel::cityAt(int row) const
{
    return rows.at(std::size_t(row));
}

int CityFiguresModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and the cells of a table have no children.
    return parent.isValid() ? 0 : int(rows.size());
}

int CityFiguresModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CityFiguresModel::data(const QModelIndex &index, int role) const
{
    // displayText and sortKey index the rows unchecked and rely on this test.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), index.column());
    case Qt::AccessibleTextRole:
        // A cell reads with its column's name: "Dobrze: 3".
        return headerData(index.column(), Qt::Horizontal).toString() + QStringLiteral(": ") +
               displayText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return index.column() == NameColumn ? QVariant()
                                            : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case SortRole:
        return sortKey(index.row(), index.column());
    default:
        return {};
    }
}

QVariant CityFiguresModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount ||
        role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // In the order of the Column enum, which indexes this array; a new column needs its caption at
    // the same place.
    const QString captions[ColumnCount] = {
        tr("Miasto"),     tr("Odpowiedzi"),       tr("Dobrze"), tr("Źle"), tr("Ostatnia odpowiedź"),
        tr("Dobrze (%)"), tr("Następna powtórka")};
    return captions[section];
}

QString CityFiguresModel::displayText(int row, int column) const
{
    const CityFigures &city = rows[std::size_t(row)];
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
    case NextReviewColumn:
        // Without a look-up the default NextReview is not known, and the cell shows "…".
        return nextReviewText(nextReviewOf ? nextReviewOf(city.name) : NextReview());
    default:
        return city.neverAsked() ? tr("nie pytano") : percentText(tally);
    }
}

QVariant CityFiguresModel::sortKey(int row, int column) const
{
    const CityFigures &city = rows[std::size_t(row)];
    switch (column) {
    case AnswersColumn:
        return city.tally.answers;
    case RightColumn:
        return city.tally.right;
    case WrongColumn:
        return city.tally.wrong();
    case LastColumn:
        // A city without an answer gets -1, below any time since 1970, so it comes last when the
        // newest are first.
        return city.lastAnswered ? qint64(city.lastAnswered->utcSeconds) : qint64(-1);
    case NextReviewColumn: {
        // Soonest first, then the cities never asked.
        const NextReview next = nextReviewOf ? nextReviewOf(city.name) : NextReview();
        // A review not known yet has no day either and goes to the same end.
        return next.day ? qint64(*next.day) : std::numeric_limits<qint64>::max();
    }
    default:
        return {}; // compared by the sorter itself
    }
}

QString CityFiguresModel::dateText(const LocalTime &when)
{
    // The answer's own offset is used, not this computer's time zone: second 0 with an offset of
    // 60 minutes reads "01.01.1970, 01:00".
    const QDateTime time =
        QDateTime::fromSecsSinceEpoch(when.utcSeconds, Qt::OffsetFromUTC, when.offsetMinutes * 60);
    return time.toString(QStringLiteral("dd.MM.yyyy, HH:mm"));
}

QString CityFiguresModel::nextReviewText(const NextReview &review)
{
    // Tested before the day, since a review not yet known would otherwise pass for a new city.
    if (!review.known)
        return QStringLiteral("…");
    if (!review.day)
        return tr("nowe");
    return QDate(1970, 1, 1).addDays(*review.day).toString(QStringLiteral("dd.MM.yyyy"));
}

QString CityFiguresModel::percentText(const Tally &tally)
{
    // Without a percentage, a dash is shown rather than a misleading 0%.
    const auto percent = tally.percentRight();
    return percent ? QStringLiteral("%1%").arg(*percent) : QStringLiteral("—");
}
