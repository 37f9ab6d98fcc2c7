// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnswerChart.h"

#include <QDate>
#include <QLocale>
#include <QPainter>

#include <algorithm>

using grodomat::record::ChartDays;

namespace {

// Draws each day's answers as a stacked bar and puts the same counts into words for the tooltip
// and the accessible description. setDays copies the counts and the last day's number, rebuilds
// the text and asks for a repaint. paintEvent then reads those two fields and works out all
// positions afresh from the current size, font and palette, so no layout is kept between paints.
const QColor RightColor(0, 128, 0);
const QColor WrongColor(200, 0, 0);
constexpr int Margin = 4;

// Days are counted from 1 January 1970: 0 is that date, 31 is 1 February 1970.
QDate dateOf(std::int64_t day)
{
    return QDate(1970, 1, 1).addDays(day);
}

} // namespace

AnswerChart::AnswerChart(QWidget *parent) : QWidget(parent)
{
    setObjectName("AnswerChart");
    setAccessibleName(tr("Odpowiedzi w ostatnich 30 dniach"));
    // Reached with the keyboard, so that a screen reader reads its text.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(80);
    setMaximumHeight(130);
    // Gives the text its no-answers wording before any counts arrive.
    setDays({}, 0);
}

QSize AnswerChart::sizeHint() const
{
    return {ChartDays * 14 + 8 * Margin, 120};
}

void AnswerChart::setDays(const std::array<grodomat::record::Tally, ChartDays> &days,
                          std::int64_t today)
{
    tallies = days;
    lastDay = today;
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    QStringList parts;
    for (int i = 0; i < ChartDays; ++i) {
        const auto &tally = tallies[std::size_t(i)];
        if (tally.answers == 0)
            continue;
        // The last element is today: with 30 days, index 29 takes off 0 days and index 0 takes off
        // 29.
        const QDate date = dateOf(today - (ChartDays - 1 - i));
        parts << tr("%1: %2 dobrze, %3 źle")
                     .arg(polish.toString(date, QStringLiteral("d MMMM")))
                     .arg(tally.right)
                     .arg(tally.wrong());
    }
    description = parts.isEmpty()
                      ? tr("Ostatnie 30 dni: brak odpowiedzi.")
                      : tr("Ostatnie 30 dni: %1.").arg(parts.join(QStringLiteral("; ")));
    setAccessibleDescription(description);
    setToolTip(description);
    update();
}

void AnswerChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    // Starts at 1, so that a chart without answers does not divide by zero below.
    int most = 1;
    for (const auto &tally : tallies)
        most = std::max(most, tally.answers);
    const QFontMetrics metrics = fontMetrics();
    // The scale on the left, the days below.
    const QString top = QString::number(most);
    const int scaleWidth = metrics.horizontalAdvance(top) + Margin;
    // Half a letter's height is left on top because the scale's highest number is centred on the
    // top line; a full text line is left below for the dates.
    const QRect area = rect().adjusted(Margin + scaleWidth + Margin, Margin + metrics.ascent() / 2,
                                       -Margin, -Margin - metrics.height());
    const QColor text = palette().color(QPalette::Text);
    painter.setPen(text);
    const QRect scale(Margin, 0, scaleWidth, metrics.height());
    painter.drawText(scale.translated(0, area.top() - metrics.height() / 2),
                     Qt::AlignRight | Qt::AlignVCenter, top);
    painter.drawText(scale.translated(0, area.bottom() - metrics.height() / 2),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(area.topLeft() - QPoint(3, 0), area.topRight());
    painter.drawLine(area.topLeft() - QPoint(1, 0), area.bottomLeft() - QPoint(1, 0));

    // Kept as a fraction so that rounding does not add up: at 400 pixels and 30 days the last bar
    // starts at 387, not at 378.
    const double slot = double(area.width()) / ChartDays;
    for (int i = 0; i < ChartDays; ++i) {
        const auto &tally = tallies[std::size_t(i)];
        const int x = area.left() + int(i * slot) + 1;
        const int width = std::max(1, int(slot) - 2);
        // Multiplied before dividing, then rounded down. With a height of 90 and a most of 7, 3
        // right and 4 wrong give 38 and 51, which together stay within the area.
        const int rightHeight = area.height() * tally.right / most;
        const int wrongHeight = area.height() * tally.wrong() / most;
        // QRect::bottom() is the last row inside the area, so the bar's lower edge is one past it.
        painter.fillRect(x, area.bottom() + 1 - rightHeight, width, rightHeight, RightColor);
        painter.fillRect(x, area.bottom() + 1 - rightHeight - wrongHeight, width, wrongHeight,
                         WrongColor);
    }
    // Drawn after the bars, which cover this row too.
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    // Every seventh day named, counted back from today, centred under its bar.
    painter.setPen(text);
    for (int age = 0; age < ChartDays; age += 7) {
        const int i = ChartDays - 1 - age;
        const int centre = area.left() + int((i + 0.5) * slot);
        const QString day = dateOf(lastDay - age).toString(QStringLiteral("d.MM"));
        const int half = metrics.horizontalAdvance(day) / 2;
        // Today's label would run over the right edge if centred, so it is pushed left to keep the
        // margin.
        const int left = std::min(centre - half, rect().right() - Margin - 2 * half);
        painter.drawLine(centre, area.bottom() + 1, centre, area.bottom() + 3);
        painter.drawText(QRect(left, area.bottom() + 3, 2 * half + 2, metrics.height()),
                         Qt::AlignCenter, day);
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, hence the
        // smaller size.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
