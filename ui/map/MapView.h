// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MapLabels.h"
#include "MapScene.h"

#include <QPainterPath>
#include <QPixmap>
#include <QWidget>

#include <vector>

class MapData;

// Poland's 16 voivodeships drawn as smooth paths at any size, with their names,
// the fills of a scene and a town's dot and name. Every name stays inside its
// voivodeship and readable on its fill. A click on a voivodeship, or Space or
// Enter on the one the arrows reached, chooses it.
class MapView : public QWidget
{
    Q_OBJECT

public:
    MapView(const MapData &data, QWidget *parent);

    void setScene(const MapScene &scene);
    const MapScene &scene() const { return shown; }

    int voivodeshipCount() const { return int(paths.size()); }
    QString voivodeshipName(int index) const;
    // Where the voivodeship lies in the view, and where and how its name is written.
    QRect voivodeshipRect(int index) const;
    QPainterPath voivodeshipPath(int index) const;
    QRectF nameRect(int index) const;
    QString nameText(int index) const;
    QFont nameFont(int index) const;
    // Where the town's name is written with its halo; empty without a town's dot.
    QRectF townNameRect() const;

    // The colours the scene is drawn in: each fill, the names on it, the town's name on its halo.
    QColor fillColour(MapScene::Fill fill) const;
    QColor nameColour(MapScene::Fill fill) const;
    QColor townNameColour() const;
    QColor townHaloColour() const;
    // The voivodeship under a point of the view, or -1.
    int voivodeshipAt(QPointF point) const;

    // The voivodeship the arrows reached, -1 before any.
    int current() const { return currentIndex; }
    void setCurrent(int index);
    void choose(int index);

    QSize sizeHint() const override;
    // From the picture's pixels to the view's: the whole picture, as large as
    // the view allows, centred.
    QTransform pictureToView() const;

Q_SIGNALS:
    void voivodeshipChosen(const QString &name);
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    const std::vector<MapLabels::Placed> &names() const;
    QFont townFont() const;
    int neighbourTowards(int key) const;
    void moveTowards(int key);
    const QPixmap &plainMap(qreal ratio);
    void drawVoivodeship(QPainter &painter, const QTransform &transform, int index,
                         MapScene::Fill fill) const;
    void drawTown(QPainter &painter, const QTransform &transform) const;

    const MapData &data;
    std::vector<QPainterPath> paths; // in the picture's pixels
    MapScene shown;
    int currentIndex = -1;
    // The map with nothing filled, drawn once for the view's size and colours:
    // a scene then repaints only what it fills.
    QPixmap plain;
    // The names laid out for the view's size and font, made again when either changes.
    mutable std::vector<MapLabels::Placed> placedNames;
    mutable QSize namesSize;
};
