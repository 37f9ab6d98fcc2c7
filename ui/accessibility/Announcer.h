// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QWidget;

// The program's one way to tell a screen reader what just happened, such as a
// verdict or a new question, without moving the focus.
//
// The text becomes the description of the widget it concerns, which a screen
// reader reads when it lands there and which some follow as it changes. Orca
// speaks no description change of a widget without the focus, so the text is
// also shown to screen readers as a notification beside the widget, which they
// speak as it appears.
class Announcer
{
public:
    static void announce(QWidget *near, const QString &text);
    // The parts said one after another, each ended as a sentence so that a
    // screen reader pauses between them; empty parts are left out.
    static QString sentences(const QStringList &parts);
};
