// SPDX-License-Identifier: GPL-3.0-or-later
#include "CityBytes.h"
#include "CityFile.h"
#include "CityFixtures.h"
#include "FileBytes.h"
#include "GrodomatUnit1.h"
#include "GrodomatUnit2.h"
#include "MessageBoxes.h"
#include "ModalAnswerer.h"
#include "OrdinaryUser.h"
#include "TComboBox.h"
#include "TGauge.h"
#include "TLabeledEdit.h"
#include "TSpinEdit.h"
#include "TemporaryFolder.h"
#include "WindowControls.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

#ifndef _WIN32
#include <unistd.h>
#endif

using namespace grodomat;

namespace {

// Drives the program's window through its own controls and checks what a user would meet: layout,
// focus, dialogs, loading and its failures, the lesson, typing and drawing. Most tests build a
// form of their own, reach its controls through WindowControls and let a ModalAnswerer answer and
// record the dialogs that a click opens. The helpers at the top measure captions, name the focused
// control, fake a screen and make the lesson's clock fail. A slot ending in _data fills the table
// whose rows the slot of the same name fetches one at a time.
int rightEdge(const QWidget *widget)
{
    return widget->x() + widget->width();
}

// Gives the text that the geometry table expects for a control. Kinds not listed here, such as
// frames and combo boxes, give an empty string, as their rows do.
QString textOf(const QWidget *widget)
{
    // The caption of a labelled edit belongs to a separate label; the edit's own text is its
    // content.
    if (auto *edit = qobject_cast<const TLabeledEdit *>(widget))
        return edit->EditLabel()->text();
    if (auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (auto *group = qobject_cast<const QGroupBox *>(widget))
        return group->title();
    if (auto *spin = qobject_cast<const QSpinBox *>(widget))
        return spin->text();
    if (auto *gauge = qobject_cast<const TGauge *>(widget))
        return gauge->text();
    return {};
}

// The lesson's clock, failing once armed as a draw would when memory runs out.
class FailingClock
{
public:
    std::uint32_t operator()() const
    {
        // The flag is read at each call, so the clock can be made to fail and to work again while
        // a form is using it.
        if (*armed)
            throw std::bad_alloc();
        return 0;
    }
    // Can be const because it changes the flag behind the pointer, not the pointer; the test keeps
    // its clock as a const object.
    void arm(bool on) const { *armed = on; }

private:
    // All copies of a clock share this flag, so arming one makes every other fail too.
    std::shared_ptr<bool> armed = std::make_shared<bool>(false);
};

QFontMetrics captionFontMetrics(const QWidget *widget)
{
    // The label draws the caption, so its font counts, not that of the edit, which can differ.
    if (auto *edit = qobject_cast<const TLabeledEdit *>(widget))
        return edit->EditLabel()->fontMetrics();
    return widget->fontMetrics();
}

// The room a control has for its caption.
int captionRoom(const QWidget *widget)
{
    if (auto *edit = qobject_cast<const TLabeledEdit *>(widget))
        return edit->EditLabel()->width();
    if (auto *box = qobject_cast<const QCheckBox *>(widget)) {
        // Part of a check box is taken by its square. The style is asked for the rest, with the
        // same font and state the box is drawn with.
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).width();
    }
    return widget->width();
}

// The named control that holds the focus, with its panel's name when it lies on one.
QString focusName(const QWidget *focused)
{
    // Inner parts of a control (the tab bar, the edit of a box) carry no name of ours.
    while (focused->objectName().isEmpty() || focused->objectName().startsWith("qt_"))
        focused = focused->parentWidget();
    const QWidget *owner = focused->parentWidget();
    // Both city panels hold controls of the same names, so the panel's name is put in front:
    // "TFrame11.CheckBox3" and "Frame11.CheckBox3" stay apart.
    const bool inPanel = qobject_cast<const TFrame1 *>(owner) != nullptr;
    return (inPanel ? owner->objectName() + "." : QString()) + focused->objectName();
}

// While it lives, the primary screen has the given size and available area,
// as the window system would report them.
class ScreenArea
{
public:
    // The old values are read in the initialisers, before change() replaces them. They are read
    // through screen, so screen must stay the first member declared.
    ScreenArea(const QRect &geometry, const QRect &available)
        : screen(QGuiApplication::primaryScreen()), oldGeometry(screen->geometry()),
          oldAvailable(screen->availableGeometry())
    {
        change(geometry, available);
    }
    // Puts the old screen back, so that a test that returns early on a failed check does not leave
    // its screen to the next one.
    ~ScreenArea() { change(oldGeometry, oldAvailable); }
    ScreenArea(const ScreenArea &) = delete;
    ScreenArea &operator=(const ScreenArea &) = delete;

private:
    void change(const QRect &geometry, const QRect &available)
    {
        QWindowSystemInterface::handleScreenGeometryChange(screen, geometry, available);
        // The change may only be queued until it is flushed. A form built right after the
        // constructor must already see the new area.
        QWindowSystemInterface::flushWindowSystemEvents();
    }

    // Belongs to Qt and is not deleted here.
    QScreen *screen;
    QRect oldGeometry;
    QRect oldAvailable;
};

// The window, noting every intensity the lesson reads.
class IntensityNotingForm : public TForm1
{
public:
    int intensity() override
    {
        // The form is asked once and the noted value is returned, so the list holds exactly what
        // the lesson was given, in the order it asked.
        read << TForm1::intensity();
        return read.constLast();
    }

    QList<int> read;
};

} // namespace

// Qt Test finds the tests as private slots and runs them in the order declared, with initTestCase
// before the first. Q_OBJECT in a .cpp file is the reason for including WindowTest.moc at the end.
class WindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void controlGeometry_data();
    void controlGeometry();
    void startsAsLaidOut();
    void staysOnTheScreen_data();
    void staysOnTheScreen();
    void tabOrder();
    void fileDialogsAreBuiltWhenFirstNeeded();
    void dialogsAreKeptWithTheirSettings();
    void loadsAGoodFile();
    void loadsAnEmptyFileAfterAGoodOne();
    void loadFailureChangesNothing_data();
    void loadFailureChangesNothing();
    void loadsWhileTheEditPageShows();
    void aFailingHandlerLeavesTheTableAsItWas_data();
    void aFailingHandlerLeavesTheTableAsItWas();
    void turningToTheTestPageWithNoCitiesChangesNothing();
    void clockCountsTicks();
    void messageBoxes();
    void errorTextEndsWithAFullStop_data();
    void errorTextEndsWithAFullStop();
    void voivodeshipBoxCompletesFromItsList();
    void lettersTypedWithAltGrComplete_data();
    void lettersTypedWithAltGrComplete();
    void spinEditRefusesLettersAndBringsNumbersBack();
    void spinEditGivesOneValueOnEnterAndOnLeaving_data();
    void spinEditGivesOneValueOnEnterAndOnLeaving();
    void akceptujLooksDefaultWheneverEnterPressesIt();
    void gaugeDrawsItsTextInverted();
};

void WindowTest::initTestCase()
{
    // Done once before the first test, so that no form opens a dialog before this is set.
    useTestDialogs();
}

