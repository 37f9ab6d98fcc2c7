// SPDX-License-Identifier: GPL-3.0-or-later
#include "CityFixtures.h"
#include "GrodomatUnit1.h"
#include "GrodomatUnit2.h"
#include "ModalAnswerer.h"
#include "ScreenReaderListening.h"
#include "TComboBox.h"
#include "TGauge.h"
#include "TLabeledEdit.h"
#include "TSpinEdit.h"
#include "TemporaryFolder.h"
#include "WindowControls.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <set>

using namespace grodomat;

namespace {

// The window with its beep observed instead of sounded.
class QuietForm : public TForm1
{
public:
    void beep() override {}
};

// The widget at a path of object names under one of the window's roots: the
// window itself ("okno") or a page ("Test", "Edycja").
QWidget *widgetAt(const WindowControls &window, TForm1 &form, const QString &root,
                  const QString &path)
{
    // Any root other than the two page names means the window itself. The cast gives the branches
    // of the conditional one common type.
    QWidget *widget = root == "Test"     ? window.TabSheet1
                      : root == "Edycja" ? window.TabSheet2
                                         : static_cast<QWidget *>(&form);
    // An empty path has no parts, so the root itself is returned, as the rows with path "" need.
    // "TFrame11/ComboBox1" goes down two levels: first to the panel, then to the box inside it.
    for (const QString &name : path.split(u'/', Qt::SkipEmptyParts))
        widget = namedChild(widget, name);
    return widget;
}

QAccessibleInterface *accessible(QObject *object)
{
    // Callers use the result without a check, so a missing interface ends the whole run here, with
    // the object's name, instead of crashing later on a null pointer.
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(object);
    if (!interface)
        qFatal("%s has no accessible interface", qPrintable(object->objectName()));
    return interface;
}

QString accessibleName(QObject *object)
{
    return accessible(object)->text(QAccessible::Name);
}

// A widget as a test names it: a panel's controls carry the panel's name first.
QString pathOf(const QObject *object)
{
    // Shows up as a readable word in a failed comparison when, for instance, no widget has the
    // focus.
    if (!object)
        return "(nic)";
    // An unnamed inner widget goes by its nearest named ancestor. The recursion stops at an object
    // that has a name or has no parent.
    if (object->objectName().isEmpty() && object->parent())
        return pathOf(object->parent());
    const QObject *parent = object->parent();
    // Both panels use the same control names, and the window has a LabeledEdit1 of its own, so the
    // bare name would be ambiguous. Only the direct parent is looked at.
    if (parent && qobject_cast<const TFrame1 *>(parent))
        return parent->objectName() + u'/' + object->objectName();
    return object->objectName();
}

// One accessibility event, as a screen reader would hear it.
struct HeardEvent
{
    QAccessible::Event type;
    QString object;
    QString text;

    // Lets QCOMPARE compare whole lists of events: type, object and text must all agree, and so
    // must the order.
    bool operator==(const HeardEvent &other) const = default;
};

// QCOMPARE finds this by the type of its argument and prints the first differing event with it.
// QtTest frees the returned array.
char *toString(const HeardEvent &event)
{
    return QTest::toString(
        QString("%1 %2 \"%3\"").arg(int(event.type)).arg(event.object, event.text));
}

// Records the name, description and value changes of the given objects while it
// lives, in the place of the platform's accessibility bridge, as if a screen
// reader were listening. Only an active platform accessibility passes events on;
// without a display it is the plain one every platform has.
class EventRecorder
{
public:
    // The recorder is made known before the handler is installed, and listening is switched on
    // last, so the first event already finds somewhere to go.
    explicit EventRecorder(const QStringList &objects) : watched(objects)
    {
        current = this;
        QAccessible::installUpdateHandler(&EventRecorder::record);
        setScreenReaderListening(true);
    }
    // Undoes the constructor in reverse: the handler is taken out before current is cleared.
    ~EventRecorder()
    {
        setScreenReaderListening(false);
        QAccessible::installUpdateHandler(nullptr);
        current = nullptr;
    }
    // The destructor of a copy would remove the handler and clear current while the original still
    // records.
    EventRecorder(const EventRecorder &) = delete;
    EventRecorder &operator=(const EventRecorder &) = delete;

