// SPDX-License-Identifier: GPL-3.0-or-later
// "Ćwiczenia na mapie": clicks at known distances from the town asked, sets of
// towns marked on the map or ticked in their list, the keyboard's way through
// both exercises, what a screen reader is told, the learning record's entries,
// how the window opens and that it stays legible at its least size.
#include "ExerciseWindow.h"
#include "AnswerRecorder.h"
#include "CityFixtures.h"
#include "ExerciseMapMarks.h"
#include "GrodomatUnit1.h"
#include "LaptopScreen.h"
#include "LessonMap.h"
#include "MapView.h"
#include "MapWindow.h"
#include "ModalAnswerer.h"
#include "ScreenReaderListening.h"
#include "SideWindows.h"
#include "TemporaryFolder.h"
#include "TownChecklist.h"
#include "WindowControls.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardItemModel>
#include <QtTest>

#include <algorithm>

using namespace grodomat;
using record::AnswerEntry;
using record::AnswerKind;

namespace {

// Kielce lies well inside its voivodeship; Solina, a village, has no known place.
const TestCity Kielce{"Kielce", "świętokrzyskie", {21}};
const TestCity Solina{"Solina", "podkarpackie", {11}};
// Copper (5) in two towns of Lower Silesia and in no other: the only feature asked.
const std::vector<TestCity> CopperTowns = {{"Legnica", "dolnośląskie", {5}},
                                           {"Lubin", "dolnośląskie", {5}},
                                           {"Gliwice", "śląskie", {}},
                                           {"Kielce", "świętokrzyskie", {}}};
constexpr int Copper = 5;

// The window with a list loaded, its learning record in a folder of the test's
// own, and the exercises open beside it.
struct ExerciseRun
{
    TemporaryFolder folder;
    TForm1 form;
    WindowControls window{form};
    ExerciseWindow *exercises = nullptr;

    explicit ExerciseRun(const std::vector<TestCity> &cities)
    {
        form.recorder()->setRecordPath(qtPath(folder.file("postepy.txt")));
        if (!cities.empty())
            startLesson(form, window, cities);
        form.show();
        form.sideWindows()->open(form.exerciseSide());
        exercises = form.exerciseWindow();
        if (!exercises || !QTest::qWaitForWindowExposed(exercises))
            qFatal("the exercises' window did not open");
    }

