// SPDX-License-Identifier: GPL-3.0-or-later
#include "MapView.h"

#include "Announcer.h"
#include "ColourContrast.h"
#include "MapData.h"
#include "OutlinePath.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

using namespace grodomat;

namespace {

// Right and wrong, each dark enough for white names on it (WCAG: at least 4.5 : 1).
const QColor RightColour(0, 128, 0);
// Drawn under the white names that nameColour() wishes for, and also lent through fillColour() to
// the legend and the card, so a change here shows in all of them.
const QColor WrongColour(204, 0, 0);

// At the picture's own size names are written in the window's 11-pixel font,
// larger as the map grows; on a smaller map those that fit stay at 11 pixels.
constexpr double BaseNamePixels = 11.0;
// In the view's pixels, not the picture's: the dot is drawn after mapping and keeps its size
// however large the map grows.
constexpr double DotRadius = 4.5;

} // namespace

// The paths are built once, in the outlines' order, and stay in the picture's pixels. An index
// means the same voivodeship in paths, in the scene's fills, in the laid-out names and in the
// accessible children, so that order must not change.
MapView::MapView(const MapData &data, QWidget *parent) : QWidget(parent), data(data)
{
    setObjectName("MapView");
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Mapa Polski"));
    for (const VoivodeshipOutline &outline : data.outlines().voivodeships())
        paths.push_back(outlinePath(outline));
    // setScene() and paintEvent() look up a fill for each path, so the list needs its full length
    // before the first scene arrives.
    shown.fills.assign(paths.size(), MapScene::Fill::None);
}

// The scene must bring a fill for each voivodeship: the old and the new lists are compared index
// by index without a check of their length.
void MapView::setScene(const MapScene &scene)
{
    // The new scene is in place before any event goes out, so a screen reader that asks for a name
    // in answer to the event finds the new fill; the old scene is kept only for the comparison.
    const MapScene before = std::exchange(shown, scene);
    update();
    // A voivodeship's item tells its fill in its name.
    for (int i = 0; i < voivodeshipCount(); ++i) {
        if (before.fills[std::size_t(i)] != shown.fills[std::size_t(i)]) {
            QAccessibleEvent renamed(this, QAccessible::NameChanged);
            renamed.setChild(i);
            QAccessible::updateAccessibility(&renamed);
        }
    }
}

QString MapView::voivodeshipName(int index) const
{
    return QString::fromStdString(data.outlines().voivodeships()[std::size_t(index)].name());
}

QSize MapView::sizeHint() const
{
    return {int(data.outlines().width()), int(data.outlines().height())};
}

// The whole picture, as large as the view allows, centred.
QTransform MapView::pictureToView() const
{
    const double width = data.outlines().width();
    const double height = data.outlines().height();
    // The smaller ratio lets the whole picture fit undistorted. A picture of 400 by 300 in a view
    // of 800 by 450 gives min(2, 1.5) = 1.5, so it is drawn 600 by 450.
    const double scale = std::min(this->width() / width, this->height() / height);
    QTransform transform;
    // QTransform applies the step added last first: a point is scaled, then moved, so the margins
    // count in view pixels. In a view 800 wide with the picture drawn 600 wide, the left margin is
    // 100.
    transform.translate((this->width() - scale * width) / 2, (this->height() - scale * height) / 2);
    transform.scale(scale, scale);
    return transform;
}

// Names are laid out once for each size and font of the view.
const std::vector<MapLabels::Placed> &MapView::names() const
{
    // The size is compared although resizeEvent() clears the names, because Qt holds back the
    // resize event of a hidden widget while size() already tells the new size. The font is not
    // compared: changeEvent() must clear the names when it changes.
    if (!placedNames.empty() && namesSize == size())
        return placedNames;
    namesSize = size();
    const QTransform transform = pictureToView();
    std::vector<QPainterPath> outlines;
    std::vector<QPointF> anchors;
    QStringList texts;
    for (int i = 0; i < voivodeshipCount(); ++i) {
        // Outlines and anchors are mapped before the layout, so the rectangles that come back are
        // in view pixels and are drawn without a transform.
        outlines.push_back(transform.map(paths[std::size_t(i)]));
        const MapPoint label = data.outlines().voivodeships()[std::size_t(i)].label();
        anchors.push_back(transform.map(QPointF(label.x, label.y)));
        texts.append(voivodeshipName(i));
    }
    // The transform only scales and moves, so m11() is the scale. At 1.5 the names are asked for
    // at 16.5 pixels; at 0.5 the factor stays 1 and they are asked for at 11.
    placedNames = MapLabels::placeNames(outlines, anchors, texts, font(),
                                        BaseNamePixels * std::max(1.0, transform.m11()));
    return placedNames;
}

