// SPDX-License-Identifier: GPL-3.0-or-later
#include "OutlinePath.h"

using namespace grodomat;

// The steps are replayed in order, since each line or curve begins where the step before it ended.
QPainterPath outlinePath(const VoivodeshipOutline &outline)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const PathStep &step : outline.path()) {
        // The kind tells how many points count: one for Move and Line, three for Cubic (two
        // control points, then the end), none for Close.
        const auto &p = step.points;
        switch (step.kind) {
        case PathStep::Kind::Move:
            path.moveTo(p[0].x, p[0].y);
            break;
        case PathStep::Kind::Line:
            path.lineTo(p[0].x, p[0].y);
            break;
        case PathStep::Kind::Cubic:
            path.cubicTo(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y);
            break;
        case PathStep::Kind::Close:
            path.closeSubpath();
            break;
        }
    }
    return path;
}
