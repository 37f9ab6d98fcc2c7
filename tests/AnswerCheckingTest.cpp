// SPDX-License-Identifier: GPL-3.0-or-later
#include "CityFixtures.h"
#include "GrodomatUnit1.h"
#include "GrodomatUnit2.h"
#include "LaptopScreen.h"
#include "ModalAnswerer.h"
#include "NotesResource.h"
#include "TComboBox.h"
#include "TGauge.h"
#include "TLabeledEdit.h"
#include "TSpinEdit.h"
#include "WindowControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolTip>
#include <QtTest>

#include <algorithm>
#include <map>
#include <set>

using namespace grodomat;

// Each box's tooltip by its number; the boxes not named have none.
using Tooltips = std::map<int, QString>;
// A comma inside a macro argument would split it, so the macro gets the alias and not
// std::map<int, QString> itself. With the declaration the map can travel through the rows' columns
// and QFETCH as a QVariant.
Q_DECLARE_METATYPE(Tooltips)

namespace {

// A town the sample list's notes know, with a feature they have a note on (5,
// copper) and one they have not (9); and a teacher's own town they do not know.
const TestCity Lubin{"Lubin", "dolnośląskie", {5, 9}};
// It shares feature 5 with Lubin on purpose: the same box gives a note for Lubin and "Brak opisu"
// here, so the lookup must go by town as well as by feature.
const TestCity OwnTown{"Nowa Wieś Mała", "opolskie", {5}};
// "Pominięto." opens the text for a box that should have been ticked and was not; the note itself
// follows. The whole text is compared, so a change in the notes' wording for this town has to be
// made here too.
const QString LubinCopperNote =
    "Pominięto. Kopalnia rudy miedzi ZG Lubin należy do KGHM i działa od 1968 roku. To jeden z "
    "oddziałów górniczych KGHM. Źródła: kghm.com, biznes.wprost.pl";
const QString NoNote = "Pominięto. Brak opisu tej cechy.";
// The counterpart for a box ticked without reason. It names no note, whatever the town.
const QString NotHere = "Tego tu nie ma. Na liście to miasto nie ma tej cechy.";

// Goes through every box, so that a tooltip on a box missing from the map fails as well. A failing
// QCOMPARE returns from this helper only: the failure is recorded, but the calling test runs on.
void expectTooltips(const TFrame1 *panel, const Tooltips &tooltips)
{
    for (int n = 1; n <= FeatureCount; ++n) {
        const auto found = tooltips.find(n);
        QCOMPARE(plainText(panel->CheckBox(n)->toolTip()),
                 found == tooltips.end() ? QString() : found->second);
    }
}

// The colours are compared exactly, so another shade of red or green in the window fails the
// tests.
const QColor Red(255, 0, 0);
const QColor DarkGreen(0, 128, 0);

// The window with its beep observed instead of sounded.
class BeepCountingForm : public TForm1
{
public:
    int beeps = 0;
    // Counting instead of sounding lets a test tell "judged wrong" (one beep) from "not judged"
    // (none), also where the panel alone would not show it.
    void beep() override { ++beeps; }
};

// Read from the palette at each call, not kept as a constant like Red, since it depends on the
// running application's style.
QColor normalColor()
{
    return QApplication::palette().color(QPalette::WindowText);
}

// A check box paints its caption with the WindowText role, an edit or combo box its contents with
// Text; hence two helpers.
QColor captionColor(const QCheckBox *box)
{
    return box->palette().color(QPalette::WindowText);
}

QColor textColor(const QWidget *edit)
{
    return edit->palette().color(QPalette::Text);
}

} // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name with
// "_data" fills a table. Each test builds its own form, so no lesson, beep count or colour passes
// from one to another.
class AnswerCheckingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void judgesTheAnswerOnThePanel_data();
    void judgesTheAnswerOnThePanel();
    void nextAcceptAfterAWrongAnswerDrawsAFreshQuestion();
    void learnsTheOnlyCityToTheEnd();
    void acceptBeforeAnyFileOnlyTellsNothingIsLeft();
    void enterJudgesUnlessAButtonHasTheFocus_data();
    void enterJudgesUnlessAButtonHasTheFocus();
    void aCorrectedBoxTellsWhyAsItsTooltipUntilTheNextQuestion_data();
    void aCorrectedBoxTellsWhyAsItsTooltipUntilTheNextQuestion();
    void theTooltipShowsWhenTheMouseRestsOnACorrectedBox();
    void theNotesAreReadAtTheFirstWrongAnswerOnly();
};