    MapView *view() const { return exercises->view(); }
    // Where a place on the ground shows in the view: through the projection,
    // then the view's transform.
    QPoint viewPointOf(GeoPoint place) const
    {
        const MapPoint picture = exercises->exerciseMap().projection().project(place);
        return view()->pictureToView().map(QPointF(picture.x, picture.y)).toPoint();
    }
    void clickAt(QPoint point) const { QTest::mouseClick(view(), Qt::LeftButton, {}, point); }
    void clickOnTown(const std::string &name) const
    {
        for (const LocatedTown &town : exercises->locatedTowns().towns) {
            if (town.name == name)
                clickAt(viewPointOf(town.place));
        }
    }
    std::vector<AnswerEntry> entries() const { return form.recorder()->record().read().entries; }
    // The entries once the recorder has written as many.
    std::vector<AnswerEntry> entriesWritten(std::size_t count) const
    {
        Q_UNUSED(QTest::qWaitFor([&] { return entries().size() >= count; }, 5000));
        return entries();
    }
    void tick(const QString &name) const
    {
        QStandardItemModel *towns = exercises->townList()->towns();
        for (int row = 0; row < towns->rowCount(); ++row) {
            if (towns->item(row)->text() == name)
                towns->item(row)->setCheckState(Qt::Checked);
        }
    }
    QStringList listTexts() const
    {
        QStringList texts;
        const QStandardItemModel *towns = exercises->townList()->towns();
        for (int row = 0; row < towns->rowCount(); ++row)
            texts << towns->item(row)->text();
        return texts;
    }
};

// The whole kilometres a text names first: "Blisko — …, ale 31 km dalej".
int kilometresIn(const QString &text)
{
    const QRegularExpressionMatch match = QRegularExpression("(\\d+) km").match(text);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

class ExerciseWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void judgesAClickByItsDistanceOnTheGround_data();
    void judgesAClickByItsDistanceOnTheGround();
    void drawsTheTownTheClickAndTheLineBetween();
    void asksOnlyTownsWithAKnownPlaceAndSaysHowManyAreLeftOut();
    void judgesTheTownsMarkedAsASet_data();
    void judgesTheTownsMarkedAsASet();
    void marksATownOnTheMapAndInTheListAlike();
    void drawsTheJudgedTownsOverTheirNeighbours();
    void choosesTheVoivodeshipByKeyboardAndGoesOnWithEnter();
    void ticksTheListByKeyboardAndChecksWithEnter();
    void countsTheRightAnswersOfTheRun();
    void withoutAListAsksNothing();
    void opensWithF5AndFromTheMapsButton();
    void startsWithoutReadingTheMapsData();
    void everyControlIsReachedAndNamedForAScreenReader();
    void isLegibleAtItsLeastSizeBesideTheMainWindow();
};

void ExerciseWindowTest::initTestCase()
{
    useTestDialogs();
}

void ExerciseWindowTest::judgesAClickByItsDistanceOnTheGround_data()
{
    QTest::addColumn<double>("bearing"); // from the town to the click
    QTest::addColumn<double>("kilometres");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("direction"); // from the click to the town; empty on it
    QTest::addColumn<QString>("chosen");
    QTest::newRow("on the town") << 0.0 << 0.0 << "Dobrze!"
                                 << ""
                                 << "świętokrzyskie";
    QTest::newRow("20 km off") << 0.0 << 20.0 << "Dobrze!"
                               << "na południe"
                               << "świętokrzyskie";
    QTest::newRow("30 km off, inside its voivodeship")
        << 270.0 << 30.0 << "Blisko — to województwo świętokrzyskie, ale"
        << "na wschód"
        << "świętokrzyskie";
    QTest::newRow("in the neighbouring voivodeship")
        << 180.0 << 100.0 << "Źle — Kielce: województwo świętokrzyskie"
        << "na północ"
        << "małopolskie";
}

// The verdict shown, the kilometres and the way, and the entry queued for the record.
void ExerciseWindowTest::judgesAClickByItsDistanceOnTheGround()
{
    QFETCH(double, bearing);
    QFETCH(double, kilometres);
    QFETCH(QString, verdict);
    QFETCH(QString, direction);
    QFETCH(QString, chosen);
    ExerciseRun run({Kielce});
    // Large, so that a pixel is well under a kilometre.
    run.exercises->resize(1200, 1200);
    QTest::qWait(20);
    QCOMPARE(run.exercises->question()->text(), QStringLiteral("Gdzie leży Kielce?"));
    const GeoPoint town = run.exercises->askedTown()->place;
    const GeoPoint click = destinationPoint(town, bearing, kilometres);
    // What the row stands for: where the click falls.
    const QPointF picture =
        run.view()->pictureToView().inverted().map(QPointF(run.viewPointOf(click)));
    QCOMPARE(run.exercises->exerciseMap().voivodeshipAt({picture.x(), picture.y()}).value_or(""),
             chosen.toStdString());

    run.clickAt(run.viewPointOf(click));

    QVERIFY(run.exercises->isJudged());
    const QString shown = run.exercises->verdict()->text();
    QVERIFY2(shown.startsWith(verdict), qPrintable(shown));
    const QString offset = run.exercises->detail()->text();
    if (direction.isEmpty()) {
        QCOMPARE(offset, QStringLiteral("Mniej niż 1 km od Twojego kliknięcia"));
    } else {
        QVERIFY2(offset.endsWith(direction + " od Twojego kliknięcia"), qPrintable(offset));
        QVERIFY2(std::abs(kilometresIn(offset) - kilometres) <= 1, qPrintable(offset));
    }
    if (verdict.startsWith("Blisko"))
        QCOMPARE(kilometresIn(shown), kilometresIn(offset));

    const std::vector<AnswerEntry> entries = run.entriesWritten(1);
    QCOMPARE(entries.size(), std::size_t(1));
    QCOMPARE(entries[0].kind, AnswerKind::PlaceTown);
    QCOMPARE(entries[0].list, std::string("miasta.gd"));
    QCOMPARE(entries[0].city, std::string("Kielce"));
    QCOMPARE(entries[0].voivodeship, std::string("świętokrzyskie"));
    QCOMPARE(entries[0].answeredVoivodeship, chosen.toStdString());
    QCOMPARE(entries[0].correct, verdict == "Dobrze!");
    QVERIFY(entries[0].distanceKm);
    QVERIFY(std::abs(*entries[0].distanceKm - kilometres) <= 1);
}

// The town's dot and name, its voivodeship green and the one clicked red, the
// cross where the click was and the line to the town.
void ExerciseWindowTest::drawsTheTownTheClickAndTheLineBetween()
{
    ExerciseRun run({Kielce});
    const GeoPoint town = run.exercises->askedTown()->place;
    const QPoint click = run.viewPointOf(destinationPoint(town, 180.0, 100.0));
    const QImage before = run.view()->grab().toImage();
    run.clickAt(click);
    const MapScene &scene = run.view()->scene();
    QCOMPARE(scene.town, QStringLiteral("Kielce"));
    QVERIFY(scene.townPoint);
    for (int i = 0; i < run.view()->voivodeshipCount(); ++i) {
        const QString name = run.view()->voivodeshipName(i);
        const MapScene::Fill expected = name == "świętokrzyskie" ? MapScene::Fill::Right
                                        : name == "małopolskie"  ? MapScene::Fill::Wrong
                                                                 : MapScene::Fill::None;
        QVERIFY2(scene.fills[std::size_t(i)] == expected, qPrintable(name));
    }
    // The cross is drawn in the text's colour over the click, and the line
    // halfway to the town.
    const QImage after = run.view()->grab().toImage();
    const QColor ink = run.view()->palette().color(QPalette::Text);
    QCOMPARE(after.pixelColor(click), ink);
    QVERIFY(before.pixelColor(click) != ink);
    const QPoint halfway = (click + run.viewPointOf(town)) / 2;
    bool lineShown = false;
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy)
            lineShown |= after.pixelColor(halfway + QPoint(dx, dy)) == ink;
    }
    QVERIFY(lineShown);
}

