// SPDX-License-Identifier: GPL-3.0-or-later
// The map window beside the lesson: choosing a voivodeship by clicking it or
// from the keyboard, what it shows after "Akceptuj" and on "Edycja", and how it
// opens.
#include "CityFixtures.h"
#include "GrodomatUnit1.h"
#include "GrodomatUnit2.h"
#include "LessonMap.h"
#include "MapView.h"
#include "MapWindow.h"
#include "ModalAnswerer.h"
#include "TComboBox.h"
#include "TLabeledEdit.h"
#include "WindowControls.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>
#include <functional>

using namespace grodomat;

namespace {

using Fill = MapScene::Fill;

// The exact colours looked for in the drawn picture. Pixels are compared for equality, so a change
// of either colour in the view must be made here too.
const QColor RightColor(0, 128, 0);
const QColor WrongColor(255, 0, 0);

// Rybnik has coordinates; Solina, a village, has none.
const TestCity Rybnik{"Rybnik", "śląskie", {1, 11}};
const TestCity Solina{"Solina", "podkarpackie", {11}};

// The window with one city loaded, on the Test page, and its map open.
struct MapFixture
{
    // The order matters: the lesson is started first, and the map has no window, and so no view,
    // until it is opened.
    explicit MapFixture(const TestCity &city = Rybnik) : window(form)
    {
        startLesson(form, window, {city});
        form.map()->open();
        view = form.map()->window()->view();
    }

    // Compares the name exactly and returns -1 when the map has no such voivodeship. The helpers
    // below use the result as an index unchecked, so they must be given names that exist.
    int indexOf(const QString &name) const
    {
        for (int i = 0; i < view->voivodeshipCount(); ++i) {
            if (view->voivodeshipName(i) == name)
                return i;
        }
        return -1;
    }
    Fill fillOf(const QString &name) const { return view->scene().fills[std::size_t(indexOf(name))]; }
    // The voivodeships filled, each with its fill.
    QMap<QString, Fill> filled() const
    {
        // Keyed by name, so that one comparison also catches a voivodeship filled by mistake,
        // whatever the order of the outlines.
        QMap<QString, Fill> fills;
        for (int i = 0; i < view->voivodeshipCount(); ++i) {
            if (view->scene().fills[std::size_t(i)] != Fill::None)
                fills.insert(view->voivodeshipName(i), view->scene().fills[std::size_t(i)]);
        }
        return fills;
    }
    // Goes through a real mouse press and release, so the view's own search for the voivodeship
    // under the pointer is tested as well.
    void clickOn(const QString &name) const
    {
        // A name is written inside its own voivodeship.
        QTest::mouseClick(view, Qt::LeftButton, {}, view->nameRect(indexOf(name)).center().toPoint());
    }
    // How many pixels of the voivodeship, every second one across and down, have the colour.
    int pixelsOf(const QString &name, const QColor &color) const
    {
        // Asks for the exact colour: pixels blended with a border or a letter don't count.
        return pixelsWhere(name, [&color](const QColor &pixel) { return pixel == color; });
    }
    int pixelsWhere(const QString &name, const std::function<bool(const QColor &)> &test) const
    {
        // Renders the widget into an image, which needs no window on the screen.
        const QImage image = view->grab().toImage();
        const int index = indexOf(name);
        // Cut to the image, so that no pixel outside it is asked for.
        const QRect box = view->voivodeshipRect(index) & image.rect();
        int count = 0;
        for (int y = box.top(); y <= box.bottom(); y += 2) {
            for (int x = box.left(); x <= box.right(); x += 2) {
                // The boxes of neighbours overlap, so a pixel counts just when its centre, half a
                // pixel in, belongs to this voivodeship. One pixel in four is looked at: a count
                // of 500 stands for about 2000 pixels.
                count += test(image.pixelColor(x, y)) &&
                         view->voivodeshipAt(QPointF(x + 0.5, y + 0.5)) == index;
            }
        }
        return count;
    }

