// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordWindow.h"
#include "AnswerChart.h"
#include "AnswerRecorder.h"
#include "BackgroundReading.h"
#include "CityBytes.h"
#include "CityFiguresModel.h"
#include "CityFiguresSorter.h"
#include "CityFile.h"
#include "CityFixtures.h"
#include "ClassResults.h"
#include "CsvTool.h"
#include "ExerciseEntry.h"
#include "GrodomatUnit1.h"
#include "GrodomatUnit2.h"
#include "ModalAnswerer.h"
#include "PupilExport.h"
#include "RecordCsv.h"
#include "ScreenReaderListening.h"
#include "TComboBox.h"
#include "TemporaryFolder.h"
#include "WindowControls.h"

#include "FileBytes.h"
#include "FileErrors.h"
#ifndef Q_OS_WIN
#include "FileSizeLimit.h"
#endif

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <sstream>

using namespace grodomat;
using namespace grodomat::record;

namespace {

// Path of the INI file that a user-scope QSettings for Grodomat would use, found by building one
// and asking it. It is worked out anew at each call, so it follows a later QSettings::setPath. The
// tests use the file's existence as the sign that a setting was written.
QString settingsFile()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "Grodomat", "Grodomat").fileName();
}

// The window with its learning record in a folder of the test's own.
struct RecordedWindow
{
    // Declared first so that it is destroyed last: the form may still write a waiting answer while
    // it closes, and the record's folder has to exist until then.
    TemporaryFolder folder;
    TForm1 form;
    // Built from the form, so it has to stay declared below it; members are initialised in the
    // order of declaration.
    WindowControls window{form};

    // Points the recorder into the test's folder before the lesson starts, so that no judged
    // answer can go to the record at the usual place.
    RecordedWindow()
    {
        form.recorder()->setRecordPath(qtPath(folder.file("postepy.txt")));
        startLesson(form, window, threeCities());
    }
    // Reads the record's file afresh, so an answer still queued in the recorder is not in it.
    // Callers let the event loop run first, mostly with QTRY_COMPARE, before they expect a new
    // entry.
    std::vector<AnswerEntry> entries() const { return form.recorder()->record().read().entries; }
    // The city asked now, and its answer given: right or with one feature missed
    // and the voivodeship wrong.
    std::string answer(bool right)
    {
        // Index 0 means that no question is open; cities are numbered from 1. A right answer
        // leaves the next question open, a wrong one leaves 0.
        if (form.lesson().QuestionIndex() == 0)
            window.Button5->click(); // after a wrong answer, "Akceptuj" draws the next question
        // Taken before "Akceptuj" is clicked, because judging a right answer draws the next
        // question and the index then points at another city.
        const std::string city = form.cities().cityName(form.lesson().QuestionIndex());
        giveRightAnswer(form, window);
        if (!right) {
            // A wrong answer starts from the right one and spoils it. None of the three cities
            // lies in opolskie, so this choice is wrong whichever city was drawn.
            window.TFrame11->ComboBox1->setEditText("opolskie");
            // Every test city has feature 10 or 9.
            window.TFrame11->CheckBox(10)->setChecked(false);
            // Both boxes are cleared without asking which one the city has: the one it has becomes
            // a missed feature, and the other was already clear. Nothing is ticked in excess, so
            // wrongFeatures stays empty.
            window.TFrame11->CheckBox(9)->setChecked(false);
        }
        window.Button5->click();
        return city;
    }
};

// Builds an entry as if it had been given a number of days ago at this time of day. A wrong answer
// names opolskie as the voivodeship chosen, so for a city of opolskie the caller has to put
// another one in, as mergedClass does for Opole.
AnswerEntry pastAnswer(const std::string &city, const std::string &voivodeship, bool right,
                       int daysAgo, const std::string &list = "miasta.gd")
{
    const QDateTime now = QDateTime::currentDateTime();
    AnswerEntry entry;
    // Days are taken off as 86400 seconds each, so 10 days ago is 864000 seconds before now. The
    // offset is kept in minutes, 60 for UTC+1, and it is today's offset for past days too.
    entry.when = {now.toSecsSinceEpoch() - std::int64_t(daysAgo) * 86400, now.offsetFromUtc() / 60};
    entry.list = list;
    entry.city = city;
    entry.voivodeship = voivodeship;
    entry.answeredVoivodeship = right ? voivodeship : "opolskie";
    entry.correct = right;
    return entry;
}

// The three cities' record: Katowice 1 of 3 right, Bełchatów 2 of 2 (one of
// them ten days ago), Płock never asked, Gdańsk not on the list but on another.
struct ShownRecord : RecordedWindow
{
    // Answers the modal dialogs that the window opens. It has to exist before a button that opens
    // one is clicked, since such a click returns only after the dialog is closed.
    ModalAnswerer answerer;
    // Null until the window has been opened. A test that passes false for open has to set it from
    // form.recordWindow() before it calls control() or a method built on it.
    RecordWindow *progress = nullptr;

    // Fills the record and, by default, opens the window on it. With open false the window is not
    // made yet, so a test can still change the file that the first opening will read.
    explicit ShownRecord(bool open = true)
    {
        // The entries are appended to the record itself and not through the recorder's queue, so
        // they are in the file at once and need no event loop. In all there are 6 answers, 3
        // right, on 3 different days; of the last 7 days there are 5 with 2 right, so the shares
        // are 50% and 40%.
        const LearningRecord &record = form.recorder()->record();
        auto missed = pastAnswer("Katowice", "śląskie", false, 0);
        missed.missedFeatures = {12};
        record.append(missed);
        record.append(missed);
        record.append(pastAnswer("Katowice", "śląskie", true, 1));
        record.append(pastAnswer("Bełchatów", "łódzkie", true, 10));
        record.append(pastAnswer("Bełchatów", "łódzkie", true, 0));
        // Belongs to no city of the loaded list, so it counts among the 6 answers in all but not
        // among the list's 5.
        record.append(pastAnswer("Gdańsk", "pomorskie", false, 0, "wybrzeze.gd"));
        if (open) {
            form.findChild<QPushButton *>("Button7")->click();
            progress = form.recordWindow();
        }
    }
    // Finds a control by its object name, hidden ones included, so a result says nothing about
    // visibility; tests ask isVisible() for that. A wrong name ends the whole run with qFatal
    // instead of handing back a null pointer.
    template <class Widget> Widget *control(const char *name) const
    {
        auto *found = progress->findChild<Widget *>(name);
        if (!found)
            qFatal("no %s in the Postępy window", name);
        return found;
    }
    QTableView *table() const { return control<QTableView>("RecordCities"); }
    // The column's texts as the table shows them, top to bottom.
    QStringList column(int column) const
    {
        // The view's own model is asked, not the figures' model beneath it, so the rows come in
        // the sorted order that the pupil sees, or from the class's table while that one is shown.
        const QAbstractItemModel *shown = table()->model();
        QStringList texts;
        for (int row = 0; row < shown->rowCount(); ++row)
            texts << shown->index(row, column).data().toString();
        return texts;
    }
    // Every answer: answers, days, share right, share right in the last 7 days.
    QStringList figures() const
    {
        return texts({"RecordAnswers", "RecordDays", "RecordShare", "RecordRecentShare"});
    }
    // The list's: answers, share right, cities never asked.
    QStringList listFigures() const
    {
        return texts({"RecordListAnswers", "RecordListShare", "RecordListNeverAsked"});
    }
    // Gives the labels' texts in the order of the names passed, so an expected list has to be
    // written in the same order.
    QStringList texts(std::initializer_list<const char *> names) const
    {
        QStringList found;
        for (const char *name : names)
            found << control<QLabel>(name)->text();
        return found;
    }
    QString status() const { return control<QLabel>("RecordStatus")->text(); }
};

// Two pupils' exports merged by grodomat-csv wyniki, as a teacher does, into
// klasa.csv in the folder.
QString mergedClass(const TemporaryFolder &folder)
{
    // A wrong answer from pastAnswer names opolskie, which is right for Opole, so the voivodeship
    // chosen is replaced below. Merged, Opole has 2 answers with 1 right, Rybnik 1 of 1, Ala Nowak
    // 1 of 2 and =Bartek 1 of 1.
    auto opole = pastAnswer("Opole", "opolskie", false, 1);
    opole.answeredVoivodeship = "śląskie";
    // Feature 5 becomes the fifth feature row of the merged table, the one with 1 miss in 3
    // answers.
    opole.missedFeatures = {5};
    const std::vector<AnswerEntry> ala = {opole, pastAnswer("Rybnik", "śląskie", true, 1)};
    const std::vector<AnswerEntry> bartek = {pastAnswer("Opole", "opolskie", true, 0)};
    writeBytes(folder.file("ala.csv"), formatRecordCsv(ala, "Ala Nowak"));
    // The name begins with an equals sign, which a spreadsheet would read as a formula. The
    // class's table has to show it again exactly as it is written here.
    writeBytes(folder.file("bartek.csv"), formatRecordCsv(bartek, "=Bartek"));
    const auto target = folder.file("klasa.csv");
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string> arguments = {"wyniki", folder.file("ala.csv").string(),
                                                folder.file("bartek.csv").string(), "-o",
                                                target.string()};
    // The macros of Qt Test leave a function with a plain return and so do not fit one that
    // returns a QString; qFatal stops the run and carries the tool's own error text.
    if (runCsvTool(arguments, out, err) != CsvToolStatus::Success)
        qFatal("the merge failed: %s", err.str().c_str());
    return qtPath(target);
}

// The table's texts as shown, row by row.
QList<QStringList> shownRows(const QAbstractItemModel *model)
{
    // Copies the texts out of the model, so a result taken earlier stays as it was and can be
    // compared with the table after something has happened.
    QList<QStringList> rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        rows << cells;
    }
    return rows;
}

#ifndef Q_OS_WIN
// The process's time zone set while it lives, when one is given; the one
// before restored after.
class ProcessClock
{
public:
    // An empty zone makes the object do nothing, so the data row with the machine's own clock can
    // use the same code. The old value is read in the initialisers, before the body overwrites it.
    explicit ProcessClock(const QByteArray &zone)
        : given(!zone.isEmpty()), before(qgetenv("TZ")), hadOne(qEnvironmentVariableIsSet("TZ"))
    {
        if (given)
            setZone(zone);
    }
    ~ProcessClock()
    {
        if (!given)
            return;
        // An unset TZ and an empty one are different settings, but qgetenv gives an empty array
        // for both. hadOne tells them apart, so that an unset variable is unset again and not left
        // empty.
        if (hadOne)
            setZone(before);
        else
            qunsetenv("TZ");
        // The C library keeps the zone it last worked out; after qunsetenv it has to be told to
        // look at the environment again.
        tzset();
    }
    // A copy would restore the zone a second time, possibly while the first object still needs its
    // own.
    ProcessClock(const ProcessClock &) = delete;
    ProcessClock &operator=(const ProcessClock &) = delete;

private:
    static void setZone(const QByteArray &zone)
    {
        // The variable has to be set before tzset, which reads it; the other way round the old
        // zone would stay in force.
        qputenv("TZ", zone);
        tzset();
    }
    bool given;
    QByteArray before;
    bool hadOne;
};
#endif

// The figures of the entries kept, counted here from the lines themselves.
struct Counted
{
    // The expected figures are counted from the entries by a way separate from the window's own,
    // so a mistake in the window's counting shows up as a difference.
    int answers = 0;
    int right = 0;
    std::set<std::int64_t> days;
    int recentAnswers = 0;
    int recentRight = 0;
};

