// SPDX-License-Identifier: GPL-3.0-or-later
// The side windows of the main window, the map and "Postępy": where they open on
// the screens of a school, how the keyboard goes into them and comes back, after
// their dialogs too, and where a list given at start leaves the keyboard.
#include "AnswerRecorder.h"
#include "CityFixtures.h"
#include "FileBytes.h"
#include "GrodomatUnit1.h"
#include "GrodomatUnit2.h"
#include "LaptopScreen.h"
#include "MapView.h"
#include "MapWindow.h"
#include "ModalAnswerer.h"
#include "RecordWindow.h"
#include "SidePlacement.h"
#include "SideWindows.h"
#include "TComboBox.h"
#include "TLabeledEdit.h"
#include "TemporaryFolder.h"
#include "WindowControls.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <optional>

using namespace grodomat;

namespace {

// The main window's frame as a window manager draws it: 601 × 437 inside a
// one-pixel border and a title bar.
const QMargins MainFrameMargins(1, 21, 1, 1);
const QSize MainFrameSize = QSize(601, 437).grownBy(MainFrameMargins);
const QPoint LaidOutPosition(234, 131);
// In the main window's frame: the city panel with the box and the features runs
// down its left, "Akceptuj" along the top right; what is right of the one and
// under the other may be covered on a screen too narrow for both windows.
const QRect CityPanel(0, 0, 410, MainFrameSize.height());
const QRect AcceptRow(0, 0, MainFrameSize.width(), 70);
const QRect MayCover(QPoint(410, 70),
                     QPoint(MainFrameSize.width() - 1, MainFrameSize.height() - 1));

// The sizes the two windows ask for with their frames, and their least.
const QSize MapPreferred(628, 660);
const QSize RecordWindowPreferred(602, 582);

struct Screen
{
    const char *name;
    QSize pixels;
    double scale;
};

const Screen Screens[] = {
    {"1024x768 at 100 %", {1024, 768}, 1.0},
    {"1366x768 at 100 %", {1366, 768}, 1.0},
    {"1920x1080 at 150 %", {1920, 1080}, 1.5},
    {"1920x1080 at 200 %", {1920, 1080}, 2.0},
};

// The screen in the window's own pixels, without a task bar 40 pixels high.
QRect areaOf(const Screen &screen)
{
    const QSize logical(int(screen.pixels.width() / screen.scale),
                        int(screen.pixels.height() / screen.scale));
    return {QPoint(0, 0), logical - QSize(0, 40)};
}

// Where the main window first shows: laid out, moved onto the screen where it must be.
QRect mainFrameOn(const QRect &area)
{
    QRect frame(LaidOutPosition, MainFrameSize);
    frame.moveLeft(std::min(frame.left(), area.right() + 1 - frame.width()));
    frame.moveTop(std::min(frame.top(), area.bottom() + 1 - frame.height()));
    return frame;
}

SidePlacementRequest requestFor(const QRect &area, const QRect &main, QSize preferred,
                                QSize minimum, const QList<QRect> &others = {})
{
    return {area, main, MayCover, preferred, minimum, others};
}

bool roomForBoth(const QRect &area, QSize minimum)
{
    return area.width() >= MainFrameSize.width() + minimum.width();
}

// What holds of every side window placed: on the screen, legible, and clear of
// the main window or, on a screen too narrow for both, of its city panel and
// "Akceptuj"; the main window keeps its size and stays on the screen.
void checkPlacement(const QRect &area, const SidePlacement &placed, QSize minimum)
{
    QVERIFY2(area.contains(placed.sideFrame), "the side window runs off the screen");
    QVERIFY2(area.contains(placed.mainFrame), "the main window runs off the screen");
    QCOMPARE(placed.mainFrame.size(), MainFrameSize);
    QVERIFY(placed.sideFrame.width() >= minimum.width());
    QVERIFY(placed.sideFrame.height() >= minimum.height());
    if (roomForBoth(area, minimum)) {
        QVERIFY2(!placed.sideFrame.intersects(placed.mainFrame),
                 "the side window covers the main window");
    } else {
        const QPoint main = placed.mainFrame.topLeft();
        QVERIFY2(!placed.sideFrame.intersects(CityPanel.translated(main)),
                 "the side window covers the voivodeship box or the features");
        QVERIFY2(!placed.sideFrame.intersects(AcceptRow.translated(main)),
                 "the side window covers \"Akceptuj\"");
    }
}

// Answers the next message box with Cancel, as Esc does.
void cancelNextMessageBox()
{
    QTimer::singleShot(0, [] {
        QTRY_VERIFY(qobject_cast<QMessageBox *>(QApplication::activeModalWidget()));
        qobject_cast<QMessageBox *>(QApplication::activeModalWidget())->reject();
    });
}

// The window shown and active with a lesson of one city on the Test page.
struct ShownLesson
{
    TForm1 form;
    WindowControls window{form};
    SideWindows *sides = form.sideWindows();

