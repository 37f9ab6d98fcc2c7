// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExerciseMapMarks.h"

#include "ColourContrast.h"
#include "MapLabels.h"
#include "MapView.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace grodomat;

namespace {

// Draws the marks of an exercise on a widget laid over the whole map view. It shows either a click
// joined to its town or a set of dots, and setting one drops the other. Points are kept in picture
// coordinates and mapped through the view's current transform whenever they are painted or
// hit-tested, so no view position is stored. Each paint draws the click, then the dots layer by
// layer, then the names of missed and added towns. Dot pictures are cached until the pixel ratio
// or the palette changes.
constexpr double CrossArm = 7.0;
// Sets how far the red ring lies outside a dot, and how far a town's name keeps from it.
constexpr double RingGap = 4.0;

// The arm is measured along each axis, so an arm of 7 gives a cross 14 wide and 14 high.
void drawCross(QPainter &painter, QPointF centre, double arm)
{
    painter.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
    painter.drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
}

} // namespace

ExerciseMapMarks::ExerciseMapMarks(MapView *view) : QWidget(view), view(view)
{
    setObjectName("ExerciseMapMarks");
    // Every click and key goes to the map under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(view->rect());
    // The geometry above is only the view's present size; the filter follows later resizes.
    view->installEventFilter(this);
}

// Without a click nothing is drawn, not even the town, as drawClick needs both points.
void ExerciseMapMarks::showClick(std::optional<MapPoint> click, MapPoint town)
{
    clickPoint = click;
    townPoint = town;
    shownDots.clear();
    update();
}

void ExerciseMapMarks::showDots(std::vector<Dot> dots)
{
    clickPoint.reset();
    townPoint.reset();
    shownDots = std::move(dots);
    update();
}

void ExerciseMapMarks::clear()
{
    // An empty set of dots also resets the click and the town.
    showDots({});
}

QPointF ExerciseMapMarks::viewPoint(MapPoint point) const
{
    return view->pictureToView().map(QPointF(point.x, point.y));
}

// Takes a point in view coordinates and returns an index into the dots last given to showDots, or
// -1 when none lies within DotHitRadius.
int ExerciseMapMarks::dotAt(QPointF point) const
{
    int nearest = -1;
    double nearestDistance = DotHitRadius;
    const QTransform transform = view->pictureToView();
    for (std::size_t i = 0; i < shownDots.size(); ++i) {
        const QPointF dot = transform.map(QPointF(shownDots[i].point.x, shownDots[i].point.y));
        const double distance = std::hypot(dot.x() - point.x(), dot.y() - point.y());
        // Each hit narrows the reach for the next. On a tie the later dot wins: with distances 4,
        // 6 and 4, all in reach, the result is index 2.
        if (distance <= nearestDistance) {
            nearest = int(i);
            nearestDistance = distance;
        }
    }
    return nearest;
}

// The view's bold town font, as the map writes a town's name.
QFont ExerciseMapMarks::nameFont() const
{
    QFont bold = view->font();
    bold.setPixelSize(int(MapLabels::MinimumPixels + 2));
    bold.setBold(true);
    return bold;
}

// Each beside its dot, clear of the voivodeships' names and of the names before it.
std::vector<QRectF> ExerciseMapMarks::nameRects() const
{
    std::vector<MapLabels::Placed> taken;
    // The voivodeships' names go in first, so every town name is placed around them.
    for (int i = 0; i < view->voivodeshipCount(); ++i)
        taken.push_back({view->nameText(i), view->nameFont(i), view->nameRect(i)});
    const QFont font = nameFont();
    const QTransform transform = view->pictureToView();
    std::vector<QRectF> rects;
    for (const Dot &dot : shownDots) {
        if (dot.state != DotState::Missed && dot.state != DotState::Added) {
            // An empty rectangle keeps the indices in step: drawNames pairs rects[i] with
            // shownDots[i].
            rects.emplace_back();
            continue;
        }
        const QPointF centre = transform.map(QPointF(dot.point.x, dot.point.y));
        const QRectF rect = MapLabels::placeTownName(dot.name, font, centre, DotRadius + RingGap,
                                                     taken, view->rect());
        rects.push_back(rect);
        // Later names avoid this one too, so the order of the dots decides which name has first
        // choice of place.
        taken.push_back({dot.name, font, rect});
    }
    return rects;
}

