// SPDX-License-Identifier: GPL-3.0-or-later
#include "MapWindow.h"

#include "MapScene.h"
#include "MapView.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int Margin = 6;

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
      captionLabel(new QLabel(this)), noteLabel(new QLabel(this)), legendLabel(new QLabel(this))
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
    layout->addWidget(mapView, 1);
    layout->addWidget(noteLabel);
    layout->addWidget(legendLabel);
    setKeptText(captionLabel, {});
    setKeptText(noteLabel, {});
    const int texts = captionLabel->sizeHint().height() + noteLabel->sizeHint().height() +
                      legendLabel->sizeHint().height();
    resize(mapView->sizeHint() + QSize(2 * Margin, 5 * Margin + texts));
}

void MapWindow::setSubject(const MapSubject &subject)
{
    const MapScene scene = MapScene::of(data, subject);
    mapView->setScene(scene);
    mapView->setAccessibleDescription(scene.description);
    setKeptText(captionLabel, scene.caption);
    setKeptText(noteLabel, scene.note);
}

// Its names still read at 420 pixels wide, the caption, the note and the legend
// taking their lines; 420 also fits beside the main window on a screen 1024
// pixels wide, and under "Akceptuj" on one of 1920 × 1080 at 200 %.
QSize MapWindow::legibleMinimum()
{
    return {420, 420};
}
