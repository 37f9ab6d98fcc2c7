// SPDX-License-Identifier: GPL-3.0-or-later
#include "MapWindow.h"

#include "MapScene.h"
#include "MapView.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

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

void MapWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MapWindow::setSubject(const MapSubject &subject)
{
    const MapScene scene = MapScene::of(data, subject);
    mapView->setScene(scene);
    noteLabel->setText(scene.note.isEmpty() ? QStringLiteral(" ") : scene.note);
}

void MapWindow::open()
{
    if (!std::exchange(placed, true))
        placeBesideMainWindow();
    show();
    raise();
}

// To the right of the main window where the screen has room, else to its left,
// else against the screen's right edge; never taller than the screen.
void MapWindow::placeBesideMainWindow()
{
    const QWidget *main = parentWidget();
    const QRect beside = main->frameGeometry();
    const QScreen *screen = main->screen();
    const QRect area = screen->availableGeometry();
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int frame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    QSize size = this->size();
    if (size.height() + titleBar + frame > area.height())
        size.scale(size.width(), area.height() - titleBar - frame, Qt::KeepAspectRatio);
    resize(size);

    const int outerWidth = size.width() + frame;
    int x = beside.right() + 1;
    if (x + outerWidth > area.right() + 1)
        x = beside.left() - outerWidth >= area.left() ? beside.left() - outerWidth
                                                     : area.right() + 1 - outerWidth;
    const int y = std::clamp(beside.top(), area.top(),
                             std::max(area.top(), area.bottom() + 1 - size.height() - titleBar));
    move(x, y);
}
