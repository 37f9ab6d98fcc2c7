// SPDX-License-Identifier: GPL-3.0-or-later
// "Powtórka": the towns it asks of the list and in which order, over a record
// written before; its new towns a day and their setting; "Nie wiem"; what it
// says once nothing is left; the answers it judges reaching the record and the
// map; "Postępy · 7 do powtórki"; its keys and controls, on a school laptop's
// screen.
#include "ReviewWindow.h"
#include "AnswerRecorder.h"
#include "CityFiguresModel.h"
#include "CityFixtures.h"
#include "GrodomatUnit1.h"
#include "GrodomatUnit2.h"
#include "LaptopScreen.h"
#include "LessonMap.h"
#include "MapWindow.h"
#include "ModalAnswerer.h"
#include "RecordWindow.h"
#include "ScheduleKeeper.h"
#include "ScreenReaderListening.h"
#include "SideWindows.h"
#include "TComboBox.h"
#include "TLabeledEdit.h"
#include "TemporaryFolder.h"
#include "TownCardView.h"
#include "WindowControls.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

#include <algorithm>

using namespace grodomat;
using namespace grodomat::record;

Q_DECLARE_METATYPE(std::vector<AnswerEntry>)

namespace {

QSettings programSettings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "Grodomat", "Grodomat");
}

QString settingsFile()
{
    return programSettings().fileName();
}

// As if chosen in an earlier run: the window reads it as it is made.
void keepNewTownsPerDay(int count)
{
    programSettings().setValue("powtorka/nowychMiastDziennie", count);
}

// The control a screen reader and a tool know by its name: the box of a spin
// box or a combo box rather than the line inside it.
QWidget *namedControl(QWidget *widget)
{
    while (widget->parentWidget() &&
           (widget->objectName().isEmpty() || widget->objectName().startsWith("qt_")))
        widget = widget->parentWidget();
    return widget;
}

const TestCity Rybnik{"Rybnik", "śląskie", {1, 10}};
const TestCity Gliwice{"Gliwice", "śląskie", {15}};
const TestCity Plock{"Płock", "mazowieckie", {3, 9}};
const TestCity Opole{"Opole", "opolskie", {21}};
const TestCity Belchatow{"Bełchatów", "łódzkie", {2, 10}};
const TestCity Pulawy{"Puławy", "lubelskie", {17}};

LocalTime localTimeOf(const QDateTime &time)
{
    return {time.toSecsSinceEpoch(), time.offsetFromUtc() / 60};
}

AnswerEntry answerAt(const TestCity &town, const QDateTime &when, bool right = true)
{
    AnswerEntry entry;
    entry.when = localTimeOf(when);
    entry.list = "inna-lista.gd";
    entry.city = town.name;
    entry.voivodeship = town.voivodeship;
    entry.answeredVoivodeship = right ? town.voivodeship : "podlaskie";
    entry.correct = right;
    return entry;
}

// Noon of the day that many days ago, the learner's clock.
QDateTime noonDaysAgo(int days)
{
    return QDateTime(QDate::currentDate().addDays(-days), QTime(12, 0));
}

// The lesson's two right answers ten minutes apart on that day: the town has
// left its learning steps and is due again two days after.
std::vector<AnswerEntry> learned(const TestCity &town, const QDateTime &first)
{
    return {answerAt(town, first), answerAt(town, first.addSecs(600))};
}

// Learned today, the answers a while ago: due the day after tomorrow.
std::vector<AnswerEntry> learnedToday(const TestCity &town)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime midnight(QDate::currentDate(), QTime(0, 0));
    return learned(town, std::max(midnight, now.addSecs(-1800)));
}

