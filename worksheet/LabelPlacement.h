// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MapGeometry.h"

#include <vector>

namespace grodomat {

// A rectangle on the page, in millimetres, y growing downwards.
struct PageBox
{
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;

    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool overlaps(const PageBox &other) const;
    bool holds(const PageBox &other) const;
    PageBox grownBy(double margin) const;
};

// A town's label beside its dot on the map: the whole label ("3. Bytom") and
// the number alone, each as wide as its text.
struct MapLabel
{
    MapPoint dot;
    double width = 0.0;
    double numberWidth = 0.0;
    double height = 0.0;
};

// Where a label is drawn: beside its dot, or further off with a line to it;
// and whether only its number fits.
struct PlacedLabel
{
    PageBox box;
    bool numberOnly = false;
    bool onLeader = false;
    MapPoint leaderEnd{}; // the point of the box nearest the dot, for a leader
};

// Places the labels in their order, each in the first free place: inside the
// area, clear of every dot and at least 0.7 mm from every label placed before. It tries the
// places beside the dot (right, left, above, below, then its corners), then
// places further off on a leader, nearer ones first; then the number alone
// beside the dot; a number with no free place either goes to the dot's right
// all the same.
std::vector<PlacedLabel> placeMapLabels(const std::vector<MapLabel> &labels, double dotRadius,
                                        const PageBox &area);

} // namespace grodomat