// Counts the entries that keep accepts. Days are local days: each entry's day comes from its own
// offset, and today's from the offset in force now, so the date in UTC does not matter.
Counted countOf(const std::vector<AnswerEntry> &entries,
                const std::function<bool(const AnswerEntry &)> &keep)
{
    const QDateTime now = QDateTime::currentDateTime();
    const std::int64_t today = LocalTime{now.toSecsSinceEpoch(), now.offsetFromUtc() / 60}.day();
    Counted counted;
    for (const auto &entry : entries) {
        if (!keep(entry))
            continue;
        ++counted.answers;
        counted.right += entry.correct;
        // A set of day numbers, so several answers on one day make one day of learning.
        counted.days.insert(entry.when.day());
        // Today and the six days before it: a difference of 6 is counted, 7 is not. The answer
        // given ten days ago therefore drops out of the recent share.
        if (today - entry.when.day() < 7) {
            ++counted.recentAnswers;
            counted.recentRight += entry.correct;
        }
    }
    return counted;
}

// Rounded to a whole number: 1 of 3 gives 33%, 4 of 7 gives 57%. The number of answers must not be
// zero, since it is the divisor.
QString percent(int right, int answers)
{
    return QString::number(qRound(100.0 * right / answers)) + u'%';
}

// The focus events a screen reader hears about the cells of a table, by the
// cell's text, while it lives.
class CellFocusRecorder
{
public:
    // Qt's update handler is a plain function with no place for an object, so the living recorder
    // is kept in a static pointer. That allows one recorder at a time. The pointer is set before
    // the handler is installed, so that the first event already finds it.
    CellFocusRecorder()
    {
        current = this;
        QAccessible::installUpdateHandler(&CellFocusRecorder::record);
        setScreenReaderListening(true);
    }
    // Undone in the reverse order: the pointer is cleared last, after the handler that uses it has
    // been taken away. Passing nullptr returns to Qt's default handling, not to a handler that was
    // installed earlier.
    ~CellFocusRecorder()
    {
        setScreenReaderListening(false);
        QAccessible::installUpdateHandler(nullptr);
        current = nullptr;
    }
    // A copy's destructor would take the handler away from the recorder still in use.
    CellFocusRecorder(const CellFocusRecorder &) = delete;
    CellFocusRecorder &operator=(const CellFocusRecorder &) = delete;

    QStringList heard;

private:
    static void record(QAccessibleEvent *event)
    {
        // A focus event with a child index below zero is about the widget itself; 0 or more names
        // a cell. Focus moving to other controls is left out by the cast to QTableView.
        if (current && event->type() == QAccessible::Focus && event->child() >= 0 &&
            qobject_cast<QTableView *>(event->object()))
            current->heard << event->accessibleInterface()->text(QAccessible::Name);
    }
    // Shared by the whole process and null when no recorder lives, in which case an event is
    // dropped.
    static inline CellFocusRecorder *current = nullptr;
};

} // namespace

// Each test makes its own window and its own record in a temporary folder, but the settings file
// is shared. A test that changes a setting therefore removes the file at its end, or the next
// window would start with that setting. Qt Test runs the slots in the order declared here, and a
// slot ending in _data supplies the rows for the one without the ending.
class RecordWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void recordsEachJudgedAnswerOnceTheNextQuestionIsShown();
    void acceptWithNoQuestionOpenRecordsNothing();
    void recordingSwitchedOffKeepsNothingAndIsTheOnlySetting();
    void clearingEmptiesTheRecord();
    void anAnswerJudgedJustBeforeClosingIsKept();
    void aFullDiskLeavesOneQuietNoteAndTheLessonGoesOn();
    void aFailedClearKeepsTheRecordAndTheAnswersStillToWrite();
    void answersThatCannotBeWrittenWaitTheNewestThousand();
    void aRecordWithNoPlaceIsToldSoAndWrittenNowhere();

    void opensFromItsButtonAndF3AndClosesWithEscape();
    void countsEveryAnswerAndTheLoadedListApart_data();
    void countsEveryAnswerAndTheLoadedListApart();
    void withoutAListAsksForOne();
    void theCityTableSortsByEveryColumn();
    void sortsByKeyboardFromTheSortBox();
    void theCityModelKeepsTheRulesOfQtModels();
    void theSorterOrdersCitiesAnsweredTheSameDay_data();
    void theSorterOrdersCitiesAnsweredTheSameDay();
    void aNewAnswerChangesOneRowWithoutReadingTheRecord();
    void followsNewAnswersAndTheNoteWhileOpen();
    void aFailureInTheWritersSlotIsToldAndTheLessonGoesOn();
    void aLongRecordIsReadBesideTheWindowAndAnAnswerMeanwhileCountsOnce();
    void theReadingBesideTheWindowEndsAtAllOrWithItsFailure_data();
    void theReadingBesideTheWindowEndsAtAllOrWithItsFailure();
    void tellsHowManyLinesOfTheRecordCouldNotBeRead_data();
    void tellsHowManyLinesOfTheRecordCouldNotBeRead();
    void clearsTheRecordOnlyOnceConfirmed();
    void switchesRecordingOnAndOff();
    void aChoiceTheSettingsCannotKeepIsToldAndHoldsForTheRun();
    void thePracticeListLoadsAsANormalLesson();
    void thePracticeListTakesNeverAskedCitiesOnlyWhenTicked();
    void exportsTheRecordAsCsv();
    void theExportNamesThePupilGivenInAnEarlierRun_data();
    void theExportNamesThePupilGivenInAnEarlierRun();
    void showsTheClassResultsTheMergeWroteAndTheOwnTableAgain();
    void aFileThatIsNoClassResultsIsToldAndTheTableStays_data();
    void aFileThatIsNoClassResultsIsToldAndTheTableStays();
    void theClassResultsAndTheNameAreReachedByKeyboard();
    void readsWithAScreenReaderAndTheKeyboard();
    void readsTheCityUnderTheKeyboardWhenTheTableIsEntered();
    void tellsTheAnswersOfTheLessonAndOfTheReviewApart_data();
    void tellsTheAnswersOfTheLessonAndOfTheReviewApart();
    void theFiguresOfEachKindAreReadByKeyboardAndScreenReader();
    void tellsHowManyOfEachExerciseWereRightAndCountsAPlacedTownInItsRow();
};

void RecordWindowTest::initTestCase()
{
    // Done before the first window of the run is made, so that the dialogs opened by the tests can
    // be answered without a person.
    useTestDialogs();
    // A file left by an earlier run could switch recording off or name a pupil, and a later test
    // expects that no file exists until a setting is changed.
    QFile::remove(settingsFile());
}

void RecordWindowTest::recordsEachJudgedAnswerOnceTheNextQuestionIsShown()
{
    RecordedWindow run;
    const std::string right = run.answer(true);
    // Not yet: the next question comes first.
    QVERIFY(run.entries().empty());
    // QTRY_COMPARE runs the event loop while it waits, which is what lets the queued answer be
    // written. Up to here nothing had gone back to the loop, so the record was still empty.
    QTRY_COMPARE(run.entries().size(), 1u);
    const std::string wrong = run.answer(false);
    QTRY_COMPARE(run.entries().size(), 2u);

    const auto entries = run.entries();
    QCOMPARE(entries[0].city, right);
    QVERIFY(entries[0].correct);
    QVERIFY(entries[0].missedFeatures.empty());
    QCOMPARE(entries[1].city, wrong);
    QVERIFY(!entries[1].correct);
    QCOMPARE(entries[1].answeredVoivodeship, std::string("opolskie"));
    QCOMPARE(entries[1].voivodeship,
             run.form.cities().cityVoivodeship(run.form.cities().FindCity(wrong)));
    const int asked = run.form.cities().FindCity(wrong);
    // The expected misses are the ones among features 9 and 10 that the asked city has, since
    // answer(false) clears both boxes. They are gathered in rising order, because the vectors are
    // compared element by element.
    std::vector<int> missed;
    for (const int feature : {9, 10})
        if (run.form.cities().cityFeature(asked, feature))
            missed.push_back(feature);
    QCOMPARE(entries[1].missedFeatures, missed);
    QVERIFY(entries[1].wrongFeatures.empty());
    QVERIFY(QString::fromStdString(entries[1].list).endsWith(".gd"));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // A minute of room between the judging and this check keeps a slow machine from failing the
    // test.
    QVERIFY(std::abs(entries[1].when.utcSeconds - now) < 60);
    QCOMPARE(entries[1].when.offsetMinutes, QDateTime::currentDateTime().offsetFromUtc() / 60);
}

void RecordWindowTest::acceptWithNoQuestionOpenRecordsNothing()
{
    RecordedWindow run;
    run.answer(false);
    QTRY_COMPARE(run.entries().size(), 1u);
    // The wrong answer closed the question: this "Akceptuj" only draws.
    run.window.Button5->click();
    // That nothing is written gives no signal to wait for, so the event loop runs for a fixed time
    // in which a queued answer would have reached the file.
    QTest::qWait(50);
    QCOMPARE(run.entries().size(), 1u);
}

void RecordWindowTest::recordingSwitchedOffKeepsNothingAndIsTheOnlySetting()
{
    {
        // The inner block destroys this window before the next one is made, so the second window
        // can know the choice only from the settings file.
        RecordedWindow run;
        QVERIFY(run.form.recorder()->isRecording());
        run.answer(true);
        QTRY_COMPARE(run.entries().size(), 1u);
        QVERIFY2(!QFile::exists(settingsFile()), "a setting was written though none changed");

        run.form.recorder()->setRecording(false);
        QVERIFY(QFile::exists(settingsFile()));
        run.answer(true);
        run.answer(false);
        // The loop gets time to write the two answers, had they been queued despite the switch.
        QTest::qWait(50);
        QCOMPARE(run.entries().size(), 1u);
    }
    // The next run remembers it.
    RecordedWindow next;
    QVERIFY(!next.form.recorder()->isRecording());
    next.form.recorder()->setRecording(true);
    next.answer(true);
    // The count is 1 and not 2, because this window has a record in a folder of its own.
    QTRY_COMPARE(next.entries().size(), 1u);
    // Removed so that the tests that follow start with no settings file and with recording on, as
    // the first window here did.
    QFile::remove(settingsFile());
}

void RecordWindowTest::clearingEmptiesTheRecord()
{
    RecordedWindow run;
    // Made before the answers are given, so that the signal sent by clear() is caught although it
    // comes without a turn of the event loop.
    QSignalSpy changed(run.form.recorder(), &AnswerRecorder::recordChanged);
    run.answer(true);
    run.answer(true);
    // Cleared before the queue was written: the queued answers go too.
    run.form.recorder()->clear();
    QVERIFY(run.entries().empty());
    QVERIFY(!changed.isEmpty());
    // Shows that clearing leaves the recorder working: the next answer is queued and written as
    // the first of an empty record.
    run.answer(false);
    QTRY_COMPARE(run.entries().size(), 1u);
}

void RecordWindowTest::anAnswerJudgedJustBeforeClosingIsKept()
{
    TemporaryFolder folder;
    // Declared outside the inner block together with the folder, so the file can be read after the
    // form has gone. Reading inside the block would prove nothing about closing.
    const LearningRecord record(folder.file("postepy.txt"));
    {
        TForm1 form;
        const WindowControls window(form);
        form.recorder()->setRecordPath(qtPath(record.path()));
        startLesson(form, window, threeCities());
        giveRightAnswer(form, window);
        window.Button5->click();
        // The window closes before the event loop comes back.
    }
    QCOMPARE(record.read().entries.size(), 1u);
}

