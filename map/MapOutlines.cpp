// SPDX-License-Identifier: GPL-3.0-or-later
#include "MapOutlines.h"

#include "MapDataError.h"
#include "MapText.h"

#include <optional>
#include <string>

namespace grodomat {

namespace {

// The voivodeship being read: its name and label come before its path.
struct PendingOutline
{
    std::string name;
    // Empty until a label line is read; finish() refuses an outline without one.
    std::optional<MapPoint> label;
    // Must begin with a Move, as finish() checks, because flattening needs a ring to add points
    // to.
    std::vector<PathStep> path;
};

// Turns the current line into a step. The first field picks the kind, and with it how many points
// must follow: a cubic line needs 7 fields, while Z must stand alone.
PathStep pathStep(const MapText &text)
{
    const std::string_view command = text.fields().front();
    PathStep step;
    std::size_t points = 1;
    if (command == "M") {
        step.kind = PathStep::Kind::Move;
    } else if (command == "L") {
        step.kind = PathStep::Kind::Line;
    } else if (command == "C") {
        step.kind = PathStep::Kind::Cubic;
        points = 3;
    } else if (command == "Z") {
        step.kind = PathStep::Kind::Close;
        points = 0;
    } else {
        throw MapDataError(text.line(), "unknown entry: " + std::string(command));
    }
    text.expectFields(1 + 2 * points);
    // Point i sits in fields 1 + 2i and 2 + 2i, so the third point of a cubic comes from fields 5
    // and 6.
    for (std::size_t i = 0; i < points; ++i)
        step.points[i] = {text.number(1 + 2 * i), text.number(2 + 2 * i)};
    return step;
}

} // namespace

MapOutlines MapOutlines::read(std::string_view source)
{
    MapOutlines map;
    std::optional<PendingOutline> pending;
    MapText text(source, ' ');
    // Moves the outline being read into the map, or does nothing when none is open. No entry marks
    // an outline's end, so this runs at the next voivodeship line and once more after the last
    // line; an error raised here therefore carries that later line's number.
    auto finish = [&] {
        if (!pending)
            return;
        if (!pending->label || pending->path.empty() ||
            pending->path.front().kind != PathStep::Kind::Move)
            throw MapDataError(text.line(), pending->name + " lacks a label or a path");
        map.outlines.emplace_back(pending->name, *pending->label, std::move(pending->path));
        pending.reset();
    };
    while (text.next()) {
        const std::string_view entry = text.fields().front();
        if (entry == "size") {
            text.expectFields(3);
            map.pictureWidth = text.number(1);
            map.pictureHeight = text.number(2);
        } else if (entry == "voivodeship") {
            text.expectFields(2);
            // Must come before pending is overwritten, or the previous outline would be lost.
            finish();
            pending = PendingOutline{std::string(text.fields()[1]), {}, {}};
        } else if (entry == "colour") {
            // Where the outline came from in the traced picture; the map draws its own colours.
        } else if (!pending) {
            throw MapDataError(text.line(), "an outline before its voivodeship");
        } else if (entry == "label") {
            text.expectFields(3);
            pending->label = MapPoint{text.number(1), text.number(2)};
        } else {
            // Any other entry is taken as a path step, and pathStep() refuses those it does not
            // know.
            pending->path.push_back(pathStep(text));
        }
    }
    finish();
    // Without a size line both sizes are still 0 and fail here.
    if (map.pictureWidth <= 0 || map.pictureHeight <= 0 || map.outlines.empty())
        throw MapDataError(text.line(), "no size or no voivodeship");
    return map;
}

int MapOutlines::indexOf(std::string_view name) const
{
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        if (outlines[i].name() == name)
            return int(i);
    }
    return -1;
}

// Outlines are tried in file order, so where two of them hold the point the earlier one wins. The
// result is an index into voivodeships().
int MapOutlines::indexAt(MapPoint point) const
{
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        if (outlines[i].contains(point))
            return int(i);
    }
    return -1;
}

} // namespace grodomat