    // The form comes before the controls found in it, and so is built first and destroyed last.
    TForm1 form;
    WindowControls window;
    // Belongs to the map's window, not to the fixture.
    MapView *view = nullptr;
};

} // namespace

// Lets a test city be a column of a data table. It has to stand outside any namespace and before
// the first use of the type as a column.
Q_DECLARE_METATYPE(TestCity)

class MapWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test pairs a function with the one of the same name ending in _data, and runs it once for
    // each row added there.
    void clickingAVoivodeshipChoosesItInTheShownPagesBox_data();
    void clickingAVoivodeshipChoosesItInTheShownPagesBox();
    void showsTheVerdictOfAnAnswerUntilTheNextQuestion_data();
    void showsTheVerdictOfAnAnswerUntilTheNextQuestion();
    void followsTheCityShownOnTheEditPage_data();
    void followsTheCityShownOnTheEditPage();
    void namesLieInsideTheirVoivodeshipsAndApartAtTheDefaultSize();
    void drawsInThePalettesColoursDarkOnesToo();
    void everyVoivodeshipIsAnItemArrowsMoveAndSpaceChooses();
    void opensBesideTheWindowWithoutTheKeyboardAndClosesWithEscape();
    void startsWithoutReadingTheMap();
};

void MapWindowTest::initTestCase()
{
    useTestDialogs();
}

void MapWindowTest::clickingAVoivodeshipChoosesItInTheShownPagesBox_data()
{
    QTest::addColumn<bool>("editPage");
    QTest::addColumn<QString>("voivodeship");
    QTest::newRow("Test, a name with Polish letters") << false << "świętokrzyskie";
    QTest::newRow("Test, the first entry") << false << "dolnośląskie";
    // Here the box's index is the same before and after the click, so the choice must be reported
    // even though no other entry is selected.
    QTest::newRow("Test, the entry already chosen") << false << "śląskie";
    QTest::newRow("Edycja, written through to the city") << true << "pomorskie";
}

void MapWindowTest::clickingAVoivodeshipChoosesItInTheShownPagesBox()
{
    QFETCH(bool, editPage);
    QFETCH(QString, voivodeship);
    MapFixture map;
    // The page has to be shown before the click, since the choice goes to the box of the page in
    // front.
    if (editPage)
        map.window.PageControl1->setCurrentWidget(map.window.TabSheet2);
    TComboBox *box = (editPage ? map.window.Frame11 : map.window.TFrame11)->ComboBox1;
    // The learner had typed another case of the same entry: choosing rewrites it.
    LessonMap::chooseEntry(box, QStringLiteral("śląskie"));
    box->setEditText(QStringLiteral("ŚLĄSKIE"));
    // Made after the box is prepared, so that just the click's own signal is counted.
    QSignalSpy chosen(box, &TComboBox::entryChosen);

    map.clickOn(voivodeship);

    QCOMPARE(box->currentText(), voivodeship);
    QCOMPARE(box->currentIndex(), box->findText(voivodeship));
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().first().toInt(), box->findText(voivodeship));
    // On this page the choice must also reach the table. The single city loaded has number 1.
    if (editPage)
        QCOMPARE(QString::fromStdString(map.form.cities().cityVoivodeship(1)), voivodeship);
}

void MapWindowTest::showsTheVerdictOfAnAnswerUntilTheNextQuestion_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("redVoivodeship");
    QTest::newRow("another voivodeship") << "małopolskie" << "małopolskie";
    // This text is no entry of the box, so there is no voivodeship to fill as wrong, and the right
    // one alone is shown.
    QTest::newRow("a text outside the 16") << "śląskie!" << "";
    QTest::newRow("the right voivodeship, wrong features") << "śląskie" << "";
}

