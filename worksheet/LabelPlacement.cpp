// SPDX-License-Identifier: GPL-3.0-or-later
#include "LabelPlacement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace grodomat {

// Places map labels greedily in one pass: a box once taken is never moved, so labels earlier in
// the list get the better places. Helpers list candidate boxes in order of preference, and one
// shared test picks the first that lies in the area, clear of the dots and of the boxes already
// taken. The dots are all gathered before the first label is placed, so a place found free does
// not cover the dot of a later town.
bool PageBox::overlaps(const PageBox &other) const
{
    // Strict comparisons: boxes that only share an edge, as 0 to 5 and 5 to 9, do not overlap.
    return left < other.right() && other.left < right() && top < other.bottom() &&
           other.top < bottom();
}

bool PageBox::holds(const PageBox &other) const
{
    // Edges count as inside, so a label may lie flush with the area's border.
    return other.left >= left && other.right() <= right() && other.top >= top &&
           other.bottom() <= bottom();
}

PageBox PageBox::grownBy(double margin) const
{
    // The margin goes on both sides, hence twice in the size: 10 wide with 0.7 becomes 11.4.
    return {left - margin, top - margin, width + 2.0 * margin, height + 2.0 * margin};
}

namespace {

// Labels closer than about a space of their type would read as one: "70 71"
// as "7071".
constexpr double LabelClearance = 0.7;

// The places beside a dot, in the order they are tried.
std::array<PageBox, 8> placesBeside(const MapPoint &dot, double gap, double width, double height)
{
    // About the gap divided by the square root of two: a gap of 1 puts the box's corner 0.7 across
    // and 0.7 down, some 0.99 from the dot's centre.
    const double corner = gap * 0.7;
    const double middleTop = dot.y - height / 2.0;
    const double middleLeft = dot.x - width / 2.0;
    // The right-hand place must stay first: placeMapLabels falls back on entry 0.
    return {{
        {dot.x + gap, middleTop, width, height},
        {dot.x - gap - width, middleTop, width, height},
        {middleLeft, dot.y - gap - height, width, height},
        {middleLeft, dot.y + gap, width, height},
        {dot.x + corner, dot.y - corner - height, width, height},
        {dot.x + corner, dot.y + corner, width, height},
        {dot.x - corner - width, dot.y - corner - height, width, height},
        {dot.x - corner - width, dot.y + corner, width, height},
    }};
}

// Places further off, on rings around the dot, nearer rings first: the box
// starts, ends or is centred at the ring's point as the direction points right,
// left or straight up or down.
std::vector<PageBox> placesOnLeaders(const MapPoint &dot, double width, double height)
{
    constexpr double Pi = 3.14159265358979323846;
    constexpr int Directions = 16;
    std::vector<PageBox> places;
    // Rings at 3, 5 and so on to 29, with 16 directions each, give 224 places at most to try.
    for (double distance = 3.0; distance <= 30.0; distance += 2.0) {
        for (int direction = 0; direction < Directions; ++direction) {
            const double angle = 2.0 * Pi * direction / Directions;
            const double x = dot.x + distance * std::cos(angle);
            const double y = dot.y + distance * std::sin(angle);
            const double cosine = std::cos(angle);
            // The 0.01 band catches straight up and down, where rounding leaves the cosine a tiny
            // number instead of zero.
            const double left = cosine > 0.01 ? x : cosine < -0.01 ? x - width : x - width / 2.0;
            places.push_back({left, y - height / 2.0, width, height});
        }
    }
    return places;
}

MapPoint nearestPoint(const PageBox &box, const MapPoint &point)
{
    // A point inside the box comes back unchanged. std::clamp needs left no greater than right, so
    // sizes must not be negative.
    return {std::clamp(point.x, box.left, box.right()), std::clamp(point.y, box.top, box.bottom())};
}

PageBox dotBox(const MapPoint &dot, double radius)
{
    return {dot.x - radius, dot.y - radius, 2.0 * radius, 2.0 * radius};
}

} // namespace

std::vector<PlacedLabel> placeMapLabels(const std::vector<MapLabel> &labels, double dotRadius,
                                        const PageBox &area)
{
    std::vector<PageBox> dots;
    dots.reserve(labels.size());
    for (const MapLabel &label : labels)
        dots.push_back(dotBox(label.dot, dotRadius));
    std::vector<PageBox> taken;
    taken.reserve(labels.size());
    const auto isFree = [&](const PageBox &box) {
        // Only the new box is grown, so the clearance counts once between two labels; dots are
        // tested against the bare box.
        const PageBox withAir = box.grownBy(LabelClearance);
        return area.holds(box) &&
               std::none_of(dots.begin(), dots.end(),
                            [&](const PageBox &dot) { return dot.overlaps(box); }) &&
               std::none_of(taken.begin(), taken.end(),
                            [&](const PageBox &label) { return label.overlaps(withAir); });
    };
    // A little air between a label and its dot.
    const double gap = dotRadius + 0.4;

    const auto firstFree = [&](const auto &places) -> std::optional<PageBox> {
        const auto free = std::find_if(places.begin(), places.end(), isFree);
        return free == places.end() ? std::nullopt : std::optional<PageBox>(*free);
    };

    std::vector<PlacedLabel> placed;
    placed.reserve(labels.size());
    for (const MapLabel &label : labels) {
        const auto numberPlaces = placesBeside(label.dot, gap, label.numberWidth, label.height);
        // The last resort, kept when all three searches fail, even if it overlaps something or
        // leaves the area.
        PlacedLabel chosen{numberPlaces[0], true, false, {}};
        if (const auto beside = firstFree(placesBeside(label.dot, gap, label.width, label.height)))
            chosen = {*beside, false, false, {}};
        else if (const auto off = firstFree(placesOnLeaders(label.dot, label.width, label.height)))
            chosen = {*off, false, true, nearestPoint(*off, label.dot)};
        else if (const auto number = firstFree(numberPlaces))
            chosen = {*number, true, false, {}};
        // Recorded for the last resort too, so later labels keep clear of it.
        taken.push_back(chosen.box);
        placed.push_back(chosen);
    }
    return placed;
}

} // namespace grodomat