QColor ExerciseMapMarks::colourOf(DotState state) const
{
    switch (state) {
    case DotState::Marked:
        return palette().color(QPalette::Highlight);
    case DotState::Found:
        return view->fillColour(MapScene::Fill::Right);
    case DotState::Missed:
    case DotState::Added:
        return view->fillColour(MapScene::Fill::Wrong);
    case DotState::Plain:
        break;
    }
    return palette().color(QPalette::Base);
}

bool ExerciseMapMarks::eventFilter(QObject *watched, QEvent *event)
{
    // The view still receives the event, as the base filter does not consume it. Its rectangle
    // already has the new size here.
    if (watched == view && event->type() == QEvent::Resize)
        setGeometry(view->rect());
    return QWidget::eventFilter(watched, event);
}

void ExerciseMapMarks::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawClick(painter);
    // Plain dots first, then the marked, then the judged: a town marked or named
    // by the verdict is never hidden under a neighbour's dot.
    for (const DotState layer :
         {DotState::Plain, DotState::Marked, DotState::Found, DotState::Missed, DotState::Added}) {
        for (const Dot &dot : shownDots) {
            if (dot.state == layer)
                drawDot(painter, dot);
        }
    }
    // Names come last, so that no dot covers them.
    drawNames(painter);
}

// A dashed line from the click to the town, under a cross drawn on a halo so
// that it shows on every fill.
void ExerciseMapMarks::drawClick(QPainter &painter) const
{
    if (!clickPoint || !townPoint)
        return;
    const QPointF click = viewPoint(*clickPoint);
    const QPointF town = viewPoint(*townPoint);
    const QColor ink = palette().color(QPalette::Text);
    const QColor halo = palette().color(QPalette::Base);
    // The halo is 4 wide under a line of 2, which leaves 1 pixel showing on each side; the cross,
    // 6 under 3, leaves 1.5.
    painter.setPen(QPen(halo, 4.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(click, town);
    painter.setPen(QPen(ink, 2.0, Qt::DashLine, Qt::RoundCap));
    painter.drawLine(click, town);
    // Drawn after the line, so the cross covers the end of it.
    painter.setPen(QPen(halo, 6.0, Qt::SolidLine, Qt::RoundCap));
    drawCross(painter, click, CrossArm);
    painter.setPen(QPen(ink, 3.0, Qt::SolidLine, Qt::RoundCap));
    drawCross(painter, click, CrossArm);
}

// Plain: a hollow ring. Marked: filled, and larger. Found: filled green.
void ExerciseMapMarks::paintDot(QPainter &painter, QPointF centre, DotState state) const
{
    // Missed and Plain look the same here; drawDot adds the ring that tells them apart.
    const bool filled = state != DotState::Plain && state != DotState::Missed;
    const double radius = filled ? DotRadius + 1 : DotRadius;
    painter.setPen(QPen(palette().color(QPalette::Text), 1.5));
    // An added town was marked by the learner, so it keeps the marked fill, and the red cross over
    // it shows the error.
    painter.setBrush(filled ? colourOf(state == DotState::Added ? DotState::Marked : state)
                            : palette().color(QPalette::Base));
    painter.drawEllipse(centre, radius, radius);
}

// A dot drawn once for each look and pixel ratio: a hundred of them are copied.
const QPixmap &ExerciseMapMarks::dotPicture(DotState state, qreal ratio) const
{
    QPixmap &picture = dotPictures[std::size_t(state)];
    // There is one picture for each state, so a change of pixel ratio redraws it in place. A null
    // picture has not been drawn yet, or was dropped by changeEvent.
    if (!picture.isNull() && picture.devicePixelRatio() == ratio)
        return picture;
    // A filled dot reaches DotRadius + 1 plus half its 1.5 pen, that is DotRadius + 1.75, so 3
    // leaves room for its smoothed edge.
    const int side = 2 * int(DotRadius + 3);
    picture = QPixmap(QSize(side, side) * ratio);
    // Set before the painter opens, so that paintDot works in the same units at every ratio: at 2
    // the picture has twice the pixels but the same side.
    picture.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined until filled.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    paintDot(painter, QPointF(side / 2.0, side / 2.0), state);
    return picture;
}

// Missed: hollow, in a red ring. Added: filled, crossed in red.
void ExerciseMapMarks::drawDot(QPainter &painter, const Dot &dot) const
{
    const QPointF centre = viewPoint(dot.point);
    const QPixmap &picture = dotPicture(dot.state, painter.device()->devicePixelRatioF());
    // Half the size in logical units, not pixels, or the dot would sit off its town on a
    // high-density screen.
    const QSizeF half = picture.deviceIndependentSize() / 2;
    painter.drawPixmap(centre - QPointF(half.width(), half.height()), picture);
    const QColor halo = palette().color(QPalette::Base);
    const QColor wrong = colourOf(DotState::Missed);
    if (dot.state == DotState::Missed) {
        painter.setBrush(Qt::NoBrush);
        // The halo, 5 wide, begins 1.5 outside DotRadius, while the hollow dot's outline ends at
        // 0.75, so the ring leaves the dot whole.
        painter.setPen(QPen(halo, 5.0));
        painter.drawEllipse(centre, DotRadius + RingGap, DotRadius + RingGap);
        painter.setPen(QPen(wrong, 3.0));
        painter.drawEllipse(centre, DotRadius + RingGap, DotRadius + RingGap);
    } else if (dot.state == DotState::Added) {
        painter.setPen(QPen(halo, 6.0, Qt::SolidLine, Qt::RoundCap));
        drawCross(painter, centre, CrossArm);
        painter.setPen(QPen(wrong, 3.0, Qt::SolidLine, Qt::RoundCap));
        drawCross(painter, centre, CrossArm);
    }
}

void ExerciseMapMarks::changeEvent(QEvent *event)
{
    // The cached pictures hold palette colours but are looked up by state and ratio alone, so they
    // would keep the old colours. Emptied, they are drawn again at the next paint.
    if (event->type() == QEvent::PaletteChange)
        dotPictures = {};
    QWidget::changeEvent(event);
}

// In a halo of the map's own colour, as the map writes a town's name.
void ExerciseMapMarks::drawNames(QPainter &painter) const
{
    const bool named = std::any_of(shownDots.begin(), shownDots.end(), [](const Dot &dot) {
        return dot.state == DotState::Missed || dot.state == DotState::Added;
    });
    // Spares placing names around every voivodeship when there are none to write.
    if (!named)
        return;
    const std::vector<QRectF> rects = nameRects();
    const QFont font = nameFont();
    const QFontMetricsF metrics(font);
    // The stroke reaches half its width outside the letters; the inset keeps that half, and a
    // pixel more, within the rectangle's left and top.
    const double inset = MapLabels::HaloWidth / 2 + 1;
    const QColor halo = view->townHaloColour();
    const QColor ink = colourContrast::readableOn(halo, colourOf(DotState::Missed));
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (rects[i].isNull())
            continue;
        QPainterPath text;
        // addText takes the baseline, so the ascent is added to the top.
        text.addText(rects[i].left() + inset, rects[i].top() + inset + metrics.ascent(), font,
                     shownDots[i].name);
        // The stroke also covers the inner edge of the letters, so the fill has to come after it.
        painter.strokePath(
            text, QPen(halo, MapLabels::HaloWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(text, ink);
    }
}