void RecordWindowTest::aFullDiskLeavesOneQuietNoteAndTheLessonGoesOn()
{
#ifdef Q_OS_WIN
    QSKIP("a file-size limit is a POSIX feature");
#else
    RecordedWindow run;
    ModalAnswerer answerer;
    QSignalSpy notes(run.form.recorder(), &AnswerRecorder::noteChanged);
    run.answer(true);
    QTRY_COMPARE(run.entries().size(), 1u);
    // Measured after the first answer is in the file. The limit below leaves 10 bytes more, too
    // few for another line, so the record can still be read but cannot grow.
    const auto size = long(readBytes(run.form.recorder()->record().path()).size());
    {
        // The limit ends with the block, which gives the room back for the last part of the test.
        const FileSizeLimit limit(size + 10);
        for (int i = 0; i < 3; ++i) {
            run.answer(true);
            QTest::qWait(10); // written once the event loop is back
            QVERIFY(!run.form.recorder()->note().isEmpty());
            QVERIFY(run.form.lesson().QuestionIndex() != 0); // the next question is asked
        }
    }
    QVERIFY(run.form.recorder()->note().contains("brak miejsca na dysku"));
    // The note is checked after three failures in a row: it changed once, from empty to the
    // message, and repeated failures did not announce it again.
    QCOMPARE(notes.size(), 1); // one note, not one per answer
    QVERIFY(answerer.takeMessages().isEmpty());
    QCOMPARE(run.entries().size(), 1u);
    // Once there is room again, the note goes and the answers waiting are kept too.
    run.answer(true);
    QTRY_VERIFY(run.form.recorder()->note().isEmpty());
    // One answer from before the limit, three that waited through it and the one just given make
    // 5. The new answer sets off the writing of the waiting ones as well.
    QCOMPARE(run.entries().size(), 5u);
#endif
}

void RecordWindowTest::answersThatCannotBeWrittenWaitTheNewestThousand()
{
    RecordedWindow run;
    AnswerRecorder *recorder = run.form.recorder();
    // Kept before the path is changed, since the recorder gives back its current path and the
    // usual one is needed again below.
    const QString recordPath = qtPath(recorder->record().path());
    // A record beneath a file can never be written.
    writeBytes(run.folder.file("plik"), "x");
    // The file "plik" stands where a folder would be needed, so neither the folder nor the record
    // in it can be made. This works on Windows too, where the file-size limit is not available.
    recorder->setRecordPath(qtPath(run.folder.file("plik") / "postepy.txt"));
    QSignalSpy changed(recorder, &AnswerRecorder::recordChanged);
    // The number is stored as the city's name, so the entries written later show which answers
    // were dropped and whether the order was kept.
    for (int n = 1; n <= 1002; ++n) {
        AnswerEntry answer = pastAnswer("Płock", "mazowieckie", true, 0);
        answer.city = std::to_string(n);
        recorder->add(answer);
    }
    QTRY_VERIFY(!recorder->note().isEmpty());
    QVERIFY(changed.isEmpty()); // nothing written
    // Room again: the thousand newest and the next answer are written, the oldest two are not.
    recorder->setRecordPath(recordPath);
    recorder->add(pastAnswer("Płock", "mazowieckie", true, 0));
    // Of the 1002 answers the first two are dropped and 1000 wait; with the one just added that
    // makes 1001. The first entry is then number 3, index 999 holds number 1002, and Płock comes
    // last.
    QTRY_COMPARE(run.entries().size(), std::size_t(1001));
    QTRY_COMPARE(changed.size(), 1); // once for all of them
    const auto entries = run.entries();
    QCOMPARE(entries.front().city, std::string("3"));
    QCOMPARE(entries[999].city, std::string("1002"));
    QCOMPARE(entries.back().city, std::string("Płock"));
}

void RecordWindowTest::aFailedClearKeepsTheRecordAndTheAnswersStillToWrite()
{
#ifdef Q_OS_WIN
    QSKIP("a file-size limit is a POSIX feature");
#else
    RecordedWindow run;
    ModalAnswerer answerer;
    run.answer(true);
    QTRY_COMPARE(run.entries().size(), 1u);
    {
        // Not even the empty record's first line fits.
        const FileSizeLimit limit(5);
        // Three answers, right, wrong, right, so waiting answers of both kinds have to survive the
        // failed clearing.
        for (int i = 0; i < 3; ++i) {
            run.answer(i % 2 == 0);
            QTest::qWait(10);
        }
        QVERIFY(run.form.recorder()->note().contains("brak miejsca na dysku"));
        // clear() reports its failure by throwing, unlike the writing of answers, which leaves a
        // note. Coming back without an exception would mean that the record was taken for cleared,
        // so that path fails the test.
        try {
            run.form.recorder()->clear();
            QFAIL("the record was cleared on a full disk");
        } catch (const InOutError &error) {
            QCOMPARE(error.code(), InOutCode::DiskFull);
        }
    }
    QCOMPARE(run.entries().size(), 1u);
    // Writes the queue at once, without the event loop. The one answer in the file and the three
    // that waited make 4, which shows that the failed clear() dropped none of them.
    run.form.recorder()->writePending();
    QCOMPARE(run.entries().size(), 4u);
    QVERIFY(run.form.recorder()->note().isEmpty());
#endif
}

void RecordWindowTest::aRecordWithNoPlaceIsToldSoAndWrittenNowhere()
{
    RecordedWindow run;
    // As with no home folder known.
    run.form.recorder()->setRecordPath(QString());
    const auto workingFolder = std::filesystem::current_path();
    // A record with an empty path could end up in the working folder, so the entries there are
    // counted before and after the answer.
    const std::size_t filesBefore = TemporaryFolder::entryCountOf(workingFolder);
    ModalAnswerer answerer;
    run.answer(true);
    QTRY_COMPARE(run.form.recorder()->note(),
                 QStringLiteral("Nie ma gdzie zapisywać postępów: nie wiadomo, gdzie jest katalog "
                                "domowy. Nauka trwa dalej."));
    QCOMPARE(TemporaryFolder::entryCountOf(workingFolder), filesBefore);
    QVERIFY(answerer.takeMessages().isEmpty());
}

void RecordWindowTest::opensFromItsButtonAndF3AndClosesWithEscape()
{
    // Filled but not opened, so that the first opening comes from the key below and the check that
    // no window exists yet can hold.
    ShownRecord run(false);
    run.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&run.form));
    auto *button = run.form.findChild<QPushButton *>("Button7");
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Postępy"));
    QCOMPARE(button->parentWidget(), run.window.TabSheet1);
    QCOMPARE(button->geometry(), QRect(416, 128, 169, 25));
    // Direct children share the tab page's coordinates, so their rectangles can be compared with
    // the button's. Widgets deeper down are placed relative to their own parents and would give
    // false overlaps.
    for (const QWidget *other :
         run.window.TabSheet1->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (other != button)
            QVERIFY2(!other->geometry().intersects(button->geometry()),
                     qPrintable(other->objectName()));
    }
    // Not read at start-up: the window is made when first opened.
    QVERIFY(!run.form.recordWindow());
    QTest::keyClick(&run.form, Qt::Key_F3);
    RecordWindow *progress = run.form.recordWindow();
    QVERIFY(progress && progress->isVisible());
    QCOMPARE(progress->windowTitle(), QStringLiteral("Postępy — Grodomat"));
    QVERIFY(progress->windowFlags() & Qt::Tool);
    QCOMPARE(progress->parentWidget(), &run.form);
    // Resizable, unlike the main window.
    QVERIFY(progress->minimumSize() != progress->maximumSize());
    QTest::keyClick(progress, Qt::Key_Escape);
    QVERIFY(!progress->isVisible());
    button->click();
    QVERIFY(progress->isVisible());
    // Escape hides the window and the button shows the same object again. Other tests rely on this
    // when they keep pointers to its controls across closing and opening.
    QCOMPARE(run.form.recordWindow(), progress);
}

void RecordWindowTest::countsEveryAnswerAndTheLoadedListApart_data()
{
    // The zone goes in as text for TZ; an empty one stands for the machine's own clock and leaves
    // the process as it is.
    QTest::addColumn<QByteArray>("clock");
    QTest::newRow("the machine's clock") << QByteArray();
#ifndef Q_OS_WIN
    // A clock on another date than UTC now: today is the learner's day, not UTC's.
    const bool lateInTheUtcDay = QDateTime::currentDateTimeUtc().time().hour() >= 11;
    // In TZ the sign is turned round, so <+13>-13 is 13 hours ahead of UTC and <-11>11 is 11
    // behind. From 11:00 UTC on, 13 hours more reach the next date; before 11:00, 11 hours less
    // fall on the day before. One of the two zones is thus on another date at whatever hour the
    // test runs.
    QTest::newRow("a clock far from UTC") << QByteArray(lateInTheUtcDay ? "<+13>-13" : "<-11>11");
#endif
}

void RecordWindowTest::countsEveryAnswerAndTheLoadedListApart()
{
    QFETCH(QByteArray, clock);
#ifndef Q_OS_WIN
    // Has to come before the window and its entries, so that both are made under this clock, and
    // to outlive them, so that the zone is put back last.
    const ProcessClock processClock(clock);
#else
    Q_UNUSED(clock);
#endif
    ShownRecord run;
    const auto entries = run.entries();
    const std::set<std::string> listed = {"Katowice", "Bełchatów", "Płock"};
    const Counted all = countOf(entries, [](const AnswerEntry &) { return true; });
    const Counted list =
        countOf(entries, [&](const AnswerEntry &entry) { return listed.count(entry.city) > 0; });
    // Fixed numbers beside the counted ones: if the fixture lost its entries, both countings would
    // agree on nothing and the test would still pass without these two checks.
    QCOMPARE(all.answers, 6); // Gdańsk's answer, from another list, too
    QCOMPARE(list.answers, 5);
    const QStringList everyAnswer = {QString::number(all.answers), QString::number(all.days.size()),
                                     percent(all.right, all.answers),
                                     percent(all.recentRight, all.recentAnswers)};
    QCOMPARE(run.figures(), everyAnswer);
    // Katowice has 1 right of 3 and Bełchatów 2 of 2, so the list stands at 5 answers and 60%,
    // with Płock as the one city never asked.
    QCOMPARE(run.listFigures(),
             (QStringList{QString::number(list.answers), percent(list.right, list.answers), "1"}));
    QCOMPARE(run.control<QLabel>("RecordListHeading")->text(),
             QStringLiteral("Lista: miasta.gd — 3 miasta"));
    QVERIFY(!run.control<QLabel>("RecordNoList")->isVisible());

    // The order on opening is the weakest share first, 33% before 100%, with the city that has no
    // share at the end.
    QCOMPARE(run.column(0), (QStringList{"Katowice", "Bełchatów", "Płock"}));
    QCOMPARE(run.column(1), (QStringList{"3", "2", "0"}));
    QCOMPARE(run.column(3), (QStringList{"2", "0", "0"}));
    QCOMPARE(run.column(5), (QStringList{"33%", "100%", "nie pytano"}));
    // The last answer in the Polish form, by the pupil's clock then.
    const auto newest = std::max_element(entries.begin(), entries.end(),
                                         [](const AnswerEntry &a, const AnswerEntry &b) {
                                             return (a.city == "Katowice" ? a.when.utcSeconds : 0) <
                                                    (b.city == "Katowice" ? b.when.utcSeconds : 0);
                                         });
    // The search for the newest entry takes other cities as time 0, so it finds Katowice's latest
    // answer and not one of another city. The expected text is made in the process's zone, which
    // is the zone the entry was written in.
    QCOMPARE(run.column(4).first(), QDateTime::fromSecsSinceEpoch(newest->when.utcSeconds)
                                        .toString(QStringLiteral("dd.MM.yyyy, HH:mm")));
    QCOMPARE(run.column(4).last(), QStringLiteral("nie pytano"));

    const QAbstractItemModel *mistakes = run.control<QListView>("RecordMistakes")->model();
    // Two entries with the same mistakes make two lines counted twice, not four: one for the
    // missed feature 12 and one for the voivodeship confused.
    QCOMPARE(mistakes->rowCount(), 2);
    QCOMPARE(mistakes->index(0, 0).data().toString(), QStringLiteral("huta żelaza: pominięto 2×"));
    QCOMPARE(mistakes->index(1, 0).data().toString(),
             QStringLiteral("Katowice: wybrano: opolskie, właściwe: śląskie (2×)"));

    const QString chart = run.control<AnswerChart>("AnswerChart")->textAlternative();
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    // The chart names days in Polish, so the locale is given outright instead of relying on the
    // machine's. Today holds Bełchatów right, Katowice wrong twice and Gdańsk wrong: 1 right and 3
    // wrong.
    const QString today = polish.toString(QDate::currentDate(), "d MMMM");
    // Every answer of today, Gdańsk's wrong one too.
    QVERIFY2(chart.contains(today + ": 1 dobrze, 3 źle"), qPrintable(chart));

    // Another list: the list's block follows it, every answer stays counted.
    loadCities(run.form, tableOf({{"Gdańsk", "pomorskie", {}}}));
    // Loading another list changes nothing in the figures of the whole record, so they are
    // compared with the texts worked out before.
    QCOMPARE(run.figures(), everyAnswer);
    // Gdańsk's answer was recorded under wybrzeze.gd, yet it counts for the list now called
    // miasta.gd: an answer belongs to a list by its city, not by the file name stored with it.
    QCOMPARE(run.listFigures(), (QStringList{"1", "0%", "0"}));
    QCOMPARE(run.control<QLabel>("RecordListHeading")->text(),
             QStringLiteral("Lista: miasta.gd — 1 miasto"));
    QCOMPARE(run.column(0), QStringList{"Gdańsk"});
    QCOMPARE(mistakes->index(0, 0).data().toString(),
             QStringLiteral("Gdańsk: wybrano: opolskie, właściwe: pomorskie (1×)"));
}