    // Hands over the events and leaves the list empty, so each call returns only what was heard
    // since the one before.
    QList<HeardEvent> take() { return std::exchange(heard, {}); }

private:
    // Qt takes a plain function pointer as its handler, so this is static and reaches the recorder
    // through current.
    static void record(QAccessibleEvent *event)
    {
        const QString object = pathOf(event->object());
        // Events of other objects are dropped, so that a test can compare the exact list for the
        // ones it named.
        if (!current || !current->watched.contains(object))
            return;
        QAccessibleInterface *interface = event->accessibleInterface();
        switch (event->type()) {
        case QAccessible::NameChanged:
            // The name is read while the event is being handled. Two changes in a row therefore
            // give two entries, each with the text of its moment.
            current->heard.append({event->type(), object, interface->text(QAccessible::Name)});
            break;
        case QAccessible::DescriptionChanged:
            current->heard.append(
                {event->type(), object, interface->text(QAccessible::Description)});
            break;
        case QAccessible::ValueChanged:
            // The new value travels in the event itself; the cast is valid because Qt sends
            // ValueChanged with this event class. As a string, 33 is compared as "33".
            current->heard.append(
                {event->type(), object,
                 static_cast<QAccessibleValueChangeEvent *>(event)->value().toString()});
            break;
        // Focus, state and other events are left out, so the expected lists need not mention them.
        default:
            break;
        }
    }

    // One recorder at a time: a second would take over the events, and its end would leave the
    // first without any.
    static inline EventRecorder *current = nullptr;
    // Names in the form pathOf() gives, such as "TFrame11/LabeledEdit1"; a bare "LabeledEdit1" is
    // the window's own field.
    QStringList watched;
    QList<HeardEvent> heard;
};

HeardEvent described(const QString &object, const QString &text)
{
    return {QAccessible::DescriptionChanged, object, text};
}

HeardEvent renamed(const QString &object, const QString &text)
{
    return {QAccessible::NameChanged, object, text};
}

HeardEvent valued(const QString &object, const QString &text)
{
    return {QAccessible::ValueChanged, object, text};
}

// Names the question being asked at the moment of the call, so after an answer that moves the
// lesson on it gives the new city.
QString askedCity(const TForm1 &form)
{
    return QString::fromStdString(form.cities().cityName(form.lesson().QuestionIndex()));
}

// Needs both marks, so that the correction is not told by colour alone. The role is a parameter
// because the text colour is checked in WindowText for a check box and in Text for a combo box.
bool looksCorrected(const QWidget *widget, QPalette::ColorRole role)
{
    return widget->font().underline() && widget->palette().color(role) == QColor(255, 0, 0);
}

// Not simply the opposite of looksCorrected(): a box that is only red or only underlined fails
// both.
bool looksNormal(const QWidget *widget, QPalette::ColorRole role)
{
    return !widget->font().underline() &&
           widget->palette().color(role) == QApplication::palette().color(QPalette::WindowText);
}

// Widgets get the keyboard focus only in an active window, so tests that press keys or ask for
// focusWidget() call this first. It returns void because a failing QVERIFY leaves with a bare
// return.
void showAndActivate(QWidget &form)
{
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
}

} // namespace

// Every test builds its own QuietForm and WindowControls, so no lesson, page or focus carries over
// from one test or data row to the next.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyControlHasItsRoleAndName_data();
    void everyControlHasItsRoleAndName();
    void thePageTabsListOnlyThePages();
    void figuresAndGaugeReadWithTheirCaptions();
    void theClockReadsWithItsCaption();
    void aRightAnswerIsAnnounced();
    void aWrongAnswerIsAnnouncedWithWhatWasCorrected();
    void correctionsAreUnderlinedUntilTheNextQuestion();
    void theQuestionReadsWholeWhenTheFocusSelectsIt_data();
    void theQuestionReadsWholeWhenTheFocusSelectsIt();
    void keysTurnThePagesWhereverTheFocusIs_data();
    void keysTurnThePagesWhereverTheFocusIs();
    void shiftTabWalksTheLayoutBack_data();
    void shiftTabWalksTheLayoutBack();
};

void AccessibilityTest::initTestCase()
{
    // Qt's own dialogs are widgets of this process, which a test can find and answer; the
    // platform's are not.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Turns the standard locations to separate test folders, so a run leaves the user's own
    // settings and data alone.
    QStandardPaths::setTestModeEnabled(true);
}