void WindowTest::controlGeometry_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QString>("text");

    struct Row
    {
        const char *parent;
        const char *name;
        const char *kind;
        QRect bounds;
        const char *text;
    };
    // Both panels share the rows under "panel".
    const Row rows[] = {
        {"Form1", "PageControl1", "QTabWidget", {0, 0, 601, 369}, ""},
        {"Form1", "LabeledEdit1", "TLabeledEdit", {0, 392, 489, 21}, "Załdowany plik:"},
        {"Form1", "Button1", "QPushButton", {496, 392, 105, 25}, "Wybierz plik"},
        {"Form1", "Label1", "QLabel", {424, 424, 118, 13}, "Czas pracy z programem:"},
        {"Form1", "Label2", "QLabel", {558, 424, 42, 13}, "00:00:00"},
        {"TabSheet1", "Bevel2", "QFrame", {8, 8, 393, 321}, ""},
        {"TabSheet1", "TFrame11", "TFrame1", {16, 16, 378, 305}, ""},
        {"TabSheet1", "Button5", "QPushButton", {416, 8, 169, 25}, "Akceptuj"},
        {"TabSheet1", "LabeledEdit2", "TLabeledEdit", {416, 56, 169, 21}, "Komentarz:"},
        {"TabSheet1", "Label4", "QLabel", {416, 168, 97, 13}, "Intensywność nauki:"},
        {"TabSheet1", "SpinEdit1", "TSpinEdit", {416, 184, 65, 22}, "3"},
        {"TabSheet1", "Label6", "QLabel", {416, 224, 52, 13}, "Ilość miast:"},
        {"TabSheet1", "Label9", "QLabel", {579, 224, 6, 13}, "0"},
        {"TabSheet1", "Label7", "QLabel", {416, 240, 52, 13}, "Nauczone:"},
        {"TabSheet1", "Label10", "QLabel", {579, 240, 6, 13}, "0"},
        {"TabSheet1", "Label8", "QLabel", {416, 256, 51, 13}, "Pozostało:"},
        {"TabSheet1", "Label11", "QLabel", {579, 256, 6, 13}, "0"},
        {"TabSheet1", "Label5", "QLabel", {416, 288, 80, 13}, "Postęp w nauce:"},
        {"TabSheet1", "Gauge1", "TGauge", {416, 304, 169, 25}, "0%"},
        {"TabSheet2", "Bevel1", "QFrame", {8, 8, 393, 321}, ""},
        {"TabSheet2", "Frame11", "TFrame1", {16, 16, 378, 305}, ""},
        {"TabSheet2", "Label3", "QLabel", {408, 8, 75, 13}, "Wybierz Miasto:"},
        {"TabSheet2", "ComboBox1", "TComboBox", {408, 24, 177, 21}, ""},
        {"TabSheet2", "Label12", "QLabel", {408, 48, 52, 13}, "Ilość miast:"},
        {"TabSheet2", "Label13", "QLabel", {579, 48, 6, 13}, "0"},
        {"TabSheet2", "Button3", "QPushButton", {496, 72, 89, 25}, "Dodaj miasto"},
        {"TabSheet2", "Button4", "QPushButton", {496, 104, 89, 25}, "Usuń miasto"},
        {"TabSheet2", "Button2", "QPushButton", {496, 304, 89, 25}, "Zapisz jako"},
        {"TabSheet2", "Button8", "QPushButton", {496, 136, 89, 25}, "Drukuj arkusz…"},
        {"panel", "LabeledEdit1", "TLabeledEdit", {0, 16, 177, 21}, "Nazwa miasta"},
        {"panel", "Label1", "QLabel", {200, 0, 67, 13}, "Województwo"},
        {"panel", "ComboBox1", "TComboBox", {200, 16, 177, 21}, ""},
        {"panel", "GroupBox1", "QGroupBox", {0, 56, 377, 249}, "W mieście tym występuje"},
        {"panel", "CheckBox1", "QCheckBox", {16, 80, 97, 17}, "węgiel kamienny"},
        {"panel", "CheckBox2", "QCheckBox", {16, 96, 97, 17}, "węgiel brunatny"},
        {"panel", "CheckBox3", "QCheckBox", {16, 112, 97, 17}, "ropa naftowa"},
        {"panel", "CheckBox4", "QCheckBox", {16, 128, 97, 17}, "gaz ziemny"},
        {"panel", "CheckBox5", "QCheckBox", {16, 144, 97, 17}, "miedź"},
        {"panel", "CheckBox6", "QCheckBox", {16, 160, 97, 17}, "cynk i ołów"},
        {"panel", "CheckBox7", "QCheckBox", {16, 176, 97, 17}, "siarka"},
        {"panel", "CheckBox8", "QCheckBox", {16, 192, 97, 17}, "sól kamienna"},
        {"panel", "CheckBox9", "QCheckBox", {16, 208, 97, 17}, "rafineria"},
        {"panel", "CheckBox10", "QCheckBox", {16, 224, 137, 17}, "elektrownia cieplna"},
        {"panel", "CheckBox11", "QCheckBox", {16, 240, 137, 17}, "elektrownia wodna"},
        {"panel", "CheckBox12", "QCheckBox", {16, 256, 97, 17}, "huta żelaza"},
        {"panel", "CheckBox13", "QCheckBox", {16, 272, 97, 17}, "huta miedzi"},
        {"panel", "CheckBox14", "QCheckBox", {176, 80, 97, 17}, "huta aluminium"},
        {"panel", "CheckBox15", "QCheckBox", {176, 96, 161, 17}, "przemysł elektromaszynowy"},
        {"panel", "CheckBox16", "QCheckBox", {176, 112, 190, 17}, "przemysł sodowy"},
        {"panel", "CheckBox17", "QCheckBox", {176, 128, 190, 17}, "nawozy azotowe"},
        {"panel", "CheckBox18", "QCheckBox", {176, 144, 190, 17}, "nawozy fosforowe"},
        {"panel", "CheckBox19", "QCheckBox", {176, 160, 190, 17}, "przemysł gumowy"},
        {"panel", "CheckBox20", "QCheckBox", {176, 176, 190, 17}, "przemysł farmaceutyczny"},
        {"panel", "CheckBox21", "QCheckBox", {176, 192, 190, 17}, "cementownia"},
        {"panel", "CheckBox22", "QCheckBox", {176, 208, 190, 17}, "przemysł szklarski"},
        {"panel",
         "CheckBox23",
         "QCheckBox",
         {176, 224, 190, 17},
         "przemysł celulozowo-papierniczy"},
        {"panel", "CheckBox24", "QCheckBox", {176, 240, 190, 17}, "przemysł włókienniczy"},
        {"panel", "CheckBox25", "QCheckBox", {176, 256, 190, 17}, "przemysł owocowo-warzywny"},
        {"panel", "CheckBox26", "QCheckBox", {176, 272, 190, 17}, "przemysł cukrowy"},
    };
    for (const Row &row : rows) {
        // "panel" is no control's name but a mark that the row holds for both city panels.
        const bool inPanel = QByteArray(row.parent) == "panel";
        // A row marked "panel" is added twice, as "TFrame11.CheckBox1" and "Frame11.CheckBox1",
        // say. Any other row keeps its own parent and leaves the loop after the first round.
        for (const char *parent : {"TFrame11", "Frame11"}) {
            const QString parentName = inPanel ? parent : row.parent;
            QTest::addRow("%s.%s", qPrintable(parentName), row.name)
                << parentName << row.name << row.kind << row.bounds << QString::fromUtf8(row.text);
            if (!inPanel)
                break;
        }
    }
}