std::vector<AnswerEntry> operator+(std::vector<AnswerEntry> a, const std::vector<AnswerEntry> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The main window over a record of its own, written before the list is loaded.
struct ReviewRun
{
    TemporaryFolder folder;
    TForm1 form;
    WindowControls window{form};

    // The record is the folder's own unless one is named.
    explicit ReviewRun(const std::vector<AnswerEntry> &before = {},
                       const std::filesystem::path &record = {})
    {
        form.recorder()->setRecordPath(
            qtPath(record.empty() ? folder.file("postepy.txt") : record));
        for (const AnswerEntry &entry : before)
            form.recorder()->record().append(entry);
    }
    void load(const std::vector<TestCity> &list) { startLesson(form, window, list); }
    // Opened as its key first opens it.
    ReviewWindow *open()
    {
        form.sideWindows()->pressKey(form.reviewSide());
        if (!form.reviewWindow() || !form.reviewWindow()->isVisible())
            qFatal("Powtórka did not open");
        return form.reviewWindow();
    }
    template <class Widget> Widget *control(const char *name) const
    {
        auto *found = form.reviewWindow()->findChild<Widget *>(name);
        if (!found)
            qFatal("no %s in Powtórka", name);
        return found;
    }
    TFrame1 *panel() const { return control<TFrame1>("ReviewPanel"); }
    QString asked() const { return panel()->LabeledEdit1->text(); }
    QString left() const { return control<QLabel>("ReviewLeft")->text(); }
    QString verdict() const { return control<QLabel>("ReviewVerdict")->text(); }
    QSpinBox *newTownsBox() const { return control<QSpinBox>("ReviewNewTownsPerDay"); }
    void check() const { control<QPushButton>("ReviewCheck")->click(); }
    void dontKnow() const { control<QPushButton>("ReviewDontKnow")->click(); }
    const TestCity &town(const std::vector<TestCity> &list) const
    {
        return *std::find_if(list.begin(), list.end(), [this](const TestCity &town) {
            return QString::fromStdString(town.name) == asked();
        });
    }
    void answer(const std::vector<TestCity> &list, bool right) const
    {
        const TestCity &asked = town(list);
        giveAnswer(panel(), QString::fromStdString(right ? asked.voivodeship : "podlaskie"),
                   asked.features);
        check();
    }
    // The towns asked, each answered right, until nothing is left.
    QStringList askedUntilTheEnd(const std::vector<TestCity> &list) const
    {
        QStringList names;
        while (!asked().isEmpty() && names.size() <= int(list.size())) {
            names << asked();
            answer(list, true);
        }
        return names;
    }
    std::vector<AnswerEntry> entries() const { return form.recorder()->record().read().entries; }
    QString postepyCaption() const { return form.findChild<QPushButton *>("Button7")->text(); }
};

const std::vector<TestCity> SixTowns = {Rybnik, Gliwice, Plock, Opole, Belchatow, Pulawy};

} // namespace

class ReviewWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void asksTheDueTownsMostOverdueFirstThenNewOnes_data();
    void asksTheDueTownsMostOverdueFirstThenNewOnes();
    void theNewTownsADayAreASettingKeptForTheNextRun();
    void aWrongAnswerIsCorrectedInRedAndComesBackWhenTheScheduleSays();
    void nieWiemShowsTheRightAnswerAndIsRecordedWrong();
    void aCorrectedBoxTellsWhyAsItsTooltipUntilItGoesOn();
    void onceNothingIsLeftItSaysWhenTheNextTownsCome_data();
    void onceNothingIsLeftItSaysWhenTheNextTownsCome();
    void withoutAListItAsksForOne();
    void twoListsSharingATownShareItsSchedule();
    void postepySaysHowManyTownsAreDue();
    void anAnswerWhileTheRecordIsReadCountsOnce();
    void clearingTheRecordStartsTheScheduleAfresh();
    void theMapAndTheRecordHearItsAnswers();
    void postepyOpensItAndTellsWhenEachTownIsDue();
    void isUsedByKeyboardAloneWithF4EnterAndEscape();
    void everyControlIsReachedAndNamedForAScreenReader();
    void isLegibleAtItsLeastSizeBesideTheMainWindow();
};

void ReviewWindowTest::initTestCase()
{
    useTestDialogs();
    QFile::remove(settingsFile());
}

void ReviewWindowTest::cleanup()
{
    QFile::remove(settingsFile());
}

void ReviewWindowTest::asksTheDueTownsMostOverdueFirstThenNewOnes_data()
{
    QTest::addColumn<int>("newTownsPerDay");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QStringList>("told"); // what a screen reader hears of each
    // Gliwice was due four days ago, Opole yesterday, Płock today; Rybnik is
    // due tomorrow; the rest were never asked.
    QTest::newRow("ten new towns a day")
        << 10 << QStringList{"Gliwice", "Opole", "Płock", "Bełchatów", "Puławy"}
        << QStringList{"Powtórka: Gliwice", "Powtórka: Opole", "Powtórka: Płock",
                       "Nowe pytanie: Bełchatów", "Nowe pytanie: Puławy"};
    QTest::newRow("one new town a day")
        << 1 << QStringList{"Gliwice", "Opole", "Płock", "Bełchatów"}
        << QStringList{"Powtórka: Gliwice", "Powtórka: Opole", "Powtórka: Płock",
                       "Nowe pytanie: Bełchatów"};
    QTest::newRow("no new towns") << 0 << QStringList{"Gliwice", "Opole", "Płock"}
                                  << QStringList{"Powtórka: Gliwice", "Powtórka: Opole",
                                                 "Powtórka: Płock"};
}