// Qt Test calls this slot by its name, once, before the first test; so the dialogs are set up
// before any form exists.
void AnswerCheckingTest::initTestCase()
{
    useTestDialogs();
}

void AnswerCheckingTest::judgesTheAnswerOnThePanel_data()
{
    using Features = std::set<int>;
    // The values of each row below follow the order of these columns, and QFETCH finds them by
    // name and type. A renamed or retyped column must be changed in both slots.
    QTest::addColumn<QString>("voivodeship");
    QTest::addColumn<Features>("ticked");
    QTest::addColumn<bool>("correct");
    QTest::addColumn<QString>("shownVoivodeship");
    QTest::addColumn<Features>("shownTicked");
    QTest::addColumn<Features>("redBoxes");

    // The city asked: Katowice in "śląskie" with features 1, 10 and 12. After a right
    // answer the same city is asked again, so the panel shows an empty question.
    QTest::newRow("all right") << "śląskie" << Features{1, 10, 12} << true << "" << Features{}
                               << Features{};
    // The boxes are right here, so none may turn red: the two parts of the answer are marked
    // separately.
    QTest::newRow("wrong voivodeship") << "mazowieckie" << Features{1, 10, 12} << false << "śląskie"
                                       << Features{1, 10, 12} << Features{};
    // The comparison is exact: one capital letter makes the answer wrong.
    QTest::newRow("voivodeship differing in case only")
        << "Śląskie" << Features{1, 10, 12} << false << "śląskie" << Features{1, 10, 12}
        << Features{};
    // Only the letters outside Polish diacritics are in capitals. A comparison that folds the case
    // of ASCII letters alone would accept this row, though it might refuse the one above.
    QTest::newRow("voivodeship with plain letters in capitals")
        << "śląSKIE" << Features{1, 10, 12} << false << "śląskie" << Features{1, 10, 12}
        << Features{};
    // Red marks each box where answer and truth differ. Ticked 1, 5, 12, 26 against 1, 10, 12
    // gives 5 and 26 as wrongly ticked and 10 as missed; 1 and 12 agree and keep their colour.
    QTest::newRow("wrong boxes") << "śląskie" << Features{1, 5, 12, 26} << false << "śląskie"
                                 << Features{1, 10, 12} << Features{5, 10, 26};
}

void AnswerCheckingTest::judgesTheAnswerOnThePanel()
{
    using Features = std::set<int>;
    QFETCH(QString, voivodeship);
    QFETCH(Features, ticked);
    QFETCH(bool, correct);
    QFETCH(QString, shownVoivodeship);
    QFETCH(Features, shownTicked);
    QFETCH(Features, redBoxes);

    BeepCountingForm form;
    WindowControls window(form);
    ModalAnswerer answerer;
    // With a single city on the list the draw has one possible result, so the checks need no
    // control over chance.
    startLesson(form, window, {threeCities()[0]});
    giveAnswer(window, voivodeship, ticked);
    window.Button5->click();

    QCOMPARE(answerer.takeMessages(), QStringList());
    QCOMPARE(window.LabeledEdit2->text(), QString(correct ? "Doskonale!" : "Beznadziejnie..."));
    QCOMPARE(textColor(window.LabeledEdit2), correct ? DarkGreen : Red);
    QCOMPARE(form.beeps, correct ? 0 : 1);
    // Cities are numbered from 1, and 0 means that no question is open. A right answer draws the
    // next question at once; a wrong one closes the question and leaves its correction on the
    // panel.
    QCOMPARE(form.lesson().QuestionIndex(), correct ? 1 : 0);
    QCOMPARE(form.lesson().progress(1), correct ? 1 : 0);

    TComboBox *box = window.TFrame11->ComboBox1;
    QCOMPARE(box->currentText(), shownVoivodeship);
    // Inequality alone is not enough: after a right answer the panel is already empty, so
    // "śląskie" differs from the expected "" though nothing was wrong.
    const bool voivodeshipWrong = !correct && voivodeship != shownVoivodeship;
    // normalColor() is the WindowText colour while textColor() reads Text, so this line also
    // relies on the two being equal when the box is not marked.
    QCOMPARE(textColor(box), voivodeshipWrong ? Red : normalColor());
    for (int n = 1; n <= FeatureCount; ++n) {
        const QCheckBox *feature = window.TFrame11->CheckBox(n);
        // The caption is given as the message, since a bare failure in the loop would not tell
        // which box it was.
        QVERIFY2(feature->isChecked() == (shownTicked.count(n) != 0), qPrintable(feature->text()));
        QCOMPARE(captionColor(feature), redBoxes.count(n) ? Red : normalColor());
    }
    // One city, intensity 3: nothing is learned yet.
    QCOMPARE(window.Label10->text(), QString("0"));
    QCOMPARE(window.Label11->text(), QString("1"));
}