void MapWindowTest::showsTheVerdictOfAnAnswerUntilTheNextQuestion()
{
    QFETCH(QString, answer);
    QFETCH(QString, redVoivodeship);
    MapFixture map;
    QVERIFY(map.filled().isEmpty()); // the open question gives nothing away
    QVERIFY(!map.view->scene().townPoint);

    // Rybnik has features 1 and 11, so ticking 1 alone makes the answer wrong in each row, even
    // with the right voivodeship. A wrong answer closes the question without drawing another, so
    // the verdict stays to be looked at.
    giveAnswer(map.window, answer, {1});
    map.window.Button5->click();

    QMap<QString, Fill> expected{{"śląskie", Fill::Right}};
    if (!redVoivodeship.isEmpty())
        expected.insert(redVoivodeship, Fill::Wrong);
    QCOMPARE(map.filled(), expected);
    QVERIFY(map.view->scene().townPoint);
    QCOMPARE(map.view->scene().town, QStringLiteral("Rybnik"));
    // Drawn as told: most of a filled voivodeship's box is its colour.
    QVERIFY(map.pixelsOf("śląskie", RightColor) > 500);
    QCOMPARE(map.pixelsOf("śląskie", WrongColor), 0);
    if (!redVoivodeship.isEmpty())
        QVERIFY(map.pixelsOf(redVoivodeship, WrongColor) > 500);
    // Nothing was said about opolskie, so neither colour may spill into it.
    QCOMPARE(map.pixelsOf("opolskie", RightColor) + map.pixelsOf("opolskie", WrongColor), 0);

    // With one city loaded the next question is about Rybnik again, yet its voivodeship and dot
    // must disappear.
    map.window.Button5->click(); // the next question
    QVERIFY(map.filled().isEmpty());
    QVERIFY(!map.view->scene().townPoint);
    QCOMPARE(map.pixelsOf("śląskie", RightColor), 0);
}

void MapWindowTest::followsTheCityShownOnTheEditPage_data()
{
    QTest::addColumn<TestCity>("city");
    QTest::addColumn<QString>("typedVoivodeship");
    QTest::addColumn<QString>("filledVoivodeship");
    QTest::addColumn<bool>("dot");
    QTest::addColumn<QString>("noteHas");
    QTest::newRow("a town with coordinates") << Rybnik << "" << "śląskie" << true << "";
    QTest::newRow("a town without") << Solina << "" << "podkarpackie" << false << "Solina";
    // The fill follows the text in the box, while the dot follows the town: it is still there
    // although the voivodeship no longer fits.
    QTest::newRow("changed to another voivodeship") << Rybnik << "opolskie" << "opolskie" << true
                                                    << "";
    // With no voivodeship to fill, the note must quote the text as typed.
    QTest::newRow("a text outside the 16") << Rybnik << "Śląsk" << "" << true << "„Śląsk”";
}

void MapWindowTest::followsTheCityShownOnTheEditPage()
{
    QFETCH(TestCity, city);
    QFETCH(QString, typedVoivodeship);
    QFETCH(QString, filledVoivodeship);
    QFETCH(bool, dot);
    QFETCH(QString, noteHas);
    MapFixture map(city);
    map.window.PageControl1->setCurrentWidget(map.window.TabSheet2);
    // Typed once the page is shown, so the map has to follow an edit and not just the change of
    // page. An empty column leaves the city as loaded.
    if (!typedVoivodeship.isEmpty())
        map.window.Frame11->ComboBox1->setEditText(typedVoivodeship);

    QMap<QString, Fill> expected;
    // A city being edited has a fill of its own, so it can't be mistaken for a verdict.
    if (!filledVoivodeship.isEmpty())
        expected.insert(filledVoivodeship, Fill::Shown);
    QCOMPARE(map.filled(), expected);
    QCOMPARE(bool(map.view->scene().townPoint), dot);
    // Trimmed below because a note with nothing to say may still hold blanks.
    const QString note = map.form.map()->window()->note()->text();
    if (noteHas.isEmpty())
        QCOMPARE(note.trimmed(), QString());
    else
        QVERIFY2(note.contains(noteHas), qPrintable(note));

    // Back on "Test" the lesson's map returns: a fresh question, nothing filled.
    map.window.PageControl1->setCurrentWidget(map.window.TabSheet1);
    QVERIFY(map.filled().isEmpty());
}