void WindowTest::controlGeometry()
{
    QFETCH(QString, parent);
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, bounds);
    QFETCH(QString, text);

    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // findChild looks below the form and never returns the form itself, so "Form1" is treated
    // apart.
    const QWidget *owner = parent == "Form1" ? &form : form.findChild<QWidget *>(parent);
    QVERIFY(owner);
    // Only a direct child is accepted, so this also checks that the control lies on the parent the
    // row names.
    const QWidget *control = namedChild(owner, name);

    QCOMPARE(control->metaObject()->className(), kind);
    // The bounds count from the parent's corner, not from the window's.
    QCOMPARE(control->geometry(), bounds);
    QCOMPARE(textOf(control), text);
    // No caption may be cut, in the font built into the program, not a fallback.
    QCOMPARE(QFontInfo(control->font()).family(), QString("Liberation Sans"));
    // The text from the table can be measured here, as the check above has shown that it is the
    // control's own.
    QVERIFY2(captionFontMetrics(control).horizontalAdvance(text) <= captionRoom(control),
             qPrintable(QString("caption of %1 does not fit").arg(name)));
    if (auto *edit = qobject_cast<const TLabeledEdit *>(control)) {
        const QLabel *label = edit->EditLabel();
        // The caption is a widget of its own placed by the edit's position: the same left edge and
        // a gap of 3 pixels. For an edit at y = 392 the label ends at 389.
        QCOMPARE(label->x(), edit->x());
        QCOMPARE(label->y() + label->height() + 3, edit->y());
    }
}

void WindowTest::startsAsLaidOut()
{
    // Declared before the form, so the form is placed on this screen and is gone before the old
    // screen comes back.
    const ScreenArea fullHd({0, 0, 1920, 1080}, {0, 0, 1920, 1040});
    TForm1 form;
    WindowControls window(form);
    form.show();
    // The window has to be active, not just visible, for the check of the focus widget below.
    QVERIFY(QTest::qWaitForWindowActive(&form));

    QCOMPARE(form.windowTitle(), QString("Grodomat"));
    QCOMPARE(form.size(), QSize(601, 437));
    // Equal smallest and largest sizes mean that the window cannot be resized.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.pos(), QPoint(234, 131));
    QVERIFY(!(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);

    QCOMPARE(window.PageControl1->currentWidget(), window.TabSheet1);
    QCOMPARE(window.PageControl1->tabText(0), QString("Test"));
    QCOMPARE(window.PageControl1->tabText(1), QString("Edycja"));
    QCOMPARE(QApplication::focusWidget(), window.Button1);
    QVERIFY(window.Timer1->isActive());
    QCOMPARE(window.Timer1->interval(), 1000);

    QVERIFY(window.LabeledEdit1->isReadOnly());
    QVERIFY(window.LabeledEdit2->isReadOnly());
    QVERIFY(window.LabeledEdit2->font().bold());
    QVERIFY(window.TFrame11->LabeledEdit1->isReadOnly());
    QVERIFY(!window.Frame11->LabeledEdit1->isReadOnly());
    QCOMPARE(window.SpinEdit1->minimum(), 1);
    QCOMPARE(window.SpinEdit1->maximum(), 10);
    QCOMPARE(window.ComboBox1->maxVisibleItems(), 20);
    QCOMPARE(window.ComboBox1->count(), 0);
    for (TFrame1 *panel : {window.TFrame11, window.Frame11}) {
        QCOMPARE(panel->ComboBox1->count(), VoivodeshipCount);
        // Entries count from 0, so this is the fifth. The completion test below relies on the same
        // position.
        QCOMPARE(panel->ComboBox1->itemText(4), QString("łódzkie"));
        QCOMPARE(panel->ComboBox1->maxVisibleItems(), 16);
        QCOMPARE(panel->ComboBox1->view()->sizeHintForRow(0), 13);
        QVERIFY(panel->ComboBox1->isEditable());
        QCOMPARE(panel->ComboBox1->currentText(), QString());
        QCOMPARE(panel->LabeledEdit1->text(), QString());
        for (int n = 1; n <= FeatureCount; ++n)
            QVERIFY(!panel->CheckBox(n)->isChecked());
    }
    for (const QLabel *figure : {window.Label9, window.Label10, window.Label11, window.Label13})
        QCOMPARE(figure->text(), QString("0"));
    QCOMPARE(window.Gauge1->Progress(), 0);
    QCOMPARE(window.Label2->text(), QString("00:00:00"));
    QCOMPARE(window.LabeledEdit2->text(), QString());
    // Questions and cities count from 1, so 0 means that there is none.
    QCOMPARE(form.lesson().QuestionIndex(), 0);
    QCOMPARE(form.cities().CityCount(), 0);
    QCOMPARE(form.editIndex(), 0);
}

void WindowTest::staysOnTheScreen_data()
{
    // Where the frame's left and top edges must end: at the laid-out place, or
    // touching the available area's far or near edge.
    enum Edge { Kept, AtFarEdge, AtNearEdge };
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QRect>("available");
    // The values are kept as int and index the arrays in staysOnTheScreen, so the order of Edge
    // must match theirs: laid-out place, far edge, near edge.
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::newRow("1920×1080") << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1040) << int(Kept)
                               << int(Kept);
    // At 200 % the screen has half as many units each way. The window's right edge, 234 + 601 =
    // 835, fits into 960, but its bottom, 131 + 437 = 568, is beyond 516, so only the top moves.
    QTest::newRow("1920×1080 at 200 %")
        << QRect(0, 0, 960, 540) << QRect(0, 0, 960, 516) << int(Kept) << int(AtFarEdge);
    QTest::newRow("1366×768 with a panel at the top")
        << QRect(0, 0, 1366, 768) << QRect(0, 27, 1366, 741) << int(Kept) << int(Kept);
    // Here the bottom at 568 passes 560 even before the frame is added.
    QTest::newRow("1024×600 netbook")
        << QRect(0, 0, 1024, 600) << QRect(0, 0, 1024, 560) << int(Kept) << int(AtFarEdge);
    // 835 is too wide for 800. The height of 568 alone would fit into 570; it is the frame around
    // the window that takes it over.
    QTest::newRow("800×600") << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 570) << int(AtFarEdge)
                             << int(AtFarEdge);
    // No position can hold 601 by 437 in 480 by 340, so the near edges win and the window's top
    // left corner stays in view.
    QTest::newRow("smaller than the window")
        << QRect(0, 0, 480, 360) << QRect(0, 20, 480, 340) << int(AtNearEdge) << int(AtNearEdge);
}

