// SPDX-License-Identifier: GPL-3.0-or-later
// The map window beside the lesson: choosing a voivodeship by clicking it or
// from the keyboard, what it shows after "Akceptuj" and on "Edycja", the town's
// card under it, that its texts stay legible at every size, and how it opens.
#include "MapWindow.h"
#include "CityFixtures.h"
#include "GrodomatUnit1.h"
#include "GrodomatUnit2.h"
#include "LessonMap.h"
#include "MapData.h"
#include "MapView.h"
#include "ModalAnswerer.h"
#include "NotesResource.h"
#include "SideWindows.h"
#include "TComboBox.h"
#include "TLabeledEdit.h"
#include "TownCardView.h"
#include "WindowControls.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextBlock>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace grodomat;

namespace {

using Fill = MapScene::Fill;

// Rybnik and Gdańsk have coordinates; Solina, a village, has none.
const TestCity Rybnik{"Rybnik", "śląskie", {1, 11}};
// The sets are feature numbers, the same ones giveAnswer ticks and CheckBox takes. Gdańsk shares
// 11 with Rybnik, so a test that loads both must read from the form which of them was asked.
const TestCity Gdansk{"Gdańsk", "pomorskie", {9, 11}};
const TestCity Solina{"Solina", "podkarpackie", {11}};
// As the sample list has them, with notes for every feature.
const TestCity SampleRybnik{"Rybnik", "śląskie", {1, 10}};
// Płock shares feature 10 with SampleRybnik but not 1. That makes it a useful second city on
// "Edycja": one of Rybnik's ticks finds a note under Płock's name and the other finds none.
const TestCity SamplePlock{"Płock", "mazowieckie", {9, 10}};
// A town of a teacher's own list, which the notes do not know.
const TestCity Grodzisko{"Grodzisko", "dolnośląskie", {5, 8}};

// The card's paragraphs as they read, in order.
QStringList paragraphsOf(const TownCardView *card)
{
    // Blocks holding nothing but spaces are left out, so the expected lists need not count the
    // empty lines between paragraphs. The text is kept untrimmed, and a leading space in a
    // paragraph would therefore fail a startsWith comparison.
    QStringList paragraphs;
    for (QTextBlock block = card->document()->begin(); block.isValid(); block = block.next()) {
        if (!block.text().trimmed().isEmpty())
            paragraphs << block.text();
    }
    return paragraphs;
}

// Each paragraph starts as expected, and there are no others.
void checkParagraphs(const TownCardView *card, const QStringList &expected)
{
    // A failed QVERIFY2 returns only from this helper, not from the test that called it. A caller
    // that goes on to more steps has to ask QTest::currentTestFailed() first, or it would continue
    // from a state already known to be wrong.
    const QStringList paragraphs = paragraphsOf(card);
    // The sizes are compared before the loop, which keeps paragraphs[i] in range and makes an
    // extra paragraph at the end a failure. The message shows the whole card, as a count alone
    // would not tell what differs.
    QVERIFY2(paragraphs.size() == expected.size(), qPrintable(paragraphs.join(u'\n')));
    for (qsizetype i = 0; i < expected.size(); ++i)
        QVERIFY2(paragraphs[i].startsWith(expected[i]), qPrintable(paragraphs[i]));
}

// One link of the card as the tests need it: the address to open, the words shown for it, and a
// place in the text where a click is certain to hit it.
struct CardLink
{
    QString page;
    QString text;
    int position = 0; // of its middle in the card's text
};

// Walks the paragraphs and, inside each, its fragments, which are runs of text in one character
// format. A link written in a single format gives one entry, and the entries keep the order in
// which the links are read and reached with Tab.
QList<CardLink> linksOf(const TownCardView *card)
{
    QList<CardLink> links;
    for (QTextBlock block = card->document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            // The position counts characters from the start of the whole document, not of the
            // block. A link starting at 100 and five characters long is aimed at 100 + 5 / 2 =
            // 102, away from both of its ends.
            const QTextFragment part = fragment.fragment();
            if (part.charFormat().isAnchor())
                links.append({part.charFormat().anchorHref(), part.text(),
                              part.position() + part.length() / 2});
        }
    }
    return links;
}

// Catches the pages the program asks the system's browser to open.
class BrowserStandIn : public QObject
{
    Q_OBJECT

public:
    // Qt keeps these handlers for the whole process, one for each scheme. A test must create this
    // object before it follows a link, since only then does QDesktopServices::openUrl call the
    // slot instead of starting a real browser.
    BrowserStandIn()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    }
    ~BrowserStandIn() override
    {
        // Takes both handlers off again, so that the capture lasts only as long as the test's
        // local object and tests that run later find the usual behaviour. The schemes must match
        // those set in the constructor.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }
    QList<QUrl> opened;

public Q_SLOTS:
    // Qt calls this slot through the name "open" passed to setUrlHandler. Renaming it without
    // changing that string would still compile and would show only when a link is followed, so the
    // two must be changed together.
    void open(const QUrl &page) { opened.append(page); }
};

