// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MapData.h"
#include "MapSubject.h"

#include <QWidget>

class QLabel;
class MapView;

// "Mapa Polski": a window of its own beside the main window, above it, that
// shows the map with a caption over it telling which answer it shows, and a
// note and the colours' legend under it. It reads the map's data when it is made.
class MapWindow : public QWidget
{
    Q_OBJECT

public:
    explicit MapWindow(QWidget *mainWindow);

    void setSubject(const MapSubject &subject);
    MapView *view() const { return mapView; }
    QLabel *caption() const { return captionLabel; }
    QLabel *note() const { return noteLabel; }
    QLabel *legend() const { return legendLabel; }

    // Shows the window without taking the keyboard from the main window: the
    // first time beside it, to its right where the screen has room.
    void open();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void placeBesideMainWindow();

    MapData data;
    MapView *mapView;
    QLabel *captionLabel;
    QLabel *noteLabel;
    QLabel *legendLabel;
    bool placed = false;
};