void ExerciseWindowTest::asksOnlyTownsWithAKnownPlaceAndSaysHowManyAreLeftOut()
{
    ExerciseRun run({Solina, Kielce, {"Zagórz Mały", "podkarpackie", {}}});
    QCOMPARE(run.exercises->leftOut()->text(),
             QStringLiteral("Pominięto 2 miasta o nieznanym położeniu"));
    for (int question = 0; question < 6; ++question) {
        QCOMPARE(run.exercises->question()->text(), QStringLiteral("Gdzie leży Kielce?"));
        run.exercises->nextButton()->click();
    }
    run.exercises->chooseExercise(ExerciseWindow::Exercise::Towns);
    QCOMPARE(run.listTexts(), QStringList{"Kielce"});
    QCOMPARE(run.exercises->marks()->dots().size(), std::size_t(1));
    // Solina's feature, no town with a known place has: never asked.
    QCOMPARE(run.exercises->askedFeature(), 21);
    QCOMPARE(run.exercises->leftOut()->text(),
             QStringLiteral("Pominięto 2 miasta o nieznanym położeniu"));
    // A list of only those leaves nothing to ask, and says so.
    loadCities(run.form, tableOf({Solina}));
    QCOMPARE(run.exercises->question()->text(),
             QStringLiteral("Żadne miasto tej listy nie ma znanego położenia."));
    QCOMPARE(run.exercises->leftOut()->text(),
             QStringLiteral("Pominięto 1 miasto o nieznanym położeniu"));
}

