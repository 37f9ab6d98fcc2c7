// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MapData.h"
#include "MapSubject.h"

#include <QWidget>

class QLabel;
class QPushButton;
class MapView;
class TownCardView;

// "Mapa Polski": a window of its own beside the main window, above it, that
// shows the map with a caption over it telling which answer it shows, a note
// and the colours' legend under it, under them the card of the town shown, and
// last the button that opens the map exercises.
// It reads the map's data when it is made.
// Where it opens, its key and Esc are the main window's side-window rules.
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
    TownCardView *card() const { return cardView; }
    // "Ćwiczenia na mapie", under the card: the main window makes it open them.
    QPushButton *exercisesButton() const { return exercisesOpener; }

    // The least size the map stays legible at, its frame included.
    static QSize legibleMinimum();

private:
    MapData data;
    MapView *mapView;
    QLabel *captionLabel;
    QLabel *noteLabel;
    QLabel *legendLabel;
    TownCardView *cardView;
    QPushButton *exercisesOpener;
};
