// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RecordStatistics.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// When the daily review asks a city next: on a day (LocalTime::day()), or
// never asked yet; not known while the record is being read.
struct NextReview
{
    bool known = false;
    std::optional<std::int64_t> day;
};

// The list's cities and what the record tells of each, one row a city: the
// table of "Postępy". A new answer changes the one row of its city.
class CityFiguresModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column {
        NameColumn,
        AnswersColumn,
        RightColumn,
        WrongColumn,
        LastColumn,
        ShareColumn,
        NextReviewColumn
    };
    static constexpr int ColumnCount = NextReviewColumn + 1;
    // A number to sort the column by; the name column sorts by its text.
    static constexpr int SortRole = Qt::UserRole + 1;

    explicit CityFiguresModel(QObject *parent = nullptr);

    // When the city named is asked next, looked up as the table shows it, so
    // that a new answer's row shows its new one with its new figures.
    using NextReviewOf = std::function<NextReview(const std::string &city)>;

    void setCities(std::vector<grodomat::record::CityFigures> cities);
    void setNextReviewOf(NextReviewOf nextReviewOf);
    // Every city's next review changed, as once the schedule is known.
    void showNextReviewsChanged();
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
    // "18.12.2026"; "nowe" for a city never asked, "…" while not known.
    static QString nextReviewText(const NextReview &review);

private:
    QString displayText(int row, int column) const;
    QVariant sortKey(int row, int column) const;

    std::vector<grodomat::record::CityFigures> rows;
    NextReviewOf nextReviewOf;
    std::unordered_map<std::string, int> rowOfCity;
};