// After a wrong answer the button does two different things in turn: the first click judges and
// corrects, the second only draws the next question. Whatever was entered between the clicks is
// thrown away.
void AnswerCheckingTest::nextAcceptAfterAWrongAnswerDrawsAFreshQuestion()
{
    BeepCountingForm form;
    WindowControls window(form);
    ModalAnswerer answerer;
    startLesson(form, window, {threeCities()[0]});
    giveAnswer(window, "ŚLĄSKIE", {2, 3});
    window.Button5->click();
    QCOMPARE(form.lesson().QuestionIndex(), 0);

    giveAnswer(window, "śląskie", {1, 10, 12}); // right, but no question is open
    window.Button5->click();

    QCOMPARE(form.lesson().QuestionIndex(), 1);
    // Had the second click judged the panel, this right answer would have raised the progress to
    // 1.
    QCOMPARE(form.lesson().progress(1), 0);
    QCOMPARE(form.beeps, 1);
    QCOMPARE(window.TFrame11->LabeledEdit1->text(), QString("Katowice"));
    QCOMPARE(window.TFrame11->ComboBox1->currentText(), QString());
    QCOMPARE(textColor(window.TFrame11->ComboBox1), normalColor());
    // The first answer missed 1, 10 and 12 and ticked 2 and 3, so five boxes were red; the new
    // question must clear both their ticks and their colours.
    for (int n = 1; n <= FeatureCount; ++n) {
        QVERIFY(!window.TFrame11->CheckBox(n)->isChecked());
        QCOMPARE(captionColor(window.TFrame11->CheckBox(n)), normalColor());
    }
    // The last verdict stays until the next one.
    QCOMPARE(window.LabeledEdit2->text(), QString("Beznadziejnie..."));
    QCOMPARE(textColor(window.LabeledEdit2), Red);
    QCOMPARE(answerer.takeMessages(), QStringList());
}

void AnswerCheckingTest::learnsTheOnlyCityToTheEnd()
{
    BeepCountingForm form;
    WindowControls window(form);
    ModalAnswerer answerer;
    // With the value 1 a single right answer finishes the city, where the intensity of 3 leaves it
    // unlearned after one.
    window.SpinEdit1->setValue(1);
    startLesson(form, window, {threeCities()[1]});
    giveRightAnswer(form, window);
    window.Button5->click();

    // Both messages come from the one click, and the list compares their order too.
    QCOMPARE(answerer.takeMessages(),
             QStringList({"Udało się!!!", "Materiał został już nauczony!"}));
    QCOMPARE(window.Gauge1->Progress(), 100);
    // One city in all, one learned, none left: the first label is the sum of the other two.
    QCOMPARE(window.Label9->text(), QString("1"));
    QCOMPARE(window.Label10->text(), QString("1"));
    QCOMPARE(window.Label11->text(), QString("0"));
    QCOMPARE(window.LabeledEdit2->text(), QString("Doskonale!"));
    // The learned city stays the question, with the learner's answer on the panel.
    QCOMPARE(window.TFrame11->ComboBox1->currentText(), QString("łódzkie"));
    QVERIFY(window.TFrame11->CheckBox(2)->isChecked());

    // The panel still holds the right answer, so a further click judges it again: the progress
    // goes on to 2, past the intensity, and both messages return.
    window.Button5->click();
    QCOMPARE(answerer.takeMessages(),
             QStringList({"Udało się!!!", "Materiał został już nauczony!"}));
    QCOMPARE(form.lesson().progress(1), 2);
    QCOMPARE(form.beeps, 0);
}

void AnswerCheckingTest::acceptBeforeAnyFileOnlyTellsNothingIsLeft()
{
    BeepCountingForm form;
    WindowControls window(form);
    ModalAnswerer answerer;
    giveAnswer(window, "opolskie", {4});
    window.Button5->click();

    QCOMPARE(answerer.takeMessages(), QStringList{"Materiał został już nauczony!"});
    // An empty verdict and an untouched panel show that nothing was judged, although an answer had
    // been entered.
    QCOMPARE(window.LabeledEdit2->text(), QString());
    QCOMPARE(window.TFrame11->ComboBox1->currentText(), QString("opolskie"));
    QVERIFY(window.TFrame11->CheckBox(4)->isChecked());
    QCOMPARE(window.Label9->text(), QString("0"));
    QCOMPARE(form.beeps, 0);
}