// The contrast of two colours as WCAG 2 defines it, from their relative luminance.
double contrastOf(const QColor &a, const QColor &b)
{
    // Each channel is first turned from its sRGB value into linear light, since the weights below
    // apply to linear values only. The straight part serves channel values up to 10 (10 / 255 =
    // 0.039), and from 11 on (0.043) the power curve is used.
    const auto luminance = [](const QColor &colour) {
        const auto channel = [](int value) {
            const double c = value / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
               0.0722 * channel(colour.blue());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter and the result
    // is at least 1. Black and white give (1 + 0.05) / (0 + 0.05) = 21, the greatest contrast
    // there is.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The towns the map knows, as its data file lists them.
QStringList townsWithCoordinates()
{
    // If the resource cannot be opened the list is empty rather than the test failing here. The
    // caller must therefore check that it got towns, or a loop over them would pass without having
    // looked at one.
    QFile file(QStringLiteral(":/map/miasta-wspolrzedne.csv"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList towns;
    // The first line is the header and is skipped. A line break at the end of the file leaves an
    // empty last piece after the split, which the check for blank lines drops. The town's name is
    // the text before the first semicolon.
    for (const QByteArray &line : file.readAll().split('\n').mid(1)) {
        if (!line.trimmed().isEmpty())
            towns.append(QString::fromUtf8(line.left(line.indexOf(';'))));
    }
    return towns;
}

// Every voivodeship's name readable where the view draws it: large enough,
// whole or shortened only on a small map, inside its own voivodeship, apart from
// the others.
void checkNamesAreLegible(const MapView &view)
{
    // Both sides have to reach the picture's size. A view of 900 × 400 is not roomy in spite of
    // its width, as the lower side decides how large the map can be drawn, so shortened names are
    // accepted there.
    const bool roomy = view.width() >= 602 && view.height() >= 576;
    for (int i = 0; i < view.voivodeshipCount(); ++i) {
        const QString name = view.voivodeshipName(i);
        const QString text = view.nameText(i);
        const QRectF rect = view.nameRect(i);
        const QByteArray what = (name + u'/' + text).toUtf8();
        // Nine pixels is the least height accepted for a name's letters. The check is on the font
        // the view reports, so drawing a name in another font than nameFont would escape it.
        QVERIFY2(view.nameFont(i).pixelSize() >= 9, what);
        // The rect holds the text as it is written.
        const QRectF written =
            QFontMetricsF(view.nameFont(i)).boundingRect(rect, Qt::AlignCenter, text);
        // Half a pixel of tolerance on each side allows for fractions in the font's measurements.
        // Without this check the later ones could pass on a rectangle smaller than the words
        // really written in it.
        QVERIFY2(rect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(written), what);
        // The whole name, perhaps broken at a hyphen, or a shortening of it; whole
        // wherever the map is as large as its picture.
        const bool whole = QString(text).remove(u'\n').remove(u'-') == QString(name).remove(u'-');
        // A shortening ends in a full stop and begins with the name's own first three letters:
        // "maz." would do for mazowieckie. A name broken at its hyphen counts as whole, because
        // line breaks and hyphens are removed before comparing: "kujawsko-" above "pomorskie"
        // equals the full name.
        const bool shortened = text.endsWith(u'.') && name.startsWith(text.left(3));
        QVERIFY2(whole || (shortened && !roomy), what);
        // Every point of its edges, a pixel apart, inside its own voivodeship.
        for (double x = rect.left(); x <= rect.right(); x += 1.0) {
            // The top and bottom edges are walked here and the two sides in the next loop. Steps
            // of one pixel may stop short of the exact right end when the width is not a whole
            // number, but the second loop tests the right edge itself.
            for (const double y : {rect.top(), rect.bottom()})
                QVERIFY2(view.voivodeshipAt({x, y}) == i, what);
        }
        for (double y = rect.top(); y <= rect.bottom(); y += 1.0) {
            for (const double x : {rect.left(), rect.right()})
                QVERIFY2(view.voivodeshipAt({x, y}) == i, what);
        }
        // Comparing only with names of a lower index tests each pair once: for three names the
        // pairs are 1-0, 2-0 and 2-1. Intersecting is symmetric, so nothing is lost.
        for (int j = 0; j < i; ++j)
            QVERIFY2(!rect.intersects(view.nameRect(j)),
                     qPrintable(name + " / " + view.voivodeshipName(j)));
    }
}

// The map as the window draws it, alone, at a size of the test's choosing.
struct LoneMap
{
    // The view is built from the data, so data must be declared before view: members are
    // initialised in the order of their declaration, whatever this list says. The font is set
    // before the size, so that measurements are taken with the program's own letters.
    explicit LoneMap(QSize size) : data(MapData::load()), view(data, nullptr)
    {
        view.setFont(TForm1::programFont());
        view.resize(size);
    }

    MapScene sceneOf(const MapSubject &subject) const { return MapScene::of(data, subject); }
    // Every voivodeship filled alike.
    MapScene filledWith(MapScene::Fill fill) const
    {
        // The scene of an empty subject is taken only for its shape: it brings one fill for each
        // voivodeship. Assigning over the existing size keeps that count right, and the view can
        // index the fills as usual.
        MapScene scene = sceneOf({});
        scene.fills.assign(scene.fills.size(), fill);
        return scene;
    }
    // Draws the view, which need not be on the screen, as a display of the given pixel ratio
    // would. A view of 380 × 380 at 2.0 gives an image of 760 × 760 pixels that still measures 380
    // × 380 for the painter, so positions in it must be multiplied by the ratio.
    QImage drawn(double ratio)
    {
        QImage image(view.size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        view.render(&image);
        return image;
    }

    MapData data;
    MapView view;
};

// The window with one city loaded, on the Test page, and its map open.
struct MapFixture
{
    explicit MapFixture(const TestCity &city = Rybnik) : MapFixture(std::vector{city}) {}
    // The lesson is started before the map is opened, and the view is fetched last, because
    // window() is null until open() has been called. The controls are found in form, so form has
    // to stay declared before window.
    explicit MapFixture(const std::vector<TestCity> &cities) : window(form)
    {
        startLesson(form, window, cities);
        form.map()->open();
        view = form.map()->window()->view();
    }

    // The comparison is exact, case included. The helpers that use the result as an index do not
    // look for -1, so fillOf, clickOn and the pixel counts need a name spelt as the view spells
    // it.
    int indexOf(const QString &name) const
    {
        for (int i = 0; i < view->voivodeshipCount(); ++i) {
            if (view->voivodeshipName(i) == name)
                return i;
        }
        return -1;
    }
    Fill fillOf(const QString &name) const
    {
        return view->scene().fills[std::size_t(indexOf(name))];
    }
    // The voivodeships filled, each with its fill.
    QMap<QString, Fill> filled() const
    {
        // Voivodeships without a fill are left out, so an empty result means that nothing is
        // highlighted. Comparing the whole map of fills with the expected one also catches a
        // voivodeship coloured by mistake, which asking for single names would miss.
        QMap<QString, Fill> fills;
        for (int i = 0; i < view->voivodeshipCount(); ++i) {
            if (view->scene().fills[std::size_t(i)] != Fill::None)
                fills.insert(view->voivodeshipName(i), view->scene().fills[std::size_t(i)]);
        }
        return fills;
    }
    void clickOn(const QString &name) const
    {
        // A name is written inside its own voivodeship.
        QTest::mouseClick(view, Qt::LeftButton, {},
                          view->nameRect(indexOf(name)).center().toPoint());
    }
    // How many pixels of the voivodeship, every second one across and down, have the colour.
    int pixelsOf(const QString &name, const QColor &color) const
    {
        return pixelsWhere(name, [&color](const QColor &pixel) { return pixel == color; });
    }
    int pixelsWhere(const QString &name, const std::function<bool(const QColor &)> &test) const
    {
        // Grabs a fresh picture on each call, so the count always tells what the view draws now
        // and not what an earlier scene looked like.
        const QImage image = view->grab().toImage();
        const int index = indexOf(name);
        // The bounding box is only a first limit, clipped so that pixelColor is never asked for a
        // point off the image. Neighbours reach into the same box, which is why each pixel that
        // matches is also tested for belonging to this voivodeship.
        const QRect box = view->voivodeshipRect(index) & image.rect();
        int count = 0;
        for (int y = box.top(); y <= box.bottom(); y += 2) {
            for (int x = box.left(); x <= box.right(); x += 2) {
                // The cheap test of the colour comes first and the search through the outlines
                // runs only for pixels that pass it. Half a pixel is added to ask about the
                // pixel's centre. With every second pixel taken both ways, a count of 500 stands
                // for about 2000 pixels.
                count += test(image.pixelColor(x, y)) &&
                         view->voivodeshipAt(QPointF(x + 0.5, y + 0.5)) == index;
            }
        }
        return count;
    }

    TForm1 form;
    WindowControls window;
    MapView *view = nullptr;
};

} // namespace

// Lets the types travel through the tables of test data, where TestCity and std::set<int> are
// columns. The macro specialises a template of Qt's, so it must stand outside the unnamed
// namespace closed above.
Q_DECLARE_METATYPE(TestCity)
Q_DECLARE_METATYPE(MapScene::Fill)
Q_DECLARE_METATYPE(std::set<int>)

class MapWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot once before the others. It runs each remaining slot as a test of its
    // own, once for every row of the slot with the same name and "_data" at the end. Names of such
    // a pair must be changed together, or the test runs without its rows.
    void initTestCase();
    void clickingAVoivodeshipChoosesItInTheShownPagesBox_data();
    void clickingAVoivodeshipChoosesItInTheShownPagesBox();
    void aClickChoosesTheVoivodeshipUnderItAtEverySize_data();
    void aClickChoosesTheVoivodeshipUnderItAtEverySize();
    void keepsTheJudgedAnswerWithItsCaptionUntilTheNextVerdict_data();
    void keepsTheJudgedAnswerWithItsCaptionUntilTheNextVerdict();
    void describesOnlyWhatItShowsNow();
    void followsTheCityShownOnTheEditPage_data();
    void followsTheCityShownOnTheEditPage();
    void showsTheTownsCardAfterAnAnswerAndOnEdycja_data();
    void showsTheTownsCardAfterAnAnswerAndOnEdycja();
    void aSourceOpensInTheSystemsBrowserByMouseOrKeyboard();
    void tabReachesTheCardAfterTheMapAndAScreenReaderReadsIt();
    void marksMistakesInAColourThatReads_data();
    void marksMistakesInAColourThatReads();
    void readsTheNotesOnlyForTheFirstCard();
    void theCardAndTheMapShareTheWindowAtEverySize_data();
    void theCardAndTheMapShareTheWindowAtEverySize();
    void namesLieInsideTheirVoivodeshipsAndApartAtEverySize_data();
    void namesLieInsideTheirVoivodeshipsAndApartAtEverySize();
    void townsNamesCoverNoVoivodeshipsName_data();
    void townsNamesCoverNoVoivodeshipsName();
    void drawnNamesStayInTheirPlacesAtEveryPixelRatio_data();
    void drawnNamesStayInTheirPlacesAtEveryPixelRatio();
    void everyTextReadsOnItsGround_data();
    void everyTextReadsOnItsGround();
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
    // The box already holds this entry, so its index does not change. The row makes sure that a
    // click is still reported once and still puts the proper spelling back.
    QTest::newRow("Test, the entry already chosen") << false << "śląskie";
    QTest::newRow("Edycja, written through to the city") << true << "pomorskie";
}

void MapWindowTest::clickingAVoivodeshipChoosesItInTheShownPagesBox()
{
    QFETCH(bool, editPage);
    QFETCH(QString, voivodeship);
    MapFixture map;
    if (editPage)
        map.window.PageControl1->setCurrentWidget(map.window.TabSheet2);
    TComboBox *box = (editPage ? map.window.Frame11 : map.window.TFrame11)->ComboBox1;
    // The learner had typed another case of the same entry: choosing rewrites it.
    LessonMap::chooseEntry(box, QStringLiteral("śląskie"));
    // Typing alone leaves a text that differs from the entry in its case only. The spy is created
    // after this, so that the signals of the preparation are not counted and the single one
    // expected below can come only from the click.
    box->setEditText(QStringLiteral("ŚLĄSKIE"));
    QSignalSpy chosen(box, &TComboBox::entryChosen);

    map.clickOn(voivodeship);

    QCOMPARE(box->currentText(), voivodeship);
    QCOMPARE(box->currentIndex(), box->findText(voivodeship));
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().first().toInt(), box->findText(voivodeship));
    // On "Edycja" the choice must reach the list of cities and not just the box. Cities are
    // counted from 1 and the fixture has loaded one, so 1 is the city being edited.
    if (editPage)
        QCOMPARE(QString::fromStdString(map.form.cities().cityVoivodeship(1)), voivodeship);
}

void MapWindowTest::aClickChoosesTheVoivodeshipUnderItAtEverySize_data()
{
    QTest::addColumn<QSize>("windowSize"); // empty: the size the window opens at
    // A default QSize is invalid (-1 × -1), which the test reads as leaving the window alone. An
    // explicit size here would no longer exercise the one the window chooses for itself.
    QTest::newRow("as opened") << QSize();
    QTest::newRow("small") << MapWindow::legibleMinimum();
    QTest::newRow("large") << QSize(1200, 1100);
    QTest::newRow("wide and low") << QSize(1300, 520);
    QTest::newRow("narrow and tall") << QSize(480, 1000);
}

// Clicked where the window shows a point of the map, as large as the view
// allows and centred in it, on a scaling screen too (QT_SCALE_FACTOR, see CTest).
void MapWindowTest::aClickChoosesTheVoivodeshipUnderItAtEverySize()
{
    QFETCH(QSize, windowSize);
    MapFixture map;
    MapWindow *window = map.form.map()->window();
    if (windowSize.isValid())
        window->resize(windowSize);
    // The clicks go to the window handle and pass through Qt's own delivery to the widget under
    // the point. That needs a window which is really shown, so waiting for it must come before the
    // first click.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const MapOutlines outlines = MapData::load().outlines();
    const QSizeF picture(outlines.width(), outlines.height());
    const QSizeF view = map.view->size();
    // The smaller ratio is the one at which the whole picture fits. For a picture of 602 × 576 in
    // a view of 1204 × 576 the ratios are 2 and 1, so the scale is 1 and the left margin is (1204
    // - 602) / 2 = 301.
    const double scale = std::min(view.width() / picture.width(), view.height() / picture.height());
    const QPointF corner((view.width() - scale * picture.width()) / 2,
                         (view.height() - scale * picture.height()) / 2);
    QSignalSpy chosen(map.view, &MapView::voivodeshipChosen);
    for (const VoivodeshipOutline &voivodeship : outlines.voivodeships()) {
        // Where its name goes, far enough from its border for a pixel's rounding.
        const MapPoint inside = voivodeship.label();
        // The distance is in the map's units, so three pixels are divided by the scale: at a scale
        // of 0.5 they are 6 units. Rounding the point to whole pixels then cannot push the click
        // across a border.
        QVERIFY(voivodeship.distanceTo(inside) > 3 / scale);
        const QPointF onView = corner + scale * QPointF(inside.x, inside.y);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          map.view->mapTo(window, onView.toPoint()));
        QCOMPARE(chosen.count(), 1);
        // takeFirst also empties the spy. The next voivodeship can thus expect a count of 1 again,
        // and the click with the right button just below can be shown to add nothing.
        QCOMPARE(chosen.takeFirst().first().toString(), QString::fromStdString(voivodeship.name()));
        // The other buttons choose nothing.
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                          map.view->mapTo(window, onView.toPoint()));
        QCOMPARE(chosen.count(), 0);
    }
}

void MapWindowTest::keepsTheJudgedAnswerWithItsCaptionUntilTheNextVerdict_data()
{
    QTest::addColumn<QString>("answer"); // "=" stands for the right voivodeship
    QTest::addColumn<bool>("rightFeatures");
    QTest::addColumn<QString>("redVoivodeship");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("another voivodeship") << "małopolskie" << true << "małopolskie"
                                         << "źle";
    // An exclamation mark after the right name gives a text that is no entry. The answer is wrong,
    // yet there is no voivodeship to paint red, so only the right one is filled.
    QTest::newRow("a text outside the 16") << "=!" << true << ""
                                           << "źle";
    // The voivodeship is right and the features are not. The verdict is still "źle", but nothing
    // may turn red, as the map marks a wrongly chosen voivodeship and not a wrong answer as such.
    QTest::newRow("the right voivodeship, wrong features") << "=" << false << ""
                                                           << "źle";
    QTest::newRow("a right answer") << "=" << true << ""
                                    << "dobrze";
}

void MapWindowTest::keepsTheJudgedAnswerWithItsCaptionUntilTheNextVerdict()
{
    QFETCH(QString, answer);
    QFETCH(bool, rightFeatures);
    QFETCH(QString, redVoivodeship);
    QFETCH(QString, verdict);
    MapFixture map({Rybnik, Gdansk});
    MapWindow *mapWindow = map.form.map()->window();
    QVERIFY(map.filled().isEmpty()); // the open question gives nothing away
    QVERIFY(!map.view->scene().townPoint);
    QCOMPARE(mapWindow->caption()->text().trimmed(), QString());
    QCOMPARE(mapWindow->legend()->accessibleName(),
             QStringLiteral("zielone: właściwe województwo, czerwone: wybrane błędnie"));
    QVERIFY(mapWindow->legend()->text().contains(map.view->fillColour(Fill::Right).name()));
    QVERIFY(mapWindow->legend()->text().contains(map.view->fillColour(Fill::Wrong).name()));

    const WindowControls &window = map.window;
    const QString town = window.TFrame11->LabeledEdit1->text();
    // Either of the two cities may be asked first, so the test reads the town from the form and
    // derives the right answer from it. Assuming an order here would make the test depend on the
    // order of the lesson.
    const TestCity &asked = town == QStringLiteral("Rybnik") ? Rybnik : Gdansk;
    const QString right = QString::fromStdString(asked.voivodeship);
    // Each "=" in the table's answer becomes the right voivodeship: for Rybnik "=!" turns into
    // "śląskie!". Rows with wrong features answer with no tick at all, which is wrong for both
    // towns since each has two features.
    giveAnswer(window, QString(answer).replace(u'=', right),
               rightFeatures ? asked.features : std::set<int>{});
    window.Button5->click();

    QMap<QString, Fill> expected{{right, Fill::Right}};
    if (!redVoivodeship.isEmpty())
        expected.insert(redVoivodeship, Fill::Wrong);
    const QString caption = QStringLiteral("Poprzednie pytanie: %1 — %2").arg(town, verdict);
    // The same checks run right after the verdict and again when the next question is open. The
    // macros return only from the lambda when they fail, so each call is followed by a look at
    // currentTestFailed().
    const auto showsTheVerdict = [&] {
        QCOMPARE(map.filled(), expected);
        QCOMPARE(map.view->scene().town, town);
        QVERIFY(map.view->scene().townPoint);
        QCOMPARE(mapWindow->caption()->text(), caption);
        // Drawn as told: most of a filled voivodeship's box is its colour.
        QVERIFY(map.pixelsOf(right, map.view->fillColour(Fill::Right)) > 500);
        QCOMPARE(map.pixelsOf(right, map.view->fillColour(Fill::Wrong)), 0);
        if (!redVoivodeship.isEmpty())
            QVERIFY(map.pixelsOf(redVoivodeship, map.view->fillColour(Fill::Wrong)) > 500);
        // No row of the table answers with opolskie and neither town lies there, so it serves as
        // the neutral case: none of its pixels may have either colour, and further down its item
        // is named without an addition.
        QCOMPARE(map.pixelsOf("opolskie", map.view->fillColour(Fill::Right)) +
                     map.pixelsOf("opolskie", map.view->fillColour(Fill::Wrong)),
                 0);
        // Each item tells what its colour means.
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(map.view);
        QCOMPARE(list->child(map.indexOf(right))->text(QAccessible::Name),
                 right + QStringLiteral(", właściwe województwo"));
        if (!redVoivodeship.isEmpty())
            QCOMPARE(list->child(map.indexOf(redVoivodeship))->text(QAccessible::Name),
                     redVoivodeship + QStringLiteral(", wybrane błędnie"));
        QCOMPARE(list->child(map.indexOf("opolskie"))->text(QAccessible::Name),
                 QStringLiteral("opolskie"));
    };
    showsTheVerdict();
    if (QTest::currentTestFailed())
        return;

    // After a right answer the next question is asked at once; after a wrong one
    // "Akceptuj" asks it. Either way the map keeps the verdict and adds nothing.
    if (verdict == QStringLiteral("źle"))
        window.Button5->click();
    QCOMPARE_NE(window.TFrame11->LabeledEdit1->text(), QString());
    showsTheVerdict();
    if (QTest::currentTestFailed())
        return;

    // The next verdict takes its place.
    const QString nextTown = window.TFrame11->LabeledEdit1->text();
    // Neither town lies in lubuskie, so this answer is wrong whichever town is asked now. The town
    // has to be read before the button is pressed, while the form still shows the question being
    // judged.
    giveAnswer(window, QStringLiteral("lubuskie"), {});
    window.Button5->click();
    QCOMPARE(mapWindow->caption()->text(),
             QStringLiteral("Poprzednie pytanie: %1 — źle").arg(nextTown));
    QCOMPARE(map.fillOf("lubuskie"), Fill::Wrong);
    QCOMPARE(map.view->scene().town, nextTown);
    // Two fills remain: lubuskie in red and the right voivodeship in green. A third would be left
    // over from the verdict before.
    QCOMPARE(map.filled().size(), 2);
}

// The map's description, which a screen reader reads on entering it, is what it
// shows now: never an announcement of an answer no longer shown.
void MapWindowTest::describesOnlyWhatItShowsNow()
{
    MapFixture map;
    giveAnswer(map.window, QStringLiteral("opolskie"), {1});
    map.window.Button5->click();
    const QString described =
        QStringLiteral("Poprzednie pytanie: Rybnik — źle; właściwe województwo: śląskie, "
                       "wybrane błędnie: opolskie");
    QCOMPARE(map.view->accessibleDescription(), described);
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(map.view);
    QCOMPARE(list->text(QAccessible::Description), described);
    // The value stays empty, since the verdict is already in the description and text in both
    // places would be told twice.
    QCOMPARE(list->text(QAccessible::Value), QString());

    // "Edycja" shows another map: the verdict is not read there.
    map.window.PageControl1->setCurrentWidget(map.window.TabSheet2);
    QCOMPARE(map.view->accessibleDescription(), QString());
    // Back on "Test" a new lesson starts: no answer shown, none described.
    map.window.PageControl1->setCurrentWidget(map.window.TabSheet1);
    // Leaving "Test" and returning starts a new lesson, so the old verdict must be gone from the
    // fills, the description and the caption alike. Checking all three keeps what is drawn and
    // what is read aloud from drifting apart.
    QVERIFY(map.filled().isEmpty());
    QCOMPARE(map.view->accessibleDescription(), QString());
    QCOMPARE(map.form.map()->window()->caption()->text().trimmed(), QString());

    // A right answer is told as right, with no wrong choice.
    giveRightAnswer(map.form, map.window);
    map.window.Button5->click();
    QCOMPARE(map.view->accessibleDescription(),
             QStringLiteral("Poprzednie pytanie: Rybnik — dobrze; właściwe województwo: śląskie"));
}

void MapWindowTest::followsTheCityShownOnTheEditPage_data()
{
    QTest::addColumn<TestCity>("city");
    QTest::addColumn<QString>("typedVoivodeship");
    QTest::addColumn<QString>("filledVoivodeship");
    QTest::addColumn<bool>("dot");
    QTest::addColumn<QString>("noteHas");
    QTest::newRow("a town with coordinates") << Rybnik << ""
                                             << "śląskie" << true << "";
    QTest::newRow("a town without")
        << Solina << ""
        << "podkarpackie" << false << "Położenie miejscowości Solina nie jest znane.";
    QTest::newRow("changed to another voivodeship") << Rybnik << "opolskie"
                                                    << "opolskie" << true << "";
    // "Śląsk" is the region's name and not an entry of the list. Nothing is filled then and the
    // note quotes the text, but the dot stays, as the place is known from the town and not from
    // the voivodeship typed.
    QTest::newRow("a text outside the 16") << Rybnik << "Śląsk"
                                           << "" << true << "„Śląsk”";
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
    if (!typedVoivodeship.isEmpty())
        map.window.Frame11->ComboBox1->setEditText(typedVoivodeship);

    QMap<QString, Fill> expected;
    if (!filledVoivodeship.isEmpty())
        expected.insert(filledVoivodeship, Fill::Shown);
    QCOMPARE(map.filled(), expected);
    // Only whether there is a point is compared, not where it lies. Solina has no coordinates, so
    // it has a filled voivodeship without a dot, and the note has to say why.
    QCOMPARE(bool(map.view->scene().townPoint), dot);
    const QString note = map.form.map()->window()->note()->text();
    if (noteHas.isEmpty())
        QCOMPARE(note.trimmed(), QString());
    else
        QVERIFY2(note.contains(noteHas), qPrintable(note));

    // Back on "Test" the lesson's map returns: a fresh question, nothing filled.
    map.window.PageControl1->setCurrentWidget(map.window.TabSheet1);
    QVERIFY(map.filled().isEmpty());
}

void MapWindowTest::showsTheTownsCardAfterAnAnswerAndOnEdycja_data()
{
    QTest::addColumn<bool>("editPage");
    QTest::addColumn<TestCity>("city");
    // On "Test" the answer; on "Edycja" the city shown of Rybnik and Płock, then
    // what is typed over it (nothing: as shown) and the boxes clicked.
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("voivodeship");
    QTest::addColumn<std::set<int>>("ticks");
    QTest::addColumn<QStringList>("paragraphs");
    // These are beginnings of paragraphs, not whole ones: checkParagraphs compares with
    // startsWith. The notes can therefore be reworded further on without touching the table, but
    // not in their opening words.
    const QString rybnik = QStringLiteral("Rybnik, województwo śląskie");
    const QString aboutRybnik = QStringLiteral("Rybnik leży w województwie śląskim.");
    const QString coal = QStringLiteral("węgiel kamienny Kopalnie Jankowice");
    const QString power = QStringLiteral("elektrownia cieplna W Elektrowni Rybnik");
    const QString noNote = QStringLiteral("Brak opisu tej cechy.");
    const QString unknown = QStringLiteral("Program nie ma opisu tego miasta.");

    QTest::newRow("a feature missed")
        << false << SampleRybnik << 0 << ""
        << "śląskie" << std::set<int>{1}
        << QStringList{rybnik, aboutRybnik, "elektrownia cieplna — Pominięto. W Elektrowni Rybnik",
                       coal};
    QTest::newRow("a feature ticked the town has not")
        << false << SampleRybnik << 0 << ""
        << "śląskie" << std::set<int>{1, 5, 10}
        << QStringList{rybnik, aboutRybnik,
                       "miedź — Tego tu nie ma. Na liście to miasto nie ma tej cechy.", coal,
                       power};
    // Shows the order of the card: first what was ticked without being there (5), then what was
    // missed (10), then what was right (1). The wrong voivodeship adds no paragraph, and the
    // heading names the right one.
    QTest::newRow("both, and another voivodeship")
        << false << SampleRybnik << 0 << ""
        << "małopolskie" << std::set<int>{1, 5}
        << QStringList{rybnik, aboutRybnik, "miedź — Tego tu nie ma.",
                       "elektrownia cieplna — Pominięto.", coal};
    QTest::newRow("a right answer")
        << false << SampleRybnik << 0 << ""
        << "śląskie" << std::set<int>{1, 10} << QStringList{rybnik, aboutRybnik, coal, power};
    QTest::newRow("a teacher's town")
        << false << Grodzisko << 0 << ""
        << "dolnośląskie" << std::set<int>{5}
        << QStringList{"Grodzisko, województwo dolnośląskie", unknown,
                       "sól kamienna — Pominięto. " + noNote, "miedź " + noNote};

    QTest::newRow("Edycja, the city shown")
        << true << SampleRybnik << 1 << ""
        << "" << std::set<int>{} << QStringList{rybnik, aboutRybnik, coal, power};
    QTest::newRow("Edycja, another city chosen")
        << true << SampleRybnik << 2 << ""
        << "" << std::set<int>{}
        << QStringList{"Płock, województwo mazowieckie", "Płock leży", "rafineria Rafineria Orlenu",
                       "elektrownia cieplna Płock jest"};
    QTest::newRow("Edycja, a tick with no note added")
        << true << SampleRybnik << 1 << ""
        << "" << std::set<int>{11}
        << QStringList{rybnik, aboutRybnik, coal, power, "elektrownia wodna " + noNote};
    // On "Edycja" the ticks are clicks, and a click on a box already ticked clears it. Rybnik
    // starts with 1 and 10, so clicking 1 leaves 10 alone and only the power station's paragraph
    // remains.
    QTest::newRow("Edycja, a tick taken off")
        << true << SampleRybnik << 1 << ""
        << "" << std::set<int>{1} << QStringList{rybnik, aboutRybnik, power};
    QTest::newRow("Edycja, every tick taken off")
        << true << SampleRybnik << 1 << ""
        << "" << std::set<int>{1, 10}
        << QStringList{rybnik, aboutRybnik, "Lista nie podaje przy tym mieście żadnej cechy."};
    QTest::newRow("Edycja, moved to a voivodeship the notes do not know it in")
        << true << SampleRybnik << 1 << ""
        << "opolskie" << std::set<int>{}
        << QStringList{"Rybnik, województwo opolskie", unknown, "węgiel kamienny " + noNote,
                       "elektrownia cieplna " + noNote};
    // The city keeps Rybnik's ticks, 1 and 10, under Płock's name. The notes are looked up by what
    // is typed now: Płock has one for 10 but none for 1, so the coal paragraph falls back to the
    // text for a missing note.
    QTest::newRow("Edycja, renamed to a town the notes know")
        << true << SampleRybnik << 1 << "Płock"
        << "mazowieckie" << std::set<int>{}
        << QStringList{"Płock, województwo mazowieckie", "Płock leży", "węgiel kamienny " + noNote,
                       "elektrownia cieplna Płock jest"};
}

void MapWindowTest::showsTheTownsCardAfterAnAnswerAndOnEdycja()
{
    QFETCH(bool, editPage);
    QFETCH(TestCity, city);
    QFETCH(int, shown);
    QFETCH(QString, name);
    QFETCH(QString, voivodeship);
    QFETCH(std::set<int>, ticks);
    QFETCH(QStringList, paragraphs);
    // The second city is loaded only for "Edycja", where a row may ask to show it. On "Test" the
    // lesson holds one city, so the question asked is certain to be about it.
    MapFixture map(editPage ? std::vector{city, SamplePlock} : std::vector{city});
    const WindowControls &window = map.window;
    TownCardView *card = map.form.map()->window()->card();
    QVERIFY(!card->card());
    QCOMPARE(card->toPlainText(), QString());
    if (editPage) {
        window.PageControl1->setCurrentWidget(window.TabSheet2);
        map.form.ShowCity(shown);
        if (!name.isEmpty())
            window.Frame11->LabeledEdit1->setText(name);
        if (!voivodeship.isEmpty())
            window.Frame11->ComboBox1->setEditText(voivodeship);
        // The boxes are clicked instead of set, so that the card follows the same signals as it
        // does for a teacher. This must come after ShowCity, which brings up the city whose boxes
        // are being changed.
        for (const int tick : ticks)
            window.Frame11->CheckBox(tick)->click();
    } else {
        giveAnswer(window, voivodeship, ticks);
        window.Button5->click();
    }
    checkParagraphs(card, paragraphs);
    if (QTest::currentTestFailed())
        return;

    if (editPage) {
        // Back on "Test" a lesson starts: no answer judged, no card.
        window.PageControl1->setCurrentWidget(window.TabSheet1);
        QVERIFY(!card->card());
        QCOMPARE(card->toPlainText(), QString());
        return;
    }
    // The next question does not take it away; the next answer does.
    if (window.LabeledEdit2->text() != QStringLiteral("Doskonale!"))
        window.Button5->click();
    // After "Doskonale!" the next question is already asked. Otherwise "Akceptuj" had to be
    // pressed once more to ask it. Pressing it after a right answer too would judge an answer
    // nobody gave.
    QCOMPARE_NE(window.TFrame11->LabeledEdit1->text(), QString());
    checkParagraphs(card, paragraphs);
    // Neither town used on "Test" has feature 7 (they have 1 and 10, or 5 and 8). Ticking it must
    // therefore bring up a paragraph that could not have been on the card before.
    giveAnswer(window, QStringLiteral("lubuskie"), {7});
    window.Button5->click();
    QVERIFY(paragraphsOf(card).contains(QStringLiteral("siarka — Tego tu nie ma. Na liście to "
                                                       "miasto nie ma tej cechy.")));
    // A new lesson has nothing judged yet.
    window.PageControl1->setCurrentWidget(window.TabSheet2);
    window.PageControl1->setCurrentWidget(window.TabSheet1);
    QVERIFY(!card->card());
    QCOMPARE(card->toPlainText(), QString());
}

// Each page is a link named by its site, which the system's browser opens.
void MapWindowTest::aSourceOpensInTheSystemsBrowserByMouseOrKeyboard()
{
    BrowserStandIn browser;
    MapFixture map(SampleRybnik);
    giveAnswer(map.window, QStringLiteral("śląskie"), {10});
    map.window.Button5->click();
    TownCardView *card = map.form.map()->window()->card();
    // The links are collected once and used for the expected list, the mouse and the keyboard.
    // Feature 1 is missed in this answer and comes first, so its sources lead the list.
    const QList<CardLink> links = linksOf(card);
    QStringList named;
    for (const CardLink &link : links)
        named << link.text + u' ' + link.page;
    QCOMPARE(
        named,
        QStringList({"telewizjatvt.pl http://telewizjatvt.pl/wstrzymanie-wydobycia-przedluzone/",
                     "9lib.org https://9lib.org/document/q05x7p6l-godziny-w-biegu.html",
                     "se.pl https://www.se.pl/wiadomosci/polska/"
                     "powstana-nowe-nisko-i-zeroemisyjne-inwestycje-energetyczne-aa-xSd8-"
                     "cCay-wFyX.html",
                     "parkiet.com https://www.parkiet.com/energetyka/"
                     "art41373261-gazowy-gigant-pge-zastapi-wegiel-elektrownie-weglowe-"
                     "trwale-nierentowne",
                     "orange.pl http://www.orange.pl/kid,4003934121,id,4003938963,title,"
                     "Wytworcy-energii-elektrycznej-,helparticle.html"}));
    // The place of a link is asked of the laid out text and then clicked, so the window has to be
    // shown before either is done.
    QVERIFY(QTest::qWaitForWindowExposed(map.form.map()->window()));

    // Clicked where it is written.
    QTextCursor onLink(card->document());
    // cursorRect answers in the coordinates of the viewport, not of the card with its frame and
    // scroll bar. For that reason the click goes to card->viewport().
    onLink.setPosition(links[1].position);
    QTest::mouseClick(card->viewport(), Qt::LeftButton, {}, card->cursorRect(onLink).center());
    QCOMPARE(browser.opened, QList<QUrl>{QUrl(links[1].page)});

    // From the keyboard: Tab goes from link to link, Enter opens the one reached.
    browser.opened.clear();
    // Focus alone reaches no link yet. The first Tab goes to links[0] and the second to links[1],
    // the same one the mouse opened, so both ways are held to the same address.
    card->setFocus(Qt::TabFocusReason);
    QTest::keyClick(card, Qt::Key_Tab);
    QTest::keyClick(card, Qt::Key_Tab);
    // Each source reached is told to a screen reader by its site.
    QCOMPARE(card->accessibleDescription(), QStringLiteral("Źródło: ") + links[1].text);
    QTest::keyClick(card, Qt::Key_Return);
    QCOMPARE(browser.opened, QList<QUrl>{QUrl(links[1].page)});
    // It stays the card: the page never opens in it.
    QCOMPARE(paragraphsOf(card).first(), QStringLiteral("Rybnik, województwo śląskie"));
}

void MapWindowTest::tabReachesTheCardAfterTheMapAndAScreenReaderReadsIt()
{
    MapFixture map(SampleRybnik);
    giveAnswer(map.window, QStringLiteral("śląskie"), {1});
    map.window.Button5->click();
    map.form.show();
    // The keyboard's movements between windows can be checked only from an active main window, so
    // the test waits for that before it presses the side window's key.
    map.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&map.form));
    MapWindow *mapWindow = map.form.map()->window();
    SideWindows *sides = map.form.sideWindows();
    // Its key moves the keyboard in, onto the map; Tab goes on to the card.
    sides->pressKey(map.form.mapSide());
    // The window system activates a window in its own time, so the comparison is repeated until it
    // holds or the time runs out. The focus inside the window is checked only after that.
    QTRY_COMPARE(QApplication::activeWindow(), mapWindow);
    QCOMPARE(QApplication::focusWidget(), map.view);
    QTest::keyClick(map.view, Qt::Key_Tab);
    TownCardView *card = mapWindow->card();
    QCOMPARE(QApplication::focusWidget(), card);

    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(card);
    QVERIFY(read);
    QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Karta miasta"));
    QVERIFY(read->state().readOnly);
    QAccessibleTextInterface *text = read->textInterface();
    QVERIFY(text);
    const QString whole = text->text(0, text->characterCount());
    QVERIFY2(whole.startsWith(QStringLiteral("Rybnik, województwo śląskie\nRybnik leży")),
             qPrintable(whole));
    QVERIFY2(whole.indexOf(QStringLiteral("elektrownia cieplna — Pominięto.")) <
                 whole.indexOf(QStringLiteral("węgiel kamienny")),
             qPrintable(whole));

    // Esc closes the window from the card too, and gives the keyboard back.
    QTest::keyClick(card, Qt::Key_Escape);
    QVERIFY(!mapWindow->isVisible());
    // Closing is immediate but handing activation back to the main window is not, hence the
    // repeated comparison here and the plain one above it.
    QTRY_COMPARE(QApplication::activeWindow(), &map.form);
}