QRect MapView::voivodeshipRect(int index) const
{
    // Rounded outwards to whole pixels, so that the rectangle holds the whole outline.
    return pictureToView().mapRect(paths[std::size_t(index)].boundingRect()).toAlignedRect();
}

QPainterPath MapView::voivodeshipPath(int index) const
{
    return pictureToView().map(paths[std::size_t(index)]);
}

QRectF MapView::nameRect(int index) const
{
    return names()[std::size_t(index)].rect;
}

QString MapView::nameText(int index) const
{
    return names()[std::size_t(index)].text;
}

QFont MapView::nameFont(int index) const
{
    return names()[std::size_t(index)].font;
}

// Bold, as large as the largest name.
QFont MapView::townFont() const
{
    // The search starts from the least size a name may have, so the town's name never gets smaller
    // than that, whatever the names' fonts report.
    QFont bold = font();
    double pixels = MapLabels::MinimumPixels;
    for (const MapLabels::Placed &name : names())
        pixels = std::max(pixels, double(name.font.pixelSize()));
    bold.setPixelSize(int(pixels));
    bold.setBold(true);
    return bold;
}

QRectF MapView::townNameRect() const
{
    // The null rectangle is also the sign by which drawTown() leaves out the dot, so a point
    // without a name draws nothing.
    if (!shown.townPoint || shown.town.isEmpty())
        return {};
    const QPointF dot = pictureToView().map(QPointF(shown.townPoint->x, shown.townPoint->y));
    return MapLabels::placeTownName(shown.town, townFont(), dot, DotRadius, names(), rect());
}

QColor MapView::fillColour(MapScene::Fill fill) const
{
    switch (fill) {
    case MapScene::Fill::Right:
        return RightColour;
    case MapScene::Fill::Wrong:
        return WrongColour;
    case MapScene::Fill::Shown:
        return palette().color(QPalette::Highlight);
    case MapScene::Fill::None:
        break;
    }
    return palette().color(QPalette::Base);
}

// The wished colour follows the fill, but the last word is readableOn()'s, given the very colour
// the name stands on: the palette's colours come from the user's theme and may not suit each
// other.
QColor MapView::nameColour(MapScene::Fill fill) const
{
    QColor wished = palette().color(QPalette::Text);
    if (fill == MapScene::Fill::Right || fill == MapScene::Fill::Wrong)
        wished = Qt::white;
    else if (fill == MapScene::Fill::Shown)
        wished = palette().color(QPalette::HighlightedText);
    return colourContrast::readableOn(fillColour(fill), wished);
}

QColor MapView::townHaloColour() const
{
    return palette().color(QPalette::Base);
}

QColor MapView::townNameColour() const
{
    return colourContrast::readableOn(townHaloColour(), palette().color(QPalette::Text));
}

int MapView::voivodeshipAt(QPointF point) const
{
    // The point is taken back to the picture's pixels, where the outlines are kept, so the answer
    // does not depend on the view's size.
    const QPointF picture = pictureToView().inverted().map(point);
    return data.outlines().indexAt({picture.x(), picture.y()});
}

// Accepts -1 for no voivodeship and does not check the upper bound; choose() does that for indexes
// that come from the mouse or the keyboard.
void MapView::setCurrent(int index)
{
    // Without this an unchanged index would send the signal and the focus event again, and a slot
    // that sets the same index back would never end.
    if (index == currentIndex)
        return;
    currentIndex = index;
    update();
    // A screen reader follows the voivodeship only while the map has the keyboard; otherwise the
    // event would draw it away from where the user is.
    if (hasFocus() && index >= 0) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(index);
        QAccessible::updateAccessibility(&focus);
    }
    Q_EMIT currentChanged(index);
}

