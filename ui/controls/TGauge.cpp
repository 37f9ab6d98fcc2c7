// SPDX-License-Identifier: GPL-3.0-or-later
#include "TGauge.h"

#include <QAccessible>
#include <QPainter>

#include <algorithm>

// Holds a bounded progress value and paints it as a bar with text; a change made through
// setProgress schedules a repaint and notifies accessibility clients.
TGauge::TGauge(QWidget *parent) : QWidget(parent) {}

void TGauge::setProgress(int value)
{
    // Clamping comes before the comparison, so 120 on a full gauge counts as no change.
    const int bounded = std::clamp(value, Minimum, Maximum);
    if (bounded == progress)
        return;
    progress = bounded;
    update();
    QAccessibleValueChangeEvent event(this, progress);
    QAccessible::updateAccessibility(&event);
}

QString TGauge::text() const
{
    return QString::number(progress) + u'%';
}

void TGauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    // Multiplying first keeps the integer division useful: 198 pixels at 38 give 7524 / 100 = 75,
    // whereas 38 / 100 would be 0.
    const QRect bar(inner.topLeft(), QSize(inner.width() * progress / Maximum, inner.height()));
    // QRect's right edge is its last covered column, so the rest starts one pixel further.
    const QRect rest(bar.topRight() + QPoint(1, 0), inner.bottomRight());

    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.fillRect(inner, Qt::white);
    painter.fillRect(bar, Qt::black);

    // The text is drawn twice, each time clipped to one side of the bar's end.
    painter.setClipRect(bar);
    painter.setPen(Qt::white);
    painter.drawText(inner, Qt::AlignCenter, text());
    painter.setClipRect(rest);
    painter.setPen(Qt::black);
    painter.drawText(inner, Qt::AlignCenter, text());
}