    ShownLesson()
    {
        startLesson(form, window, {{"Rybnik", "śląskie", {1, 11}}});
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            qFatal("the main window did not become active");
    }
    QWidget *map() const { return sides->window(form.mapSide()); }
    QWidget *recordWindow() const { return sides->window(form.recordSide()); }
    static void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
};

} // namespace

class SideWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void placesASideWindowBesideTheMainWindow_data();
    void placesASideWindowBesideTheMainWindow();
    void placesTwoSideWindowsClearOfTheMainWindow_data();
    void placesTwoSideWindowsClearOfTheMainWindow();
    void movesTheMainWindowOnlyAsFarAsItMust();
    void placesByItsRulesExactly_data();
    void placesByItsRulesExactly();
    void opensTheRealWindowsBesideTheMainWindow();
    void opensAsLargeAsItAsksWhereThereIsRoom();
    void keepsTheKeyboardUntilTheKeyIsPressedAgain_data();
    void keepsTheKeyboardUntilTheKeyIsPressedAgain();
    void escapeClosesAndGivesTheKeyboardBack_data();
    void escapeClosesAndGivesTheKeyboardBack();
    void choosingOnTheMapHandsTheKeyboardToTheBoxAndEnterJudges();
    void anArrowWithNothingThatWaySaysSo();
    void keepsWhereTheLearnerMovedIt();
    void theKeyboardStaysInPostepyAfterItsDialogs_data();
    void theKeyboardStaysInPostepyAfterItsDialogs();
    void anErrorBoxAfterTheQuestionKeepsTheKeyboardAndStaysOnTop();
    void aListGivenAtStartPutsTheKeyboardOnTheQuestion();
};

void SideWindowTest::initTestCase()
{
    useTestDialogs();
}

void SideWindowTest::placesASideWindowBesideTheMainWindow_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("preferred");
    QTest::addColumn<QSize>("minimum");
    for (const Screen &screen : Screens) {
        QTest::addRow("map, %s", screen.name)
            << areaOf(screen) << MapPreferred << MapWindow::legibleMinimum();
        QTest::addRow("Postępy, %s", screen.name)
            << areaOf(screen) << RecordWindowPreferred << RecordWindow::legibleMinimum();
    }
}

void SideWindowTest::placesASideWindowBesideTheMainWindow()
{
    QFETCH(QRect, area);
    QFETCH(QSize, preferred);
    QFETCH(QSize, minimum);
    const SidePlacement placed =
        placeSideWindow(requestFor(area, mainFrameOn(area), preferred, minimum));
    checkPlacement(area, placed, minimum);
    // Never larger than asked for.
    QVERIFY(placed.sideFrame.width() <= preferred.width());
    QVERIFY(placed.sideFrame.height() <= preferred.height());
}

void SideWindowTest::placesTwoSideWindowsClearOfTheMainWindow_data()
{
    QTest::addColumn<QRect>("area");
    for (const Screen &screen : Screens)
        QTest::addRow("%s", screen.name) << areaOf(screen);
}