void MapWindowTest::marksMistakesInAColourThatReads_data()
{
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<bool>("mapsRed");
    QTest::newRow("white") << QColor(Qt::white) << QColor(Qt::black) << true;
    QTest::newRow("dark") << QColor(45, 45, 48) << QColor(235, 235, 235) << false;
}

// In the map's red where it reads on the card's ground, else in a colour that
// does, and written anew when the palette changes under a card shown.
void MapWindowTest::marksMistakesInAColourThatReads()
{
    QFETCH(QColor, ground);
    QFETCH(QColor, text);
    QFETCH(bool, mapsRed);
    MapFixture map(SampleRybnik);
    giveAnswer(map.window, QStringLiteral("śląskie"), {1, 5});
    map.window.Button5->click();
    TownCardView *card = map.form.map()->window()->card();
    // Changed after the card has been filled, on purpose: the marks are already written in the old
    // colour and have to be rewritten. The text colour changes along with the ground, so that the
    // palette stays one that could really occur.
    QPalette palette = card->palette();
    palette.setColor(QPalette::Base, ground);
    palette.setColor(QPalette::Text, text);
    card->setPalette(palette);

    QCOMPARE(card->markColour() == map.view->fillColour(Fill::Wrong), mapsRed);
    QVERIFY(contrastOf(card->markColour(), ground) >= 4.5);
    QStringList marks;
    for (QTextBlock block = card->document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment part = fragment.fragment();
            if (part.text().contains(QStringLiteral("Tego tu nie ma")) ||
                part.text().contains(QStringLiteral("Pominięto"))) {
                QCOMPARE(part.charFormat().foreground().color(), card->markColour());
                marks << part.text();
            }
        }
    }
    // Exactly two marks, in the card's order: feature 5 was ticked without being there and 10 was
    // missed. A second pair would mean that the new colour was added to the card instead of
    // replacing the old text.
    QCOMPARE(marks, QStringList({"Tego tu nie ma.", "Pominięto."}));
}