void AccessibilityTest::everyControlHasItsRoleAndName_data()
{
    // The columns must stand in the order in which row() below streams its values.
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");

    // The tag is made of root and path, so a failure names its widget; for a root itself it ends
    // in the slash, as in "Test/".
    const auto row = [](const QString &root, const QString &path, QAccessible::Role role,
                        const QString &name) {
        QTest::addRow("%s/%s", qPrintable(root), qPrintable(path)) << root << path << role << name;
    };
    row("okno", "", QAccessible::Window, "Grodomat");
    row("okno", "LabeledEdit1", QAccessible::EditableText, "Załdowany plik:");
    row("okno", "Button1", QAccessible::Button, "Wybierz plik");
    row("okno", "Label1", QAccessible::StaticText, "Czas pracy z programem:");
    // The clock's name repeats the caption of Label1 before the time, so it makes sense when read
    // alone.
    row("okno", "Label2", QAccessible::StaticText, "Czas pracy z programem: 00:00:00");

    row("Test", "", QAccessible::Client, "Test");
    row("Test", "Button5", QAccessible::Button, "Akceptuj");
    row("Test", "LabeledEdit2", QAccessible::EditableText, "Komentarz:");
    row("Test", "SpinEdit1", QAccessible::SpinBox, "Intensywność nauki:");
    // The figures are 0 here because the window under test has no file loaded.
    row("Test", "Label9", QAccessible::StaticText, "Ilość miast: 0");
    row("Test", "Label10", QAccessible::StaticText, "Nauczone: 0");
    row("Test", "Label11", QAccessible::StaticText, "Pozostało: 0");
    row("Test", "Gauge1", QAccessible::ProgressBar, "Postęp w nauce:");

    row("Edycja", "", QAccessible::Client, "Edycja");
    row("Edycja", "ComboBox1", QAccessible::ComboBox, "Wybierz Miasto:");
    row("Edycja", "Label13", QAccessible::StaticText, "Ilość miast: 0");
    row("Edycja", "Button3", QAccessible::Button, "Dodaj miasto");
    row("Edycja", "Button4", QAccessible::Button, "Usuń miasto");
    row("Edycja", "Button2", QAccessible::Button, "Zapisz jako");
    row("Edycja", "Button8", QAccessible::Button, "Drukuj arkusz…");

    // Both panels alike: the name, the voivodeship, the group box and the 26 boxes.
    for (const auto &[page, panel] : {std::pair{"Test", "TFrame11"}, {"Edycja", "Frame11"}}) {
        // The prefix leads widgetAt() through the panel, since the "Edycja" page also has a
        // ComboBox1 of its own.
        const QString prefix = QString(panel) + u'/';
        row(page, prefix + "LabeledEdit1", QAccessible::EditableText, "Nazwa miasta");
        row(page, prefix + "ComboBox1", QAccessible::ComboBox, "Województwo");
        row(page, prefix + "GroupBox1", QAccessible::Grouping, "W mieście tym występuje");
        // The boxes count from 1 and the captions from 0: CheckBox1 must read FeatureCaptions[0].
        // The string is built from data and length, so no closing zero is relied on.
        for (int n = 1; n <= FeatureCount; ++n) {
            row(page, prefix + QString("CheckBox%1").arg(n), QAccessible::CheckBox,
                QString::fromUtf8(FeatureCaptions[std::size_t(n - 1)].data(),
                                  qsizetype(FeatureCaptions[std::size_t(n - 1)].size())));
        }
    }
}

void AccessibilityTest::everyControlHasItsRoleAndName()
{
    QFETCH(QString, root);
    QFETCH(QString, path);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);

    // A new window for each row, so every name is checked in the state the program starts in.
    QuietForm form;
    WindowControls window(form);
    QAccessibleInterface *control = accessible(widgetAt(window, form, root, path));
    QCOMPARE(control->role(), role);
    QCOMPARE(control->text(QAccessible::Name), name);
}

