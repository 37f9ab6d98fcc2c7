// SPDX-License-Identifier: GPL-3.0-or-later
#include "MapWindow.h"

#include "MapScene.h"
#include "MapView.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int Margin = 6;

} // namespace

MapWindow::MapWindow(QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool), data(MapData::load()), mapView(new MapView(data, this)),
      noteLabel(new QLabel(this))
{
    setObjectName("MapWindow");
    setWindowTitle(tr("Mapa Polski — Grodomat"));
    setAccessibleName(tr("Mapa Polski"));
    // It opens beside the lesson and leaves the keyboard where the learner is.
    setAttribute(Qt::WA_ShowWithoutActivating);

    noteLabel->setObjectName("MapNote");
    noteLabel->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Margin, Margin, Margin, Margin);
    layout->addWidget(mapView, 1);
    layout->addWidget(noteLabel);
    noteLabel->setText(QStringLiteral(" ")); // its line is kept, so the map never jumps
    resize(mapView->sizeHint() + QSize(2 * Margin, 3 * Margin + noteLabel->sizeHint().height()));
}

void MapWindow::setSubject(const MapSubject &subject)
{
    const MapScene scene = MapScene::of(data, subject);
    mapView->setScene(scene);
    noteLabel->setText(scene.note.isEmpty() ? QStringLiteral(" ") : scene.note);
}

// Its names still read at 420 pixels wide; 420 also fits beside the main window
// on a screen 1024 pixels wide.
QSize MapWindow::legibleMinimum()
{
    return {420, 420};
}