// The record of another list's lessons counts: its towns are due as the schedule says.
void ReviewWindowTest::asksTheDueTownsMostOverdueFirstThenNewOnes()
{
    QFETCH(int, newTownsPerDay);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, told);
    ReviewRun run(learned(Opole, noonDaysAgo(3)) + learned(Gliwice, noonDaysAgo(6)) +
                  learned(Rybnik, noonDaysAgo(1)) + learned(Plock, noonDaysAgo(2)));
    run.load(SixTowns);
    run.open();
    run.newTownsBox()->setValue(newTownsPerDay);
    QCOMPARE(run.asked(), QStringLiteral("Gliwice"));
    QCOMPARE(run.left(), QStringLiteral("Do powtórki na dziś: %1")
                             .arg(asked.size() == 5   ? "5 miast"
                                  : asked.size() == 4 ? "4 miasta"
                                                      : "3 miasta"));
    QStringList heard;
    QStringList names;
    while (!run.asked().isEmpty() && names.size() < 10) {
        names << run.asked();
        heard << run.panel()->LabeledEdit1->accessibleDescription();
        run.answer(SixTowns, true);
        QCOMPARE(run.verdict(), QStringLiteral("Dobrze!"));
    }
    QCOMPARE(names, asked);
    QCOMPARE(heard, told);
    QVERIFY2(run.left().contains("wszystko powtórzone."), qPrintable(run.left()));
}

void ReviewWindowTest::theNewTownsADayAreASettingKeptForTheNextRun()
{
    const TemporaryFolder folder;
    const auto record = folder.file("postepy.txt");
    {
        ReviewRun run({}, record);
        run.load(SixTowns);
        run.open();
        QCOMPARE(run.newTownsBox()->value(), DefaultNewTownsPerDay);
        QVERIFY2(!QFile::exists(settingsFile()), "a setting was written though none changed");
        run.newTownsBox()->setValue(2);
        // Two of the list, in its order, and no more today.
        QCOMPARE(run.askedUntilTheEnd(SixTowns), (QStringList{"Rybnik", "Gliwice"}));
    }
    ReviewRun next({}, record);
    next.load(SixTowns);
    next.open();
    QCOMPARE(next.newTownsBox()->value(), 2);
    // Answered in the last run, they count among today's new towns.
    QVERIFY(next.asked().isEmpty());
    next.newTownsBox()->setValue(3);
    QCOMPARE(next.asked(), QStringLiteral("Płock"));
}