void WindowTest::staysOnTheScreen()
{
    QFETCH(QRect, geometry);
    QFETCH(QRect, available);
    QFETCH(int, left);
    QFETCH(int, top);
    const ScreenArea screen(geometry, available);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    const QRect frame = form.frameGeometry();
    QCOMPARE(form.size(), QSize(601, 437));
    QVERIFY(frame.height() > 437); // the frame is known
    // QRect::right() is the last column inside, one less than the edge. With 800 columns it is
    // 799, so a frame touching the edge starts at 799 + 1 minus its width.
    const int expectedLeft =
        std::array{234, available.right() + 1 - frame.width(), available.left()}[std::size_t(left)];
    // The same for the rows, with bottom() as the last one inside.
    const int expectedTop =
        std::array{131, available.bottom() + 1 - frame.height(), available.top()}[std::size_t(top)];
    QCOMPARE(frame.topLeft(), QPoint(expectedLeft, expectedTop));
    // The row with a screen smaller than the window is left out, since no position can contain its
    // frame.
    if (frame.width() <= available.width() && frame.height() <= available.height())
        QVERIFY(available.contains(frame));
}

void WindowTest::tabOrder()
{
    TForm1 form;
    WindowControls window(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    // The order expected inside a panel: the name, the voivodeship, then the boxes by number, down
    // the first column and on into the second.
    const auto panelOrder = [](const QString &panel) {
        QStringList names{panel + ".LabeledEdit1", panel + ".ComboBox1"};
        for (int n = 1; n <= FeatureCount; ++n)
            names << panel + ".CheckBox" + QString::number(n);
        return names;
    };
    // Walks once round the window with Tab and returns the names of the stops. The page is turned
    // first, since the controls of a hidden page take no focus.
    const auto orderOnPage = [&](QWidget *page) {
        window.PageControl1->setCurrentWidget(page);
        window.Button1->setFocus();
        QStringList visited;
        // The limit ends the walk even if the focus never returns to the start. A full round has
        // 36 stops: 2 on the window, 28 in the panel and 6 after it.
        for (int step = 0; step < 100; ++step) {
            QWidget *focused = QApplication::focusWidget();
            // The name is noted before Tab is pressed, so the starting button comes first in the
            // list and is not added again when the round closes.
            visited << focusName(focused);
            QTest::keyClick(focused, Qt::Key_Tab);
            if (QApplication::focusWidget() == window.Button1)
                break;
        }
        return visited;
    };

    // As laid out: from "Wybierz plik" round to the tabs, the page, then the loaded file.
    const QStringList onWindow = {"Button1", "PageControl1"};
    const QStringList onTestPage = {"Button5", "LabeledEdit2", "SpinEdit1",
                                    "Button6", "Button7",      "LabeledEdit1"};
    const QStringList onEditPage = {"ComboBox1", "Button3", "Button4",
                                    "Button2",   "Button8", "LabeledEdit1"};
    QCOMPARE(orderOnPage(window.TabSheet1), onWindow + panelOrder("TFrame11") + onTestPage);
    QCOMPARE(orderOnPage(window.TabSheet2), onWindow + panelOrder("Frame11") + onEditPage);
}

void WindowTest::fileDialogsAreBuiltWhenFirstNeeded()
{
    TForm1 form;
    WindowControls window(form);
    // A file dialog costs more to build than the rest of the window: not at start-up.
    QCOMPARE(form.findChildren<QFileDialog *>().size(), 0);

    ModalAnswerer answerer; // cancels every dialog
    window.Button2->click();
    // Taking the dialogs also empties the record, so the list further down holds only the three
    // later clicks.
    QCOMPARE(answerer.takeDialogs(), QStringList{"SaveDialog1"});
    // The pointer is kept to show later that the second saving used this same dialog again.
    const QList<QFileDialog *> afterSaving = form.findChildren<QFileDialog *>();
    QCOMPARE(afterSaving.size(), 1);

    window.Button1->click();
    window.Button1->click();
    window.Button2->click();
    QCOMPARE(answerer.takeDialogs(), QStringList({"OpenDialog1", "OpenDialog1", "SaveDialog1"}));
    // One of each, the save dialog still the one first built.
    const QList<QFileDialog *> dialogs = form.findChildren<QFileDialog *>();
    // Four clicks have opened dialogs by now, yet there are just two objects.
    QCOMPARE(dialogs.size(), 2);
    QVERIFY(dialogs.contains(afterSaving.constFirst()));
}

void WindowTest::dialogsAreKeptWithTheirSettings()
{
    TemporaryFolder folder;
    const QString first = qtPath(folder.file("pierwszy.gd"));
    writeCityFile(folder.file("pierwszy.gd"), threeCities());

    TForm1 form;
    WindowControls window(form);
    ModalAnswerer answerer;
    answerer.chooseFile(first);
    window.Button1->click();
    window.Button2->click(); // cancelled by the answerer
    // The dialogs can be looked up only now, since the clicks above built them.
    auto *openDialog = form.findChild<QFileDialog *>("OpenDialog1");
    auto *saveDialog = form.findChild<QFileDialog *>("SaveDialog1");
    QVERIFY(openDialog);
    QVERIFY(saveDialog);
    for (QFileDialog *dialog : {openDialog, saveDialog}) {
        QCOMPARE(dialog->nameFilters(),
                 QStringList({"Pliki Grodomat (*.gd)", "Wszystkie Pliki (*)"}));
        // With the details hidden the pattern in brackets is cut from the filter's name, so
        // "Wszystkie Pliki (*)" is selected and read below as "Wszystkie Pliki".
        QVERIFY(dialog->testOption(QFileDialog::HideNameFilterDetails));
        QCOMPARE(dialog->defaultSuffix(), QString("gd"));
        // AnyFile lets the open dialog accept a name that does not exist, so the window has to
        // report a missing file itself, as loadFailureChangesNothing checks.
        QCOMPARE(dialog->fileMode(), QFileDialog::AnyFile);
    }
    QCOMPARE(openDialog->acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(saveDialog->acceptMode(), QFileDialog::AcceptSave);

    // Leaves the dialog on the second filter, so its return to the first at the next opening can
    // be seen.
    openDialog->selectNameFilter(openDialog->nameFilters().at(1));
    QCOMPARE(openDialog->selectedNameFilter(), QString("Wszystkie Pliki"));
    window.Button1->click(); // cancelled by the answerer
    const auto shown = answerer.takeShown();
    // Open, save and open again: entry 2 is the second opening, which must offer the file loaded
    // by the first.
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[2].objectName, QString("OpenDialog1"));
    QCOMPARE(shown[2].preselectedFiles, QStringList{first});
    // Shown by name only, and back to city files at every opening.
    QCOMPARE(openDialog->selectedNameFilter(), QString("Pliki Grodomat"));
    // Cancelling changed nothing.
    QCOMPARE(window.LabeledEdit1->text(), first);
}

void WindowTest::loadsAGoodFile()
{
    TemporaryFolder folder;
    writeCityFile(folder.file("miasta.gd"), threeCities());
    const QString path = qtPath(folder.file("miasta.gd"));

    TForm1 form;
    WindowControls window(form);
    form.show();
    // Needed for the check of the focus at the end.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    ModalAnswerer answerer;
    // The answer is set before the click, because the dialog opens and closes within it.
    answerer.chooseFile(path);
    QTest::mouseClick(window.Button1, Qt::LeftButton);

    QCOMPARE(answerer.takeMessages(), QStringList());
    QCOMPARE(window.LabeledEdit1->text(), path);
    QCOMPARE(window.Label13->text(), QString("3"));
    QCOMPARE(form.editIndex(), 1);
    QCOMPARE(window.ComboBox1->currentText(), QString("Katowice"));
    QCOMPARE(window.Frame11->LabeledEdit1->text(), QString("Katowice"));
    QCOMPARE(window.Frame11->ComboBox1->currentText(), QString("śląskie"));
    // The city has features 1, 10 and 12; the other boxes are checked to be clear as well.
    for (int n = 1; n <= FeatureCount; ++n)
        QCOMPARE(window.Frame11->CheckBox(n)->isChecked(), n == 1 || n == 10 || n == 12);

    QCOMPARE(window.Label9->text(), QString("3"));
    QCOMPARE(window.Label10->text(), QString("0"));
    QCOMPARE(window.Label11->text(), QString("3"));
    // The figures keep the right edge they were laid out with, 579 + 6 = 585, whatever number they
    // show.
    for (const QLabel *figure : {window.Label9, window.Label10, window.Label11, window.Label13})
        QCOMPARE(rightEdge(figure), 585);
    const int question = form.lesson().QuestionIndex();
    // Which city comes first is up to the lesson's draw, so only the range is checked, and the
    // name is compared with the city drawn.
    QVERIFY(question >= 1 && question <= 3);
    QCOMPARE(window.TFrame11->LabeledEdit1->text(),
             QString::fromStdString(form.cities().cityName(question)));
    // The voivodeship is part of the answer, so the box starts empty.
    QCOMPARE(window.TFrame11->ComboBox1->currentText(), QString());
    // The focus comes back to the button, so Enter opens the dialog again.
    QCOMPARE(form.focusWidget(), window.Button1);
}

void WindowTest::loadsAnEmptyFileAfterAGoodOne()
{
    TemporaryFolder folder;
    writeCityFile(folder.file("miasta.gd"), threeCities());
    // A list without cities makes a file without records, which loads without an error.
    writeCityFile(folder.file("pusty.gd"), {});

    TForm1 form;
    WindowControls window(form);
    ModalAnswerer answerer;
    answerer.chooseFile(qtPath(folder.file("miasta.gd")));
    window.Button1->click();
    answerer.chooseFile(qtPath(folder.file("pusty.gd")));
    window.Button1->click();

    // A lesson over no cities has nothing left to ask, so it ends as learnt at once. This is the
    // lesson's message and the file still counts as loaded.
    QCOMPARE(answerer.takeMessages(), QStringList{"Materiał został już nauczony!"});
    QCOMPARE(window.LabeledEdit1->text(), qtPath(folder.file("pusty.gd")));
    QCOMPARE(window.Label13->text(), QString("0"));
    QCOMPARE(form.editIndex(), 0);
    QCOMPARE(window.ComboBox1->currentText(), QString());
    // The city of the first file must not stay behind on the edit page.
    QCOMPARE(window.Frame11->LabeledEdit1->text(), QString());
    QCOMPARE(window.Frame11->ComboBox1->currentText(), QString());
    for (int n = 1; n <= FeatureCount; ++n)
        QVERIFY(!window.Frame11->CheckBox(n)->isChecked());
    for (const QLabel *figure : {window.Label9, window.Label10, window.Label11})
        QCOMPARE(figure->text(), QString("0"));
    QCOMPARE(window.Gauge1->Progress(), 0);
}

// Each row names a file that the test prepares, apart from the missing one, and the full text of
// the error box. A bad record is named by its number, counted from 1.
void WindowTest::loadFailureChangesNothing_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing file") << "brak.gd"
                                  << "File not found.";
    QTest::newRow("too many cities") << "za-duzy.gd"
                                     << "Plik zawiera więcej niż 1000 miast.";
    QTest::newRow("4 GiB") << "ogromny.gd"
                           << "Plik zawiera więcej niż 1000 miast.";
    QTest::newRow("garbage") << "smieci.gd"
                             << "Nieprawidłowy plik miast (rekord nr 1).";
    QTest::newRow("a bad record after good ones") << "zly-rekord.gd"
                                                  << "Nieprawidłowy plik miast (rekord nr 3).";
    QTest::newRow("link to itself") << "petla.gd"
                                    << "Invalid filename.";
    QTest::newRow("no read permission") << "zamkniety.gd"
                                        << "File access denied.";
}