void ExerciseWindowTest::judgesTheTownsMarkedAsASet_data()
{
    QTest::addColumn<bool>("onTheMap"); // else ticked in the list
    QTest::addColumn<QStringList>("marked");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("missed");
    QTest::addColumn<QStringList>("added");
    for (const bool onTheMap : {true, false}) {
        const char *way = onTheMap ? "on the map" : "in the list";
        QTest::addRow("all, %s", way) << onTheMap << QStringList{"Lubin", "Legnica"} << "Dobrze!"
                                      << "2 z 2" << QStringList{} << QStringList{};
        QTest::addRow("missing one, %s", way)
            << onTheMap << QStringList{"Legnica"} << "Źle."
            << "1 z 2; pominięto: Lubin" << QStringList{"Lubin"} << QStringList{};
        QTest::addRow("one extra, %s", way)
            << onTheMap << QStringList{"Legnica", "Gliwice", "Lubin"} << "Źle."
            << "2 z 2; niepotrzebnie: Gliwice" << QStringList{} << QStringList{"Gliwice"};
        QTest::addRow("none, %s", way) << onTheMap << QStringList{} << "Źle."
                                       << "0 z 2; pominięto: Legnica, Lubin"
                                       << QStringList{"Legnica", "Lubin"} << QStringList{};
    }
}

// The verdict and its count, each town's mark on the map and its note in the
// list, and the entry queued for the record.
void ExerciseWindowTest::judgesTheTownsMarkedAsASet()
{
    QFETCH(bool, onTheMap);
    QFETCH(QStringList, marked);
    QFETCH(QString, verdict);
    QFETCH(QString, count);
    QFETCH(QStringList, missed);
    QFETCH(QStringList, added);
    ExerciseRun run(CopperTowns);
    run.exercises->townsButton()->click();
    QCOMPARE(run.exercises->askedFeature(), Copper);
    QCOMPARE(run.exercises->question()->text(),
             QStringLiteral("Zaznacz miasta, w których jest: miedź"));
    for (const QString &town : marked) {
        if (onTheMap)
            run.clickOnTown(town.toStdString());
        else
            run.tick(town);
    }
    run.exercises->checkButton()->click();

    QCOMPARE(run.exercises->verdict()->text(), verdict);
    QCOMPARE(run.exercises->detail()->text(), count);
    using State = ExerciseMapMarks::DotState;
    const auto &dots = run.exercises->marks()->dots();
    const std::vector<QRectF> names = run.exercises->marks()->nameRects();
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const QString name = dots[i].name;
        const bool hasCopper = name == "Legnica" || name == "Lubin";
        const State expected = missed.contains(name)  ? State::Missed
                               : added.contains(name) ? State::Added
                               : hasCopper            ? State::Found
                                                      : State::Plain;
        QVERIFY2(dots[i].state == expected, qPrintable(name));
        // Named on the map exactly when missed or marked wrongly.
        QCOMPARE(!names[i].isNull(), expected == State::Missed || expected == State::Added);
    }
    for (const QString &text : run.listTexts()) {
        const QString name = text.section(" — ", 0, 0);
        const QString note = missed.contains(name)                  ? " — pominięto"
                             : added.contains(name)                 ? " — niepotrzebnie"
                             : name == "Legnica" || name == "Lubin" ? " — dobrze"
                                                                    : "";
        QCOMPARE(text, name + note);
    }

    const std::vector<AnswerEntry> entries = run.entriesWritten(1);
    QCOMPARE(entries.size(), std::size_t(1));
    QCOMPARE(entries[0].kind, AnswerKind::MarkTowns);
    QCOMPARE(entries[0].askedFeature, Copper);
    QCOMPARE(entries[0].correct, verdict == "Dobrze!");
    const auto namesOf = [](const QStringList &towns) {
        std::vector<std::string> names;
        for (const QString &town : towns)
            names.push_back(town.toStdString());
        return names;
    };
    QCOMPARE(entries[0].missedTowns, namesOf(missed));
    QCOMPARE(entries[0].addedTowns, namesOf(added));
}