void MapWindowTest::namesLieInsideTheirVoivodeshipsAndApartAtTheDefaultSize()
{
    MapFixture map;
    for (int i = 0; i < map.view->voivodeshipCount(); ++i) {
        const QRectF name = map.view->nameRect(i);
        // The other tests click the centre of a name to hit its voivodeship, so they depend on
        // this.
        QCOMPARE(map.view->voivodeshipAt(name.center()), i);
        // The rectangle is rounded outwards to whole pixels, so no part of a name may be cut off
        // at the view's edge.
        QVERIFY2(map.view->rect().contains(name.toAlignedRect()),
                 qPrintable(map.view->voivodeshipName(i)));
        // Compares each pair once: 120 pairs for 16 names.
        for (int j = 0; j < i; ++j) {
            QVERIFY2(!name.intersects(map.view->nameRect(j)),
                     qPrintable(map.view->voivodeshipName(i) + " / " + map.view->voivodeshipName(j)));
        }
    }
}

void MapWindowTest::drawsInThePalettesColoursDarkOnesToo()
{
    MapFixture map;
    QPalette dark = map.view->palette();
    // Window and Base get different dark colours, so that land painted with the wrong one of them
    // is noticed.
    dark.setColor(QPalette::Window, QColor(20, 20, 20));
    dark.setColor(QPalette::Base, QColor(45, 45, 48));
    dark.setColor(QPalette::Text, QColor(235, 235, 235));
    map.view->setPalette(dark);
    // The land is the dark ground, and its names and borders the light text.
    QVERIFY(map.pixelsOf("mazowieckie", QColor(45, 45, 48)) > 1000);
    // Lies between the ground, with a lightness of about 46, and the text at 235, so the softened
    // edges of letters count in part. Names and borders are thin, hence the low number asked for
    // below.
    const auto light = [](const QColor &pixel) { return pixel.lightness() > 150; };
    QVERIFY(map.pixelsWhere("mazowieckie", light) > 20);
    // Would find a white ground painted without regard to the palette.
    QCOMPARE(map.pixelsOf("mazowieckie", Qt::white), 0);
}

void MapWindowTest::everyVoivodeshipIsAnItemArrowsMoveAndSpaceChooses()
{
    MapFixture map;
    // Qt keeps this object and frees it, so the test must not delete it.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(map.view);
    QVERIFY(list);
    QCOMPARE(list->childCount(), int(Voivodeships.size()));
    for (int i = 0; i < list->childCount(); ++i) {
        // The children stand in the order of the voivodeship box, which lets an index of the map
        // pick a child further down.
        QCOMPARE(list->child(i)->text(QAccessible::Name), QString::fromUtf8(Voivodeships[std::size_t(i)]));
        QCOMPARE(list->child(i)->role(), QAccessible::ListItem);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(map.form.map()->window())
                 ->text(QAccessible::Name),
             QStringLiteral("Mapa Polski"));

    // From pomorskie on the coast: down is inland, right is further east.
    map.view->setCurrent(map.indexOf("pomorskie"));
    QTest::keyClick(map.view, Qt::Key_Down);
    // Arrows move the current item and leave the box alone. The entry is chosen at the end of the
    // walk, with Space.
    QCOMPARE(map.view->voivodeshipName(map.view->current()), QStringLiteral("kujawsko-pomorskie"));
    QTest::keyClick(map.view, Qt::Key_Right);
    QCOMPARE(map.view->voivodeshipName(map.view->current()), QStringLiteral("warmińsko-mazurskie"));
    QTest::keyClick(map.view, Qt::Key_Down);
    QCOMPARE(map.view->voivodeshipName(map.view->current()), QStringLiteral("mazowieckie"));
    QTest::keyClick(map.view, Qt::Key_Up);
    QCOMPARE(map.view->voivodeshipName(map.view->current()), QStringLiteral("warmińsko-mazurskie"));
    QTest::keyClick(map.view, Qt::Key_Up); // nothing further north: it stays
    QCOMPARE(map.view->voivodeshipName(map.view->current()), QStringLiteral("warmińsko-mazurskie"));
    // Back to mazowieckie, so that Space has to choose where the arrows ended and not where they
    // began.
    QTest::keyClick(map.view, Qt::Key_Down);
    QTest::keyClick(map.view, Qt::Key_Space);
    QCOMPARE(map.window.TFrame11->ComboBox1->currentText(), QStringLiteral("mazowieckie"));

    // A screen reader presses an item as Space does.
    list->child(map.indexOf("lubelskie"))->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    QCOMPARE(map.window.TFrame11->ComboBox1->currentText(), QStringLiteral("lubelskie"));
}