void WindowTest::loadFailureChangesNothing()
{
    QFETCH(QString, fileName);
    QFETCH(QString, error);
#ifdef _WIN32
    if (fileName == "petla.gd")
        QSKIP("symbolic links on Windows need administrator rights or developer mode");
    if (fileName == "zamkniety.gd")
        QSKIP("Windows has no permission bits that forbid reading a file");
#endif
    TemporaryFolder folder;
    writeCityFile(folder.file("miasta.gd"), threeCities());
    // One record more than the limit of 1000.
    writeBytes(folder.file("za-duzy.gd"), std::string(1001 * CityRecordSize, '\0'));
    // Sparse: it takes no room, and loading must not read it all.
    writeBytes(folder.file("ogromny.gd"), "");
    // 4 times 2 to the 30th is 2 to the 32nd bytes, a size that would come out as 0 in 32 bits.
    // The wide type keeps the shift itself from overflowing.
    std::filesystem::resize_file(folder.file("ogromny.gd"), std::uintmax_t{4} << 30);
    // The added bytes make the file longer than one record, so there is a first record to be
    // refused.
    writeBytes(folder.file("smieci.gd"), "\xC8\x01 to nie jest plik miast, tylko zwykły tekst." +
                                             std::string(CityRecordSize, '\xFF'));
    std::string badRecord = serializeCityRecords(tableOf(threeCities()).records());
    // The third record starts after two whole ones, its features start at byte 62, and feature 26
    // is entry 25. The value 2 is neither ticked nor unticked. Records 1 and 2 stay good, so the
    // error has to name number 3.
    badRecord[2 * CityRecordSize + 62 + 25] = 2; // feature 26 of city 3
    writeBytes(folder.file("zly-rekord.gd"), badRecord);
#ifndef _WIN32
    // The link points to its own name, so following it never reaches a file.
    std::filesystem::create_symlink("petla.gd", folder.file("petla.gd"));
    writeCityFile(folder.file("zamkniety.gd"), threeCities());
    // Taken away after the file is written, as writing needs the permission too.
    std::filesystem::permissions(folder.file("zamkniety.gd"), std::filesystem::perms::none);
#endif

    TForm1 form;
    WindowControls window(form);
    ModalAnswerer answerer;
    answerer.chooseFile(qtPath(folder.file("miasta.gd")));
    window.Button1->click();
    // The state is recorded after a good load, so a failing one that cleared or replaced something
    // would be seen.
    const QStringList before = window.shownState();
    const std::string table = recordBytes(form.cities());
    const int question = form.lesson().QuestionIndex();
    // Drops the dialog of the good load, so that only the failing one is counted below.
    answerer.takeShown();

    answerer.chooseFile(qtPath(folder.path()) + "/" + fileName);
    {
#ifndef _WIN32
        // The superuser reads any file: this load runs as an ordinary user.
        std::optional<OrdinaryUser> ordinary;
        // The optional stays empty for the other rows, which load with the rights the test has.
        // The block ends the change of user right after the click, before the folder is removed.
        if (fileName == "zamkniety.gd" && !ordinary.emplace().isOrdinary())
            QSKIP("cannot stop being the superuser to see a file refused");
#endif
        window.Button1->click();
    }

    const auto shown = answerer.takeShown();
    QCOMPARE(shown.size(), 2); // the dialog, then the error
    QCOMPARE(shown[1].text, error);
    QCOMPARE(shown[1].icon, QMessageBox::Critical);
    QCOMPARE(shown[1].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(shown[1].title, QString("Grodomat"));
    QCOMPARE(window.shownState(), before);
    // The table holds more than the page shows, so its bytes are compared besides the visible
    // texts.
    QVERIFY(recordBytes(form.cities()) == table);
    QCOMPARE(form.lesson().QuestionIndex(), question);
}

void WindowTest::loadsWhileTheEditPageShows()
{
    TemporaryFolder folder;
    writeCityFile(folder.file("miasta.gd"), threeCities());

    TForm1 form;
    WindowControls window(form);
    // The page is turned before loading, so loading cannot count on the Test page being in front.
    window.PageControl1->setCurrentWidget(window.TabSheet2);
    ModalAnswerer answerer;
    answerer.chooseFile(qtPath(folder.file("miasta.gd")));
    window.Button1->click();

    // The lesson started and its question waits on the Test page.
    QVERIFY(form.lesson().QuestionIndex() != 0);
    QVERIFY(!window.TFrame11->LabeledEdit1->text().isEmpty());
    QCOMPARE(window.Label9->text(), QString("3"));

    // Turning to the Test page starts a fresh lesson over the table as it stands.
    window.Button3->click();
    window.Frame11->LabeledEdit1->setText("Nowe Miasto");
    window.PageControl1->setCurrentWidget(window.TabSheet1);
    // The three cities of the file and the one just added.
    QCOMPARE(window.Label9->text(), QString("4"));
    QCOMPARE(window.Label11->text(), QString("4"));
    // Turning to "Edycja" does nothing to the lesson.
    window.Label9->setText("x");
    window.PageControl1->setCurrentWidget(window.TabSheet2);
    // The "x" is a mark: a lesson started by this turn would have written a number over it.
    QCOMPARE(window.Label9->text(), QString("x"));
    QCOMPARE(answerer.takeMessages(), QStringList());
}

// Each row is an action in which the lesson asks the armed clock for a draw, so the exception
// comes up through that handler.
void WindowTest::aFailingHandlerLeavesTheTableAsItWas_data()
{
    QTest::addColumn<QString>("handler");
    QTest::newRow("loading") << "Button1Click"; // fails once the new table is in
    QTest::newRow("turning to the Test page") << "PageControl1Change";
    QTest::newRow("judging") << "Button5Click";
}

void WindowTest::aFailingHandlerLeavesTheTableAsItWas()
{
    QFETCH(QString, handler);
    TemporaryFolder folder;
    writeCityFile(folder.file("miasta.gd"), threeCities());
    writeCityFile(folder.file("inne.gd"), {{"Police", "zachodniopomorskie", {17}}});
    const QString loaded = qtPath(folder.file("miasta.gd"));

    const FailingClock clock;
    // The form is given the clock that the test can arm later; until then loading works as usual.
    TForm1 form(nullptr, clock);
    WindowControls window(form);
    ModalAnswerer answerer;
    answerer.chooseFile(loaded);
    window.Button1->click();
    window.PageControl1->setCurrentWidget(window.TabSheet2);
    answerer.takeShown();
    // Taken before the clock is armed: this is the table that each failing action must leave in
    // place.
    const std::string table = recordBytes(form.cities());

    clock.arm(true);
    if (handler == "Button1Click") {
        // The new file itself is good, so only the start of its lesson fails, and the old table
        // has to be there afterwards.
        answerer.chooseFile(qtPath(folder.file("inne.gd")));
        window.Button1->click();
    } else if (handler == "PageControl1Change") {
        window.PageControl1->setCurrentWidget(window.TabSheet1);
    } else {
        window.PageControl1->setCurrentWidget(window.TabSheet1);
        // The clock works again only while the answer is put in and is armed once more for the
        // judging itself.
        clock.arm(false);
        giveRightAnswer(form, window);
        clock.arm(true);
        window.Button5->click();
    }

    const auto shown = answerer.takeShown();
    QVERIFY(!shown.isEmpty());
    // Only the last message is looked at: in the judging case the page was turned with the armed
    // clock as well, so there may be one before it.
    QCOMPARE(shown.last().text, QString("Za mało pamięci."));
    QCOMPARE(shown.last().icon, QMessageBox::Critical);
    QCOMPARE(shown.last().title, form.windowTitle());
    QVERIFY(recordBytes(form.cities()) == table);
    // The name of the file must go on matching the table, so it stays with the old file too.
    QCOMPARE(window.LabeledEdit1->text(), loaded);
    QCOMPARE(window.Label13->text(), QString("3"));

    // The program goes on.
    clock.arm(false);
    // The file that could not be taken in before now loads, which shows that the failure left
    // nothing blocking the next load.
    answerer.chooseFile(qtPath(folder.file("inne.gd")));
    window.Button1->click();
    QCOMPARE(answerer.takeMessages(), QStringList());
    QCOMPARE(form.cities().CityCount(), 1);
    QCOMPARE(window.Label13->text(), QString("1"));
}

void WindowTest::turningToTheTestPageWithNoCitiesChangesNothing()
{
    TForm1 form;
    WindowControls window(form);
    ModalAnswerer answerer;
    // The form starts on the Test page, and setting the page already shown would signal no change,
    // so the test turns away first.
    window.PageControl1->setCurrentWidget(window.TabSheet2);
    window.PageControl1->setCurrentWidget(window.TabSheet1);

    // Unlike loading an empty file, turning the page with no cities gives no message that
    // everything is learnt.
    QCOMPARE(answerer.takeMessages(), QStringList());
    QCOMPARE(window.TFrame11->LabeledEdit1->text(), QString());
    QCOMPARE(window.Label9->text(), QString("0"));
    QCOMPARE(form.lesson().QuestionIndex(), 0);
}

void WindowTest::clockCountsTicks()
{
    TForm1 form;
    WindowControls window(form);
    // The real timer is stopped, so only the calls made here are counted and the test does not
    // wait for seconds to pass.
    window.Timer1->stop();
    const auto tick = [&](int times) {
        for (int i = 0; i < times; ++i)
            form.Timer1Timer();
        return window.Label2->text();
    };

    QCOMPARE(tick(59), QString("00:00:59"));
    QCOMPARE(tick(1), QString("00:01:00"));
    // 60 ticks are counted so far; 3605 more make 3665, which is 1 hour, 1 minute and 5 seconds.
    QCOMPARE(tick(3600 + 65 - 60), QString("01:01:05"));
    // Brings the total to 360000 seconds. The hours do not start again after a day and take a
    // third digit when needed.
    QCOMPARE(tick(100 * 3600 - 3665), QString("100:00:00"));
    // The longer text grows to the left: the right edge stays at 558 + 42 = 600.
    QCOMPARE(rightEdge(window.Label2), 600);
}

void WindowTest::messageBoxes()
{
    TForm1 form;
    ModalAnswerer answerer;
    form.showMessage("Udało się!!!");

    const auto shown = answerer.takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, QString("Udało się!!!"));
    // A plain message has no icon, while the errors in the loading tests are shown as critical.
    QCOMPARE(shown[0].icon, QMessageBox::NoIcon);
    QCOMPARE(shown[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(shown[0].title, QString("Grodomat"));
    // Centred on the screen, not on the window.
    QVERIFY2(shown[0].offsetFromScreenCentre.manhattanLength() <= 2,
             qPrintable(QString("off by %1, %2")
                            .arg(shown[0].offsetFromScreenCentre.x())
                            .arg(shown[0].offsetFromScreenCentre.y())));
}

// A text without a full stop gets one, and a text that has one does not get a second.
void WindowTest::errorTextEndsWithAFullStop_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("added") << "File not found"
                           << "File not found.";
    QTest::newRow("kept") << "Nieprawidłowy plik miast (rekord nr 2)."
                          << "Nieprawidłowy plik miast (rekord nr 2).";
}

void WindowTest::errorTextEndsWithAFullStop()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(withFullStop(text), shown);
}