void RecordWindowTest::withoutAListAsksForOne()
{
    TemporaryFolder folder;
    TForm1 form;
    const WindowControls window(form);
    form.recorder()->setRecordPath(qtPath(folder.file("postepy.txt")));
    // One wrong and one right answer make the 50% below. Neither city is on the list loaded at the
    // end, so that list then shows 0 answers.
    form.recorder()->record().append(pastAnswer("Gdańsk", "pomorskie", false, 0));
    form.recorder()->record().append(pastAnswer("Opole", "opolskie", true, 2));
    form.findChild<QPushButton *>("Button7")->click();
    RecordWindow *progress = form.recordWindow();
    // Visibility is asked of the widget itself, so the helper tells a hidden control from a shown
    // one only while the window is open.
    const auto shown = [progress](const char *name) {
        return progress->findChild<QWidget *>(name)->isVisible();
    };
    // Every answer is counted; of a list there is only the request for one.
    QCOMPARE(progress->findChild<QLabel *>("RecordAnswers")->text(), QStringLiteral("2"));
    QCOMPARE(progress->findChild<QLabel *>("RecordShare")->text(), QStringLiteral("50%"));
    QVERIFY(shown("RecordNoList"));
    QCOMPARE(progress->findChild<QLabel *>("RecordNoList")->text(),
             QStringLiteral("Wczytaj listę, aby zobaczyć jej miasta."));
    for (const char *name : {"RecordCities", "RecordMistakes", "RecordListHeading"})
        QVERIFY2(!shown(name), name);
    QVERIFY(!progress->findChild<QPushButton *>("RecordWeakList")->isEnabled());

    // A teacher needs no list to look at the class's table, and gets the
    // request for one back with "Moje wyniki".
    ModalAnswerer answerer;
    // The file is set before the click, because the click opens the dialog and does not come back
    // until it is answered.
    answerer.chooseFile(mergedClass(folder));
    progress->findChild<QPushButton *>("RecordClassResults")->click();
    QVERIFY(answerer.takeDialogs().contains("ClassResultsDialog"));
    QVERIFY(!shown("RecordNoList"));
    QVERIFY(shown("RecordCities"));
    QCOMPARE(progress->findChild<QLabel *>("RecordListHeading")->text(),
             QStringLiteral("Wyniki klasy: klasa.csv — 2 uczniów"));
    // Two towns, one row for each feature and two pupils.
    QCOMPARE(progress->findChild<QTableView *>("RecordCities")->model()->rowCount(),
             2 + FeatureCount + 2);
    // With no list loaded there is no own table to go back to, so the request for a list has to
    // return together with the hidden table.
    progress->findChild<QPushButton *>("RecordOwnResults")->click();
    QVERIFY(shown("RecordNoList"));
    for (const char *name : {"RecordCities", "RecordMistakes", "RecordListHeading"})
        QVERIFY2(!shown(name), name);

    loadCities(form, tableOf(threeCities()));
    QVERIFY(!shown("RecordNoList"));
    QVERIFY(shown("RecordCities"));
    QVERIFY(progress->findChild<QPushButton *>("RecordWeakList")->isEnabled());
    QCOMPARE(progress->findChild<QLabel *>("RecordListAnswers")->text(), QStringLiteral("0"));
}

void RecordWindowTest::theCityTableSortsByEveryColumn()
{
    ShownRecord run;
    QTableView *table = run.table();
    QVERIFY(table->isSortingEnabled());
    // Katowice has 3 answers, Bełchatów 2 and Płock 0; by right answers, the next column, the
    // order is 2, 1 and 0.
    table->sortByColumn(1, Qt::DescendingOrder);
    QCOMPARE(run.column(0), (QStringList{"Katowice", "Bełchatów", "Płock"}));
    table->sortByColumn(2, Qt::DescendingOrder);
    QCOMPARE(run.column(0), (QStringList{"Bełchatów", "Katowice", "Płock"}));
    table->sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(run.column(0).first(), QStringLiteral("Bełchatów"));
    // A city never asked ranks above 100% here: it comes last when the weakest are first, and
    // therefore first in this descending order.
    table->sortByColumn(5, Qt::DescendingOrder);
    QCOMPARE(run.column(0), (QStringList{"Płock", "Bełchatów", "Katowice"}));
    // Cities equal in the column keep the list's order, whichever way it is sorted.
    table->sortByColumn(3, Qt::AscendingOrder);
    QCOMPARE(run.column(0), (QStringList{"Bełchatów", "Płock", "Katowice"}));
    table->sortByColumn(3, Qt::DescendingOrder);
    QCOMPARE(run.column(0), (QStringList{"Katowice", "Bełchatów", "Płock"}));
}

void RecordWindowTest::sortsByKeyboardFromTheSortBox()
{
    ShownRecord run;
    // Keys and focus reach the controls only in an active window, so the test waits for that
    // before it sends a key.
    run.progress->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(run.progress));
    auto *box = run.control<QComboBox>("RecordSort");
    QCOMPARE(box->currentText(), QStringLiteral("Dobrze (%)"));
    box->setFocus(Qt::TabFocusReason);
    // Each column in the order it is first wanted in: names A–Ż, counts most first.
    const std::pair<Qt::Key, QStringList> steps[] = {
        {Qt::Key_Home, {"Bełchatów", "Katowice", "Płock"}},
        {Qt::Key_Down, {"Katowice", "Bełchatów", "Płock"}},
        {Qt::Key_Down, {"Bełchatów", "Katowice", "Płock"}},
        {Qt::Key_Down, {"Katowice", "Bełchatów", "Płock"}},
        {Qt::Key_End, {"Katowice", "Bełchatów", "Płock"}},
    };
    for (const auto &[key, order] : steps) {
        QTest::keyClick(box, key);
        QCOMPARE(run.column(0), order);
        // The box lists the columns in the table's order, so its index is also the number of the
        // sorted column. Both have to move together at each key.
        QCOMPARE(run.table()->horizontalHeader()->sortIndicatorSection(), box->currentIndex());
    }
    QTest::keyClick(box, Qt::Key_Up); // the last answer, newest first: Płock never
    QCOMPARE(run.column(0).last(), QStringLiteral("Płock"));
    // A click on the header shows in the box.
    run.table()->sortByColumn(2, Qt::DescendingOrder);
    QCOMPARE(box->currentText(), QStringLiteral("Dobrze"));
}

void RecordWindowTest::theCityModelKeepsTheRulesOfQtModels()
{
    // The figures' model and the sorter above it each get a tester, which checks the signals and
    // indexes of its model during every change below and reports a broken rule as a failure of
    // this test.
    CityFiguresModel model;
    CityFiguresSorter sorted(&model);
    const QAbstractItemModelTester tester(&model,
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QAbstractItemModelTester sortedTester(
        &sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Sorted before there are cities, so the later changes also show whether the order is kept up
    // without a second call of sort().
    sorted.sort(CityFiguresModel::AnswersColumn, Qt::DescendingOrder);
    model.setCities({{"Lublin", {2, 1}, LocalTime{1765000000, 60}}, {"Łódź", {}, {}}});
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), CityFiguresModel::ColumnCount);
    // 1765000000 seconds are 05:46:40 UTC on 6 December 2025; the city's own offset of 60 minutes
    // makes it 06:46. The text comes from the offset stored with the answer, not from the
    // machine's zone.
    QCOMPARE(model.index(0, CityFiguresModel::LastColumn).data().toString(),
             QStringLiteral("06.12.2025, 06:46"));
    // Each cell reads with its column's name.
    QCOMPARE(model.index(0, CityFiguresModel::WrongColumn).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Źle: 1"));
    QCOMPARE(model.index(1, CityFiguresModel::LastColumn).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Ostatnia odpowiedź: nie pytano"));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // An update of a known city touches its row alone: the first and last row of the signal are
    // both 1, Łódź's place in the list. A reset would lose the selection and the place in the
    // table.
    QVERIFY(model.updateCity({"Łódź", {5, 5}, LocalTime{1765100000, 60}}));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].toModelIndex().row(), 1);
    QCOMPARE(changed[0][1].toModelIndex().row(), 1);
    // Sorted again by the new answers.
    QCOMPARE(sorted.index(0, 0).data().toString(), QStringLiteral("Łódź"));
    // A city that is not on the list is refused with false and not added as a new row.
    QVERIFY(!model.updateCity({"Gdańsk", {1, 1}, {}}));
    // Names in the Polish order: Ł after L, not after Z.
    model.setCities({{"Zabrze", {}, {}}, {"Łódź", {}, {}}, {"Lublin", {}, {}}});
    sorted.sort(CityFiguresModel::NameColumn, Qt::AscendingOrder);
    QStringList names;
    for (int row = 0; row < sorted.rowCount(); ++row)
        names << sorted.index(row, 0).data().toString();
    QCOMPARE(names, (QStringList{"Lublin", "Łódź", "Zabrze"}));
    // Emptying the list while the sorter is attached is an edge case of its own, which both
    // testers watch as well.
    model.setCities({});
    QCOMPARE(model.rowCount(), 0);
}