void AccessibilityTest::thePageTabsListOnlyThePages()
{
    QuietForm form;
    WindowControls window(form);
    showAndActivate(form);

    QAccessibleInterface *bar = accessible(window.PageControl1->tabBar());
    QCOMPARE(bar->role(), QAccessible::PageTabList);
    // Only the two pages: Qt's stock interface for a tab bar also counts its two scroll buttons as
    // children.
    QCOMPARE(bar->childCount(), 2);
    const QStringList names = {"Test", "Edycja"};
    for (int index = 0; index < bar->childCount(); ++index) {
        QAccessibleInterface *tab = bar->child(index);
        QVERIFY(tab);
        QCOMPARE(tab->role(), QAccessible::PageTab);
        QCOMPARE(tab->text(QAccessible::Name), names[index]);
        // Parent, child and index have to agree in both directions, or a screen reader walking the
        // tree gets lost.
        QCOMPARE(tab->parent(), bar);
        QCOMPARE(bar->indexOfChild(tab), index);
        // The window opens on "Test", so only the first tab is selected.
        QCOMPARE(tab->state().selected, index == 0);
        QVERIFY(!tab->rect().isEmpty());
    }
    // An index past the last tab gives null, not a stray child.
    QVERIFY(!bar->child(2));

    // Pressing a tab through its interface shows its page.
    QAccessibleActionInterface *press = bar->child(1)->actionInterface();
    QVERIFY(press);
    press->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(window.PageControl1->currentWidget(), window.TabSheet2);
    // The name of the bar follows the page that is showing.
    QCOMPARE(bar->text(QAccessible::Name), QString("Edycja"));
}

void AccessibilityTest::figuresAndGaugeReadWithTheirCaptions()
{
    TemporaryFolder folder;
    writeCityFile(folder.file("miasta.gd"), threeCities());
    QuietForm form;
    WindowControls window(form);
    // With 1, a single right answer is enough to learn a city; the counts below rise by one for
    // each right answer because of it.
    window.SpinEdit1->setValue(1);
    ModalAnswerer answerer;
    // Prepared before the click, because click() returns only after the modal dialog it opens has
    // closed.
    answerer.chooseFile(qtPath(folder.file("miasta.gd")));
    window.Button1->click();

    QAccessibleInterface *gauge = accessible(window.Gauge1);
    QAccessibleValueInterface *value = gauge->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 100);

    // Reads everything anew at each call. The gauge is asked twice, for its bare value and for its
    // text with the percent sign.
    const auto figures = [&] {
        return QStringList{accessibleName(window.Label9),    accessibleName(window.Label10),
                           accessibleName(window.Label11),   accessibleName(window.Label13),
                           value->currentValue().toString(), gauge->text(QAccessible::Value)};
    };
    QCOMPARE(figures(), QStringList({"Ilość miast: 3", "Nauczone: 0", "Pozostało: 3",
                                     "Ilość miast: 3", "0", "0%"}));

    giveRightAnswer(form, window);
    window.Button5->click();
    // One of three cities is 33.3 %, shown as 33.
    QCOMPARE(figures(), QStringList({"Ilość miast: 3", "Nauczone: 1", "Pozostało: 2",
                                     "Ilość miast: 3", "33", "33%"}));

    // A wrong answer changes no figure.
    giveAnswer(window, "nieznane", {});
    window.Button5->click();
    QCOMPARE(figures(), QStringList({"Ilość miast: 3", "Nauczone: 1", "Pozostało: 2",
                                     "Ilość miast: 3", "33", "33%"}));

    // After a wrong answer the corrected panel stays until this second press; after a right one
    // the next question comes at once, so no such press is needed above.
    window.Button5->click(); // the next question
    giveRightAnswer(form, window);
    window.Button5->click();
    // Two of three is 66.7 %, so 67 shows that the gauge rounds to the nearest and does not cut
    // off.
    QCOMPARE(figures(), QStringList({"Ilość miast: 3", "Nauczone: 2", "Pozostało: 1",
                                     "Ilość miast: 3", "67", "67%"}));

    // Adding a city on the "Edycja" page is read at once there.
    window.Button3->click();
    QCOMPARE(accessibleName(window.Label13), QString("Ilość miast: 4"));
    // Loading, answering and adding a city went by without a message box.
    QVERIFY(answerer.takeMessages().isEmpty());
}

void AccessibilityTest::theClockReadsWithItsCaption()
{
    QuietForm form;
    WindowControls window(form);
    // Calls the timer's handler directly instead of waiting, one second a call: 3725 = 1 * 3600 +
    // 2 * 60 + 5, hence 01:02:05.
    for (int tick = 0; tick < 3725; ++tick)
        form.Timer1Timer();
    QCOMPARE(accessibleName(window.Label2), QString("Czas pracy z programem: 01:02:05"));
}

