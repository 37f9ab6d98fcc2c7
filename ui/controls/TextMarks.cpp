// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextMarks.h"

#include <QApplication>
#include <QWidget>

namespace {

// Colours a widget's text and marks corrections, leaving the other palette roles and font settings
// as they were.
QColor normalTextColor()
{
    return QApplication::palette().color(QPalette::WindowText);
}

} // namespace

void setTextColor(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

void showAsCorrected(QWidget *widget, QPalette::ColorRole role, bool corrected)
{
    // Set before the early return below, since the colour may need changing even when the
    // underline already matches.
    setTextColor(widget, role, corrected ? WrongColor : normalTextColor());
    if (widget->font().underline() == corrected)
        return;
    QFont font = widget->font();
    font.setUnderline(corrected);
    widget->setFont(font);
}