void RecordWindowTest::theSorterOrdersCitiesAnsweredTheSameDay_data()
{
    // Column and order travel as plain ints; the test turns the order back into a Qt::SortOrder.
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("expected");
    // Lublin at 08:00, Opole at 09:00, Łódź at 10:00 of one day; Tychy never.
    QTest::newRow("last answer newest first")
        << int(CityFiguresModel::LastColumn) << int(Qt::DescendingOrder)
        << QStringList{"Łódź", "Opole", "Lublin", "Tychy"};
    QTest::newRow("last answer oldest first")
        << int(CityFiguresModel::LastColumn) << int(Qt::AscendingOrder)
        << QStringList{"Tychy", "Lublin", "Opole", "Łódź"};
    // Lublin and Łódź each half right: Łódź with more wrong answers is weaker.
    QTest::newRow("share weakest first")
        << int(CityFiguresModel::ShareColumn) << int(Qt::AscendingOrder)
        << QStringList{"Łódź", "Lublin", "Opole", "Tychy"};
    // Opole and Tychy, none wrong, keep the list's order either way.
    QTest::newRow("wrong most first")
        << int(CityFiguresModel::WrongColumn) << int(Qt::DescendingOrder)
        << QStringList{"Łódź", "Lublin", "Opole", "Tychy"};
    QTest::newRow("wrong fewest first")
        << int(CityFiguresModel::WrongColumn) << int(Qt::AscendingOrder)
        << QStringList{"Opole", "Tychy", "Lublin", "Łódź"};
}

void RecordWindowTest::theSorterOrdersCitiesAnsweredTheSameDay()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(QStringList, expected);
    // Day 20437 since 1970 begins at 00:00 UTC, and 7 hours later it is 08:00 at an offset of 60
    // minutes.
    const std::int64_t eight = 20437 * 86400 + 7 * 3600; // 2025-12-15 08:00 at +01:00
    CityFiguresModel model;
    // The two numbers are answers and right ones, so Łódź with {4, 2} has 2 wrong. The list order
    // differs from the order of the hours, and the dates are the same, so a sorter that compared
    // dates alone would leave Łódź and Opole the wrong way round.
    model.setCities({{"Lublin", {2, 1}, LocalTime{eight, 60}},
                     {"Łódź", {4, 2}, LocalTime{eight + 2 * 3600, 60}},
                     {"Opole", {3, 3}, LocalTime{eight + 3600, 60}},
                     {"Tychy", {}, {}}});
    CityFiguresSorter sorted(&model);
    sorted.sort(column, Qt::SortOrder(order));
    QStringList names;
    for (int row = 0; row < sorted.rowCount(); ++row)
        names << sorted.index(row, 0).data().toString();
    QCOMPARE(names, expected);
}

void RecordWindowTest::aNewAnswerChangesOneRowWithoutReadingTheRecord()
{
    ShownRecord run;
    // The model beneath the sorter: its rows are in the list's order and its signals show what was
    // changed, before any sorting moves the row in the view.
    const auto *model = run.progress->findChild<CityFiguresModel *>();
    QVERIFY(model);
    const QAbstractItemModelTester tester(run.table()->model(),
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(model, &QAbstractItemModel::dataChanged);
    // The tallies before the new answer. The lesson draws the city by chance, so the expected
    // count has to be looked up by name.
    const std::map<std::string, int> answersBefore = {
        {"Katowice", 3}, {"Bełchatów", 2}, {"Płock", 0}};
    // Were the record read again, the window would count only the new answer.
    QVERIFY(QFile::remove(qtPath(run.form.recorder()->record().path())));
    run.form.activateWindow();
    const std::string city = run.answer(false);
    QTRY_COMPARE(run.figures().first(), QStringLiteral("7"));
    // The record was deleted above, so the new file holds this one answer while the window shows
    // 7. The window must have added to the counts it had in memory.
    QCOMPARE(run.entries().size(), 1u);
    QCOMPARE(run.listFigures().first(), QStringLiteral("6"));
    // No reset and a single dataChanged mean that one row was updated in place.
    QCOMPARE(resets.size(), 0);
    QCOMPARE(changes.size(), 1);
    const int row = changes[0][0].toModelIndex().row();
    QCOMPARE(changes[0][1].toModelIndex().row(), row);
    QCOMPARE(model->cityAt(row).name, city);
    QCOMPARE(model->cityAt(row).tally.answers, answersBefore.at(city) + 1);
    QVERIFY(run.column(0).contains(QString::fromStdString(city)));

    // An answer while the window is closed is counted when it opens again.
    run.progress->close();
    // The first answer was wrong and left no question open; answer() draws the next one before it
    // answers.
    run.answer(true);
    QTRY_COMPARE(run.entries().size(), 2u);
    run.form.findChild<QPushButton *>("Button7")->click();
    // The file holds 2 answers at this point, so 8 can only be the earlier counts with the answer
    // given while the window was closed added to them.
    QCOMPARE(run.figures().first(), QStringLiteral("8"));
}

void RecordWindowTest::followsNewAnswersAndTheNoteWhileOpen()
{
    ShownRecord run;
    run.form.activateWindow();
    run.answer(false);
    QTRY_COMPARE(run.figures().first(), QStringLiteral("6"));
    QVERIFY(run.control<QLabel>("RecordNote")->text().trimmed().isEmpty());
#ifndef Q_OS_WIN
    const auto size = long(readBytes(run.form.recorder()->record().path()).size());
    // Room for 10 more bytes lets the record be read but not grow by a line, so the next writing
    // fails and the note has to appear in the open window.
    const FileSizeLimit limit(size + 10);
    run.answer(true);
    QTRY_VERIFY(run.control<QLabel>("RecordNote")->text().contains("brak miejsca na dysku"));
#endif
}

void RecordWindowTest::aFailureInTheWritersSlotIsToldAndTheLessonGoesOn()
{
    ShownRecord run;
    // One more listener of the writer, run from its timer, that runs out of memory
    // as counting a long record could.
    bool failing = true;
    // The exchange makes the slot throw on its first call alone, so the second answer goes through
    // normally. With the window as context, the connection ends together with it.
    QObject::connect(run.form.recorder(), &AnswerRecorder::answerWritten, run.progress, [&] {
        if (std::exchange(failing, false))
            throw std::bad_alloc();
    });
    run.answer(true);
    QStringList told;
    // Taking the messages also empties them, so what each turn of the wait finds is added to told;
    // otherwise a later turn could lose the text before it is compared.
    QTRY_VERIFY((told += run.answerer.takeMessages()).size() > 0);
    QCOMPARE(told, QStringList{"Za mało pamięci."});
    // Six from the fixture and the new one: the answer was in the file before the listener failed,
    // so the failure cost nothing of the record.
    QCOMPARE(run.entries().size(), 7u);
    QVERIFY(run.form.lesson().QuestionIndex() != 0);
    run.answer(false);
    QTRY_COMPARE(run.entries().size(), 8u);
    QTRY_COMPARE(run.figures().first(), QStringLiteral("8"));
    QVERIFY(run.answerer.takeMessages().isEmpty());
}

void RecordWindowTest::aLongRecordIsReadBesideTheWindowAndAnAnswerMeanwhileCountsOnce()
{
    ShownRecord run(false);
    // Past answers enough to be read beside the window.
    std::string lines = recordHeader();
    int written = 0;
    // Lines are added until the text is 1000 bytes beyond the size from which the window reads in
    // the background, which keeps the test right if that limit is changed.
    for (; lines.size() < RecordWindow::BackgroundReadingFrom + 1000; ++written)
        lines += formatRecordLine(pastAnswer("Płock", "mazowieckie", written % 2 == 0, 3));
    // Replaces the whole file, so the six answers of the fixture are gone and the total is the
    // number written here.
    writeBytes(run.form.recorder()->record().path(), lines);

    run.form.findChild<QPushButton *>("Button7")->click();
    run.progress = run.form.recordWindow();
    // Checked straight after the click, before the event loop runs again, so the reading cannot
    // have reported its end yet.
    QVERIFY(run.progress->isReading());
    QVERIFY(run.status().startsWith("Wczytywanie zapisu postępów…"));
    QCOMPARE(run.figures(), (QStringList{"…", "…", "…", "…"}));
    // Exporting, clearing or making a practice list would work on figures that are not complete,
    // so these buttons have to stay off until the reading ends.
    for (const char *button : {"RecordCsv", "RecordClear", "RecordWeakList"})
        QVERIFY2(!run.control<QPushButton>(button)->isEnabled(), button);
    // An answer while the record is read is counted once, after it.
    const std::string asked = run.answer(true);
    QTRY_VERIFY_WITH_TIMEOUT(!run.progress->isReading(), 30000);
    QCOMPARE(run.status(), QStringLiteral("Wczytano zapis postępów."));
    // The answer given meanwhile may be found by the reading, announced by the recorder, or both.
    // A total of exactly one more than the lines written shows that it was neither lost nor
    // counted twice.
    QTRY_COMPARE(run.figures().first(), QString::number(written + 1));
    QCOMPARE(run.entries().size(), std::size_t(written + 1));
    QCOMPARE(run.entries().back().city, asked);
    QVERIFY(run.control<QPushButton>("RecordCsv")->isEnabled());
    QVERIFY(run.control<QPushButton>("RecordClear")->isEnabled());
    QVERIFY(!run.control<QLabel>("RecordSkippedLines")->isVisible());
}

void RecordWindowTest::theReadingBesideTheWindowEndsAtAllOrWithItsFailure_data()
{
    QTest::addColumn<QString>("what"); // what lies where the record is
    QTest::addColumn<int>("answers");  // read, or -1 for a failure
    QTest::newRow("a record") << "record" << 3;
    QTest::newRow("an empty file") << "empty" << 0;
    QTest::newRow("a folder") << "folder" << -1;
}

void RecordWindowTest::theReadingBesideTheWindowEndsAtAllOrWithItsFailure()
{
    QFETCH(QString, what);
    QFETCH(int, answers);
    const TemporaryFolder folder;
    const auto path = folder.file("postepy.txt");
    if (what == "folder") {
        // A folder in the record's place makes the reading fail with an error, which is not the
        // same case as an empty file with nothing to read.
        std::filesystem::create_directory(path);
    } else {
        // The empty file lacks even the header, while the good one has the header and three lines.
        // Neither may end in a failure.
        std::string lines = what == "record" ? recordHeader() : std::string();
        for (int n = 0; n < answers; ++n)
            lines += formatRecordLine(pastAnswer("Płock", "mazowieckie", true, n));
        writeBytes(path, lines);
    }
    BackgroundReading reading{LearningRecord(path), nullptr};
    // Both spies are attached before start(), so that a short reading cannot send its signals
    // unseen.
    QSignalSpy progressed(&reading, &BackgroundReading::progressed);
    QSignalSpy finished(&reading, &BackgroundReading::finished);
    reading.start();
    QVERIFY(finished.wait(10000));
    if (answers < 0) {
        // A failure also ends with finished; the exception from the reading is passed on when the
        // result is taken, in the thread that asks for it.
        QVERIFY_THROWS_EXCEPTION(InOutError, reading.takeResult());
        return;
    }
    QCOMPARE(reading.takeResult().entries, answers);
    // A record with answers is told read to its end.
    if (answers > 0) {
        // Progress is asked for only when there were answers, since an empty file need not report
        // any.
        QVERIFY(!progressed.isEmpty());
        QCOMPARE(progressed.last().first().toInt(), 100);
    }
}

void RecordWindowTest::tellsHowManyLinesOfTheRecordCouldNotBeRead_data()
{
    QTest::addColumn<int>("unreadable");
    QTest::addColumn<QString>("told");
    // Polish has three forms after a number, and the rows take one example of each: 1 wiersz, 3
    // wiersze, 25 wierszy. With no unreadable line the label stays hidden.
    QTest::newRow("none") << 0 << QString();
    QTest::newRow("one") << 1 << "Pominięto 1 nieczytelny wiersz zapisu.";
    QTest::newRow("a few") << 3 << "Pominięto 3 nieczytelne wiersze zapisu.";
    QTest::newRow("many") << 25 << "Pominięto 25 nieczytelnych wierszy zapisu.";
}

void RecordWindowTest::tellsHowManyLinesOfTheRecordCouldNotBeRead()
{
    QFETCH(int, unreadable);
    QFETCH(QString, told);
    ShownRecord run(false);
    // The unreadable lines go between the six good ones and one more good line. The total of 7
    // then shows that reading goes on after a line it cannot use.
    std::string lines = readBytes(run.form.recorder()->record().path());
    for (int n = 0; n < unreadable; ++n)
        lines += "a line of another file " + std::to_string(n) + "\n";
    lines += formatRecordLine(pastAnswer("Płock", "mazowieckie", true, 0));
    writeBytes(run.form.recorder()->record().path(), lines);
    run.form.findChild<QPushButton *>("Button7")->click();
    run.progress = run.form.recordWindow();
    auto *label = run.control<QLabel>("RecordSkippedLines");
    QCOMPARE(label->isVisible(), unreadable > 0);
    if (unreadable > 0) {
        QCOMPARE(label->text(), told);
        // Reached by keyboard: Tab from the last button.
        run.progress->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(run.progress));
        auto *clear = run.control<QPushButton>("RecordClear");
        // The label follows the last button in the order of Tab, so one key from there has to land
        // on it; otherwise a keyboard user would not hear about the skipped lines.
        clear->setFocus();
        QTest::keyClick(clear, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), label);
    }
    QCOMPARE(run.figures().first(), QStringLiteral("7"));
}