void MapView::choose(int index)
{
    // The -1 of a click outside the outlines, and of Space or Enter before any voivodeship is
    // reached, ends here.
    if (index < 0 || index >= voivodeshipCount())
        return;
    // The current voivodeship moves first, so whoever handles voivodeshipChosen already finds it
    // in current().
    setCurrent(index);
    Q_EMIT voivodeshipChosen(voivodeshipName(index));
}

void MapView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // As sharp as what it is drawn on: the screen, or a larger picture of the map.
    painter.drawPixmap(0, 0, plainMap(painter.paintEngine()->paintDevice()->devicePixelRatioF()));
    painter.setRenderHint(QPainter::Antialiasing);
    const QTransform transform = pictureToView();
    // Only filled voivodeships are drawn over the plain map. Each brings its border and name
    // again, since its fill covers those of the plain map.
    for (int i = 0; i < voivodeshipCount(); ++i) {
        if (shown.fills[std::size_t(i)] != MapScene::Fill::None)
            drawVoivodeship(painter, transform, i, shown.fills[std::size_t(i)]);
    }
    // Drawn after all the fills, so that no neighbour's fill covers part of the line.
    if (currentIndex >= 0 && hasFocus()) {
        QPen focus(palette().color(QPalette::Highlight), 3.0);
        focus.setCosmetic(true);
        painter.setPen(focus);
        painter.setBrush(Qt::NoBrush);
        painter.setTransform(transform);
        painter.drawPath(paths[std::size_t(currentIndex)]);
        // drawTown() works in view pixels and would scale the dot and the name a second time if
        // the transform stayed.
        painter.resetTransform();
    }
    drawTown(painter, transform);
}

const QPixmap &MapView::plainMap(qreal ratio)
{
    // Size and ratio are checked here because one view can be drawn on devices of different
    // sharpness. Colours and font are not: changeEvent() has to drop the pixmap for those.
    if (plain.deviceIndependentSize() == QSizeF(size()) && plain.devicePixelRatio() == ratio)
        return plain;
    plain = QPixmap(size() * ratio);
    // Set before the painter begins, so that drawing goes on in view pixels: a view of 400 by 300
    // at ratio 2 has a pixmap of 800 by 600 but is still painted as 400 by 300.
    plain.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined until filled, and the outlines leave the ground around
    // them bare.
    plain.fill(palette().color(QPalette::Window));
    QPainter painter(&plain);
    painter.setRenderHint(QPainter::Antialiasing);
    const QTransform transform = pictureToView();
    for (int i = 0; i < voivodeshipCount(); ++i)
        drawVoivodeship(painter, transform, i, MapScene::Fill::None);
    return plain;
}

// Its fill, its border and its name.
void MapView::drawVoivodeship(QPainter &painter, const QTransform &transform, int index,
                              MapScene::Fill fill) const
{
    QPen border(palette().color(QPalette::Text), 1.2);
    // A cosmetic pen keeps its width in view pixels; otherwise the border would thicken with the
    // map's scale.
    border.setCosmetic(true);
    painter.setPen(border);
    painter.setBrush(fillColour(fill));
    painter.setTransform(transform);
    painter.drawPath(paths[std::size_t(index)]);
    // The name's rectangle and font are already in view pixels, so the text must be drawn without
    // the picture's scale.
    painter.resetTransform();
    const MapLabels::Placed &name = names()[std::size_t(index)];
    painter.setFont(name.font);
    painter.setPen(nameColour(fill));
    painter.drawText(name.rect, Qt::AlignCenter, name.text);
}