void ReviewWindowTest::aWrongAnswerIsCorrectedInRedAndComesBackWhenTheScheduleSays()
{
    keepNewTownsPerDay(0);
    ReviewRun run(learned(Plock, noonDaysAgo(4)));
    run.load({Plock, Opole});
    run.open();
    QCOMPARE(run.asked(), QStringLiteral("Płock"));
    giveAnswer(run.panel(), "mazowieckie", {3});
    run.check();
    // As on the Test page: the wrong part put right, red and underlined.
    QCheckBox *missed = run.panel()->CheckBox(9);
    QVERIFY(missed->isChecked());
    QVERIFY(missed->font().underline());
    QCOMPARE(missed->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(!run.panel()->CheckBox(3)->font().underline());
    QCOMPARE(run.verdict(), QStringLiteral("Źle. Poprawiono: zaznaczono: rafineria"));
    // A screen reader hears after it how to reach the reasons.
    QCOMPARE(run.control<QLabel>("ReviewVerdict")->accessibleDescription(),
             run.verdict() + ". Szczegóły: F2.");
    QCOMPARE(run.asked(), QStringLiteral("Płock")); // still shown with its corrections

    // The next "Sprawdź" goes on: Płock is in a relearning step of minutes, so
    // nothing is left for now, and the note says when it comes back.
    run.check();
    QVERIFY(run.asked().isEmpty());
    QVERIFY(run.verdict().isEmpty());
    const QString back = QDateTime::currentDateTime().addSecs(600).toString("HH:mm");
    const QString soon = QDateTime::currentDateTime().addSecs(540).toString("HH:mm");
    QVERIFY2(
        run.left() == "Na razie wszystko powtórzone. Jeszcze dziś: 1 miasto (o " + back + ")." ||
            run.left() == "Na razie wszystko powtórzone. Jeszcze dziś: 1 miasto (o " + soon + ").",
        qPrintable(run.left()));
    QCOMPARE(run.control<QLabel>("ReviewLeft")->accessibleDescription(), run.left());
}

void ReviewWindowTest::nieWiemShowsTheRightAnswerAndIsRecordedWrong()
{
    ReviewRun run;
    run.load({Plock});
    run.open();
    QCOMPARE(run.asked(), QStringLiteral("Płock"));
    // What was ticked before is no part of the answer shown.
    giveAnswer(run.panel(), "opolskie", {5, 9});
    run.dontKnow();
    QCOMPARE(run.panel()->ComboBox1->currentText(), QStringLiteral("mazowieckie"));
    QVERIFY(run.panel()->ComboBox1->font().underline());
    for (int feature = 1; feature <= FeatureCount; ++feature) {
        const bool present = feature == 3 || feature == 9;
        QCOMPARE(run.panel()->CheckBox(feature)->isChecked(), present);
        QCOMPARE(run.panel()->CheckBox(feature)->font().underline(), present);
    }
    QCOMPARE(run.verdict(), QStringLiteral("Oto właściwa odpowiedź. Poprawiono: województwo "
                                           "mazowieckie; zaznaczono: ropa naftowa, rafineria"));
    QCOMPARE(run.control<QLabel>("ReviewVerdict")->accessibleDescription(),
             run.verdict() + ". Szczegóły: F2.");
    QTRY_COMPARE(run.entries().size(), 1u);
    const AnswerEntry entry = run.entries().front();
    QCOMPARE(entry.city, std::string("Płock"));
    QVERIFY(!entry.correct);
    QCOMPARE(entry.answeredVoivodeship, std::string());
    QCOMPARE(entry.missedFeatures, (std::vector<int>{3, 9}));
    QVERIFY(entry.wrongFeatures.empty());
    QCOMPARE(entry.kind, AnswerKind::Review);

    // A second "Nie wiem" goes on, as "Sprawdź" does, and records nothing more.
    run.dontKnow();
    QVERIFY(run.asked().isEmpty());
    QTest::qWait(20);
    QCOMPARE(run.entries().size(), 1u);
}

// As on the Test page: the notes of the sample list, read at the first wrong answer.
void ReviewWindowTest::aCorrectedBoxTellsWhyAsItsTooltipUntilItGoesOn()
{
    ReviewRun run;
    run.load({Plock, Opole, Rybnik});
    run.open();
    QCOMPARE(run.asked(), QStringLiteral("Płock"));
    run.answer({Plock}, true);
    QVERIFY(!run.form.notesResource().isRead());

    QCOMPARE(run.asked(), QStringLiteral("Opole"));
    giveAnswer(run.panel(), "opolskie", {10});
    run.check();
    QVERIFY(run.form.notesResource().isRead());
    for (int feature = 1; feature <= FeatureCount; ++feature) {
        const QString tooltip = plainText(run.panel()->CheckBox(feature)->toolTip());
        if (feature == 21)
            QCOMPARE(tooltip, QStringLiteral("Pominięto. Cementownia Odra w Opolu działa od 1911 "
                                             "roku. Źródła: odrasa.com.pl, odrasa.eu"));
        else if (feature == 10)
            QCOMPARE(tooltip,
                     QStringLiteral("Tego tu nie ma. Na liście to miasto nie ma tej cechy."));
        else
            QVERIFY2(tooltip.isEmpty(), qPrintable(tooltip));
    }

    // The next town comes without them; "Nie wiem" gives each of its features its note.
    run.check();
    QCOMPARE(run.asked(), QStringLiteral("Rybnik"));
    for (int feature = 1; feature <= FeatureCount; ++feature)
        QVERIFY(run.panel()->CheckBox(feature)->toolTip().isEmpty());
    run.dontKnow();
    QCOMPARE(plainText(run.panel()->CheckBox(1)->toolTip()),
             QStringLiteral("Pominięto. Kopalnie Jankowice i Chwałowice należą do rybnickiego "
                            "okręgu węglowego. Źródła: telewizjatvt.pl, 9lib.org"));
    QVERIFY(plainText(run.panel()->CheckBox(10)->toolTip())
                .startsWith("Pominięto. W Elektrowni Rybnik"));
    QVERIFY(run.panel()->CheckBox(2)->toolTip().isEmpty());
    // Nothing is left for now: the panel is emptied, its notes with it.
    run.dontKnow();
    QVERIFY(run.asked().isEmpty());
    QVERIFY(run.panel()->CheckBox(1)->toolTip().isEmpty());
}

void ReviewWindowTest::onceNothingIsLeftItSaysWhenTheNextTownsCome_data()
{
    QTest::addColumn<std::vector<AnswerEntry>>("record");
    QTest::addColumn<QString>("note");
    QTest::newRow("tomorrow and this week")
        << (learned(Rybnik, noonDaysAgo(1)) + learned(Gliwice, noonDaysAgo(1)) +
            learnedToday(Opole))
        << "Na dziś wszystko powtórzone. Do powtórki jutro: 2 miasta, w tym tygodniu: 3 miasta.";
    QTest::newRow("this week only") << learnedToday(Opole)
                                    << "Na dziś wszystko powtórzone. Do powtórki w tym tygodniu: "
                                       "1 miasto.";
    // Learned two days ago and right again today: due in more than a week.
    QTest::newRow("nothing in the week")
        << (learned(Opole, noonDaysAgo(2)) +
            std::vector<AnswerEntry>{answerAt(Opole, QDateTime::currentDateTime().addSecs(-60))})
        << "Na dziś wszystko powtórzone. Nic nie czeka na powtórkę.";
    QTest::newRow("nothing ever asked") << std::vector<AnswerEntry>()
                                        << "Na dziś wszystko powtórzone. Nic nie czeka na "
                                           "powtórkę.";
}

void ReviewWindowTest::onceNothingIsLeftItSaysWhenTheNextTownsCome()
{
    QFETCH(std::vector<AnswerEntry>, record);
    QFETCH(QString, note);
    keepNewTownsPerDay(0);
    ReviewRun run(record);
    run.load({Rybnik, Gliwice, Opole, Plock});
    run.open();
    QVERIFY(run.asked().isEmpty());
    QCOMPARE(run.left(), note);
    QCOMPARE(run.control<QLabel>("ReviewLeft")->accessibleDescription(), note);
    // "Sprawdź" with nothing asked judges nothing.
    run.check();
    QCOMPARE(run.left(), note);
    QTest::qWait(20);
    QCOMPARE(run.entries().size(), record.size());
}

void ReviewWindowTest::withoutAListItAsksForOne()
{
    ReviewRun run;
    run.open();
    QCOMPARE(run.left(), QStringLiteral("Wczytaj listę, aby powtarzać jej miasta."));
    QVERIFY(run.asked().isEmpty());
    run.check();
    run.dontKnow();
    QVERIFY(run.asked().isEmpty());
    QCOMPARE(run.postepyCaption(), QStringLiteral("Postępy"));
    // A list loaded while it is open: its towns are asked.
    run.load({Opole});
    QCOMPARE(run.asked(), QStringLiteral("Opole"));
    QCOMPARE(run.panel()->LabeledEdit1->accessibleDescription(),
             QStringLiteral("Nowe pytanie: Opole"));
}

// A town is known by its name and voivodeship, whichever list asks it.
void ReviewWindowTest::twoListsSharingATownShareItsSchedule()
{
    ReviewRun run;
    run.load({Rybnik, Gliwice});
    run.open();
    QCOMPARE(run.asked(), QStringLiteral("Rybnik"));
    run.answer({Rybnik}, true);
    QCOMPARE(run.asked(), QStringLiteral("Gliwice"));

    // Another list with Rybnik and a town of its name in another voivodeship.
    const TestCity otherRybnik{"Rybnik", "opolskie", {21}};
    run.load({Opole, Rybnik, otherRybnik});
    QCOMPARE(run.askedUntilTheEnd({Opole, otherRybnik}), (QStringList{"Opole", "Rybnik"}));
    QTRY_COMPARE(run.entries().size(), 3u);
    QCOMPARE(run.entries().back().voivodeship, std::string("opolskie"));
    // Rybnik of śląskie, answered a minute ago in the other list, comes back in minutes.
    QVERIFY2(run.left().startsWith("Na razie wszystko powtórzone. Jeszcze dziś: 3 miasta"),
             qPrintable(run.left()));
}

void ReviewWindowTest::postepySaysHowManyTownsAreDue()
{
    ReviewRun run(learned(Gliwice, noonDaysAgo(6)) + learned(Opole, noonDaysAgo(3)) +
                  learned(Rybnik, noonDaysAgo(1)));
    QPushButton *button = run.form.findChild<QPushButton *>("Button7");
    const QRect laidOut = button->geometry();
    QCOMPARE(run.postepyCaption(), QStringLiteral("Postępy"));
    // Never read at start-up.
    QVERIFY(!run.form.schedule()->isReading());
    QVERIFY(!run.form.schedule()->isKnown());
    // Not known before the reading beside the window ends.
    loadCities(run.form, tableOf(SixTowns));
    QCOMPARE(run.postepyCaption(), QStringLiteral("Postępy"));
    waitForTheSchedule(run.form);
    QCOMPARE(run.postepyCaption(), QStringLiteral("Postępy · 2 do powtórki"));
    QCOMPARE(button->geometry(), laidOut);
    QVERIFY(button->sizeHint().width() <= laidOut.width());

    // An answer in the lesson counts too, and the caption follows at once.
    run.window.PageControl1->setCurrentWidget(run.window.TabSheet1);
    const std::string town = run.form.cities().cityName(run.form.lesson().QuestionIndex());
    giveRightAnswer(run.form, run.window);
    run.window.Button5->click();
    const bool wasDue = town == "Gliwice" || town == "Opole";
    QCOMPARE(run.postepyCaption(), wasDue ? QStringLiteral("Postępy · 1 do powtórki")
                                          : QStringLiteral("Postępy · 2 do powtórki"));
    // Each due town answered in the review, the caption counts down to none.
    run.open();
    for (int due = wasDue ? 1 : 2; due > 0; --due) {
        QVERIFY(run.asked() == "Gliwice" || run.asked() == "Opole");
        run.answer(SixTowns, due == 2);
        QCOMPARE(run.postepyCaption(),
                 due == 2 ? QStringLiteral("Postępy · 1 do powtórki") : QStringLiteral("Postępy"));
        run.check(); // on from a wrong answer's corrections
    }
    QCOMPARE(button->geometry(), laidOut);
}

// Given before the reading beside the window has ended: heard then, and never
// read again from the record it is written to meanwhile.
void ReviewWindowTest::anAnswerWhileTheRecordIsReadCountsOnce()
{
    ReviewRun run(learned(Gliwice, noonDaysAgo(30)));
    loadCities(run.form, tableOf({Pulawy}));
    run.window.PageControl1->setCurrentWidget(run.window.TabSheet1);
    QVERIFY(!run.form.schedule()->isKnown());
    giveRightAnswer(run.form, run.window);
    run.window.Button5->click();
    waitForTheSchedule(run.form);
    QTRY_COMPARE(run.entries().size(), 3u);
    const ScheduledTown *pulawy = run.form.schedule()->schedule().find("Puławy", "lubelskie");
    QVERIFY(pulawy);
    // One right answer leaves a new town in its learning steps; two would not.
    QCOMPARE(pulawy->card.stage, fsrs::Stage::Learning);
    QVERIFY(run.form.schedule()->schedule().find("Gliwice", "śląskie"));
}

void ReviewWindowTest::clearingTheRecordStartsTheScheduleAfresh()
{
    ReviewRun run(learned(Gliwice, noonDaysAgo(6)));
    run.load({Gliwice});
    QCOMPARE(run.postepyCaption(), QStringLiteral("Postępy · 1 do powtórki"));
    run.open();
    QCOMPARE(run.panel()->LabeledEdit1->accessibleDescription(),
             QStringLiteral("Powtórka: Gliwice"));
    run.form.recorder()->clear();
    QCOMPARE(run.postepyCaption(), QStringLiteral("Postępy"));
    // Not read again: the list once more, and its town is new.
    run.load({Gliwice});
    QCOMPARE(run.panel()->LabeledEdit1->accessibleDescription(),
             QStringLiteral("Nowe pytanie: Gliwice"));
}

void ReviewWindowTest::theMapAndTheRecordHearItsAnswers()
{
    ReviewRun run(learned(Opole, noonDaysAgo(5)));
    run.load({Opole, Plock});
    run.form.sideWindows()->open(run.form.mapSide());
    MapWindow *map = run.form.map()->window();
    QVERIFY(map);
    run.open();
    QCOMPARE(run.asked(), QStringLiteral("Opole"));
    run.answer({Opole}, false);
    QCOMPARE(map->caption()->text(), QStringLiteral("Poprzednie pytanie: Opole — źle"));
    // The card of the town judged follows, as after the lesson's answers.
    const QString opole = map->card()->toPlainText();
    QVERIFY2(opole.startsWith(QStringLiteral("Opole, województwo opolskie\nOpole leży")),
             qPrintable(opole));
    run.check();
    QCOMPARE(run.asked(), QStringLiteral("Płock"));
    QCOMPARE(map->card()->toPlainText(), opole);
    run.answer({Plock}, true);
    QCOMPARE(map->caption()->text(), QStringLiteral("Poprzednie pytanie: Płock — dobrze"));
    QVERIFY2(map->card()->toPlainText().startsWith(
                 QStringLiteral("Płock, województwo mazowieckie\nPłock leży")),
             qPrintable(map->card()->toPlainText()));

    // And one of the lesson's, as it was.
    giveRightAnswer(run.form, run.window);
    run.window.Button5->click();

    QTRY_COMPARE(run.entries().size(), 5u);
    const auto entries = run.entries();
    QCOMPARE(entries[2].city, std::string("Opole"));
    QVERIFY(!entries[2].correct);
    QCOMPARE(entries[2].answeredVoivodeship, std::string("podlaskie"));
    QVERIFY(QString::fromStdString(entries[2].list).endsWith(".gd"));
    QCOMPARE(entries[2].kind, AnswerKind::Review);
    QCOMPARE(entries[3].city, std::string("Płock"));
    QVERIFY(entries[3].correct);
    QCOMPARE(entries[3].kind, AnswerKind::Review);
    QCOMPARE(entries[4].kind, AnswerKind::Lesson);
    QVERIFY(entries[4].correct);
}

void ReviewWindowTest::postepyOpensItAndTellsWhenEachTownIsDue()
{
    ReviewRun run(learned(Opole, noonDaysAgo(1)));
    run.load({Plock, Opole});
    run.form.sideWindows()->open(run.form.recordSide());
    RecordWindow *progress = run.form.recordWindow();
    auto *opener = progress->findChild<QPushButton *>("RecordReview");
    QVERIFY(opener);
    QCOMPARE(opener->text(), QStringLiteral("Powtórka"));
    QVERIFY(opener->focusPolicy() & Qt::TabFocus);
    opener->click();
    QVERIFY(run.form.reviewWindow() && run.form.reviewWindow()->isVisible());

    // "Następna powtórka": Opole tomorrow, Płock never asked; sorted soonest first.
    const auto *table = progress->findChild<QTableView *>("RecordCities");
    const QAbstractItemModel *shown = table->model();
    const int column = CityFiguresModel::NextReviewColumn;
    QCOMPARE(shown->headerData(column, Qt::Horizontal).toString(),
             QStringLiteral("Następna powtórka"));
    const auto nextReviews = [shown, column] {
        QMap<QString, QString> next;
        for (int row = 0; row < shown->rowCount(); ++row)
            next[shown->index(row, 0).data().toString()] =
                shown->index(row, column).data().toString();
        return next;
    };
    const QString tomorrow = QDate::currentDate().addDays(1).toString("dd.MM.yyyy");
    QCOMPARE(nextReviews(), (QMap<QString, QString>{{"Opole", tomorrow}, {"Płock", "nowe"}}));
    progress->findChild<QTableView *>("RecordCities")->sortByColumn(column, Qt::AscendingOrder);
    QCOMPARE(shown->index(0, 0).data().toString(), QStringLiteral("Opole"));
    QCOMPARE(shown->index(1, 0).data().toString(), QStringLiteral("Płock"));

    // Płock answered right in the review: in a learning step now, due today.
    QCOMPARE(run.asked(), QStringLiteral("Płock"));
    run.answer({Plock}, true);
    const QString today = QDate::currentDate().toString("dd.MM.yyyy");
    QCOMPARE(nextReviews(), (QMap<QString, QString>{{"Opole", tomorrow}, {"Płock", today}}));
    // Its row moves once its answer is written.
    QTRY_COMPARE(shown->index(0, 0).data().toString(), QStringLiteral("Płock"));
}

void ReviewWindowTest::isUsedByKeyboardAloneWithF4EnterAndEscape()
{
    ReviewRun run(learned(Rybnik, noonDaysAgo(4)));
    run.load({Rybnik, Plock});
    run.form.show();
    run.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&run.form));
    QWidget *box = run.window.TFrame11->ComboBox1;
    box->setFocus();
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };

    // F4 opens it and leaves the keyboard in the lesson; F4 again moves it in,
    // onto the voivodeship box of the town asked.
    press(Qt::Key_F4);
    ReviewWindow *review = run.form.reviewWindow();
    QVERIFY(review && review->isVisible());
    QCOMPARE(QApplication::focusWidget(), box);
    QVERIFY(review->accessibleDescription().contains("Powtórka"));
    QVERIFY(review->accessibleDescription().contains("F4"));
    press(Qt::Key_F4);
    QTRY_COMPARE(QApplication::activeWindow(), review);
    QCOMPARE(QApplication::focusWidget(), run.panel()->ComboBox1);
    QCOMPARE(run.asked(), QStringLiteral("Rybnik"));

    // The answer typed and ticked, Enter judges; a wrong one is shown until the next Enter.
    typeText(QApplication::focusWidget(), "śląskie");
    press(Qt::Key_Tab);
    QVERIFY(qobject_cast<QCheckBox *>(QApplication::focusWidget()));
    QCOMPARE(QApplication::focusWidget(), run.panel()->CheckBox(1));
    press(Qt::Key_Space);
    QVERIFY(run.panel()->CheckBox(1)->isChecked());
    press(Qt::Key_Return);
    QCOMPARE(run.verdict(), QStringLiteral("Źle. Poprawiono: zaznaczono: elektrownia cieplna"));
    QCOMPARE(run.asked(), QStringLiteral("Rybnik"));
    press(Qt::Key_Enter); // the keypad's
    QCOMPARE(run.asked(), QStringLiteral("Płock"));
    QVERIFY(run.verdict().isEmpty());

    // Space on "Nie wiem", then Enter on it goes on.
    QWidget *dontKnow = run.control<QPushButton>("ReviewDontKnow");
    dontKnow->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    QVERIFY(run.verdict().startsWith("Oto właściwa odpowiedź."));
    press(Qt::Key_Return);
    QVERIFY(run.asked().isEmpty());

    // F4 gives the keyboard back; F4 in again, Esc closes and gives it back too.
    press(Qt::Key_F4);
    QTRY_COMPARE(QApplication::activeWindow(), &run.form);
    QCOMPARE(QApplication::focusWidget(), box);
    press(Qt::Key_F4);
    QTRY_COMPARE(QApplication::activeWindow(), review);
    press(Qt::Key_Escape);
    QVERIFY(!review->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &run.form);
    QCOMPARE(QApplication::focusWidget(), box);
}