void RecordWindowTest::clearsTheRecordOnlyOnceConfirmed()
{
    ShownRecord run;
    run.control<QPushButton>("RecordClear")->click();
    // The question is read back after the click because the box was answered while the click was
    // still running. Its text and both buttons are checked, so that a way to cancel stays offered.
    const auto shown = run.answerer.takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].text.startsWith("Wyczyścić cały zapis postępów?"));
    QCOMPARE(shown[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QVERIFY(run.entries().empty());
    QCOMPARE(run.figures().first(), QStringLiteral("0"));
    // The cities stay in the table, since they come from the list and not from the record; what
    // goes is their answers.
    QCOMPARE(run.column(5), (QStringList{"nie pytano", "nie pytano", "nie pytano"}));
    QCOMPARE(run.status(), QStringLiteral("Wyczyszczono zapis postępów."));
    QCOMPARE(run.control<QLabel>("RecordStatus")->accessibleDescription(), run.status());
}

void RecordWindowTest::switchesRecordingOnAndOff()
{
    ShownRecord run;
    auto *box = run.control<QCheckBox>("RecordRecording");
    QVERIFY(box->isChecked());
    box->click();
    QVERIFY(!run.form.recorder()->isRecording());
    run.answer(true);
    // A fixed wait, as nothing is expected to happen: the count has to stay at the fixture's six.
    QTest::qWait(50);
    QCOMPARE(run.entries().size(), 6u);
    box->click();
    QVERIFY(run.form.recorder()->isRecording());
    run.answer(true);
    QTRY_COMPARE(run.entries().size(), 7u);
    // The box writes the choice to the shared settings file, so the file is removed for the tests
    // that follow.
    QFile::remove(settingsFile());
}

void RecordWindowTest::aChoiceTheSettingsCannotKeepIsToldAndHoldsForTheRun()
{
    // The settings' folder is a file.
    const QString usualSettings = QFileInfo(QFileInfo(settingsFile()).path()).path();
    TemporaryFolder settingsFolder;
    // An ordinary file with the name of the settings' folder: the folder cannot be made, so the
    // settings cannot be saved. The usual base path was taken above by stripping the file name and
    // the folder from the full path.
    writeBytes(settingsFolder.file("Grodomat"), "not a folder");
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, qtPath(settingsFolder.path()));
    // Runs on every way out, also when a check fails and returns early. Declared before the
    // window, it acts after the window is destroyed, and still before the temporary settings
    // folder is deleted.
    const auto restoreSettings = qScopeGuard(
        [&] { QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, usualSettings); });

    ShownRecord run;
    auto *box = run.control<QCheckBox>("RecordRecording");
    box->click();
    QVERIFY(!box->isChecked());
    QCOMPARE(run.status(), QStringLiteral("Nie udało się zapamiętać tego wyboru w ustawieniach "
                                          "programu. Do zamknięcia programu postępy nie będą "
                                          "zapisywane."));
    run.answer(true);
    run.answer(false);
    QTest::qWait(50);
    // The choice was not saved, yet neither answer was recorded: the switch holds in the recorder
    // for this run.
    QCOMPARE(run.entries().size(), 6u);
    // Opened again, the window shows the choice of the run, not the settings'.
    run.progress->close();
    run.form.findChild<QPushButton *>("Button7")->click();
    // The pointer is still good because closing only hides the window, and the same window is
    // opened again.
    QVERIFY(!box->isChecked());
    QVERIFY(!run.form.recorder()->isRecording());
}

void RecordWindowTest::thePracticeListLoadsAsANormalLesson()
{
    ShownRecord run;
    // The list loaded from a folder the pupil may write in: the dialog opens there.
    const auto list = run.folder.file("lista.gd");
    // The list is saved and opened as a file so that it has a folder of its own, which the dialog
    // for the practice list is then expected to start in.
    SaveCityFile(run.form.cities(), list);
    run.form.openCityFile(qtPath(list));
    QCOMPARE(run.control<QSpinBox>("RecordThreshold")->value(), 70);
    QCOMPARE(run.control<QSpinBox>("RecordThreshold")->text(), QStringLiteral("70%"));
    const QString path = qtPath(run.folder.file("powtorka.gd"));
    run.answerer.chooseFile(path);
    run.control<QPushButton>("RecordWeakList")->click();
    const auto shown = run.answerer.takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].objectName, QStringLiteral("WeakListDialog"));
    QCOMPARE(QDir(shown[0].directory), QDir(qtPath(run.folder.path())));
    // Katowice below 70 %; Bełchatów always right; Płock never asked stays out.
    CityTable saved;
    LoadCityFile(saved, fsPath(path));
    QCOMPARE(saved.CityCount(), 1);
    QCOMPARE(saved.cityName(1), std::string("Katowice"));
    // The whole city is compared byte by byte, so its features and other data have to come through
    // as well, not the name alone.
    QVERIFY(sameBytes(saved.city(1), run.form.cities().city(1)));
    QCOMPARE(run.status(), QStringLiteral("Zapisano 1 miasto w pliku powtorka.gd."));
    QCOMPARE(run.control<QLabel>("RecordStatus")->accessibleDescription(), run.status());

    run.form.openCityFile(path);
    QCOMPARE(run.form.cities().CityCount(), 1);
    run.window.PageControl1->setCurrentWidget(run.window.TabSheet1);
    // With one city on the list the question can only be number 1, which shows that a lesson
    // really began.
    QCOMPARE(run.form.lesson().QuestionIndex(), 1);
    // The window now tells about the practice list.
    QCOMPARE(run.column(0), QStringList{"Katowice"});
    QCOMPARE(run.control<QLabel>("RecordListHeading")->text(),
             QStringLiteral("Lista: powtorka.gd — 1 miasto"));
}

void RecordWindowTest::thePracticeListTakesNeverAskedCitiesOnlyWhenTicked()
{
    ShownRecord run;
    run.control<QCheckBox>("RecordIncludeNeverAsked")->setChecked(true);
    // The share has to be below the threshold, not equal to it, so even at the highest setting a
    // city at 100% stays out.
    run.control<QSpinBox>("RecordThreshold")->setValue(100);
    const QString path = qtPath(run.folder.file("powtorka.gd"));
    run.answerer.chooseFile(path);
    run.control<QPushButton>("RecordWeakList")->click();
    // Katowice below 100 %, Płock never asked; Bełchatów at 100 % is not below.
    CityTable saved;
    LoadCityFile(saved, fsPath(path));
    QCOMPARE(saved.CityCount(), 2);
    QCOMPARE(saved.cityName(1), std::string("Katowice"));
    QCOMPARE(saved.cityName(2), std::string("Płock"));
    QCOMPARE(run.status(), QStringLiteral("Zapisano 2 miasta w pliku powtorka.gd."));

    // Nothing to practise: said in a box, and no dialog.
    run.control<QSpinBox>("RecordThreshold")->setValue(1);
    run.control<QCheckBox>("RecordIncludeNeverAsked")->setChecked(false);
    run.control<QPushButton>("RecordWeakList")->click();
    const auto shown = run.answerer.takeShown();
    // The last one shown is taken, as the dialog from the first part is still in the list.
    QCOMPARE(shown.last().text,
             QStringLiteral("Żadne miasto z listy, o które pytano, nie potrzebuje powtórki."));
    QVERIFY(!run.answerer.takeDialogs().contains("WeakListDialog"));
}

void RecordWindowTest::exportsTheRecordAsCsv()
{
    ShownRecord run;
    const QString path = qtPath(run.folder.file("zapis.csv"));
    run.answerer.chooseFile(path);
    run.control<QPushButton>("RecordCsv")->click();
    QVERIFY(run.answerer.takeDialogs().contains("CsvDialog"));
    const std::string bytes = readBytes(fsPath(path));
    QCOMPARE(bytes, formatRecordCsv(run.entries()));
    // All six answers, Gdańsk too: the teacher gets the whole record.
    QCOMPARE(std::count(bytes.begin(), bytes.end(), '\n'), 7);
    QCOMPARE(run.status(), QStringLiteral("Zapisano 6 odpowiedzi w pliku zapis.csv."));
}

void RecordWindowTest::theExportNamesThePupilGivenInAnEarlierRun_data()
{
    // What is typed and what is to be exported stand apart: spaces at both ends go, while
    // separators, quotes, line ends and a leading equals sign stay part of the name.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("exported");
    QTest::newRow("a name") << "Ala Kowalska"
                            << "Ala Kowalska";
    QTest::newRow("spaces around it") << "  Ala Kowalska \t"
                                      << "Ala Kowalska";
    // Held in quotes in its cell: the row keeps its columns.
    QTest::newRow("the separator and a quote") << "Ala; \"Kowalska\""
                                               << "Ala; \"Kowalska\"";
    QTest::newRow("a line end") << "Ala\nKowalska"
                                << "Ala\nKowalska";
    QTest::newRow("a spreadsheet's formula") << "=Ala"
                                             << "=Ala";
    QTest::newRow("only spaces: no name") << "   "
                                          << "";
}

void RecordWindowTest::theExportNamesThePupilGivenInAnEarlierRun()
{
    QFETCH(QString, typed);
    QFETCH(QString, exported);
    QFile::remove(settingsFile());
    // Removes the stored name on every way out, so that a failed row does not pass its name on to
    // the next row or test.
    const auto forgetName = qScopeGuard([] { QFile::remove(settingsFile()); });
    std::vector<AnswerEntry> entries;
    {
        // The first run lives in its own block, so the second one can get the name only from the
        // settings file.
        ShownRecord run;
        auto *field = run.control<QLineEdit>("RecordPupil");
        QVERIFY(field->text().isEmpty());
        field->setText(typed);
        const QString path = qtPath(run.folder.file("zapis.csv"));
        run.answerer.chooseFile(path);
        run.control<QPushButton>("RecordCsv")->click();
        entries = run.entries();
        const std::string bytes = readBytes(fsPath(path));
        QCOMPARE(bytes, formatRecordCsv(entries, exported.toStdString()));
        // Read back with the reader of pupils' exports: the name has to come through the quoting
        // unchanged, and the row must still divide into its columns.
        const PupilExport read = readPupilExport(bytes);
        QVERIFY(read.errors.empty());
        QCOMPARE(QString::fromStdString(read.pupil), exported);
        QCOMPARE(read.answers.size(), entries.size());
        // The field itself shows the trimmed name after the export, not what was typed.
        QCOMPARE(field->text(), exported);
        QVERIFY2(QFile::exists(settingsFile()) == !exported.isEmpty(),
                 "a name is written to the settings once given, and only then");
    }
    // The next run exports under the same name, and with it cleared, as before.
    ShownRecord next;
    auto *field = next.control<QLineEdit>("RecordPupil");
    QCOMPARE(field->text(), exported);
    // A cleared field has to give the same bytes as an export without a name, even though a name
    // is stored from the first run.
    field->clear();
    const QString path = qtPath(next.folder.file("zapis.csv"));
    next.answerer.chooseFile(path);
    next.control<QPushButton>("RecordCsv")->click();
    QCOMPARE(readBytes(fsPath(path)), formatRecordCsv(next.entries()));
}