// Never at start-up, nor when the map opens with nothing to show, nor for a
// right answer judged while it is closed: first when a card is shown.
void MapWindowTest::readsTheNotesOnlyForTheFirstCard()
{
    {
        // A block of its own, so that this form and what it has read are gone before the second
        // half builds another. Both halves need a form whose notes are still unread.
        TForm1 form;
        WindowControls window(form);
        QVERIFY(!form.notesResource().isRead());
        startLesson(form, window, {SampleRybnik});
        giveRightAnswer(form, window);
        window.Button5->click();
        QVERIFY(!form.notesResource().isRead());
        // Kept while the map was closed, and shown as it opens.
        form.map()->open();
        QVERIFY(form.notesResource().isRead());
        QCOMPARE(paragraphsOf(form.map()->window()->card()).first(),
                 QStringLiteral("Rybnik, województwo śląskie"));
    }
    TForm1 form;
    WindowControls window(form);
    startLesson(form, window, {SampleRybnik});
    form.map()->open();
    // With 0 given to ShowCity there is no card, and changing pages back and forth must not read
    // the notes either. The first real city, number 1, is what finally does.
    form.ShowCity(0);
    window.PageControl1->setCurrentWidget(window.TabSheet2);
    window.PageControl1->setCurrentWidget(window.TabSheet1);
    window.PageControl1->setCurrentWidget(window.TabSheet2);
    QVERIFY(!form.map()->window()->card()->card());
    QVERIFY(!form.notesResource().isRead());
    form.ShowCity(1);
    QVERIFY(form.notesResource().isRead());
    QCOMPARE(paragraphsOf(form.map()->window()->card()).first(),
             QStringLiteral("Rybnik, województwo śląskie"));
}

