// SPDX-License-Identifier: GPL-3.0-or-later
#include "SidePlacement.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

enum class Side { Right, Left, Below };
constexpr std::array Sides{Side::Right, Side::Left, Side::Below};

QRect spaceBeside(const QRect &main, const QRect &area, Side side)
{
    switch (side) {
    case Side::Right:
        return QRect(QPoint(main.right() + 1, area.top()), area.bottomRight());
    case Side::Left:
        return QRect(area.topLeft(), QPoint(main.left() - 1, area.bottom()));
    case Side::Below:
        return QRect(QPoint(area.left(), main.bottom() + 1), area.bottomRight());
    }
    return {};
}

bool fits(const QRect &space, const QSize &minimum)
{
    return space.width() >= minimum.width() && space.height() >= minimum.height();
}

qint64 areaOf(const QRect &rect)
{
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

// The largest part of the space that no other side window covers: above, below,
// left or right of each one in it.
QRect freePart(QRect space, const QList<QRect> &others)
{
    for (const QRect &other : others) {
        if (!space.intersects(other))
            continue;
        const std::array parts{
            QRect(space.topLeft(), QPoint(space.right(), other.top() - 1)),
            QRect(QPoint(space.left(), other.bottom() + 1), space.bottomRight()),
            QRect(space.topLeft(), QPoint(other.left() - 1, space.bottom())),
            QRect(QPoint(other.right() + 1, space.top()), space.bottomRight()),
        };
        space = *std::max_element(parts.begin(), parts.end(), [](const QRect &a, const QRect &b) {
            return areaOf(a) < areaOf(b);
        });
    }
    return space;
}

// As large as the space allows up to the size asked for, against the main
// window's edge and level with it where the space lets it.
QRect fitInto(const QRect &space, const QRect &main, const QSize &preferred, Side side)
{
    const QSize size = preferred.boundedTo(space.size());
    const auto clampInto = [](int start, int length, int spaceStart, int spaceLength) {
        return std::clamp(start, spaceStart,
                          std::max(spaceStart, spaceStart + spaceLength - length));
    };
    QRect frame(QPoint(), size);
    switch (side) {
    case Side::Right:
        frame.moveTo(space.left(),
                     clampInto(main.top(), size.height(), space.top(), space.height()));
        break;
    case Side::Left:
        frame.moveTo(space.right() + 1 - size.width(),
                     clampInto(main.top(), size.height(), space.top(), space.height()));
        break;
    case Side::Below:
        frame.moveTo(clampInto(main.left(), size.width(), space.left(), space.width()),
                     space.top());
        break;
    }
    return frame;
}

std::optional<QRect> besideMain(const SidePlacementRequest &request, const QRect &main)
{
    // First where no other side window is, then over one of them.
    for (const bool avoidOthers : {true, false}) {
        for (const Side side : Sides) {
            QRect space = spaceBeside(main, request.area, side);
            if (avoidOthers)
                space = freePart(space, request.others);
            if (fits(space, request.minimum))
                return fitInto(space, main, request.preferred, side);
        }
    }
    return std::nullopt;
}

// The main window moved the least that leaves the minimum free on one side, or
// nothing when the screen is too small for both.
std::optional<QRect> mainMovedAside(const SidePlacementRequest &request)
{
    const QRect &main = request.mainFrame;
    const QRect &area = request.area;
    const QSize &minimum = request.minimum;
    std::optional<QRect> best;
    int bestShift = 0;
    const auto consider = [&](QPoint shift) {
        const QRect moved = main.translated(shift);
        if (!area.contains(moved))
            return;
        const int distance = shift.manhattanLength();
        if (!best || distance < bestShift) {
            best = moved;
            bestShift = distance;
        }
    };
    if (area.width() >= main.width() + minimum.width()) {
        consider({-(minimum.width() - spaceBeside(main, area, Side::Right).width()), 0});
        consider({minimum.width() - spaceBeside(main, area, Side::Left).width(), 0});
    }
    if (area.height() >= main.height() + minimum.height())
        consider({0, -(minimum.height() - spaceBeside(main, area, Side::Below).height())});
    return best;
}

// A screen narrower than both: over the part of the main window that may be
// covered, the main window moved towards the screen's corner as far as it must.
SidePlacement overMain(const SidePlacementRequest &request)
{
    QRect main = request.mainFrame;
    const QRect &area = request.area;
    QRect space(main.topLeft() + request.mainMayCover.topLeft(), area.bottomRight());
    const int shortWidth =
        std::min(request.minimum.width() - space.width(), main.left() - area.left());
    const int shortHeight =
        std::min(request.minimum.height() - space.height(), main.top() - area.top());
    main.translate(-std::max(0, shortWidth), -std::max(0, shortHeight));
    space = QRect(main.topLeft() + request.mainMayCover.topLeft(), area.bottomRight());
    return {fitInto(space, main, request.preferred, Side::Right), main};
}

} // namespace

SidePlacement placeSideWindow(const SidePlacementRequest &request)
{
    if (const auto frame = besideMain(request, request.mainFrame))
        return {*frame, request.mainFrame};
    if (const auto moved = mainMovedAside(request)) {
        if (const auto frame = besideMain(request, *moved))
            return {*frame, *moved};
    }
    return overMain(request);
}
