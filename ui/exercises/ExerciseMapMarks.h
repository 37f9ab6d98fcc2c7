// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MapGeometry.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class MapView;

// What the map exercises draw over the map, on a layer of its own that lets
// every click through to the map: in "Gdzie leży?" the click's cross and the
// line from it to the town; in "Które miasta?" the list's towns as dots, each
// filled when marked and, once checked, a found one green, a missed one ringed
// and named, a wrongly marked one crossed and named.
class ExerciseMapMarks : public QWidget
{
    Q_OBJECT

public:
    enum class DotState { Plain, Marked, Found, Missed, Added };

    struct Dot
    {
        grodomat::MapPoint point; // in the picture's pixels
        QString name;
        DotState state = DotState::Plain;
    };

    // A click this near a dot's centre, in the view's pixels, is a click on it.
    static constexpr double DotHitRadius = 9.0;
    static constexpr double DotRadius = 5.0;

    explicit ExerciseMapMarks(MapView *view);

    // The click, crossed, and the line from it to the town; nothing for none.
    void showClick(std::optional<grodomat::MapPoint> click, grodomat::MapPoint town);
    void showDots(std::vector<Dot> dots);
    void clear();

    const std::vector<Dot> &dots() const { return shownDots; }
    std::optional<grodomat::MapPoint> click() const { return clickPoint; }
    // Where a point of the picture is drawn in the view.
    QPointF viewPoint(grodomat::MapPoint point) const;
    // The nearest dot within DotHitRadius of a point of the view, or -1.
    int dotAt(QPointF point) const;
    // Where the names of the missed and the wrongly marked towns are written,
    // one for each dot, empty for a dot left unnamed.
    std::vector<QRectF> nameRects() const;
    QColor colourOf(DotState state) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont nameFont() const;
    void drawClick(QPainter &painter) const;
    void paintDot(QPainter &painter, QPointF centre, DotState state) const;
    const QPixmap &dotPicture(DotState state, qreal ratio) const;
    void drawDot(QPainter &painter, const Dot &dot) const;
    void drawNames(QPainter &painter) const;

    MapView *view;
    std::optional<grodomat::MapPoint> clickPoint;
    std::optional<grodomat::MapPoint> townPoint;
    std::vector<Dot> shownDots;
    // Each look of a dot, drawn for the last pixel ratio painted at.
    mutable std::array<QPixmap, 5> dotPictures;
};