void SideWindowTest::placesTwoSideWindowsClearOfTheMainWindow()
{
    QFETCH(QRect, area);
    const SidePlacement map = placeSideWindow(
        requestFor(area, mainFrameOn(area), MapPreferred, MapWindow::legibleMinimum()));
    const SidePlacement progress =
        placeSideWindow(requestFor(area, map.mainFrame, RecordWindowPreferred,
                                   RecordWindow::legibleMinimum(), {map.sideFrame}));
    checkPlacement(area, progress, RecordWindow::legibleMinimum());
    // The second shares the first one's space: the main window stays where the
    // first put it, so the first is still clear of it.
    QCOMPARE(progress.mainFrame, map.mainFrame);
}

void SideWindowTest::movesTheMainWindowOnlyAsFarAsItMust()
{
    // On a screen 1024 wide neither side of the laid-out window has room for the map.
    const QRect area(0, 0, 1024, 728);
    const QRect main = mainFrameOn(area);
    const QSize minimum = MapWindow::legibleMinimum();
    QVERIFY(area.right() - main.right() < minimum.width() && main.left() < minimum.width());
    const SidePlacement placed = placeSideWindow(requestFor(area, main, MapPreferred, minimum));
    checkPlacement(area, placed, minimum);
    QCOMPARE(placed.mainFrame.top(), main.top());
    // Just enough room left beside it on one side, whichever is nearer.
    const int freeRight = area.right() - placed.mainFrame.right();
    const int freeLeft = placed.mainFrame.left() - area.left();
    QCOMPARE(std::max(freeRight, freeLeft), minimum.width());

    // Where there is room the main window does not move, and the side window
    // opens to its right, level with it, as large as it asks.
    const QRect wide(0, 0, 1366, 728);
    const SidePlacement beside =
        placeSideWindow(requestFor(wide, mainFrameOn(wide), RecordWindowPreferred, minimum));
    QCOMPARE(beside.mainFrame, mainFrameOn(wide));
    QCOMPARE(beside.sideFrame.left(), beside.mainFrame.right() + 1);
    QCOMPARE(beside.sideFrame.top(), beside.mainFrame.top());
    QCOMPARE(beside.sideFrame.height(), RecordWindowPreferred.height());
    QCOMPARE(beside.sideFrame.width(), wide.right() - beside.mainFrame.right());
}

void SideWindowTest::placesByItsRulesExactly_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QList<QRect>>("others");
    QTest::addColumn<QRect>("side");
    QTest::addColumn<QRect>("mainAfter");

    // A screen 1000 × 700; the side window asks for 300 × 400.
    const QRect area(0, 0, 1000, 700);
    const QSize least(200, 200);
    const QList<QRect> none;
    QTest::newRow("right, level with the main window, though the left has room too")
        << area << QRect(300, 100, 400, 300) << least << none << QRect(700, 100, 300, 400)
        << QRect(300, 100, 400, 300);
    QTest::newRow("right, in a space just as wide as the least")
        << area << QRect(0, 0, 800, 300) << least << none << QRect(800, 0, 200, 400)
        << QRect(0, 0, 800, 300);
    QTest::newRow("right, narrower than asked where the space is")
        << area << QRect(0, 100, 750, 300) << least << none << QRect(750, 100, 250, 400)
        << QRect(0, 100, 750, 300);
    QTest::newRow("right, raised to stay on the screen")
        << area << QRect(100, 500, 400, 200) << least << none << QRect(500, 300, 300, 400)
        << QRect(100, 500, 400, 200);
    QTest::newRow("left, against the main window")
        << area << QRect(550, 100, 400, 300) << least << none << QRect(250, 100, 300, 400)
        << QRect(550, 100, 400, 300);
    QTest::newRow("left, where another side window fills the right")
        << area << QRect(300, 100, 400, 300) << least << QList<QRect>{QRect(700, 0, 300, 700)}
        << QRect(0, 100, 300, 400) << QRect(300, 100, 400, 300);
    QTest::newRow("below, level with the main window's left")
        << area << QRect(150, 0, 700, 300) << least << none << QRect(150, 300, 300, 400)
        << QRect(150, 0, 700, 300);
    QTest::newRow("the main window moved the nearer way, to the right")
        << area << QRect(290, 100, 450, 450) << QSize(300, 300) << none << QRect(0, 100, 300, 400)
        << QRect(300, 100, 450, 450);
    QTest::newRow("the main window partly below the screen, moved up onto it")
        << area << QRect(250, 500, 500, 300) << QSize(300, 400) << none << QRect(250, 300, 300, 400)
        << QRect(250, 0, 500, 300);
    // Too narrow for both: over the right half of the main window, which moves left
    // just enough for the least width.
    QTest::newRow("over the main window, moved as far as it must")
        << QRect(0, 0, 800, 600) << QRect(250, 50, 550, 400) << QSize(300, 300) << none
        << QRect(500, 50, 300, 400) << QRect(225, 50, 550, 400);
}