void WindowTest::voivodeshipBoxCompletesFromItsList()
{
    // The panel is built alone, as completion needs neither the form nor a list of cities.
    TFrame1 panel(nullptr);
    TComboBox *box = panel.ComboBox1;
    QList<int> chosen;
    // Each signal is noted, so a choice reported twice would show as an extra entry.
    connect(box, &TComboBox::entryChosen, [&](int index) { chosen << index; });

    // The entry is found whatever the case. The typed part keeps its own letters and the rest of
    // the entry is added as selected text, so the next key replaces it.
    typeText(box, "Ł");
    QCOMPARE(box->currentText(), QString("Łódzkie"));
    QCOMPARE(box->lineEdit()->selectedText(), QString("ódzkie"));
    QCOMPARE(box->currentIndex(), 4);
    QCOMPARE(chosen, QList<int>{4});

    typeText(box, "ÓDZ"); // the same entry: no new choice
    // The three letters took the place of selected ones in turn, so the typed part is in capitals
    // and only "kie" still comes from the entry.
    QCOMPARE(box->currentText(), QString("ŁÓDZkie"));
    QCOMPARE(box->lineEdit()->selectedText(), QString("kie"));
    QCOMPARE(chosen, QList<int>{4});

    // Empties the box, so the next letters start a new word.
    box->setEditText(QString());
    typeText(box, "po"); // "podkarpackie" comes before "podlaskie" and "pomorskie"
    QCOMPARE(box->currentText(), QString("podkarpackie"));
    // The "m" replaces the selected rest, which makes "pom" and moves the choice from the first
    // "po" entry to the one that still fits.
    typeText(box, "m");
    QCOMPARE(box->currentText(), QString("pomorskie"));
    typeText(box, "x"); // no entry begins so: plain typing
    QCOMPARE(box->currentText(), QString("pomx"));
    // Entry 8 was chosen for "po" and 10 for "pom"; the "x" matched nothing and signalled nothing.
    QCOMPARE(chosen, (QList<int>{4, 8, 10}));

    // Scrolling over a box without the focus chooses nothing.
    const int current = box->currentIndex();
    // One notch towards the user, which an ordinary combo box would take as a step to the next
    // entry.
    QWheelEvent wheel({5, 5}, {5, 5}, {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(box, &wheel);
    QCOMPARE(box->currentIndex(), current);
    QCOMPARE(chosen, (QList<int>{4, 8, 10}));

    // Enter is left to the window and does not make the text match an entry's case.
    box->setEditText("MAZOWIECKIE");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    // An event not accepted goes on to the parent, which is how Enter can reach the window's
    // default button.
    QVERIFY(!enter.isAccepted());
    QCOMPARE(box->currentText(), QString("MAZOWIECKIE"));
}

// Each row gives the box, the letter, the keys held with it, the full text expected and the part
// that must be selected as completion. An empty completion means that the letter goes in but
// nothing is added.
void WindowTest::lettersTypedWithAltGrComplete_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("completion");

    // Windows reports AltGr as Ctrl+Alt; Shift with it gives the capital letter.
    const Qt::KeyboardModifiers altGr = Qt::ControlModifier | Qt::AltModifier;
    struct Row
    {
        const char *name;
        const char *box;
        const char *typed;
        Qt::KeyboardModifiers modifiers;
        const char *shown;
        const char *completion;
    };
    const Row rows[] = {
        {"voivodeship, AltGr+s", "Frame11.ComboBox1", "ś", altGr, "śląskie", "ląskie"},
        {"voivodeship, AltGr+l", "Frame11.ComboBox1", "ł", altGr, "łódzkie", "ódzkie"},
        {"city selector, AltGr+Shift+l", "ComboBox1", "Ł", altGr | Qt::ShiftModifier, "Łódź",
         "ódź"},
        {"city selector, AltGr+Shift+z", "ComboBox1", "Ż", altGr | Qt::ShiftModifier, "Żory",
         "ory"},
        // Alt alone, or with the Windows key too, is a command, never typing.
        {"Alt is no AltGr", "Frame11.ComboBox1", "ś", Qt::AltModifier, "ś", ""},
        {"Ctrl+Alt+Meta is no AltGr", "ComboBox1", "Ł", altGr | Qt::MetaModifier, "Ł", ""},
    };
    for (const Row &row : rows) {
        QTest::newRow(row.name) << row.box << QString::fromUtf8(row.typed) << row.modifiers
                                << QString::fromUtf8(row.shown)
                                << QString::fromUtf8(row.completion);
    }
}

void WindowTest::lettersTypedWithAltGrComplete()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, shown);
    QFETCH(QString, completion);

    TForm1 form;
    WindowControls window(form);
    // Each city starts with a letter of its own, so a single letter settles the choice. Lublin
    // beside Łódź also shows that "Ł" is not taken for a plain "L".
    loadCities(form, tableOf({{"Żory", "śląskie", {1}},
                              {"Łódź", "łódzkie", {15}},
                              {"Lublin", "lubelskie", {}}}));
    form.ShowCity(3);
    // Called directly, as no list is opened here; without its entries the selector would have
    // nothing to complete from.
    form.ComboBox1DropDown(); // the city selector fills its list as it drops down
    TComboBox *target = box == "ComboBox1" ? window.ComboBox1 : window.Frame11->ComboBox1;
    // Clears the text left by the city shown, so the letter typed is the first one.
    target->setEditText(QString());

    typeText(target, typed, modifiers);
    QCOMPARE(target->currentText(), shown);
    QCOMPARE(target->lineEdit()->selectedText(), completion);
    // A completed city name shows that city on the page.
    if (target == window.ComboBox1 && !completion.isEmpty())
        QCOMPARE(window.Frame11->LabeledEdit1->text(), shown);
}

