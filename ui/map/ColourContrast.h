// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

// Colours that read on their ground, by WCAG 2's contrast: at least 4.5 : 1.
namespace colourContrast {

inline constexpr double Readable = 4.5;

double between(const QColor &a, const QColor &b);

// The colour wished for where it reads on the ground, else black or white.
QColor readableOn(const QColor &ground, const QColor &wished);

} // namespace colourContrast