// Where the side window goes and where the main window ends, to the pixel.
void SideWindowTest::placesByItsRulesExactly()
{
    QFETCH(QRect, area);
    QFETCH(QRect, main);
    QFETCH(QSize, minimum);
    QFETCH(QList<QRect>, others);
    QFETCH(QRect, side);
    QFETCH(QRect, mainAfter);
    // The main window's right half may be covered.
    const QRect mayCover(QPoint(main.width() / 2, 0), main.size());
    const SidePlacement placed =
        placeSideWindow({area, main, mayCover, QSize(300, 400), minimum, others});
    QCOMPARE(placed.sideFrame, side);
    QCOMPARE(placed.mainFrame, mainAfter);
}

// The real windows on the offscreen screen of this suite, 1366 × 768.
void SideWindowTest::opensTheRealWindowsBesideTheMainWindow()
{
    ShownLesson lesson;
    const QRect area = lesson.form.screen()->availableGeometry();
    // Set in main() for the offscreen platform named by QT_QPA_PLATFORM.
    if (area.size() != QSize(1366, 768))
        QSKIP("the screen is not the 1366 × 768 one of an offscreen run");
    const QRect mainBefore = lesson.form.frameGeometry();
    ShownLesson::press(Qt::Key_F2);
    ShownLesson::press(Qt::Key_F3);
    QVERIFY(lesson.map() && lesson.map()->isVisible());
    QVERIFY(lesson.recordWindow() && lesson.recordWindow()->isVisible());
    QCOMPARE(lesson.form.frameGeometry(), mainBefore);
    for (const QWidget *side : {lesson.map(), lesson.recordWindow()}) {
        QVERIFY2(!side->frameGeometry().intersects(lesson.form.frameGeometry()),
                 qPrintable(side->objectName()));
        QVERIFY2(area.contains(side->frameGeometry()), qPrintable(side->objectName()));
        QVERIFY(side->width() >= 400);
    }
    // Opening leaves the keyboard in the lesson, and says so.
    QCOMPARE(QApplication::activeWindow(), &lesson.form);
    QVERIFY(lesson.map()->accessibleDescription().contains("Mapa Polski"));
    QVERIFY(lesson.map()->accessibleDescription().contains("F2"));
    // Once the keyboard is in, that line is gone: it is not read on each return.
    ShownLesson::press(Qt::Key_F2);
    QTRY_COMPARE(QApplication::activeWindow(), lesson.map());
    QCOMPARE(lesson.map()->accessibleDescription(), QString());
}

// Its frame added to what it asks for, not taken out of it.
void SideWindowTest::opensAsLargeAsItAsksWhereThereIsRoom()
{
    QWidget main;
    main.setGeometry(40, 60, 300, 200);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    SideWindows sides(
        &main, [] { return QRect(); }, [](const std::function<void()> &run) { run(); });
    const QSize asked(400, 300);
    const int side = sides.add({nullptr,
                                QKeySequence(Qt::Key_F9),
                                [&main, asked] {
                                    auto *window = new QWidget(&main, Qt::Tool);
                                    window->resize(asked);
                                    return window;
                                },
                                {},
                                QSize(200, 150)});
    sides.open(side);
    QWidget *window = sides.window(side);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->size(), asked);
    QCOMPARE(window->frameGeometry().left(), main.frameGeometry().right() + 1);
}