void WindowTest::spinEditRefusesLettersAndBringsNumbersBack()
{
    TForm1 form;
    WindowControls window(form);
    TSpinEdit *spin = window.SpinEdit1;
    int rejected = 0;
    connect(spin, &TSpinEdit::keyRejected, [&] { ++rejected; });
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    spin->setFocus();

    spin->selectAll();
    // The "a" is refused without touching the selected text, and the "7" then replaces it.
    typeText(spin, "a7");
    QCOMPARE(rejected, 1);
    QCOMPARE(spin->text(), QString("7"));
    QCOMPARE(form.intensity(), 7);

    spin->clear();
    // While the box is empty the lesson is given the minimum, but the box is not written to yet.
    // The number appears in it only when the focus leaves.
    QCOMPARE(form.intensity(), 1); // no number in the box
    window.Button1->setFocus();
    QCOMPARE(spin->text(), QString("1"));

    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Down);
    // Down at the minimum stays there and does not go round to 10.
    QCOMPARE(spin->Value(), 1);
    QTest::keyClick(spin, Qt::Key_Up);
    QCOMPARE(spin->Value(), 2);
}

// Two contents without a valid number, one below the minimum of 1 and one empty, each finished by
// Enter and by a click elsewhere.
void WindowTest::spinEditGivesOneValueOnEnterAndOnLeaving_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enter");
    QTest::newRow("0, Enter") << "0" << true;
    QTest::newRow("0, leaving") << "0" << false;
    QTest::newRow("emptied, Enter") << "" << true;
    QTest::newRow("emptied, leaving") << "" << false;
}

