// SPDX-License-Identifier: GPL-3.0-or-later
#include "LessonMap.h"

#include "AccessibleMapView.h"
#include "Announcer.h"
#include "CityTable.h"
#include "MapView.h"
#include "MapWindow.h"
#include "NotesResource.h"
#include "TownCard.h"
#include "TownCardView.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>

using namespace grodomat;

namespace {

QString textOfShort(const ShortString &text)
{
    return QString::fromStdString(textOf(text));
}

} // namespace

LessonMap::LessonMap(QWidget *mainWindow, NotesResource &notes)
    : QObject(mainWindow), mainWindow(mainWindow), notes(notes)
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
    judgedAnswer.reset();
    refresh();
}

void LessonMap::showAnswer(const JudgedAnswer &judged)
{
    testSubject = {MapSubject::Kind::Answer, textOfShort(judged.asked.Name),
                   textOfShort(judged.asked.Voivodeship),
                   QString::fromStdString(judged.answer.voivodeship), judged.verdict.correct};
    judgedAnswer = judged;
    refresh();
    // Told as the map's description now reads, so that it is never stale.
    MapView *view = mapWindow ? mapWindow->view() : nullptr;
    if (view && mapWindow->isVisible() && !onEditPage)
        Announcer::announce(view, view->accessibleDescription());
}

void LessonMap::showEditedCity(const TCity &city)
{
    editSubject = {
        MapSubject::Kind::EditedCity, textOfShort(city.Name), textOfShort(city.Voivodeship), {}};
    editedCity.reset();
    if (city.Name.Length != 0)
        editedCity = city;
    refresh();
}

void LessonMap::refresh()
{
    if (!mapWindow)
        return;
    mapWindow->setSubject(onEditPage ? editSubject : testSubject);
    refreshCard();
}

// The notes are read here, at the first card shown, and never for no card.
void LessonMap::refreshCard()
{
    TownCardView *card = mapWindow->card();
    if (onEditPage && editedCity)
        card->showCard(cardOfCity(notes.notes(), *editedCity));
    else if (!onEditPage && judgedAnswer)
        card->showCard(cardAfterAnswer(notes.notes(), *judgedAnswer));
    else
        card->showNoCard();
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
