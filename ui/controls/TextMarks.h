// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// The colour of what is wrong: a corrected part of an answer, the reproach.
inline const QColor WrongColor(255, 0, 0);

// Draws the widget's text of the given role in the colour.
void setTextColor(QWidget *widget, QPalette::ColorRole role, const QColor &color);

// A corrected part is underlined as well as red, so that it stands out to a
// learner who cannot tell red from black; an uncorrected one is neither.
void showAsCorrected(QWidget *widget, QPalette::ColorRole role, bool corrected);
