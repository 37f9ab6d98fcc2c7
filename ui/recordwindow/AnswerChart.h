// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RecordStatistics.h"

#include <QWidget>

#include <cstdint>

// The answers of the last 30 days as bars, right ones green under wrong ones
// red, today on the right, with the scale on the left and every seventh day
// named below. A screen reader gets the same as text: its
// description names every day with answers.
class AnswerChart : public QWidget
{
    Q_OBJECT

public:
    explicit AnswerChart(QWidget *parent = nullptr);

    // days: the last ChartDays days, the last one today (a LocalTime::day()).
    void setDays(const std::array<grodomat::record::Tally, grodomat::record::ChartDays> &days,
                 std::int64_t today);
    // "Ostatnie 30 dni: 14 grudnia: 3 dobrze, 1 źle; ..." or that there were no answers.
    QString textAlternative() const { return description; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::array<grodomat::record::Tally, grodomat::record::ChartDays> tallies{};
    std::int64_t lastDay = 0;
    QString description;
};