// The dot, ringed so that it shows on any fill, and the town's name where it
// covers no voivodeship's name, in a halo of the map's own colour.
void MapView::drawTown(QPainter &painter, const QTransform &transform) const
{
    const QRectF nameRect = townNameRect();
    if (nameRect.isNull())
        return;
    const QPalette &colours = palette();
    const QPointF dot = transform.map(QPointF(shown.townPoint->x, shown.townPoint->y));
    painter.setPen(QPen(colours.color(QPalette::Base), 2.0));
    painter.setBrush(colours.color(QPalette::Text));
    painter.drawEllipse(dot, DotRadius, DotRadius);

    const QFont bold = townFont();
    const QFontMetricsF metrics(bold);
    // The halo's stroke is centred on the letters' edge, so half its width reaches outside them;
    // the inset leaves room for that half and one pixel more.
    const double inset = MapLabels::HaloWidth / 2 + 1;
    QPainterPath text;
    // addText() takes the baseline, not the top, hence the ascent.
    text.addText(nameRect.left() + inset, nameRect.top() + inset + metrics.ascent(), bold,
                 shown.town);
    // The halo goes first: the inner half of its stroke lies over the letters, and the fill after
    // it restores their full shape.
    painter.strokePath(text, QPen(townHaloColour(), MapLabels::HaloWidth, Qt::SolidLine,
                                  Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(text, townNameColour());
}

void MapView::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the widget that was pressed even when the pointer has left it, so a
    // press dragged off the map chooses nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        choose(voivodeshipAt(event->position()));
    QWidget::mouseReleaseEvent(event);
}

void MapView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        moveTowards(event->key());
        return;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose(currentIndex);
        return;
    default:
        // Other keys go to QWidget, which ignores them, so that the parent can still act on them.
        QWidget::keyPressEvent(event);
    }
}

// The nearest voivodeship whose name lies in the arrow's direction (within 60
// degrees of it), the current one when none does; the first before any.
int MapView::neighbourTowards(int key) const
{
    if (currentIndex < 0)
        return 0;
    const auto &outlines = data.outlines().voivodeships();
    const MapPoint from = outlines[std::size_t(currentIndex)].label();
    const double dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
    // The picture's y grows downwards, so up is negative.
    const double dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
    int best = currentIndex;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        const double x = outlines[i].label().x - from.x;
        const double y = outlines[i].label().y - from.y;
        const double distance = std::hypot(x, y);
        // The dot product with the arrow's unit vector is the distance times the cosine of the
        // angle, and a cosine of 0.5 is 60 degrees. A label 30 right and 40 down is 50 away: right
        // gives 30 and down gives 40, both at least 25, so either arrow can reach it.
        const double along = x * dx + y * dy;
        // Nearness is the straight distance, not the part along the arrow. Of two equally near,
        // the first in the outlines' order stays.
        if (int(i) == currentIndex || along < distance * 0.5 || distance >= bestDistance)
            continue;
        best = int(i);
        bestDistance = distance;
    }
    return best;
}

// An arrow with no voivodeship that way says so, rather than nothing.
void MapView::moveTowards(int key)
{
    const int next = neighbourTowards(key);
    if (next == currentIndex && currentIndex >= 0)
        Announcer::announce(
            this, tr("W tę stronę nie ma już województwa: %1").arg(voivodeshipName(currentIndex)));
    setCurrent(next);
}

// Entered from another window the map tells its name and where the keyboard is on it.
void MapView::focusInEvent(QFocusEvent *event)
{
    // The announcement below needs a valid index to name, so the first voivodeship becomes current
    // when none is.
    if (currentIndex < 0)
        setCurrent(0);
    // setCurrent() repaints only when the index changes, but the focus line has to appear in
    // either case.
    update();
    QWidget::focusInEvent(event);
    // Focus that comes back from a closed popup, such as a menu, never left the window, so nothing
    // is told again.
    if (event->reason() != Qt::PopupFocusReason)
        Announcer::announce(this,
                            tr("%1: %2").arg(accessibleName(), voivodeshipName(currentIndex)));
}

void MapView::focusOutEvent(QFocusEvent *event)
{
    // Takes away the focus line, which is painted only while the map has the keyboard.
    update();
    QWidget::focusOutEvent(event);
}

void MapView::resizeEvent(QResizeEvent *event)
{
    // Only dropped here; the next paint or question for a name makes them again at the new size.
    plain = QPixmap();
    placedNames.clear();
    QWidget::resizeEvent(event);
}

// A new palette (a dark one, say) or font draws the plain map anew.
void MapView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        plain = QPixmap();
    // A palette change keeps the layout: names hold places and fonts, while their colours are
    // looked up at each drawing.
    if (event->type() == QEvent::FontChange)
        placedNames.clear();
    QWidget::changeEvent(event);
}
