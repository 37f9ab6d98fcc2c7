// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MapSubject.h"

#include <QObject>

class QComboBox;
class QWidget;
class MapWindow;

// What the main window tells the map, kept while the map is closed: the lesson's
// state on "Test" and the city shown on "Edycja". The map window is made, and
// its data read, only when it is first opened.
class LessonMap : public QObject
{
    Q_OBJECT

public:
    explicit LessonMap(QWidget *mainWindow);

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
    // "Akceptuj" judged the answer about town, right or not. It stays on the map
    // through the next question, which is never shown, until the next verdict.
    void showAnswer(const QString &town, const QString &rightVoivodeship,
                    const QString &chosenVoivodeship, bool answeredRight);
    void showEditedCity(const QString &town, const QString &voivodeship);

    // Chooses the entry of that text in the box as choosing it from its list does.
    static void chooseEntry(QComboBox *box, const QString &text);

Q_SIGNALS:
    // A voivodeship was chosen on the map.
    void voivodeshipChosen(const QString &name);
    void openRequested();

private:
    void refresh();

    QWidget *mainWindow;
    MapWindow *mapWindow = nullptr;
    bool onEditPage = false;
    MapSubject testSubject;
    MapSubject editSubject{MapSubject::Kind::EditedCity, {}, {}, {}};
};