void WindowTest::spinEditGivesOneValueOnEnterAndOnLeaving()
{
    QFETCH(QString, typed);
    QFETCH(bool, enter);
    // Notes each intensity handed to the lesson, which the text in the box alone would not show.
    IntensityNotingForm form;
    WindowControls window(form);
    ModalAnswerer answerer;
    loadCities(form, tableOf(threeCities()));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The empty answer to the first question is wrong: the next "Akceptuj" draws one.
    window.Button5->click();
    // The answer has been judged and no new question drawn: 0 stands between two questions.
    QCOMPARE(form.lesson().QuestionIndex(), 0);
    answerer.takeMessages();
    // Forgets the values read for the first question; only those for the next draw matter.
    form.read.clear();
    TSpinEdit *spin = window.SpinEdit1;
    spin->setFocus();
    spin->selectAll();
    QTest::keyClick(spin, Qt::Key_Delete);
    // An empty text sends no keys, so after Delete the box stays empty in those rows.
    typeText(spin, typed);
    // A "0" may stand in the box while it is being typed, although it is below the minimum.
    QCOMPARE(spin->text(), typed);

    // Either way "Akceptuj" runs and the lesson reads the intensity to draw a question.
    if (enter)
        QTest::keyClick(spin, Qt::Key_Return);
    else
        QTest::mouseClick(window.Button5, Qt::LeftButton);

    QVERIFY(form.lesson().QuestionIndex() != 0);
    QVERIFY(!form.read.isEmpty());
    // The list expected has the same length and holds only ones, so each reading must have given
    // 1, however many there were.
    QCOMPARE(form.read, QList<int>(form.read.size(), 1));
    QCOMPARE(spin->text(), QString("1"));
    QCOMPARE(answerer.takeMessages(), QStringList());
}

void WindowTest::akceptujLooksDefaultWheneverEnterPressesIt()
{
    TForm1 form;
    WindowControls window(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Names the buttons that are default now. Trimming removes the blank left by the one that is
    // not, so a single name also means that the other is not default; two would come out as
    // "Button1 Button5".
    const auto defaultButtons = [&] {
        QStringList names;
        for (const QPushButton *button : {window.Button1, window.Button5})
            names << (button->isDefault() ? button->objectName() : QString());
        return names.join(u' ').trimmed();
    };

    // At the start "Wybierz plik" has the focus and takes Enter itself.
    QCOMPARE(defaultButtons(), QString("Button1"));
    // From a control that does not press itself on Enter, the key goes to "Akceptuj", so that
    // button must look the part.
    window.TFrame11->CheckBox(3)->setFocus();
    QCOMPARE(defaultButtons(), QString("Button5"));
    window.SpinEdit1->setFocus();
    QCOMPARE(defaultButtons(), QString("Button5"));
    window.Button5->setFocus();
    QCOMPARE(defaultButtons(), QString("Button5"));
    // The mark has to come back too, not only move away.
    window.Button1->setFocus();
    QCOMPARE(defaultButtons(), QString("Button1"));
    window.TFrame11->ComboBox1->setFocus();
    QCOMPARE(defaultButtons(), QString("Button5"));
}

void WindowTest::gaugeDrawsItsTextInverted()
{
    TGauge gauge(nullptr);
    // The size the gauge has on the Test page.
    gauge.resize(169, 25);
    gauge.setProgress(50);
    QCOMPARE(gauge.text(), QString("50%"));
    // grab() draws the widget into an image without its being shown.
    const QImage image = gauge.grab().toImage();

    // The bar is black with white text, the rest white with black text.
    const auto countPixels = [&](int from, int to, bool dark) {
        // Counts the dark or the light pixels in the columns from "from" up to but not including
        // "to", split at half of the grey scale. Two rows at the top and bottom are left out to
        // keep the border from being counted.
        int count = 0;
        for (int x = from; x < to; ++x) {
            for (int y = 2; y < image.height() - 2; ++y)
                count += (qGray(image.pixel(x, y)) < 128) == dark ? 1 : 0;
        }
        return count;
    };
    // The bar fills the inside of a border one pixel wide. At width 169 and 50 % it ends at 1 +
    // 167 / 2 = 84, in the middle of the centred text.
    const int middle = 1 + (gauge.width() - 2) / 2;
    const int textHalf = gauge.fontMetrics().horizontalAdvance("50%") / 2;
    // Light pixels on the bar and dark ones beside it can come only from the text, so each half
    // must have some.
    QVERIFY(countPixels(middle - textHalf, middle - 1, false) > 0);
    QVERIFY(countPixels(middle + 1, middle + textHalf, true) > 0);
    // Beyond the text, with 2 pixels to spare, the bar must be wholly dark and the rest wholly
    // light.
    QCOMPARE(countPixels(2, middle - textHalf - 2, false), 0);
    QCOMPARE(countPixels(middle + textHalf + 2, gauge.width() - 2, true), 0);
}

// Supplies main(), which creates the application object that widgets need and runs the slots of
// WindowTest.
QTEST_MAIN(WindowTest)
#include "WindowTest.moc"