void MapWindowTest::theCardAndTheMapShareTheWindowAtEverySize_data()
{
    QTest::addColumn<QSize>("windowSize"); // empty: the size the window opens at
    QTest::newRow("the least") << MapWindow::legibleMinimum();
    QTest::newRow("as opened") << QSize();
    QTest::newRow("beside the window at 1366 × 768") << QSize(527, 638);
    QTest::newRow("beside the window at 1024 × 768") << QSize(418, 638);
    QTest::newRow("wide and low") << QSize(1300, 520);
    QTest::newRow("narrow and tall") << QSize(480, 1000);
}

// Under the map and clear of it and of the texts, showing lines enough to read;
// the map keeps its place and its names legible whether a card is shown or not.
void MapWindowTest::theCardAndTheMapShareTheWindowAtEverySize()
{
    QFETCH(QSize, windowSize);
    MapFixture map(SampleRybnik);
    MapWindow *mapWindow = map.form.map()->window();
    // As the program sets it for every window.
    mapWindow->setFont(TForm1::programFont());
    if (windowSize.isValid())
        mapWindow->resize(windowSize);
    QVERIFY(QTest::qWaitForWindowExposed(mapWindow));
    // Taken before the answer and compared after it: the room for the card is set aside from the
    // start. If the map shrank when the card appears, a voivodeship would move away under the
    // learner's pointer.
    const QRect mapBefore = map.view->geometry();
    // Makes the card as long as this town can easily give: seven features ticked that Rybnik has
    // not, and its own two, 1 and 10, missed. Nine paragraphs have to overflow the card at each
    // size for the scroll bar's check to hold.
    giveAnswer(map.window, QStringLiteral("lubuskie"), {2, 3, 4, 5, 6, 7, 8});
    map.window.Button5->click();
    QCoreApplication::processEvents();
    TownCardView *card = mapWindow->card();
    QVERIFY(card->isVisible());
    QCOMPARE(map.view->geometry(), mapBefore);

    QVERIFY(mapWindow->rect().contains(card->geometry()));
    QVERIFY(card->geometry().top() > map.view->geometry().bottom());
    // The list's type is written out because the pointers are of different classes, and the
    // compiler cannot deduce one common type from them.
    for (const QWidget *other : std::initializer_list<const QWidget *>{
             map.view, mapWindow->caption(), mapWindow->note(), mapWindow->legend()})
        QVERIFY2(!other->geometry().intersects(card->geometry()), qPrintable(other->objectName()));
    // Three lines at least, the rest a scroll away.
    QVERIFY(card->viewport()->height() >= 3 * card->fontMetrics().lineSpacing());
    QVERIFY(card->verticalScrollBar()->maximum() > 0);
    // The text must wrap within the card. Scrolling down is expected, but lines running off to the
    // side would be hard to read in a narrow window.
    QVERIFY(card->document()->size().width() <= card->viewport()->width());
    checkNamesAreLegible(*map.view);
}