void SideWindowTest::keepsTheKeyboardUntilTheKeyIsPressedAgain_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("windowName");
    QTest::newRow("F2, the map") << int(Qt::Key_F2) << "MapWindow";
    QTest::newRow("F3, Postępy") << int(Qt::Key_F3) << "RecordWindow";
    QTest::newRow("F4, Powtórka") << int(Qt::Key_F4) << "ReviewWindow";
    QTest::newRow("F5, Ćwiczenia na mapie") << int(Qt::Key_F5) << "ExerciseWindow";
}

void SideWindowTest::keepsTheKeyboardUntilTheKeyIsPressedAgain()
{
    QFETCH(int, key);
    QFETCH(QString, windowName);
    ShownLesson lesson;
    QWidget *box = lesson.window.TFrame11->ComboBox1;
    box->setFocus();
    ShownLesson::press(Qt::Key(key));
    QWidget *side = lesson.form.findChild<QWidget *>(windowName);
    QVERIFY(side && side->isVisible());
    QCOMPARE(QApplication::focusWidget(), box);

    // Pressed again, the key moves the keyboard in, to the control it was on
    // there last; once more, back to the box.
    QWidget *leftIn = nullptr;
    for (int round = 0; round < 2; ++round) {
        ShownLesson::press(Qt::Key(key));
        QTRY_COMPARE(QApplication::activeWindow(), side);
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == side);
        if (leftIn)
            QCOMPARE(QApplication::focusWidget(), leftIn);
        ShownLesson::press(Qt::Key_Tab);
        leftIn = QApplication::focusWidget();
        ShownLesson::press(Qt::Key(key));
        QTRY_COMPARE(QApplication::activeWindow(), &lesson.form);
        QCOMPARE(QApplication::focusWidget(), box);
        QVERIFY(side->isVisible());
    }
}

void SideWindowTest::escapeClosesAndGivesTheKeyboardBack_data()
{
    keepsTheKeyboardUntilTheKeyIsPressedAgain_data();
}

void SideWindowTest::escapeClosesAndGivesTheKeyboardBack()
{
    QFETCH(int, key);
    QFETCH(QString, windowName);
    ShownLesson lesson;
    QCheckBox *feature = lesson.window.TFrame11->CheckBox(3);
    feature->setFocus();
    ShownLesson::press(Qt::Key(key));
    ShownLesson::press(Qt::Key(key));
    QWidget *side = lesson.form.findChild<QWidget *>(windowName);
    QTRY_COMPARE(QApplication::activeWindow(), side);
    // Esc alone closes it: with a modifier it is another key.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape, Qt::ShiftModifier);
    QVERIFY(side->isVisible());
    ShownLesson::press(Qt::Key_Escape);
    QVERIFY(!side->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &lesson.form);
    QCOMPARE(QApplication::focusWidget(), feature);
    // Opened again with its key, it leaves the keyboard where it is.
    ShownLesson::press(Qt::Key(key));
    QVERIFY(side->isVisible());
    QCOMPARE(QApplication::focusWidget(), feature);
}