void ReviewWindowTest::everyControlIsReachedAndNamedForAScreenReader()
{
    setScreenReaderListening(true);
    ReviewRun run;
    run.load({Rybnik});
    run.form.show();
    ReviewWindow *review = run.open();
    review->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(review));
    QStringList reached;
    QWidget *first = QApplication::focusWidget();
    QVERIFY(first);
    QWidget *current = first;
    do {
        QWidget *control = namedControl(current);
        reached << control->objectName();
        QAccessibleInterface *readable = QAccessible::queryAccessibleInterface(control);
        QVERIFY2(readable && !readable->text(QAccessible::Name).isEmpty(),
                 qPrintable(control->objectName() + " has no name for a screen reader"));
        QTest::keyClick(current, Qt::Key_Tab);
        current = QApplication::focusWidget();
    } while (current != first && reached.size() < 60);
    setScreenReaderListening(false);
    QCOMPARE(current, first);
    // From the line of what is left, round the window once, in the order laid out.
    std::rotate(reached.begin(),
                reached.begin() + std::max<qsizetype>(0, reached.indexOf("ReviewLeft")),
                reached.end());
    QStringList expected = {"ReviewLeft", "LabeledEdit1", "ComboBox1"};
    for (int n = 1; n <= FeatureCount; ++n)
        expected << QStringLiteral("CheckBox%1").arg(n);
    expected << "ReviewVerdict"
             << "ReviewCheck"
             << "ReviewDontKnow"
             << "ReviewNewTownsPerDay";
    QCOMPARE(reached, expected);
    QCOMPARE(review->windowTitle(), QStringLiteral("Powtórka — Grodomat"));
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(review);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Powtórka"));
}