void RecordWindowTest::showsTheClassResultsTheMergeWroteAndTheOwnTableAgain()
{
    ShownRecord run;
    QTableView *table = run.table();
    // Puts the own table in an order other than the one it opens with, so that its return after
    // the class's table can be told from a fresh start.
    run.table()->sortByColumn(CityFiguresModel::AnswersColumn, Qt::DescendingOrder);
    const QList<QStringList> own = shownRows(table->model());
    const int answersWidth = table->columnWidth(CityFiguresModel::AnswersColumn);
    const QString ownHeading = run.control<QLabel>("RecordListHeading")->text();
    auto *ownButton = run.control<QPushButton>("RecordOwnResults");
    QVERIFY(!ownButton->isEnabled());

    run.answerer.chooseFile(mergedClass(run.folder));
    run.control<QPushButton>("RecordClassResults")->click();
    QVERIFY(run.answerer.takeDialogs().contains("ClassResultsDialog"));
    const QAbstractItemModel *shown = table->model();
    QCOMPARE(shown->columnCount(), int(ClassResultsHeader.size()));
    for (int column = 0; column < shown->columnCount(); ++column)
        QCOMPARE(shown->headerData(column, Qt::Horizontal).toString(),
                 QString::fromUtf8(ClassResultsHeader[std::size_t(column)]));
    // Two towns, the 26 features, the two pupils, as the merge counted them.
    const QList<QStringList> rows = shownRows(shown);
    QCOMPARE(rows.size(), 2 + FeatureCount + 2);
    QCOMPARE(rows[0],
             (QStringList{"miasto", "Opole", "opolskie", "2", "1", "50%", "śląskie", "1", "", ""}));
    QCOMPARE(rows[1],
             (QStringList{"miasto", "Rybnik", "śląskie", "1", "1", "100%", "", "", "", ""}));
    // Feature 5 is the fifth of the feature rows, which follow the two towns. Of the merged 3
    // answers one missed it and none ticked it wrongly.
    QCOMPARE(rows[2 + 4], (QStringList{"cecha", "miedź", "", "3", "", "", "", "", "1", "0"}));
    QCOMPARE(rows[2 + FeatureCount],
             (QStringList{"uczeń", "Ala Nowak", "", "2", "1", "50%", "", "", "", ""}));
    QCOMPARE(rows.last(), (QStringList{"uczeń", "=Bartek", "", "1", "1", "100%", "", "", "", ""}));
    // Told which table it is, in the heading and to a screen reader.
    QCOMPARE(run.control<QLabel>("RecordListHeading")->text(),
             QStringLiteral("Wyniki klasy: klasa.csv — 2 uczniów"));
    QCOMPARE(table->accessibleName(), QStringLiteral("Wyniki klasy z pliku klasa.csv"));
    QAccessibleInterface *cells = QAccessible::queryAccessibleInterface(table);
    QCOMPARE(cells->tableInterface()->cellAt(0, 3)->text(QAccessible::Name),
             QStringLiteral("Odpowiedzi: 2"));
    // Sorting and the list of mistakes belong to the pupil's own figures and mean nothing for a
    // table that mixes towns, features and pupils, so they go while it is shown.
    QVERIFY(!run.control<QComboBox>("RecordSort")->isVisible());
    QVERIFY(!run.control<QListView>("RecordMistakes")->isVisible());
    QVERIFY(!table->isSortingEnabled());
    QCOMPARE(run.status(), QStringLiteral("Pokazano wyniki klasy z pliku klasa.csv."));

    // A new answer changes the learner's own table, not the class's shown.
    run.answer(true);
    QTRY_COMPARE(run.entries().size(), 7u);
    // The answer is in the record by now, so an update of the wrong model would have changed these
    // rows.
    QCOMPARE(shownRows(table->model()), rows);

    QVERIFY(ownButton->isEnabled());
    ownButton->click();
    QCOMPARE(table->accessibleName(), QStringLiteral("Miasta z listy"));
    QCOMPARE(run.control<QLabel>("RecordListHeading")->text(), ownHeading);
    QVERIFY(run.control<QComboBox>("RecordSort")->isVisible());
    QVERIFY(run.control<QListView>("RecordMistakes")->isVisible());
    QVERIFY(table->isSortingEnabled());
    // The order, its direction and the column width chosen before have to come back with the own
    // table.
    QCOMPARE(table->horizontalHeader()->sortIndicatorSection(),
             int(CityFiguresModel::AnswersColumn));
    QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(table->columnWidth(CityFiguresModel::AnswersColumn), answersWidth);
    // The same cities, the answer given meanwhile counted.
    const auto names = [](const QList<QStringList> &rows) {
        QStringList first;
        for (const QStringList &row : rows)
            first << row.first();
        first.sort();
        return first;
    };
    const QList<QStringList> ownAgain = shownRows(table->model());
    QCOMPARE(names(ownAgain), names(own));
    QVERIFY(ownAgain != own);
    QVERIFY(!ownButton->isEnabled());
}

void RecordWindowTest::aFileThatIsNoClassResultsIsToldAndTheTableStays_data()
{
    QTest::addColumn<bool>("classShownBefore");
    QTest::newRow("over the list's table") << false;
    QTest::newRow("over a class's table") << true;
}

void RecordWindowTest::aFileThatIsNoClassResultsIsToldAndTheTableStays()
{
    QFETCH(bool, classShownBefore);
    ShownRecord run;
    if (classShownBefore) {
        run.answerer.chooseFile(mergedClass(run.folder));
        run.control<QPushButton>("RecordClassResults")->click();
    }
    // Taken in whichever state the row asks for, so the same checks cover a failure over the
    // list's table and over a class's.
    const QList<QStringList> before = shownRows(run.table()->model());
    const QString heading = run.control<QLabel>("RecordListHeading")->text();
    const QString name = run.table()->accessibleName();
    // Empties what was shown so far; the count of 2 below then covers the failed attempt alone.
    run.answerer.takeShown();

    // A pupil's own export chosen for the class's, a mistake easily made.
    const QString pupils = qtPath(run.folder.file("ola.csv"));
    writeBytes(fsPath(pupils), formatRecordCsv(run.entries(), "Ola"));
    run.answerer.chooseFile(pupils);
    run.control<QPushButton>("RecordClassResults")->click();
    const auto shown = run.answerer.takeShown();
    QCOMPARE(shown.size(), 2); // the dialog and the message
    QCOMPARE(shown[1].icon, QMessageBox::Critical);
    QCOMPARE(shown[1].text,
             QStringLiteral("Nie można pokazać wyników klasy z pliku ola.csv:\n"
                            "wiersz 1, kolumna 1: w nagłówku powinno być „Wiersz”, a jest „Data”"));
    QCOMPARE(shownRows(run.table()->model()), before);
    QCOMPARE(run.control<QLabel>("RecordListHeading")->text(), heading);
    QCOMPARE(run.table()->accessibleName(), name);
    // The way back to the own table is open only if a class's table was already shown, so the
    // failed loading must not switch the button on.
    QCOMPARE(run.control<QPushButton>("RecordOwnResults")->isEnabled(), classShownBefore);
}

void RecordWindowTest::theClassResultsAndTheNameAreReachedByKeyboard()
{
    ShownRecord run;
    run.progress->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(run.progress));
    auto *classButton = run.control<QPushButton>("RecordClassResults");
    // Tab from the chart, the control before it.
    auto *chart = run.control<AnswerChart>("AnswerChart");
    chart->setFocus(Qt::TabFocusReason);
    QTest::keyClick(chart, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), classButton);

    // Each by its letter (a button's a moment later, as it shows itself
    // pressed); the window's own letters are all different.
    run.answerer.chooseFile(mergedClass(run.folder));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::AltModifier);
    QStringList dialogs;
    // The dialog names are gathered over the turns of the wait, since taking them empties the
    // store. The press takes effect a moment after the key, so a single check could come too
    // early.
    QTRY_VERIFY((dialogs << run.answerer.takeDialogs()).contains("ClassResultsDialog"));
    QCOMPARE(run.table()->model()->rowCount(), 2 + FeatureCount + 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
    QTRY_COMPARE(run.table()->accessibleName(), QStringLiteral("Miasta z listy"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), run.control<QLineEdit>("RecordPupil"));
    // Gathers the texts that can hold an Alt letter: those of buttons, and of labels with a buddy,
    // which pass the focus on to their field.
    QStringList letters;
    for (const QAbstractButton *button : run.progress->findChildren<QAbstractButton *>())
        letters << button->text();
    for (const QLabel *label : run.progress->findChildren<QLabel *>())
        if (label->buddy())
            letters << label->text();
    QSet<QChar> seen;
    for (const QString &text : letters) {
        const qsizetype at = text.indexOf(u'&');
        // Skips texts with no ampersand and those that end with one, which have no letter after
        // it.
        if (at < 0 || at + 1 >= text.size())
            continue;
        // Compared in lower case, since Alt with a letter does not tell the two cases apart.
        const QChar letter = text[at + 1].toLower();
        QVERIFY2(!seen.contains(letter),
                 qPrintable(QStringLiteral("two controls on Alt+") + letter));
        seen.insert(letter);
    }
}

void RecordWindowTest::readsWithAScreenReaderAndTheKeyboard()
{
    ShownRecord run;
    run.progress->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(run.progress));
    // Every control is reached with Tab, in the order it is laid out.
    QStringList reached;
    // The walk goes round the focus chain from the control that has the focus on opening until it
    // comes back to it.
    QWidget *first = run.progress->focusWidget();
    QVERIFY(first);
    QWidget *current = first;
    do {
        reached << current->objectName();
        current = current->nextInFocusChain();
        // Does what Tab does: the chain also holds hidden widgets, those without a tab stop and
        // those of other windows, and these are passed over. The limit of 30 in the outer loop
        // ends the walk if it does not return to its start.
        while (!(current->focusPolicy() & Qt::TabFocus) || !current->isVisible() ||
               current->window() != run.progress)
            current = current->nextInFocusChain();
    } while (current != first && reached.size() < 30);
    // Counted from the first figure, round the window once.
    std::rotate(reached.begin(),
                reached.begin() + std::max<qsizetype>(0, reached.indexOf("RecordAnswers")),
                reached.end());
    qsizetype previous = -1;
    // The positions have to rise from name to name, but other controls may stand between them. A
    // control that Tab does not reach has position -1 and fails the same check.
    for (const char *name :
         {"RecordAnswers", "RecordRecentShare", "AnswerChart", "RecordListAnswers", "RecordSort",
          "RecordCities", "RecordMistakes", "RecordThreshold", "RecordIncludeNeverAsked",
          "RecordWeakList", "RecordReview", "RecordRecording", "RecordPupil", "RecordCsv",
          "RecordClear"}) {
        const qsizetype at = reached.indexOf(name);
        QVERIFY2(at > previous, qPrintable(name + (": not next in " + reached.join(", "))));
        previous = at;
    }
    // Each figure reads with its caption; the chart has its text.
    QCOMPARE(run.control<QLabel>("RecordAnswers")->accessibleName(),
             QStringLiteral("Odpowiedzi razem: 6"));
    const auto *chart = run.control<AnswerChart>("AnswerChart");
    QCOMPARE(chart->accessibleDescription(), chart->textAlternative());
    QVERIFY(!run.table()->accessibleName().isEmpty());
    // A cell reads with its column's name.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(run.table());
    QVERIFY(table && table->tableInterface());
    // Row 0 is Katowice with its 2 wrong answers, and column 3 counts the wrong ones.
    QCOMPARE(table->tableInterface()->cellAt(0, 3)->text(QAccessible::Name),
             QStringLiteral("Źle: 2"));
    QVERIFY(!run.control<QSpinBox>("RecordThreshold")->accessibleName().isEmpty());
}

