// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColourContrast.h"

#include <algorithm>
#include <cmath>

namespace colourContrast {

namespace {

// Computes WCAG contrast from relative luminance and uses it to choose a colour that reads on a
// ground.
double luminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

} // namespace

double between(const QColor &a, const QColor &b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    // The lighter goes on top, so argument order is irrelevant; black and white give 1.05 / 0.05 =
    // 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor readableOn(const QColor &ground, const QColor &wished)
{
    if (between(ground, wished) >= Readable)
        return wished;
    // The better of the two always reaches Readable: even on the least favourable ground it gives
    // about 4.58.
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return between(ground, black) >= between(ground, white) ? black : white;
}

} // namespace colourContrast