void SideWindowTest::choosingOnTheMapHandsTheKeyboardToTheBoxAndEnterJudges()
{
    ShownLesson lesson;
    lesson.window.Button1->setFocus(); // where the keyboard is after a list is chosen
    ShownLesson::press(Qt::Key_F2);
    ShownLesson::press(Qt::Key_F2);
    auto *view = lesson.form.findChild<MapView *>("MapView");
    QTRY_COMPARE(QApplication::focusWidget(), view);
    // Entering the map tells its name and the voivodeship under the keyboard.
    QCOMPARE(view->accessibleDescription(),
             "Mapa Polski: " + view->voivodeshipName(view->current()));

    ShownLesson::press(Qt::Key_Right);
    const QString chosen = view->voivodeshipName(view->current());
    ShownLesson::press(Qt::Key_Return);
    TComboBox *box = lesson.window.TFrame11->ComboBox1;
    QCOMPARE(box->currentText(), chosen);
    QTRY_COMPARE(QApplication::activeWindow(), &lesson.form);
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->accessibleDescription(), "Wybrano: " + chosen);
    QVERIFY(lesson.map()->isVisible());

    // The next Enter judges the answer in the main window.
    const QString loaded = lesson.window.LabeledEdit1->text();
    ShownLesson::press(Qt::Key_Return);
    QCOMPARE(lesson.window.LabeledEdit2->text(), chosen == "śląskie"
                                                     ? QStringLiteral("Doskonale!")
                                                     : QStringLiteral("Beznadziejnie..."));
    QCOMPARE(lesson.window.LabeledEdit1->text(), loaded);

    // Chosen with Space the same.
    ShownLesson::press(Qt::Key_F2);
    QTRY_COMPARE(QApplication::focusWidget(), view);
    ShownLesson::press(Qt::Key_Left);
    ShownLesson::press(Qt::Key_Space);
    QCOMPARE(box->currentText(), view->voivodeshipName(view->current()));
    QTRY_COMPARE(QApplication::focusWidget(), box);

    // And with the keypad's Enter.
    ShownLesson::press(Qt::Key_F2);
    QTRY_COMPARE(QApplication::focusWidget(), view);
    ShownLesson::press(Qt::Key_Down);
    QVERIFY(box->currentText() != view->voivodeshipName(view->current()));
    QTest::keyClick(view, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(box->currentText(), view->voivodeshipName(view->current()));
    QTRY_COMPARE(QApplication::focusWidget(), box);
}

void SideWindowTest::anArrowWithNothingThatWaySaysSo()
{
    ShownLesson lesson;
    ShownLesson::press(Qt::Key_F2);
    ShownLesson::press(Qt::Key_F2);
    auto *view = lesson.form.findChild<MapView *>("MapView");
    QTRY_COMPARE(QApplication::focusWidget(), view);
    int north = -1;
    for (int i = 0; i < view->voivodeshipCount(); ++i) {
        if (view->voivodeshipName(i) == "pomorskie")
            north = i;
    }
    view->setCurrent(north);
    ShownLesson::press(Qt::Key_Up);
    QCOMPARE(view->current(), north);
    QCOMPARE(view->accessibleDescription(),
             QStringLiteral("W tę stronę nie ma już województwa: pomorskie"));
    // One that way: nothing is said.
    view->setAccessibleDescription(QString());
    ShownLesson::press(Qt::Key_Down);
    QVERIFY(view->current() != north);
    QCOMPARE(view->accessibleDescription(), QString());
}

void SideWindowTest::keepsWhereTheLearnerMovedIt()
{
    ShownLesson lesson;
    ShownLesson::press(Qt::Key_F3);
    QWidget *progress = lesson.recordWindow();
    const QRect moved = progress->geometry().translated(-30, -20).adjusted(0, 0, 40, 10);
    progress->setGeometry(moved);
    progress->close();
    ShownLesson::press(Qt::Key_F3);
    QVERIFY(progress->isVisible());
    QCOMPARE(progress->geometry(), moved);
}

void SideWindowTest::theKeyboardStaysInPostepyAfterItsDialogs_data()
{
    QTest::addColumn<QString>("buttonName");
    QTest::newRow("the clearing question cancelled") << "RecordClear";
    QTest::newRow("the CSV file dialog cancelled") << "RecordCsv";
}