void AnswerCheckingTest::enterJudgesUnlessAButtonHasTheFocus_data()
{
    // "focus" is the object name of the widget that gets the key; "dialogs" lists what the key
    // opens instead of judging.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("judged");
    QTest::addColumn<QStringList>("dialogs");
    QTest::addColumn<bool>("keypad");
    QTest::newRow("feature box") << "CheckBox7" << true << QStringList() << false;
    // The keypad's key arrives as Qt::Key_Enter, the main one as Qt::Key_Return; the window has to
    // answer to both.
    QTest::newRow("feature box, keypad Enter") << "CheckBox7" << true << QStringList() << true;
    QTest::newRow("voivodeship box") << "ComboBox1" << true << QStringList() << false;
    QTest::newRow("spin box") << "SpinEdit1" << true << QStringList() << false;
    // A focused button takes Enter as its own click, so the file dialog opens and the answer is
    // left alone.
    QTest::newRow("Wybierz plik") << "Button1" << false << QStringList{"OpenDialog1"} << false;
}

void AnswerCheckingTest::enterJudgesUnlessAButtonHasTheFocus()
{
    QFETCH(QString, focus);
    QFETCH(bool, judged);
    QFETCH(QStringList, dialogs);
    QFETCH(bool, keypad);

    BeepCountingForm form;
    WindowControls window(form);
    // Keyboard focus is given only within an active window; without the wait focusWidget() could
    // still be null when the key is sent.
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    ModalAnswerer answerer;
    startLesson(form, window, {threeCities()[0]});

    // Both panels are of the same class, so names such as CheckBox7 are looked up inside the
    // lesson's panel and not in the whole form.
    QWidget *focused = form.findChild<QWidget *>("Button1");
    if (focus == "SpinEdit1")
        focused = window.SpinEdit1;
    else if (focus != "Button1")
        focused = namedChild(window.TFrame11, focus);
    focused->setFocus();
    // A compound widget such as the spin box may hand the focus to its inner edit, so a focused
    // descendant counts too. The check is repeated until the focus has arrived.
    QTRY_COMPARE(QApplication::focusWidget() == focused ||
                     focused->isAncestorOf(QApplication::focusWidget()),
                 true);
    if (keypad)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    QCOMPARE(form.beeps, judged ? 1 : 0); // the empty answer is wrong
    QCOMPARE(window.LabeledEdit2->text(), QString(judged ? "Beznadziejnie..." : ""));
    QCOMPARE(answerer.takeDialogs(), dialogs);

    // On "Edycja" Enter does nothing unless a button there has the focus.
    window.PageControl1->setCurrentWidget(window.TabSheet2);
    // The beep count must stay as the first key left it, 1 or 0 by the row.
    window.Frame11->CheckBox(3)->setFocus();
    QTest::keyClick(window.Frame11->CheckBox(3), Qt::Key_Return);
    QCOMPARE(form.beeps, judged ? 1 : 0);
    QCOMPARE(answerer.takeShown().size(), 0);
}

// A laptop's screen: a tooltip of one line could be as wide as it.
int main(int argc, char *argv[])
{
    // Built before the application and, as locals go in reverse order, destroyed after it, so it
    // is in place for the application's whole life.
    const LaptopScreen screen;
    QApplication application(argc, argv);
    // A main written by hand stands in for QTEST_MAIN, so the source path that macro sets for
    // finding test data is set here.
    QTEST_SET_MAIN_SOURCE_PATH
    AnswerCheckingTest test;
    // qExec returns 0 when all passed and another value otherwise, which becomes the exit code a
    // test runner looks at.
    return QTest::qExec(&test, argc, argv);
}
#include "AnswerCheckingTest.moc"

void AnswerCheckingTest::aCorrectedBoxTellsWhyAsItsTooltipUntilTheNextQuestion_data()
{
    using Features = std::set<int>;
    QTest::addColumn<TestCity>("town");
    QTest::addColumn<Features>("ticked");
    QTest::addColumn<Tooltips>("tooltips");
    QTest::newRow("missed") << Lubin << Features{} << Tooltips{{5, LubinCopperNote}, {9, NoNote}};
    QTest::newRow("ticked wrongly") << Lubin << Features{5, 9, 12} << Tooltips{{12, NotHere}};
    // Box 9 belongs to the town and was ticked, so it needs no correction; 5 was missed, and 12
    // and 26 are not the town's.
    QTest::newRow("missed and ticked wrongly")
        << Lubin << Features{9, 12, 26}
        << Tooltips{{5, LubinCopperNote}, {12, NotHere}, {26, NotHere}};
    QTest::newRow("right") << Lubin << Features{5, 9} << Tooltips{};
    QTest::newRow("a town the notes do not know")
        << OwnTown << Features{7} << Tooltips{{5, NoNote}, {7, NotHere}};
}