void AccessibilityTest::aRightAnswerIsAnnounced()
{
    QuietForm form;
    WindowControls window(form);
    window.SpinEdit1->setValue(1);
    startLesson(form, window, threeCities());

    // Made after the lesson has started, so the changes that loading the cities causes are not in
    // the list.
    EventRecorder recorder(
        {"LabeledEdit2", "TFrame11/LabeledEdit1", "Label9", "Label10", "Label11", "Gauge1"});
    giveRightAnswer(form, window);
    window.Button5->click();
    // Built after the click, so askedCity() gives the new question. Label9 is watched but must
    // stay silent, since the number of cities does not change. The order counts too: the verdict
    // first, the new question last.
    const QList<HeardEvent> expected = {
        described("LabeledEdit2", "Doskonale!"),
        renamed("Label11", "Pozostało: 2"),
        renamed("Label10", "Nauczone: 1"),
        valued("Gauge1", "33"),
        described("TFrame11/LabeledEdit1", "Nowe pytanie: " + askedCity(form)),
    };
    QCOMPARE(recorder.take(), expected);
}

void AccessibilityTest::aWrongAnswerIsAnnouncedWithWhatWasCorrected()
{
    QuietForm form;
    WindowControls window(form);
    // With a single city the next question is Katowice again, whatever the draw.
    startLesson(form, window, {{"Katowice", "śląskie", {1, 10, 12}}});

    EventRecorder recorder(
        {"LabeledEdit2", "TFrame11/LabeledEdit1", "Label9", "Label10", "Label11", "Gauge1"});
    // The city has 1, 10 and 12. Against 2 and 10, boxes 1 and 12 are reported as ticked and 2 as
    // unticked; 10 was right and goes unmentioned.
    giveAnswer(window, "łódzkie", {2, 10});
    window.Button5->click();
    // The list is exact: the counts and the gauge are watched as well and must send nothing after
    // a wrong answer.
    QCOMPARE(recorder.take(),
             QList<HeardEvent>(
                 {described("LabeledEdit2", "Beznadziejnie... Poprawiono: województwo śląskie; "
                                            "zaznaczono: węgiel kamienny, huta żelaza; "
                                            "odznaczono: węgiel brunatny. Szczegóły: F2.")}));

    // The same reproach again is announced again, with this answer's corrections.
    window.Button5->click();
    QCOMPARE(recorder.take(),
             QList<HeardEvent>({described("TFrame11/LabeledEdit1", "Nowe pytanie: Katowice")}));
    // This time the voivodeship is right and only 12 is missing, so the message must drop the
    // parts about the voivodeship and about unticked boxes.
    giveAnswer(window, "śląskie", {1, 10});
    window.Button5->click();
    QCOMPARE(recorder.take(),
             QList<HeardEvent>({described(
                 "LabeledEdit2",
                 "Beznadziejnie... Poprawiono: zaznaczono: huta żelaza. Szczegóły: F2.")}));
}

void AccessibilityTest::correctionsAreUnderlinedUntilTheNextQuestion()
{
    QuietForm form;
    WindowControls window(form);
    startLesson(form, window, {{"Katowice", "śląskie", {1, 10, 12}}});
    // A copy taken before anything is marked, to compare with once the marks are gone.
    const QFont normalFont = window.TFrame11->CheckBox(1)->font();

    giveAnswer(window, "łódzkie", {2, 10});
    window.Button5->click();
    // The boxes in which {1, 10, 12} and {2, 10} differ. Box 10 was answered rightly and must stay
    // plain.
    const std::set<int> corrected = {1, 2, 12};
    for (int n = 1; n <= FeatureCount; ++n) {
        const QCheckBox *box = window.TFrame11->CheckBox(n);
        if (corrected.count(n))
            QVERIFY2(looksCorrected(box, QPalette::WindowText), qPrintable(box->objectName()));
        else
            QVERIFY2(looksNormal(box, QPalette::WindowText), qPrintable(box->objectName()));
    }
    QVERIFY(looksCorrected(window.TFrame11->ComboBox1, QPalette::Text));
    // The line edit inside the combo box is a widget with a font of its own, so it is checked
    // apart from the box.
    QVERIFY(window.TFrame11->ComboBox1->lineEdit()->font().underline());
    // Nothing on the "Edycja" panel is marked.
    QVERIFY(looksNormal(window.Frame11->CheckBox(1), QPalette::WindowText));

    window.Button5->click(); // the next question clears the marks with the colours
    for (int n = 1; n <= FeatureCount; ++n) {
        const QCheckBox *box = window.TFrame11->CheckBox(n);
        QVERIFY2(looksNormal(box, QPalette::WindowText), qPrintable(box->objectName()));
        // Compares the whole font, so a size or weight left changed would show as well as an
        // underline.
        QCOMPARE(box->font(), normalFont);
    }
    QVERIFY(!window.TFrame11->ComboBox1->font().underline());
    QVERIFY(!window.TFrame11->ComboBox1->lineEdit()->font().underline());
}