void MapWindowTest::namesLieInsideTheirVoivodeshipsAndApartAtEverySize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("the smallest, 380 × 380") << QSize(380, 380);
    QTest::newRow("in the smallest window, 408 × 340") << QSize(408, 340);
    QTest::newRow("narrow, 420 × 480") << QSize(420, 480);
    QTest::newRow("beside the window at 1366 × 768, 530 × 700") << QSize(530, 700);
    // The smallest size at which checkNamesAreLegible demands whole names. One pixel less on
    // either side and shortened names would be accepted.
    QTest::newRow("the picture's own, 602 × 576") << QSize(602, 576);
    QTest::newRow("the old window, 614 × 607") << QSize(614, 607);
    QTest::newRow("wide and low, 900 × 400") << QSize(900, 400);
    QTest::newRow("at 200 %, 1200 × 1200") << QSize(1200, 1200);
}

void MapWindowTest::namesLieInsideTheirVoivodeshipsAndApartAtEverySize()
{
    QFETCH(QSize, size);
    LoneMap map(size);
    checkNamesAreLegible(map.view);
}

void MapWindowTest::townsNamesCoverNoVoivodeshipsName_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("380 × 380") << QSize(380, 380);
    QTest::newRow("420 × 480") << QSize(420, 480);
    QTest::newRow("530 × 700") << QSize(530, 700);
    QTest::newRow("614 × 607") << QSize(614, 607);
    QTest::newRow("1200 × 1200") << QSize(1200, 1200);
}