// A click on a dot ticks its town in the list, a tick fills its dot, and a
// second click takes both back; a click beside every dot marks nothing.
void ExerciseWindowTest::marksATownOnTheMapAndInTheListAlike()
{
    ExerciseRun run(CopperTowns);
    run.exercises->chooseExercise(ExerciseWindow::Exercise::Towns);
    TownChecklist *list = run.exercises->townList();
    // In the Polish alphabet, as plain dots with no names.
    QCOMPARE(run.listTexts(), (QStringList{"Gliwice", "Kielce", "Legnica", "Lubin"}));
    const auto stateOf = [&run](const QString &name) {
        for (const auto &dot : run.exercises->marks()->dots()) {
            if (dot.name == name)
                return dot.state;
        }
        return ExerciseMapMarks::DotState::Found;
    };
    using State = ExerciseMapMarks::DotState;
    const auto city = [&run](const std::string &name) {
        for (const LocatedTown &town : run.exercises->locatedTowns().towns) {
            if (town.name == name)
                return town.city;
        }
        return 0;
    };
    run.clickOnTown("Kielce");
    QVERIFY(list->isTicked(city("Kielce")));
    QCOMPARE(stateOf("Kielce"), State::Marked);
    QCOMPARE(stateOf("Lubin"), State::Plain);
    run.clickOnTown("Kielce");
    QVERIFY(!list->isTicked(city("Kielce")));
    QCOMPARE(stateOf("Kielce"), State::Plain);
    run.tick("Gliwice");
    QCOMPARE(stateOf("Gliwice"), State::Marked);
    const QPoint kielce = run.viewPointOf(run.exercises->locatedTowns().towns[3].place);
    run.clickAt(kielce + QPoint(0, 2 * int(ExerciseMapMarks::DotHitRadius)));
    QCOMPARE(list->ticked(), std::vector<int>{city("Gliwice")});
    // A marked dot is drawn filled in the highlight's colour.
    const QImage drawn = run.view()->grab().toImage();
    const QPoint gliwice = run.viewPointOf(run.exercises->locatedTowns().towns[2].place);
    QCOMPARE(drawn.pixelColor(gliwice), run.exercises->marks()->colourOf(State::Marked));
    QCOMPARE(drawn.pixelColor(kielce), run.exercises->marks()->colourOf(State::Plain));
}

// Będzin and Dąbrowa Górnicza lie 6 km apart, one dot over the other at the
// window's least size: the town found is drawn over its plain neighbour, listed
// after it, which would hide it.
void ExerciseWindowTest::drawsTheJudgedTownsOverTheirNeighbours()
{
    ExerciseRun run({{"Będzin", "śląskie", {Copper}}, {"Dąbrowa Górnicza", "śląskie", {}}});
    run.exercises->chooseExercise(ExerciseWindow::Exercise::Towns);
    run.exercises->resize(ExerciseWindow::legibleMinimum());
    QTRY_VERIFY(run.view()->width() < 300);
    run.tick("Będzin");
    run.exercises->checkTowns();
    using State = ExerciseMapMarks::DotState;
    const std::vector<LocatedTown> &towns = run.exercises->locatedTowns().towns;
    const QPoint bedzin = run.viewPointOf(towns[0].place);
    QVERIFY((run.viewPointOf(towns[1].place) - bedzin).manhattanLength() <=
            int(ExerciseMapMarks::DotRadius));
    const QImage drawn = run.view()->grab().toImage();
    QCOMPARE(drawn.pixelColor(bedzin), run.exercises->marks()->colourOf(State::Found));
}