void AccessibilityTest::theQuestionReadsWholeWhenTheFocusSelectsIt_data()
{
    QTest::addColumn<QString>("city");
    // The rows put a letter outside ASCII nowhere, near the end and at the very start, where an
    // offset counted in bytes would go wrong.
    QTest::newRow("plain letters") << "Sieniawa";
    QTest::newRow("Polish letters") << "Bielsko-Biała";
    QTest::newRow("Polish first letter, two words") << "Środa Wielkopolska";
}

// Tab into the name field selects the city; a screen reader reads the selection and
// the line at the caret, which stands after the last letter.
void AccessibilityTest::theQuestionReadsWholeWhenTheFocusSelectsIt()
{
    QFETCH(QString, city);
    QuietForm form;
    WindowControls window(form);
    startLesson(form, window, {{city.toStdString(), "śląskie", {1}}});
    showAndActivate(form);
    TLabeledEdit *field = window.TFrame11->LabeledEdit1;
    // The reason matters: a line edit selects all its text when the focus comes by Tab, but not
    // with setFocus()'s default reason.
    field->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), field);

    QAccessibleTextInterface *text = accessible(field)->textInterface();
    // Counted in UTF-16 units, as the text interface counts: "Bielsko-Biała" is 13, though it
    // takes 14 bytes in UTF-8.
    const int length = int(city.size());
    QCOMPARE(text->characterCount(), length);
    QCOMPARE(text->cursorPosition(), length);
    // Starts from -1, so that a selection() which sets nothing cannot pass for a start of 0.
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(0, length));
    QCOMPARE(text->text(start, end), city);
    // Asks at the last letter, since length itself lies past the text; the line around it must be
    // the whole name.
    QCOMPARE(text->textAtOffset(length - 1, QAccessible::LineBoundary, &start, &end), city);
    QCOMPARE(std::pair(start, end), std::pair(0, length));

    // Orca 43 cuts the line it speaks to the runs of text attributes it is given,
    // which Qt's line edit reports empty (from the offset asked to itself): the last
    // letter is lost ("Bielsko-Biał selected."). Qt's to mend, not the program's.
    text->attributes(length - 1, &start, &end);
    // Applies to the next comparison only, in every row, and lets the test go on. Should that
    // comparison ever succeed, QtTest reports an unexpected pass, which is the sign to remove this
    // line.
    QEXPECT_FAIL("", "Qt 6.4's QAccessibleLineEdit::attributes() reports an empty run", Continue);
    QCOMPARE(std::pair(start, end), std::pair(0, length));
}

void AccessibilityTest::keysTurnThePagesWhereverTheFocusIs_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    // Qt delivers Shift+Tab as Key_Backtab, with the Shift modifier still set.
    const std::pair<const char *, std::pair<int, Qt::KeyboardModifiers>> keys[] = {
        {"Ctrl+Tab", {Qt::Key_Tab, Qt::ControlModifier}},
        {"Ctrl+Shift+Tab", {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier}},
        {"Ctrl+PgDown", {Qt::Key_PageDown, Qt::ControlModifier}},
        {"Ctrl+PgUp", {Qt::Key_PageUp, Qt::ControlModifier}},
    };
    // Seven places for the focus times four keys make 28 rows. "tabs" and "voivodeship" are no
    // object names but keys of the table in the test.
    for (const QString focus : {"Button1", "LabeledEdit1", "tabs", "SpinEdit1", "voivodeship",
                                "CheckBox5", "LabeledEdit2"}) {
        for (const auto &[name, key] : keys)
            QTest::addRow("%s on %s", name, qPrintable(focus)) << focus << key.first << key.second;
    }
}

