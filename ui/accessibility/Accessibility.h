// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QLabel;
class QWidget;

// What screen readers get beyond Qt's defaults.
namespace accessibility {

// Gives the gauge, the combo boxes and the page tabs the interfaces screen readers
// need. Safe to call more than once; the first window does it, and installs what
// it needs for itself beside.
void install();

// Names a label that shows a figure or the clock after its caption, so that it
// reads as "Ilość miast: 138"; call it again whenever the label's text changes.
void nameAfterCaption(QLabel *label);

} // namespace accessibility