// In "Gdzie leży?" the arrows and Space choose a voivodeship as on the map, a
// screen reader hears the verdict, and Enter asks the next town.
void ExerciseWindowTest::choosesTheVoivodeshipByKeyboardAndGoesOnWithEnter()
{
    ExerciseRun run({Kielce, {"Gliwice", "śląskie", {}}});
    MapView *view = run.view();
    run.exercises->activateWindow();
    view->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(run.exercises));
    const QString asked = run.exercises->question()->text();
    QCOMPARE(run.exercises->question()->accessibleDescription(), asked);
    const std::string town = run.exercises->askedTown()->name;
    const std::string right = run.exercises->askedTown()->voivodeship;
    // Along the arrows until the keyboard is on the wrong one of the two.
    const QString wrong = right == "śląskie" ? "świętokrzyskie" : "śląskie";
    for (int step = 0; step < 8 && view->voivodeshipName(view->current()) != wrong; ++step)
        QTest::keyClick(view, view->current() < 0 ? Qt::Key_Right : Qt::Key_Down);
    if (view->voivodeshipName(view->current()) != wrong)
        view->setCurrent(std::find(Voivodeships.begin(), Voivodeships.end(), wrong.toStdString()) -
                         Voivodeships.begin());
    QTest::keyClick(view, Qt::Key_Space);

    QVERIFY(run.exercises->isJudged());
    const QString verdict = QString::fromStdString("Źle — " + town + ": województwo " + right);
    QCOMPARE(run.exercises->verdict()->text(), verdict);
    QCOMPARE(run.exercises->detail()->text(), QStringLiteral(" "));
    QCOMPARE(run.exercises->verdict()->accessibleDescription(), verdict + ".");
    // No click: no cross, and no distance in the record.
    QVERIFY(!run.exercises->marks()->click());
    // Space again chooses nothing more; Enter asks the next town and says it.
    QTest::keyClick(view, Qt::Key_Space);
    QTest::keyClick(view, Qt::Key_Return);
    QVERIFY(!run.exercises->isJudged());
    QVERIFY(run.exercises->askedTown()->name != town);
    QCOMPARE(run.exercises->question()->accessibleDescription(), run.exercises->question()->text());
    // The right one, chosen with Enter.
    const std::string next = run.exercises->askedTown()->voivodeship;
    view->setCurrent(
        int(std::find(Voivodeships.begin(), Voivodeships.end(), next) - Voivodeships.begin()));
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(run.exercises->verdict()->text(), QStringLiteral("Dobrze!"));

    const std::vector<AnswerEntry> entries = run.entriesWritten(2);
    QCOMPARE(entries.size(), std::size_t(2));
    QCOMPARE(entries[0].answeredVoivodeship, wrong.toStdString());
    QVERIFY(!entries[0].correct);
    QVERIFY(!entries[0].distanceKm);
    QCOMPARE(entries[1].answeredVoivodeship, next);
    QVERIFY(entries[1].correct);
}

// In "Które miasta?" the list takes the keyboard: arrows and Space tick, Enter
// checks, and the next Enter goes on.
void ExerciseWindowTest::ticksTheListByKeyboardAndChecksWithEnter()
{
    ExerciseRun run(CopperTowns);
    run.exercises->townsButton()->click();
    TownChecklist *list = run.exercises->townList();
    run.exercises->activateWindow();
    list->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(run.exercises));
    QCOMPARE(run.view()->focusPolicy(), Qt::NoFocus);
    // Gliwice, Kielce, Legnica, Lubin: down twice to Legnica, tick, down, tick.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(list->ticked().size(), std::size_t(2));
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(run.exercises->isJudged());
    QCOMPARE(run.exercises->verdict()->text(), QStringLiteral("Dobrze!"));
    QCOMPARE(run.exercises->verdict()->accessibleDescription(), QStringLiteral("Dobrze! 2 z 2."));
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(!run.exercises->isJudged());
    QVERIFY(list->ticked().empty());
    QCOMPARE(run.exercises->question()->accessibleDescription(),
             QStringLiteral("Zaznacz miasta, w których jest: miedź"));
}

// "Dobrze: 1 z 2" counts each exercise's answers in this run; a question passed
// over with "Dalej" counts for nothing.
void ExerciseWindowTest::countsTheRightAnswersOfTheRun()
{
    ExerciseRun run({Kielce});
    QCOMPARE(run.exercises->score()->text(), QStringLiteral("Dobrze: 0 z 0"));
    const GeoPoint town = run.exercises->askedTown()->place;
    run.clickAt(run.viewPointOf(town));
    run.exercises->nextButton()->click();
    run.exercises->nextButton()->click();
    run.clickAt(run.viewPointOf(destinationPoint(town, 180.0, 100.0)));
    QCOMPARE(run.exercises->score()->text(), QStringLiteral("Dobrze: 1 z 2"));
    run.exercises->chooseExercise(ExerciseWindow::Exercise::Towns);
    QCOMPARE(run.exercises->score()->text(), QStringLiteral("Dobrze: 0 z 0"));
    run.exercises->checkButton()->click(); // nothing marked, and Kielce has cement
    QCOMPARE(run.exercises->score()->text(), QStringLiteral("Dobrze: 0 z 1"));
    run.exercises->chooseExercise(ExerciseWindow::Exercise::Place);
    QCOMPARE(run.exercises->score()->text(), QStringLiteral("Dobrze: 1 z 2"));
}