void MapWindowTest::opensBesideTheWindowWithoutTheKeyboardAndClosesWithEscape()
{
    // Not the fixture, which opens the map at once: here the closed state and the ways of opening
    // it are tested.
    TForm1 form;
    WindowControls window(form);
    form.show();
    // Positions and frame sizes are compared below, so the window must really be on the screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *button = form.findChild<QPushButton *>("Button6");
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Mapa Polski"));
    QCOMPARE(button->parentWidget(), window.TabSheet1);
    // In the free space under the comment, clear of every other control.
    for (const QWidget *other : window.TabSheet1->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (other != button)
            QVERIFY2(!other->geometry().intersects(button->geometry()), qPrintable(other->objectName()));
    }

    QVERIFY(!form.map()->window());
    QTest::keyClick(&form, Qt::Key_F2);
    MapWindow *map = form.map()->window();
    QVERIFY(map && map->isVisible());
    QCOMPARE(map->windowTitle(), QStringLiteral("Mapa Polski — Grodomat"));
    // Keeps the keyboard in the main window, so that the learner can go on typing when the map
    // appears.
    QVERIFY(map->testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(map->windowFlags() & Qt::Tool); // above the main window
    QCOMPARE(map->parentWidget(), &form);
    const QRect screen = form.screen()->availableGeometry();
    // Checked when there is room to the right of the form, frames included. A narrow screen can't
    // show the two side by side.
    if (form.frameGeometry().right() + map->frameGeometry().width() <= screen.right())
        QVERIFY(map->x() > form.frameGeometry().right());

    // Escape hides the window and doesn't destroy it, so the pointer remains valid for the checks
    // that follow.
    QTest::keyClick(map, Qt::Key_Escape);
    QVERIFY(!map->isVisible());
    button->click();
    QVERIFY(map->isVisible());
    QCOMPARE(form.map()->window(), map); // the same window, its data read once
}

void MapWindowTest::startsWithoutReadingTheMap()
{
    TForm1 form;
    WindowControls window(form);
    startLesson(form, window, {Rybnik});
    window.PageControl1->setCurrentWidget(window.TabSheet2);
    // Neither starting a lesson nor showing a city for editing may create the window: its absence
    // shows that the map was not needed yet.
    QVERIFY(!form.map()->window());

    // Told while closed, shown once opened.
    form.map()->open();
    // The fills are in the order of this list, so the distance from its start is the index.
    const auto silesia = std::find(Voivodeships.begin(), Voivodeships.end(), "śląskie");
    QCOMPARE(form.map()->window()->view()->scene().fills[std::size_t(silesia - Voivodeships.begin())],
             Fill::Shown);
}

// Supplies main() with the application object that widgets need. The include after it brings in
// the generated meta-object code, required because the class with Q_OBJECT is declared in a source
// file.
QTEST_MAIN(MapWindowTest)
#include "MapWindowTest.moc"