void AccessibilityTest::keysTurnThePagesWhereverTheFocusIs()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    QuietForm form;
    WindowControls window(form);
    showAndActivate(form);
    // Must hold every name used in the data rows: value() gives null for an unknown one, and
    // setFocus() is then called on it.
    const QHash<QString, QWidget *> focusable = {
        {"Button1", window.Button1},
        {"LabeledEdit1", window.LabeledEdit1},
        {"tabs", window.PageControl1->tabBar()},
        {"SpinEdit1", window.SpinEdit1},
        {"voivodeship", window.TFrame11->ComboBox1},
        {"CheckBox5", window.TFrame11->CheckBox(5)},
        {"LabeledEdit2", window.LabeledEdit2},
    };
    QWidget *start = focusable.value(focus);
    start->setFocus();
    QVERIFY(start->hasFocus());
    // Page Up and Page Down also step a spin box, so the keys must turn the page without changing
    // the value.
    const int spinValue = window.SpinEdit1->value();

    // Two pages: each key turns to the other one, and again back, wherever the
    // focus went when its control was hidden.
    const auto pressKey = [&] {
        QWidget *focused = QApplication::focusWidget();
        // Looks up the focus at each press, because turning the page hides the control that had
        // it. With no focus at all the key goes to the window.
        QTest::keyClick(focused ? focused : &form, Qt::Key(key), modifiers);
    };
    // Going back from the first page wraps round to the last, so with two pages all four keys lead
    // to the same place.
    pressKey();
    QCOMPARE(window.PageControl1->currentWidget(), window.TabSheet2);
    pressKey();
    QCOMPARE(window.PageControl1->currentWidget(), window.TabSheet1);
    QCOMPARE(window.SpinEdit1->value(), spinValue);
}

void AccessibilityTest::shiftTabWalksTheLayoutBack_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("order");

    // The order inside a panel: the name, the voivodeship, then the check boxes by number.
    QStringList panel = {"LabeledEdit1", "ComboBox1"};
    for (int n = 1; n <= FeatureCount; ++n)
        panel << QString("CheckBox%1").arg(n);
    // Gives the names the form of pathOf(), for instance "TFrame11/CheckBox1", as the walk below
    // records them.
    const auto inPanel = [&panel](const QString &name) {
        QStringList names;
        for (const QString &control : panel)
            names << name + u'/' + control;
        return names;
    };
    // These two belong to the window, not to a page, so they close the round on both.
    const QStringList bottom = {"LabeledEdit1", "Button1"};
    // "qt_tabwidget_tabbar" is the object name Qt itself gives to the bar of a tab widget.
    QTest::addRow("Test") << 0
                          << QStringList{"qt_tabwidget_tabbar"} + inPanel("TFrame11") +
                                 QStringList{"Button5", "LabeledEdit2", "SpinEdit1", "Button6",
                                             "Button7"} +
                                 bottom;
    QTest::addRow("Edycja") << 1
                            << QStringList{"qt_tabwidget_tabbar"} + inPanel("Frame11") +
                                   QStringList{"ComboBox1", "Button3", "Button4", "Button2",
                                               "Button8"} +
                                   bottom;
}

void AccessibilityTest::shiftTabWalksTheLayoutBack()
{
    QFETCH(int, page);
    QFETCH(QStringList, order);

    QuietForm form;
    WindowControls window(form);
    showAndActivate(form);
    QCOMPARE(QApplication::focusWidget(), window.Button1); // where the focus starts
    window.PageControl1->setCurrentIndex(page);
    // Set again after the page is turned, so that the walk starts from the same button for both
    // pages.
    window.Button1->setFocus();

    QStringList backward;
    // One press for each control expected, so the walk makes exactly one round and ends on the
    // button it started from.
    for (qsizetype step = 0; step < order.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        // Prepending turns the backward walk into layout order. The first press reaches
        // LabeledEdit1, which ends up last; the final one reaches Button1, which ends up first.
        backward.prepend(pathOf(QApplication::focusWidget()));
    }
    // Back round to "Wybierz plik", which therefore comes first.
    QCOMPARE(backward, order.last(1) + order.first(order.size() - 1));
}

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