void ExerciseWindowTest::withoutAListAsksNothing()
{
    ExerciseRun run({});
    QCOMPARE(run.exercises->question()->text(),
             QStringLiteral("Wczytaj listę, aby ćwiczyć na mapie."));
    QCOMPARE(run.exercises->question()->accessibleDescription(),
             QStringLiteral("Wczytaj listę, aby ćwiczyć na mapie."));
    run.clickAt(run.view()->rect().center());
    run.exercises->checkButton()->click();
    QVERIFY(!run.exercises->isJudged());
    QCOMPARE(run.exercises->verdict()->text(), QStringLiteral(" "));
    // A list loaded while it is open: asked at once.
    loadCities(run.form, tableOf({Kielce}));
    QCOMPARE(run.exercises->question()->text(), QStringLiteral("Gdzie leży Kielce?"));
}

void ExerciseWindowTest::opensWithF5AndFromTheMapsButton()
{
    for (const bool byKey : {true, false}) {
        TForm1 form;
        WindowControls window(form);
        startLesson(form, window, {Kielce});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!form.exerciseWindow());
        if (byKey) {
            QTest::keyClick(&form, Qt::Key_F5);
        } else {
            form.map()->open();
            auto *button = form.map()->window()->findChild<QPushButton *>("MapExercises");
            QVERIFY(button);
            QCOMPARE(button->text(), QStringLiteral("Ćwiczenia na mapie"));
            QVERIFY(button->isVisible());
            button->click();
        }
        ExerciseWindow *exercises = form.exerciseWindow();
        QVERIFY(exercises && exercises->isVisible());
        QCOMPARE(exercises->windowTitle(), QStringLiteral("Ćwiczenia na mapie — Grodomat"));
        QVERIFY(exercises->windowFlags() & Qt::Tool);
        QCOMPARE(exercises->parentWidget(), &form);
        QCOMPARE(exercises->question()->text(), QStringLiteral("Gdzie leży Kielce?"));
        // Its opening leaves the keyboard in the lesson.
        QVERIFY(QApplication::activeWindow() != exercises);
    }
}

void ExerciseWindowTest::startsWithoutReadingTheMapsData()
{
    TForm1 form;
    WindowControls window(form);
    startLesson(form, window, {Kielce});
    form.map()->open();
    QVERIFY(!form.exerciseWindow());
    QVERIFY(!form.sideWindows()->window(form.exerciseSide()));
}

void ExerciseWindowTest::everyControlIsReachedAndNamedForAScreenReader()
{
    setScreenReaderListening(true);
    for (const auto exercise : {ExerciseWindow::Exercise::Place, ExerciseWindow::Exercise::Towns}) {
        ExerciseRun run(CopperTowns);
        run.exercises->chooseExercise(exercise);
        run.exercises->activateWindow();
        run.exercises->placeButton()->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(run.exercises));
        if (exercise == ExerciseWindow::Exercise::Place)
            run.exercises->placeButton()->setFocus();
        else
            run.exercises->townsButton()->setFocus();
        QStringList reached;
        QWidget *first = QApplication::focusWidget();
        QWidget *current = first;
        do {
            reached << current->objectName();
            QAccessibleInterface *readable = QAccessible::queryAccessibleInterface(current);
            QVERIFY2(readable && !readable->text(QAccessible::Name).isEmpty(),
                     qPrintable(current->objectName() + " has no name for a screen reader"));
            QTest::keyClick(current, Qt::Key_Tab);
            current = QApplication::focusWidget();
        } while (current != first && reached.size() < 20);
        QCOMPARE(current, first);
        const QStringList expected =
            exercise == ExerciseWindow::Exercise::Place
                ? QStringList{"ExercisePlace", "ExerciseQuestion", "MapView", "ExerciseVerdict",
                              "ExerciseNext"}
                : QStringList{"ExerciseTowns",   "ExerciseQuestion", "ExerciseTownList",
                              "ExerciseVerdict", "ExerciseCheck",    "ExerciseNext"};
        QCOMPARE(reached, expected);
        QAccessibleInterface *window = QAccessible::queryAccessibleInterface(run.exercises);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Ćwiczenia na mapie"));
        // The map is the list of voivodeships a screen reader knows from the map window.
        QCOMPARE(QAccessible::queryAccessibleInterface(run.view())->childCount(), 16);
    }
    setScreenReaderListening(false);
}