// Every town the map knows, its name written beside its dot: on the map, and
// over no voivodeship's name.
void MapWindowTest::townsNamesCoverNoVoivodeshipsName()
{
    QFETCH(QSize, size);
    LoneMap map(size);
    const QStringList towns = townsWithCoordinates();
    // Guards the loop below, which would pass without a single check if the file could not be read
    // and the list came back empty.
    QVERIFY(towns.size() > 100);
    for (const QString &town : towns) {
        MapScene scene = map.filledWith(Fill::None);
        scene.town = town;
        scene.townPoint = map.data.townPoint(town.toStdString());
        QVERIFY2(scene.townPoint, qPrintable(town));
        map.view.setScene(scene);
        const QRectF rect = map.view.townNameRect();
        // An empty rectangle intersects nothing, so a name left out altogether would pass the
        // comparison with the voivodeships' names. It has to be ruled out first.
        QVERIFY2(!rect.isEmpty(), qPrintable(town));
        QVERIFY2(QRectF(map.view.rect()).contains(rect), qPrintable(town));
        for (int i = 0; i < map.view.voivodeshipCount(); ++i) {
            QVERIFY2(!rect.intersects(map.view.nameRect(i)),
                     qPrintable(town + " / " + map.view.voivodeshipName(i)));
        }
    }
}

void MapWindowTest::drawnNamesStayInTheirPlacesAtEveryPixelRatio_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("ratio");
    QTest::newRow("380 × 380 at 100 %") << QSize(380, 380) << 1.0;
    QTest::newRow("380 × 380 at 200 %") << QSize(380, 380) << 2.0;
    QTest::newRow("420 × 480 at 150 %") << QSize(420, 480) << 1.5;
    QTest::newRow("530 × 700 at 125 %") << QSize(530, 700) << 1.25;
    QTest::newRow("614 × 607 at 200 %") << QSize(614, 607) << 2.0;
    QTest::newRow("1200 × 1200 at 100 %") << QSize(1200, 1200) << 1.0;
}

// White names on red, on a blue ground with black borders: every light pixel
// is a name's, inside the place laid out for it, and every name is drawn.
void MapWindowTest::drawnNamesStayInTheirPlacesAtEveryPixelRatio()
{
    QFETCH(QSize, size);
    QFETCH(double, ratio);
    LoneMap map(size);
    QPalette palette = map.view.palette();
    // The palette is picked so that a name's pixels can be told by colour alone. Blue and black
    // have no red in them and the fill has little green, so whatever has plenty of both must
    // belong to white letters.
    palette.setColor(QPalette::Window, Qt::blue);
    palette.setColor(QPalette::Text, Qt::black);
    map.view.setPalette(palette);
    map.view.setScene(map.filledWith(Fill::Wrong));
    QCOMPARE(map.view.nameColour(Fill::Wrong), QColor(Qt::white));
    const QImage image = map.drawn(ratio);
    std::vector<int> ink(std::size_t(map.view.voivodeshipCount()), 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.red() < 150 || pixel.green() < 60)
                continue;
            // Goes from the image's pixels back to the view's coordinates, at the pixel's centre:
            // at a ratio of 2 the pixel 301 lies at 301.5 / 2 = 150.75. The view's rectangles and
            // voivodeshipAt know nothing of the ratio.
            const QPointF point((x + 0.5) / ratio, (y + 0.5) / ratio);
            const int index = map.view.voivodeshipAt(point);
            QVERIFY2(index >= 0,
                     qPrintable(QStringLiteral("%1, %2").arg(point.x()).arg(point.y())));
            // One pixel is allowed around the place laid out, for edges smoothed by antialiasing.
            // Anything further out is a name drawn elsewhere than nameRect tells, and the
            // legibility checks made on that rectangle would then prove nothing.
            QVERIFY2(map.view.nameRect(index).adjusted(-1, -1, 1, 1).contains(point),
                     qPrintable(map.view.voivodeshipName(index) +
                                QStringLiteral(" at %1, %2").arg(point.x()).arg(point.y())));
            ++ink[std::size_t(index)];
        }
    }
    // Without this count a view that drew no names at all would pass, since the loop above finds
    // fault only with light pixels that exist.
    for (int i = 0; i < map.view.voivodeshipCount(); ++i)
        QVERIFY2(ink[std::size_t(i)] > 20, qPrintable(map.view.voivodeshipName(i)));
}

void MapWindowTest::everyTextReadsOnItsGround_data()
{
    QTest::addColumn<QPalette>("palette");
    const QPalette fusion = QApplication::palette();
    QPalette dark = fusion;
    dark.setColor(QPalette::Window, QColor(20, 20, 20));
    dark.setColor(QPalette::Base, QColor(45, 45, 48));
    dark.setColor(QPalette::Text, QColor(235, 235, 235));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    // White on this highlight has a contrast of only about 1.3 : 1, so the view cannot simply take
    // the palette's pair of colours as they are. The grey text further down, about 3 : 1 against
    // white, is the same case for the ground without a fill.
    QPalette paleHighlight = fusion;
    paleHighlight.setColor(QPalette::Highlight, QColor(255, 220, 120));
    paleHighlight.setColor(QPalette::HighlightedText, Qt::white);
    QPalette greyText = fusion;
    greyText.setColor(QPalette::Text, QColor(150, 150, 150));
    QTest::newRow("Fusion's") << fusion;
    QTest::newRow("dark") << dark;
    QTest::newRow("white on a pale highlight") << paleHighlight;
    QTest::newRow("grey text on white") << greyText;
}