void RecordWindowTest::readsTheCityUnderTheKeyboardWhenTheTableIsEntered()
{
    ShownRecord run;
    run.progress->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(run.progress));
    // Made after the window is active, so the focus events from opening it are not among those
    // heard.
    CellFocusRecorder recorder;
    // Entering the table has to choose a current cell as well; without one a screen reader would
    // read the table's name and no city.
    run.table()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY2(
        recorder.heard.contains("Miasto: Katowice"),
        qPrintable("waiting for the first city to be read, heard: " + recorder.heard.join(", ")));
    QCOMPARE(run.table()->currentIndex().row(), 0);
}

void RecordWindowTest::tellsTheAnswersOfTheLessonAndOfTheReviewApart_data()
{
    QTest::addColumn<bool>("longRecord"); // read beside the window
    QTest::newRow("a record read at once") << false;
    QTest::newRow("a long record read beside the window") << true;
}

// The record holds the window's six answers of the lesson, then answers of the
// review about Płock, one in two right.
void RecordWindowTest::tellsTheAnswersOfTheLessonAndOfTheReviewApart()
{
    QFETCH(bool, longRecord);
    ShownRecord run(false);
    const auto path = run.form.recorder()->record().path();
    // Starts from the file's present text, so the six lesson answers stay in front of the
    // review's.
    std::string lines = readBytes(path);
    int reviewed = 0;
    // Even numbers are right and odd ones wrong. The kind is set by hand, since pastAnswer leaves
    // it as a new entry has it.
    const auto review = [](int n) {
        AnswerEntry answer = pastAnswer("Płock", "mazowieckie", n % 2 == 0, 2);
        answer.kind = AnswerKind::Review;
        return answer;
    };
    // At least three lines are added; for the long record it goes on until the text reaches the
    // size that is read in the background.
    for (; reviewed < 3 || (longRecord && lines.size() < RecordWindow::BackgroundReadingFrom);
         ++reviewed)
        lines += formatRecordLine(review(reviewed));
    writeBytes(path, lines);
    run.form.findChild<QPushButton *>("Button7")->click();
    run.progress = run.form.recordWindow();
    const auto kinds = [&run] {
        return run.texts({"RecordAnswers", "RecordLessonAnswers", "RecordReviewAnswers"});
    };
    QCOMPARE(run.progress->isReading(), longRecord);
    if (longRecord) {
        QCOMPARE(kinds(), (QStringList{"…", "…", "…"}));
        QTRY_VERIFY_WITH_TIMEOUT(!run.progress->isReading(), 30000);
    }
    QCOMPARE(kinds(), (QStringList{QString::number(6 + reviewed), "6", QString::number(reviewed)}));
    // Numbers 0, 2, 4 and so on are right, so half of them rounded up: with 3 answers, 0 and 2
    // make 2.
    QCOMPARE(run.progress->statistics().kinds.of(AnswerKind::Review).right, (reviewed + 1) / 2);

    // An answer on the "Test" page is the lesson's.
    run.form.activateWindow();
    run.answer(true);
    QTRY_COMPARE(kinds(),
                 (QStringList{QString::number(7 + reviewed), "7", QString::number(reviewed)}));
    QCOMPARE(run.entries().back().kind, AnswerKind::Lesson);
    // One of the review, written as the review writes its answers, counts as the review's.
    run.form.recorder()->add(review(reviewed));
    QTRY_COMPARE(kinds(),
                 (QStringList{QString::number(8 + reviewed), "7", QString::number(reviewed + 1)}));
    QCOMPARE(run.entries().back().kind, AnswerKind::Review);
}

void RecordWindowTest::theFiguresOfEachKindAreReadByKeyboardAndScreenReader()
{
    ShownRecord run(false);
    // Added to the fixture's six it makes 4 right of 7, the 57% read below. It was given today,
    // which already counts as a day of learning, so the days stay at 3.
    AnswerEntry review = pastAnswer("Płock", "mazowieckie", true, 0);
    review.kind = AnswerKind::Review;
    run.form.recorder()->record().append(review);
    run.form.findChild<QPushButton *>("Button7")->click();
    run.progress = run.form.recordWindow();
    run.progress->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(run.progress));
    // Under the answers in all, row by row, the way Tab goes.
    auto *figure = run.control<QLabel>("RecordAnswers");
    figure->setFocus(Qt::TabFocusReason);
    const std::pair<const char *, QString> steps[] = {
        {"RecordDays", "Dni nauki: 3"},
        {"RecordLessonAnswers", "Na teście: 6"},
        {"RecordReviewAnswers", "W powtórce: 1"},
        {"RecordPlaceTownAnswers", "W „Gdzie leży?”: 0"},
        {"RecordMarkTownsAnswers", "W „Które miasta?”: 0"},
        {"RecordShare", "Dobrze ogółem: 57%"},
    };
    // Each key is sent to the control that has the focus, so one wrong stop would show in all the
    // steps after it.
    for (const auto &[name, heard] : steps) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
        QCOMPARE(QApplication::focusWidget()->accessibleName(), heard);
    }
    // Beside their captions, in the rows of the other figures.
    const auto rowOf = [&run](const char *name) {
        // The top edge stands for the row: equal tops mean the same row, a smaller one a row
        // further up. The compared labels need a common parent for this, as geometry() is relative
        // to it.
        return run.control<QLabel>(name)->geometry().top();
    };
    QCOMPARE(rowOf("RecordLessonAnswers"), rowOf("RecordReviewAnswers"));
    QCOMPARE(rowOf("RecordPlaceTownAnswers"), rowOf("RecordMarkTownsAnswers"));
    QVERIFY(rowOf("RecordAnswers") < rowOf("RecordLessonAnswers"));
    QVERIFY(rowOf("RecordLessonAnswers") < rowOf("RecordPlaceTownAnswers"));
    QVERIFY(rowOf("RecordPlaceTownAnswers") < rowOf("RecordShare"));
    QCOMPARE(run.control<QLabel>("RecordLessonAnswers")->geometry().left(),
             run.control<QLabel>("RecordAnswers")->geometry().left());
}

// The window's six answers of the lesson, then Katowice placed wrong in
// opolskie and Płock, never asked in the lesson, placed right by keyboard, and
// two "Które miasta?" answers, one missing Katowice.
void RecordWindowTest::tellsHowManyOfEachExerciseWereRightAndCountsAPlacedTownInItsRow()
{
    ShownRecord run(false);
    const LearningRecord &record = run.form.recorder()->record();
    // Makes the entry through entryForPlace and not by hand. The distance is optional and is left
    // out for the town placed by keyboard.
    const auto placed = [](const std::string &city, const std::string &voivodeship,
                           const std::string &clicked, bool right, std::optional<double> km) {
        TCity town;
        storeText(town.Name, city);
        storeText(town.Voivodeship, voivodeship);
        const QDateTime now = QDateTime::currentDateTime();
        return entryForPlace("miasta.gd", town, {clicked, right, km},
                             {now.toSecsSinceEpoch(), now.offsetFromUtc() / 60});
    };
    // An answer about the towns that have feature 12, with the towns missed and none marked in
    // excess; an empty list of missed towns makes it a right one.
    const auto marked = [](std::vector<TCity> missed) {
        const QDateTime now = QDateTime::currentDateTime();
        return entryForTowns("miasta.gd", 12, missed, {},
                             {now.toSecsSinceEpoch(), now.offsetFromUtc() / 60});
    };
    record.append(placed("Katowice", "śląskie", "opolskie", false, 80.2));
    record.append(placed("Płock", "mazowieckie", "mazowieckie", true, std::nullopt));
    record.append(marked({}));
    record.append(marked({run.form.cities().city(run.form.cities().FindCity("Katowice"))}));
    run.form.findChild<QPushButton *>("Button7")->click();
    run.progress = run.form.recordWindow();
    const auto exercises = [&run] {
        return run.texts({"RecordAnswers", "RecordPlaceTownAnswers", "RecordMarkTownsAnswers"});
    };
    // Six lesson answers, two placed towns and two markings make 10; each exercise has one right
    // answer of its two.
    QCOMPARE(exercises(), (QStringList{"10", "1 z 2 dobrze", "1 z 2 dobrze"}));
    QCOMPARE(run.control<QLabel>("RecordMarkTownsAnswers")->accessibleName(),
             QStringLiteral("W „Które miasta?”: 1 z 2 dobrze"));
    // The list's: Katowice 1 of 4, Bełchatów 2 of 2, Płock 1 of 1; the towns
    // marked are about no city.
    QCOMPARE(run.listFigures(), (QStringList{"7", "57%", "0"}));
    QCOMPARE(run.column(CityFiguresModel::NameColumn),
             (QStringList{"Katowice", "Bełchatów", "Płock"}));
    QCOMPARE(run.column(CityFiguresModel::AnswersColumn), (QStringList{"4", "2", "1"}));
    QCOMPARE(run.column(CityFiguresModel::ShareColumn), (QStringList{"25%", "100%", "100%"}));
    // Placed in opolskie is no voivodeship chosen for Katowice: its confusion
    // stays the lesson's two.
    const QAbstractItemModel *mistakeModel = run.control<QListView>("RecordMistakes")->model();
    // The lines are gathered first and searched for the wanted one, so the test does not depend on
    // where the exercises' own mistakes stand in the list.
    QStringList mistakes;
    for (int row = 0; row < mistakeModel->rowCount(); ++row)
        mistakes << mistakeModel->index(row, 0).data().toString();
    QVERIFY2(mistakes.contains("Katowice: wybrano: opolskie, właściwe: śląskie (2×)"),
             qPrintable(mistakes.join(" | ")));
    // Płock answered only in an exercise is still new to the daily review.
    QTRY_COMPARE(run.column(CityFiguresModel::NextReviewColumn).at(2), QStringLiteral("nowe"));

    // One more from the exercises' window, queued as the lesson's answers are.
    run.form.recorder()->add(placed("Płock", "mazowieckie", "", false, 412.0));
    // The third placed town is wrong, so the right ones stay at 1 while the total grows; the
    // markings are not touched.
    QTRY_COMPARE(exercises(), (QStringList{"11", "1 z 3 dobrze", "1 z 2 dobrze"}));
    QCOMPARE(run.column(CityFiguresModel::AnswersColumn), (QStringList{"4", "2", "2"}));
    // The distance goes in as 412.0 and is stored as a whole number of kilometres.
    QCOMPARE(run.entries().back().distanceKm, std::optional<int>(412));
    QCOMPARE(run.column(CityFiguresModel::NextReviewColumn).at(2), QStringLiteral("nowe"));
}

// Runs the class under a QApplication, which the widgets need. The include below brings in the
// meta-object code for Q_OBJECT, since the class is defined in this source file and not in a
// header.
QTEST_MAIN(RecordWindowTest)
#include "RecordWindowTest.moc"
