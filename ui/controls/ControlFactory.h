// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QRect;
class QWidget;

// Controls made as the window lays them out: named, placed and sized in code.

QLabel *createLabel(const QString &name, const QString &text, const QRect &bounds, QWidget *parent);

// A label whose text grows to the left: its right edge stays where it was placed.
QLabel *createRightAlignedLabel(const QString &name, const QString &text, const QRect &bounds,
                                QWidget *parent);

// Shows text in a right-aligned label, widening it to the left of rightEdge as needed.
void setTextKeepingRightEdge(QLabel *label, const QString &text, int rightEdge);

// A button that takes Enter itself while it has the focus.
// A wrapped line of text the keyboard reaches, so that a screen reader reads it
// again at will: a question or a verdict of a window beside the lesson.
QLabel *createToldLine(const char *name, QWidget *parent);
QPushButton *createButton(const QString &name, const QString &text, const QRect &bounds,
                          QWidget *parent);
