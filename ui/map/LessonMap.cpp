// SPDX-License-Identifier: GPL-3.0-or-later
#include "LessonMap.h"

#include "AccessibleMapView.h"
#include "Announcer.h"
#include "MapView.h"
#include "MapWindow.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>

LessonMap::LessonMap(QWidget *mainWindow) : QObject(mainWindow), mainWindow(mainWindow)
{
    setObjectName("LessonMap");
}

void LessonMap::open()
{
    Q_EMIT openRequested();
}

MapWindow *LessonMap::createWindow()
{
    if (!mapWindow) {
        // Before the map is made: a screen reader asks for its interfaces at once.
        // Qt keeps a factory installed once only.
        QAccessible::installFactory(AccessibleMapView::create);
        mapWindow = new MapWindow(mainWindow);
        connect(mapWindow->view(), &MapView::voivodeshipChosen, this,
                &LessonMap::voivodeshipChosen);
        refresh();
    }
    return mapWindow;
}

void LessonMap::showPage(bool editPage)
{
    onEditPage = editPage;
    refresh();
}

void LessonMap::showLessonStart()
{
    testSubject = {};
    refresh();
}

void LessonMap::showAnswer(const QString &town, const QString &rightVoivodeship,
                           const QString &chosenVoivodeship, bool answeredRight)
{
    testSubject = {MapSubject::Kind::Answer, town, rightVoivodeship, chosenVoivodeship,
                   answeredRight};
    refresh();
    // Told as the map's description now reads, so that it is never stale.
    MapView *view = mapWindow ? mapWindow->view() : nullptr;
    if (view && mapWindow->isVisible() && !onEditPage)
        Announcer::announce(view, view->accessibleDescription());
}

void LessonMap::showEditedCity(const QString &town, const QString &voivodeship)
{
    editSubject = {MapSubject::Kind::EditedCity, town, voivodeship, {}};
    refresh();
}

void LessonMap::refresh()
{
    if (mapWindow)
        mapWindow->setSubject(onEditPage ? editSubject : testSubject);
}

// As Qt's list does when an entry is clicked: the entry becomes current, or its
// text is written again when it already is, and the box tells it was activated.
void LessonMap::chooseEntry(QComboBox *box, const QString &text)
{
    const int entry = box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (entry < 0)
        return;
    if (entry != box->currentIndex())
        box->setCurrentIndex(entry);
    else if (box->lineEdit())
        box->lineEdit()->setText(box->itemText(entry));
    Q_EMIT box->activated(entry);
}
