// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "JudgedAnswer.h"
#include "MapSubject.h"

#include <QObject>

#include <optional>

class QComboBox;
class QWidget;
class MapWindow;
class NotesResource;

// What the main window tells the map, kept while the map is closed: the lesson's
// state on "Test" and the city shown on "Edycja", each with its town's card.
// The map window is made, and its data read, only when it is first opened; the
// town notes only when the first card is shown.
class LessonMap : public QObject
{
    Q_OBJECT

public:
    LessonMap(QWidget *mainWindow, NotesResource &notes);

    // Asks the main window to open the map beside it, as its button does.
    void open();
    // Makes the map window, reading the map's data, when it is not made yet.
    MapWindow *createWindow();
    // The map window, once opened; nullptr before.
    MapWindow *window() const { return mapWindow; }

    // The page shown: "Edycja" or "Test".
    void showPage(bool editPage);
    // A lesson starts: no answer is shown.
    void showLessonStart();
    // An answer was judged, right or not, in the lesson or the review. It stays
    // on the map and its card through the next question, which is never shown,
    // until the next verdict.
    void showAnswer(const grodomat::JudgedAnswer &judged);
    // The city "Edycja" shows, as it is being edited; no card without a name.
    void showEditedCity(const grodomat::TCity &city);

    // Chooses the entry of that text in the box as choosing it from its list does.
    static void chooseEntry(QComboBox *box, const QString &text);

Q_SIGNALS:
    // A voivodeship was chosen on the map.
    void voivodeshipChosen(const QString &name);
    void openRequested();

private:
    void refresh();
    void refreshCard();

    QWidget *mainWindow;
    NotesResource &notes;
    MapWindow *mapWindow = nullptr;
    bool onEditPage = false;
    MapSubject testSubject;
    MapSubject editSubject{MapSubject::Kind::EditedCity, {}, {}, {}};
    std::optional<grodomat::JudgedAnswer> judgedAnswer;
    std::optional<grodomat::TCity> editedCity;
};