// Beside the main window on a 1366 × 768 screen, then at its least size after
// a long verdict: each control whole inside it, no text cut, none over another.
void ExerciseWindowTest::isLegibleAtItsLeastSizeBesideTheMainWindow()
{
    ExerciseRun run(CopperTowns);
    const QRect area = run.form.screen()->availableGeometry();
    if (area.size() != QSize(1366, 768))
        QSKIP("the screen is not the 1366 × 768 one of an offscreen run");
    QVERIFY(!run.exercises->frameGeometry().intersects(run.form.frameGeometry()));
    QVERIFY(area.contains(run.exercises->frameGeometry()));
    for (const auto exercise : {ExerciseWindow::Exercise::Place, ExerciseWindow::Exercise::Towns}) {
        run.exercises->chooseExercise(exercise);
        if (exercise == ExerciseWindow::Exercise::Towns) {
            run.tick("Gliwice");
            run.tick("Kielce");
            run.exercises->checkButton()->click();
        } else {
            run.clickAt(
                run.viewPointOf(destinationPoint(run.exercises->askedTown()->place, 90.0, 400.0)));
        }
        const QMargins frame(
            run.exercises->geometry().left() - run.exercises->frameGeometry().left(),
            run.exercises->geometry().top() - run.exercises->frameGeometry().top(),
            run.exercises->frameGeometry().right() - run.exercises->geometry().right(),
            run.exercises->frameGeometry().bottom() - run.exercises->geometry().bottom());
        run.exercises->resize(ExerciseWindow::legibleMinimum().shrunkBy(frame));
        QTest::qWait(20);
        QVERIFY(run.exercises->minimumSizeHint().width() <= run.exercises->width());
        QVERIFY(run.exercises->minimumSizeHint().height() <= run.exercises->height());
        const QRect inside = run.exercises->rect();
        QList<QRect> taken;
        for (QWidget *control : run.exercises->findChildren<QWidget *>()) {
            if (!control->isVisible() || control->parentWidget() != run.exercises)
                continue;
            const QRect where = control->geometry();
            QVERIFY2(inside.contains(where), qPrintable(control->objectName() + " runs out"));
            for (const QRect &other : taken)
                QVERIFY2(!where.intersects(other), qPrintable(control->objectName()));
            taken << where;
            if (auto *label = qobject_cast<QLabel *>(control)) {
                const bool whole = label->wordWrap()
                                       ? label->heightForWidth(label->width()) <= label->height()
                                       : label->sizeHint().width() <= label->width();
                QVERIFY2(whole, qPrintable(label->objectName() + " is cut: " + label->text()));
            } else if (qobject_cast<QAbstractButton *>(control)) {
                QVERIFY2(control->sizeHint().width() <= control->width(),
                         qPrintable(control->objectName() + " is cut"));
            }
        }
        // The map keeps room for its names.
        QVERIFY(run.view()->height() >= run.view()->sizeHint().height() / 2);
        for (int i = 0; i < run.view()->voivodeshipCount(); ++i)
            QVERIFY(run.view()->nameFont(i).pixelSize() >= 9);
    }
}

int main(int argc, char *argv[])
{
    const LaptopScreen screen;
    QApplication application(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    ExerciseWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ExerciseWindowTest.moc"