void SideWindowTest::theKeyboardStaysInPostepyAfterItsDialogs()
{
    QFETCH(QString, buttonName);
    ShownLesson lesson;
    const bool question = buttonName == "RecordClear";
    // Cancels file dialogs. Not there for the question, which it would answer with
    // "Wyczyść" whenever its timer came before the test's own cancelling.
    std::optional<ModalAnswerer> answerer;
    if (!question)
        answerer.emplace();
    QCheckBox *feature = lesson.window.TFrame11->CheckBox(1);
    feature->setFocus();
    ShownLesson::press(Qt::Key_F3);
    ShownLesson::press(Qt::Key_F3);
    QTRY_COMPARE(QApplication::activeWindow(), lesson.recordWindow());
    auto *button = lesson.recordWindow()->findChild<QPushButton *>(buttonName);
    button->setFocus();
    if (question)
        cancelNextMessageBox();
    ShownLesson::press(Qt::Key_Space);
    // Once the dialog is gone the keyboard is back on the button that opened it,
    // even where the main window took the activation meanwhile.
    lesson.form.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), lesson.recordWindow());
    QCOMPARE(QApplication::focusWidget(), button);
    // The next Space does not reach the answer in the main window.
    QVERIFY(!feature->isChecked());
    if (question)
        cancelNextMessageBox();
    ShownLesson::press(Qt::Key_Space);
    QTRY_COMPARE(QApplication::focusWidget(), button);
    QVERIFY(!feature->isChecked());
}

void SideWindowTest::anErrorBoxAfterTheQuestionKeepsTheKeyboardAndStaysOnTop()
{
    ShownLesson lesson;
    // The record's folder is a file: clearing it fails once the question is answered.
    TemporaryFolder folder;
    writeBytes(folder.file("plik"), "not a folder");
    lesson.form.recorder()->setRecordPath(qtPath(folder.file("plik") / "postepy.txt"));
    ShownLesson::press(Qt::Key_F3);
    ShownLesson::press(Qt::Key_F3);
    QTRY_COMPARE(QApplication::activeWindow(), lesson.recordWindow());
    auto *button = lesson.recordWindow()->findChild<QPushButton *>("RecordClear");
    button->setFocus();

    QString errorText;
    const QWidget *activeUnderTheError = nullptr;
    QTimer::singleShot(0, [&] {
        auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(question);
        question->button(QMessageBox::Ok)->click(); // "Wyczyść"
        // The error box comes up at once; the keyboard given back after the
        // question must not take the activation away from it meanwhile.
        QTimer::singleShot(50, [&] {
            auto *error = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(error);
            errorText = error->text();
            activeUnderTheError = QApplication::activeWindow();
            error->accept();
        });
    });
    ShownLesson::press(Qt::Key_Space);
    QTRY_VERIFY(!errorText.isEmpty());
    QVERIFY2(activeUnderTheError != lesson.recordWindow(), "Postępy was raised over its error box");
    QTRY_COMPARE(QApplication::activeWindow(), lesson.recordWindow());
    QTRY_COMPARE(QApplication::focusWidget(), button);
}

void SideWindowTest::aListGivenAtStartPutsTheKeyboardOnTheQuestion()
{
    TemporaryFolder folder;
    writeCityFile(folder.file("lista.gd"), threeCities());
    TForm1 form;
    WindowControls window(form);
    ModalAnswerer answerer;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), window.Button1);
    form.openListGivenAtStart(folder.file("lista.gd"));
    QCOMPARE(QApplication::focusWidget(), window.TFrame11->ComboBox1);
    // A first Enter judges the question; no open dialog throws the lesson away.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(answerer.takeDialogs(), QStringList());
    QCOMPARE(window.LabeledEdit2->text(), QStringLiteral("Beznadziejnie..."));

    // A list that does not load leaves the keyboard where it was.
    TForm1 other;
    WindowControls otherWindow(other);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    other.openListGivenAtStart(folder.file("brak.gd"));
    answerer.takeMessages();
    QCOMPARE(other.focusWidget(), otherWindow.Button1);
}

int main(int argc, char *argv[])
{
    const LaptopScreen screen;
    QApplication application(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    SideWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SideWindowTest.moc"