// The voivodeship is right in each: only the boxes are corrected.
void AnswerCheckingTest::aCorrectedBoxTellsWhyAsItsTooltipUntilTheNextQuestion()
{
    using Features = std::set<int>;
    QFETCH(TestCity, town);
    QFETCH(Features, ticked);
    QFETCH(Tooltips, tooltips);

    BeepCountingForm form;
    WindowControls window(form);
    ModalAnswerer answerer;
    startLesson(form, window, {town});
    giveAnswer(window, QString::fromStdString(town.voivodeship), ticked);
    window.Button5->click();
    expectTooltips(window.TFrame11, tooltips);
    // The page's other panel, on "Edycja", is no part of the lesson.
    expectTooltips(window.Frame11, {});

    // The next question, the same town again, has none: after a wrong answer
    // the next "Akceptuj" asks it, after a right one it is asked already.
    if (form.lesson().QuestionIndex() == 0)
        window.Button5->click();
    // Checking the name first makes sure a question is open; empty tooltips on a panel without one
    // would prove less.
    QCOMPARE(window.TFrame11->LabeledEdit1->text(), QString::fromStdString(town.name));
    expectTooltips(window.TFrame11, {});
    QCOMPARE(answerer.takeMessages(), QStringList());
}

// As the learner sees it: the mouse resting on a red box brings up its note.
void AnswerCheckingTest::theTooltipShowsWhenTheMouseRestsOnACorrectedBox()
{
    BeepCountingForm form;
    WindowControls window(form);
    // Qt sends tooltip events to widgets of an active window by default, so the form must be shown
    // and active before the mouse moves.
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    ModalAnswerer answerer;
    startLesson(form, window, {Lubin});
    giveAnswer(window, "dolnośląskie", {9, 12});
    window.Button5->click();

    QCheckBox *missed = window.TFrame11->CheckBox(5);
    QTest::mouseMove(missed, missed->rect().center());
    // The tooltip comes only after the mouse has rested for a while, so the check waits for it.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(plainText(QToolTip::text()), LubinCopperNote);
    // Wrapped to a few lines, not one as wide as the screen.
    const auto labels = QApplication::topLevelWidgets();
    // QTipLabel is private to Qt, so the widget can be recognised only by its class name among the
    // top-level widgets.
    const auto shown = std::find_if(labels.begin(), labels.end(), [](const QWidget *widget) {
        return widget->inherits("QTipLabel") && widget->isVisible();
    });
    // Must come before the width is read: without a match the iterator points past the list.
    QVERIFY(shown != labels.end());
    QVERIFY2((*shown)->width() < 500, qPrintable(QString::number((*shown)->width())));
    // A screen reader on the box hears the note too.
    QCOMPARE(missed->accessibleDescription(), LubinCopperNote);

    QCheckBox *notHere = window.TFrame11->CheckBox(12);
    QTest::mouseMove(notHere, notHere->rect().center());
    // The first tooltip may still be on the screen, so waiting for visibility could succeed at
    // once with the old text; the wait is for the new text.
    QTRY_COMPARE(plainText(QToolTip::text()), NotHere);
    QVERIFY(QToolTip::isVisible());
    // The tooltip belongs to the whole application, not to this form, and would otherwise stay for
    // the next test.
    QToolTip::hideText();
}

// Reading is put off as long as possible: not at the form's creation, not at the lesson's start,
// not after a right answer, only when a correction needs its notes.
void AnswerCheckingTest::theNotesAreReadAtTheFirstWrongAnswerOnly()
{
    BeepCountingForm form;
    WindowControls window(form);
    ModalAnswerer answerer;
    QVERIFY(!form.notesResource().isRead());
    startLesson(form, window, {Lubin});
    QVERIFY(!form.notesResource().isRead());
    giveAnswer(window, "dolnośląskie", {5, 9});
    window.Button5->click();
    QCOMPARE(window.LabeledEdit2->text(), QString("Doskonale!"));
    QVERIFY(!form.notesResource().isRead());

    // The right answer has already opened the next question, so this one, which misses 9, is
    // judged at the first click.
    giveAnswer(window, "dolnośląskie", {5});
    window.Button5->click();
    QVERIFY(form.notesResource().isRead());
}