// At its least size beside the main window on a 1366 × 768 screen, with
// "Postępy" open too: each control whole inside it, no text cut.
void ReviewWindowTest::isLegibleAtItsLeastSizeBesideTheMainWindow()
{
    ReviewRun run;
    run.load(SixTowns);
    run.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&run.form));
    const QRect area = run.form.screen()->availableGeometry();
    if (area.size() != QSize(1366, 768))
        QSKIP("the screen is not the 1366 × 768 one of an offscreen run");
    run.form.sideWindows()->open(run.form.recordSide());
    ReviewWindow *review = run.open();
    QVERIFY(QTest::qWaitForWindowExposed(review));
    QVERIFY(!review->frameGeometry().intersects(run.form.frameGeometry()));
    QVERIFY(area.contains(review->frameGeometry()));
    QVERIFY(review->width() >= ReviewWindow::legibleMinimum().width());
    QVERIFY(review->minimumSizeHint().boundedTo(ReviewWindow::legibleMinimum()) ==
            review->minimumSizeHint());

    // A long verdict, at its least size without its frame.
    QCOMPARE(run.asked(), QStringLiteral("Rybnik"));
    giveAnswer(run.panel(), "podlaskie", {2, 3, 4, 5, 6, 7});
    run.check();
    const QMargins frame(review->geometry().left() - review->frameGeometry().left(),
                         review->geometry().top() - review->frameGeometry().top(),
                         review->frameGeometry().right() - review->geometry().right(),
                         review->frameGeometry().bottom() - review->geometry().bottom());
    review->resize(ReviewWindow::legibleMinimum().shrunkBy(frame));
    QTest::qWait(20);
    const QRect inside = review->rect();
    for (QWidget *control : review->findChildren<QWidget *>()) {
        if (!control->isVisible() || !(control->focusPolicy() & Qt::TabFocus))
            continue;
        const QRect where(control->mapTo(review, QPoint()), control->size());
        QVERIFY2(inside.contains(where), qPrintable(control->objectName() + " runs out"));
        if (auto *label = qobject_cast<QLabel *>(control)) {
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                     qPrintable(label->objectName() + " is cut: " + label->text()));
        } else if (qobject_cast<QAbstractButton *>(control) && control->parent() == review) {
            QVERIFY2(control->sizeHint().width() <= control->width(),
                     qPrintable(control->objectName() + " is cut"));
        }
    }
}

int main(int argc, char *argv[])
{
    const LaptopScreen screen;
    QApplication application(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    ReviewWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ReviewWindowTest.moc"
