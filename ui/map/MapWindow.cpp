// SPDX-License-Identifier: GPL-3.0-or-later
#include "MapWindow.h"

#include "ControlFactory.h"
#include "MapScene.h"
#include "MapView.h"
#include "TownCardView.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int Margin = 6;
// The map takes three parts of the height the texts leave, the card one.
constexpr int MapShare = 3;
constexpr int CardShare = 1;

// A label whose line is kept when it is empty, so that the map never jumps.
void setKeptText(QLabel *label, const QString &text)
{
    label->setText(text.isEmpty() ? QStringLiteral(" ") : text);
}

QString rightMeaning()
{
    return MapWindow::tr("zielone: właściwe województwo");
}

QString wrongMeaning()
{
    return MapWindow::tr("czerwone: wybrane błędnie");
}

// A square of the fill's colour before each meaning; a screen reader reads the words alone.
QString legendText(const MapView *view)
{
    const auto swatch = [view](MapScene::Fill fill) {
        return QStringLiteral("<span style=\"color:%1\">■</span>&nbsp;")
            .arg(view->fillColour(fill).name());
    };
    return swatch(MapScene::Fill::Right) + rightMeaning().toHtmlEscaped() + QStringLiteral(", ") +
           swatch(MapScene::Fill::Wrong) + wrongMeaning().toHtmlEscaped();
}

} // namespace

MapWindow::MapWindow(QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Tool), data(MapData::load()), mapView(new MapView(data, this)),
      captionLabel(new QLabel(this)), noteLabel(new QLabel(this)), legendLabel(new QLabel(this)),
      cardView(new TownCardView(this)),
      exercisesOpener(createButton("MapExercises", tr("Ćwiczenia na mapie"), {}, this))
{
    setObjectName("MapWindow");
    setWindowTitle(tr("Mapa Polski — Grodomat"));
    setAccessibleName(tr("Mapa Polski"));
    // It opens beside the lesson and leaves the keyboard where the learner is.
    setAttribute(Qt::WA_ShowWithoutActivating);

    captionLabel->setObjectName("MapCaption");
    captionLabel->setWordWrap(true);
    QFont bold = captionLabel->font();
    bold.setBold(true);
    captionLabel->setFont(bold);
    noteLabel->setObjectName("MapNote");
    noteLabel->setWordWrap(true);
    legendLabel->setObjectName("MapLegend");
    legendLabel->setWordWrap(true);
    legendLabel->setTextFormat(Qt::RichText);
    legendLabel->setText(legendText(mapView));
    legendLabel->setAccessibleName(rightMeaning() + QStringLiteral(", ") + wrongMeaning());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Margin, Margin, Margin, Margin);
    layout->addWidget(captionLabel);
    // Its names stay whole down to half the picture's height: the card takes
    // what is left under it at the window's least size.
    mapView->setMinimumHeight(mapView->sizeHint().height() / 2);
    layout->addWidget(mapView, MapShare);
    layout->addWidget(noteLabel);
    layout->addWidget(legendLabel);
    layout->addWidget(cardView, CardShare);
    layout->addWidget(exercisesOpener, 0, Qt::AlignLeft);
    // Its mistakes in the map's red.
    cardView->setMarkColour(mapView->fillColour(MapScene::Fill::Wrong));
    setTabOrder(mapView, cardView);
    setTabOrder(cardView, exercisesOpener);
    setKeptText(captionLabel, {});
    setKeptText(noteLabel, {});
    const int texts = captionLabel->sizeHint().height() + noteLabel->sizeHint().height() +
                      legendLabel->sizeHint().height() + exercisesOpener->sizeHint().height();
    const int card = mapView->sizeHint().height() * CardShare / MapShare;
    resize(mapView->sizeHint() + QSize(2 * Margin, 7 * Margin + texts + card));
}

void MapWindow::setSubject(const MapSubject &subject)
{
    const MapScene scene = MapScene::of(data, subject);
    mapView->setScene(scene);
    mapView->setAccessibleDescription(scene.description);
    setKeptText(captionLabel, scene.caption);
    setKeptText(noteLabel, scene.note);
}

// Its names still read at 420 pixels wide, the caption, the note, the legend
// and the card's least lines taking their height; 420 also fits beside the main
// window on a screen 1024 pixels wide, and under "Akceptuj" on one of
// 1920 × 1080 at 200 %, which has no room for a taller window.
QSize MapWindow::legibleMinimum()
{
    return {420, 420};
}