// Each name on its fill, and the town's name on its halo, at 4.5 : 1 or more;
// and these are the colours drawn.
void MapWindowTest::everyTextReadsOnItsGround()
{
    QFETCH(QPalette, palette);
    LoneMap map(QSize(530, 700));
    map.view.setPalette(palette);
    const Fill fills[] = {Fill::None, Fill::Right, Fill::Wrong, Fill::Shown};
    for (const Fill fill : fills) {
        const double contrast = contrastOf(map.view.nameColour(fill), map.view.fillColour(fill));
        QVERIFY2(contrast >= 4.5,
                 qPrintable(QStringLiteral("fill %1: %2 : 1").arg(int(fill)).arg(contrast)));
    }
    QVERIFY(contrastOf(map.view.townNameColour(), map.view.townHaloColour()) >= 4.5);

    MapScene scene =
        map.sceneOf({MapSubject::Kind::Answer, QStringLiteral("Płock"), {}, {}, false});
    // Replaces the answer's own fills by the four kinds in turn, 0 to 3 and then from 0 again, so
    // that one picture shows names on each of them. The scene was made for Płock only to have a
    // town's name and point to draw.
    for (std::size_t i = 0; i < scene.fills.size(); ++i)
        scene.fills[i] = fills[i % 4];
    map.view.setScene(scene);
    // At three times the size, so that the letters' strokes are whole pixels.
    constexpr double Ratio = 3.0;
    const QImage image = map.drawn(Ratio);
    // Near enough to the colour, as the text's antialiased edges are not.
    const auto pixelsNear = [&image, Ratio](const QRectF &rect, const QColor &colour) {
        int count = 0;
        // The rectangle is in the view's coordinates and the image is three times as large, so it
        // is scaled up first. It is then rounded outwards to whole pixels and clipped to the
        // image.
        const QRect box =
            QTransform::fromScale(Ratio, Ratio).mapRect(rect).toAlignedRect() & image.rect();
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Adds up the differences in the three channels. Against white, a pixel of 240,
                // 240, 240 differs by 45 and counts, while one of 230, 230, 230 differs by 75 and
                // is taken for a smoothed edge.
                count += std::abs(pixel.red() - colour.red()) +
                             std::abs(pixel.green() - colour.green()) +
                             std::abs(pixel.blue() - colour.blue()) <
                         60;
            }
        }
        return count;
    };
    for (int i = 0; i < map.view.voivodeshipCount(); ++i) {
        const QColor colour = map.view.nameColour(scene.fills[std::size_t(i)]);
        QVERIFY2(pixelsNear(map.view.nameRect(i), colour) >= 5,
                 qPrintable(map.view.voivodeshipName(i)));
    }
    QVERIFY(pixelsNear(map.view.townNameRect(), map.view.townNameColour()) >= 5);
    // The halo surrounds the letters and covers more of the rectangle than their strokes do, so
    // more pixels of it are asked for. Together the two lines tie the colours measured above to
    // what is really painted.
    QVERIFY(pixelsNear(map.view.townNameRect(), map.view.townHaloColour()) >= 20);
}

void MapWindowTest::drawsInThePalettesColoursDarkOnesToo()
{
    MapFixture map;
    QPalette dark = map.view->palette();
    dark.setColor(QPalette::Window, QColor(20, 20, 20));
    dark.setColor(QPalette::Base, QColor(45, 45, 48));
    dark.setColor(QPalette::Text, QColor(235, 235, 235));
    map.view->setPalette(dark);
    // The land is the dark ground, and its names and borders the light text.
    QVERIFY(map.pixelsOf("mazowieckie", QColor(45, 45, 48)) > 1000);
    // The palette's text has a lightness of 235 and its ground about 46, so 150 separates them
    // clearly and still counts most of a smoothed stroke. The last check makes sure no white is
    // painted regardless of the palette.
    const auto light = [](const QColor &pixel) { return pixel.lightness() > 150; };
    QVERIFY(map.pixelsWhere("mazowieckie", light) > 20);
    QCOMPARE(map.pixelsOf("mazowieckie", Qt::white), 0);
}

void MapWindowTest::everyVoivodeshipIsAnItemArrowsMoveAndSpaceChooses()
{
    MapFixture map;
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(map.view);
    QVERIFY(list);
    // The items stand in the order of the Voivodeships list, which the loop confirms name by name.
    // Code elsewhere in these tests uses an index of one as an index of the other, so the order
    // must not change on one side alone.
    QCOMPARE(list->childCount(), int(Voivodeships.size()));
    for (int i = 0; i < list->childCount(); ++i) {
        QCOMPARE(list->child(i)->text(QAccessible::Name),
                 QString::fromUtf8(Voivodeships[std::size_t(i)]));
        QCOMPARE(list->child(i)->role(), QAccessible::ListItem);
    }
    QCOMPARE(
        QAccessible::queryAccessibleInterface(map.form.map()->window())->text(QAccessible::Name),
        QStringLiteral("Mapa Polski"));

    // From pomorskie on the coast: down is inland, right is further east.
    map.view->setCurrent(map.indexOf("pomorskie"));
    QTest::keyClick(map.view, Qt::Key_Down);
    QCOMPARE(map.view->voivodeshipName(map.view->current()), QStringLiteral("kujawsko-pomorskie"));
    QTest::keyClick(map.view, Qt::Key_Right);
    QCOMPARE(map.view->voivodeshipName(map.view->current()), QStringLiteral("warmińsko-mazurskie"));
    QTest::keyClick(map.view, Qt::Key_Down);
    QCOMPARE(map.view->voivodeshipName(map.view->current()), QStringLiteral("mazowieckie"));
    QTest::keyClick(map.view, Qt::Key_Up);
    QCOMPARE(map.view->voivodeshipName(map.view->current()), QStringLiteral("warmińsko-mazurskie"));
    QTest::keyClick(map.view, Qt::Key_Up); // nothing further north: it stays
    QCOMPARE(map.view->voivodeshipName(map.view->current()), QStringLiteral("warmińsko-mazurskie"));
    QTest::keyClick(map.view, Qt::Key_Down);
    QTest::keyClick(map.view, Qt::Key_Space);
    QCOMPARE(map.window.TFrame11->ComboBox1->currentText(), QStringLiteral("mazowieckie"));

    // A screen reader presses an item as Space does.
    list->child(map.indexOf("lubelskie"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(map.window.TFrame11->ComboBox1->currentText(), QStringLiteral("lubelskie"));
}

void MapWindowTest::opensBesideTheWindowWithoutTheKeyboardAndClosesWithEscape()
{
    // Built by hand instead of with MapFixture, because the fixture opens the map itself and this
    // test needs to see it closed first.
    TForm1 form;
    WindowControls window(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *button = form.findChild<QPushButton *>("Button6");
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Mapa Polski"));
    QCOMPARE(button->parentWidget(), window.TabSheet1);
    // In the free space under the comment, clear of every other control.
    for (const QWidget *other :
         window.TabSheet1->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Only direct children of the page are compared, as their geometries share the page's
        // coordinates. The button is among them and is skipped, since it would intersect itself.
        if (other != button)
            QVERIFY2(!other->geometry().intersects(button->geometry()),
                     qPrintable(other->objectName()));
    }

    QVERIFY(!form.map()->window());
    QTest::keyClick(&form, Qt::Key_F2);
    MapWindow *map = form.map()->window();
    QVERIFY(map && map->isVisible());
    QCOMPARE(map->windowTitle(), QStringLiteral("Mapa Polski — Grodomat"));
    QVERIFY(map->testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(map->windowFlags() & Qt::Tool); // above the main window
    QCOMPARE(map->parentWidget(), &form);
    const QRect screen = form.screen()->availableGeometry();
    // The place beside the main window is demanded only where the screen has room for both. On a
    // narrow screen the map has to go elsewhere, and the test leaves open where.
    if (form.frameGeometry().right() + map->frameGeometry().width() <= screen.right())
        QVERIFY(map->x() > form.frameGeometry().right());

    QTest::keyClick(map, Qt::Key_Escape);
    QVERIFY(!map->isVisible());
    button->click();
    QVERIFY(map->isVisible());
    // Closing only hides the window. Opening it again by the button has to give the same object
    // that F2 created, so pointers taken from it stay valid between openings.
    QCOMPARE(form.map()->window(), map); // the same window, its data read once
}

void MapWindowTest::startsWithoutReadingTheMap()
{
    TForm1 form;
    WindowControls window(form);
    startLesson(form, window, {Rybnik});
    window.PageControl1->setCurrentWidget(window.TabSheet2);
    QVERIFY(!form.map()->window());

    // Told while closed, shown once opened.
    form.map()->open();
    // The view's fills follow the order of the Voivodeships list, so the distance from its
    // beginning is the index to look at. The fill is Shown and not Right, as it comes from the
    // city on "Edycja" and not from an answer.
    const auto silesia = std::find(Voivodeships.begin(), Voivodeships.end(), "śląskie");
    QCOMPARE(
        form.map()->window()->view()->scene().fills[std::size_t(silesia - Voivodeships.begin())],
        Fill::Shown);
}

// Supplies a main() with a QApplication, which the widgets need. The include after it is required
// because classes with Q_OBJECT are defined in this source file itself: their generated code must
// be compiled after the definitions.
QTEST_MAIN(MapWindowTest)
#include "MapWindowTest.moc"
