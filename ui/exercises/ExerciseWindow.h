// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "City.h"
#include "CityTable.h"
#include "ExerciseDraw.h"
#include "ExerciseMap.h"
#include "HandlerGuard.h"
#include "LocatedTowns.h"
#include "MapData.h"
#include "PlaceVerdict.h"
#include "TownSetVerdict.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;
class AnswerRecorder;
class ExerciseMapMarks;
class MapView;
class TownChecklist;

// "Ćwiczenia na mapie": a window of its own beside the main window with two
// exercises over the towns of the loaded list whose place is known. "Gdzie
// leży?" names a town and judges a click on the map by the distance on the
// ground, or a voivodeship chosen by keyboard; "Które miasta?" names a feature
// and judges the towns marked on the map or ticked in their list as a set.
// Each judged answer goes into the learning record. It reads the map's data
// when it is made. Where it opens, its key and Esc are the main window's
// side-window rules.
class ExerciseWindow : public QWidget
{
    Q_OBJECT

public:
    enum class Exercise { Place, Towns };

    // The name of the list loaded now, as the learning record keeps it.
    using ListName = std::function<std::string()>;
    // guard runs every slot of the window as the main window runs its handlers.
    ExerciseWindow(QWidget *mainWindow, const grodomat::CityTable &cities, AnswerRecorder *recorder,
                   ListName listName, HandlerGuard guard);

    // Shows the window, asking its first question the first time.
    void open();
    // A list was loaded: the exercise starts again over its towns.
    void showList();
    // The least size its map and texts stay legible at, its frame included.
    static QSize legibleMinimum();

    Exercise exercise() const { return shownExercise; }
    void chooseExercise(Exercise exercise);
    // "Dalej": the next question of the exercise chosen.
    void askNext();
    // "Sprawdź": judges the towns marked.
    void checkTowns();

    // What is asked now: the town in "Gdzie leży?", the feature in "Które miasta?".
    const grodomat::LocatedTown *askedTown() const;
    int askedFeature() const { return feature; }
    const grodomat::LocatedTowns &locatedTowns() const { return located; }
    // Whether the answer to the question shown was judged.
    bool isJudged() const { return judged; }
    const grodomat::ExerciseMap &exerciseMap() const { return map; }

    MapView *view() const { return mapView; }
    ExerciseMapMarks *marks() const { return mapMarks; }
    TownChecklist *townList() const { return checklist; }
    QRadioButton *placeButton() const { return placeChoice; }
    QRadioButton *townsButton() const { return townsChoice; }
    QLabel *question() const { return questionLabel; }
    QLabel *verdict() const { return verdictLabel; }
    QLabel *detail() const { return detailLabel; }
    QLabel *score() const { return scoreLabel; }
    QLabel *leftOut() const { return leftOutLabel; }
    QPushButton *checkButton() const { return checkTownsButton; }
    QPushButton *nextButton() const { return nextQuestionButton; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Score
    {
        int right = 0;
        int judged = 0;
    };

    void createControls();
    void layOut();
    bool canAsk() const;
    void locate();
    void askPlace();
    void askTowns();
    void showQuestion(const QString &text);
    void clickedAt(QPointF point);
    void voivodeshipChosen(const QString &name);
    void judgePlace(const grodomat::PlaceVerdict &verdict);
    void townTicked(int city, bool ticked);
    void showTownDots(const grodomat::TownSetVerdict *verdict);
    void showVerdict(const QString &verdict, const QString &detail, const QColor &colour);
    void countAnswer(bool right);
    void showScore();
    void recordPlace(const grodomat::PlaceVerdict &verdict);
    void recordTowns(const grodomat::TownSetVerdict &verdict);
    grodomat::TCity cityOf(const grodomat::LocatedTown &town) const;

    const grodomat::CityTable &cities;
    AnswerRecorder *const recorder;
    const ListName listName;
    const HandlerGuard guard;
    MapData data;
    grodomat::ExerciseMap map;
    grodomat::ExerciseDraw townDraw;
    grodomat::ExerciseDraw featureDraw;

    Exercise shownExercise = Exercise::Place;
    bool started = false;
    bool judged = false;
    // The towns as they were when the question was asked, with their cities.
    grodomat::LocatedTowns located;
    std::vector<grodomat::TCity> locatedCities;
    int town = -1; // in located.towns
    int feature = 0;
    std::array<Score, 2> scores{};

    QRadioButton *placeChoice;
    QRadioButton *townsChoice;
    QLabel *questionLabel;
    MapView *mapView;
    ExerciseMapMarks *mapMarks;
    TownChecklist *checklist;
    QLabel *verdictLabel;
    QLabel *detailLabel;
    QPushButton *checkTownsButton;
    QPushButton *nextQuestionButton;
    QLabel *scoreLabel;
    QLabel *leftOutLabel;
};
