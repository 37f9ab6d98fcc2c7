// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnswerRecorder.h"
#include "CityBytes.h"
#include "CityFile.h"
#include "CityFixtures.h"
#include "GrodomatUnit1.h"
#include "GrodomatUnit2.h"
#include "ModalAnswerer.h"
#include "ProgressChart.h"
#include "ProgressWindow.h"
#include "RecordCsv.h"
#include "TComboBox.h"
#include "TemporaryFolder.h"
#include "WindowControls.h"

#include "FileBytes.h"
#ifndef Q_OS_WIN
#include "FileSizeLimit.h"
#endif

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

using namespace grodomat;
using namespace grodomat::record;

namespace {

// Drives the real lesson window through its buttons and checks what lands in the learning record
// and what the Postępy window makes of it. RecordedWindow starts a lesson of three cities with the
// record in a temporary folder, and ShownRecord adds past answers, a ModalAnswerer and the opened
// Postępy window. Answers go from the form to the recorder, which writes them once the event loop
// runs, so tests wait with QTRY macros before they read the record. The settings file is the one
// state shared between tests: it is removed at the start and again by the tests that switch
// recording.
QString settingsFile()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "Grodomat", "Grodomat").fileName();
}

// The window with its learning record in a folder of the test's own.
struct RecordedWindow
{
    // Members are destroyed in reverse order, so the form, which may still write waiting answers
    // as it closes, goes before the folder that holds its record.
    TemporaryFolder folder;
    TForm1 form;
    WindowControls window{form};

    RecordedWindow()
    {
        // The path is set before the lesson starts, so that no answer can reach a record outside
        // the test's folder.
        form.recorder()->setRecordPath(qtPath(folder.file("postepy.txt")));
        startLesson(form, window, threeCities());
    }
    // Reads back what has been written so far; answers still waiting in the recorder are not among
    // them.
    std::vector<AnswerEntry> entries() const { return form.recorder()->record().read().entries; }
    // The city asked now, and its answer given: right or with one feature missed
    // and the voivodeship wrong.
    std::string answer(bool right)
    {
        // Index 0 means that no question is open.
        if (form.lesson().QuestionIndex() == 0)
            window.Button5->click(); // after a wrong answer, "Akceptuj" draws the next question
        // Taken before the click below, because a right answer moves the lesson on to the next
        // city at once.
        const std::string city = form.cities().cityName(form.lesson().QuestionIndex());
        giveRightAnswer(form, window);
        if (!right) {
            window.TFrame11->ComboBox1->setEditText("opolskie");
            // Every test city has feature 10 or 9.
            window.TFrame11->CheckBox(10)->setChecked(false);
            // Clearing a box that is already clear changes nothing, so a city with only one of the
            // two features ends up with just that one missed.
            window.TFrame11->CheckBox(9)->setChecked(false);
        }
        window.Button5->click();
        return city;
    }
};

// Builds a record entry dated a number of days back. A wrong one carries "opolskie", so the city's
// own voivodeship must be a different one.
AnswerEntry pastAnswer(const std::string &city, const std::string &voivodeship, bool right,
                       int daysAgo)
{
    const QDateTime now = QDateTime::currentDateTime();
    AnswerEntry entry;
    // The day count is widened before multiplying, so that large values cannot overflow an int.
    // The offset is turned from seconds into minutes: 3600 / 60 gives 60 for UTC+1. Every entry
    // keeps today's offset, so 86400 seconds always make exactly one day in its own local time.
    entry.when = {now.toSecsSinceEpoch() - std::int64_t(daysAgo) * 86400, now.offsetFromUtc() / 60};
    entry.list = "miasta.gd";
    entry.city = city;
    entry.voivodeship = voivodeship;
    entry.answeredVoivodeship = right ? voivodeship : "opolskie";
    entry.correct = right;
    return entry;
}

// The three cities' record: Katowice 1 of 3 right, Bełchatów 2 of 2 (one of
// them ten days ago), Płock never asked, Gdańsk not on the list.
struct ShownRecord : RecordedWindow
{
    // Already polling when the constructor body runs, so a modal raised while the window opens is
    // answered too.
    ModalAnswerer answerer;
    ProgressWindow *progress = nullptr;

    explicit ShownRecord(bool open = true)
    {
        // The past answers are appended straight to the record, past the recorder's queue, so they
        // are in place before the window opens and reads them.
        const LearningRecord &record = form.recorder()->record();
        auto missed = pastAnswer("Katowice", "śląskie", false, 0);
        // Appended twice below, so the same mistake has to be counted as 2× in one row of the
        // mistakes list.
        missed.missedFeatures = {12};
        record.append(missed);
        record.append(missed);
        record.append(pastAnswer("Katowice", "śląskie", true, 1));
        record.append(pastAnswer("Bełchatów", "łódzkie", true, 10));
        record.append(pastAnswer("Bełchatów", "łódzkie", true, 0));
        record.append(pastAnswer("Gdańsk", "pomorskie", false, 0));
        // With open false, progress stays null, and control, column and figures must not be
        // called.
        if (open) {
            form.findChild<QPushButton *>("Button7")->click();
            progress = form.progress();
        }
    }
    // Finds a control by its object name. A missing one ends the whole run, so callers use the
    // result without a null check.
    template <class Widget> Widget *control(const char *name) const
    {
        auto *found = progress->findChild<Widget *>(name);
        if (!found)
            qFatal("no %s in the Postępy window", name);
        return found;
    }
    // Goes by the rows as they are displayed, so the result follows the current sorting.
    QStringList column(int column) const
    {
        const auto *table = control<QTableWidget>("ProgressCities");
        QStringList texts;
        for (int row = 0; row < table->rowCount(); ++row)
            texts << table->item(row, column)->text();
        return texts;
    }
    // The order is fixed: answers, days, share, recent share. The tests compare against lists in
    // this order.
    QStringList figures() const
    {
        QStringList texts;
        for (const char *name :
             {"ProgressAnswers", "ProgressDays", "ProgressShare", "ProgressRecentShare"})
            texts << control<QLabel>(name)->text();
        return texts;
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared, after initTestCase. Each test
// builds its own window and folder.
class ProgressTest : public QObject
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

    void opensFromItsButtonAndF3AndClosesWithEscape();
    void showsTheFiguresOfTheListLoadedNow();
    void theCityTableSortsByEveryColumn();
    void followsNewAnswersAndTheNoteWhileOpen();
    void clearsTheRecordOnlyOnceConfirmed();
    void switchesRecordingOnAndOff();
    void thePracticeListLoadsAsANormalLesson();
    void exportsTheRecordAsCsv();
    void readsWithAScreenReaderAndTheKeyboard();
};

void ProgressTest::initTestCase()
{
    useTestDialogs();
    // A file left by an earlier run could have recording switched off, and the tests expect the
    // default, which is on.
    QFile::remove(settingsFile());
}

void ProgressTest::recordsEachJudgedAnswerOnceTheNextQuestionIsShown()
{
    RecordedWindow run;
    const std::string right = run.answer(true);
    // Not yet: the next question comes first.
    QVERIFY(run.entries().empty());
    // Waiting runs the event loop, and that lets the recorder write the answer.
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
    std::vector<int> missed;
    // These are the boxes that answer(false) clears; only those the city really has count as
    // missed. The ascending order matches the order in the entry.
    for (const int feature : {9, 10})
        if (run.form.cities().cityFeature(asked, feature))
            missed.push_back(feature);
    QCOMPARE(entries[1].missedFeatures, missed);
    QVERIFY(entries[1].wrongFeatures.empty());
    QVERIFY(QString::fromStdString(entries[1].list).endsWith(".gd"));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QVERIFY(std::abs(entries[1].when.utcSeconds - now) < 60);
    QCOMPARE(entries[1].when.offsetMinutes, QDateTime::currentDateTime().offsetFromUtc() / 60);
}

void ProgressTest::acceptWithNoQuestionOpenRecordsNothing()
{
    RecordedWindow run;
    run.answer(false);
    QTRY_COMPARE(run.entries().size(), 1u);
    // The wrong answer closed the question: this "Akceptuj" only draws.
    run.window.Button5->click();
    // A fixed wait, because the count is already 1: QTRY_COMPARE would pass at once, before a
    // second entry had time to be written.
    QTest::qWait(50);
    QCOMPARE(run.entries().size(), 1u);
}

void ProgressTest::recordingSwitchedOffKeepsNothingAndIsTheOnlySetting()
{
    {
        // The inner scope destroys this window, so the one after it can learn the choice only from
        // the settings file.
        RecordedWindow run;
        QVERIFY(run.form.recorder()->isRecording());
        run.answer(true);
        QTRY_COMPARE(run.entries().size(), 1u);
        QVERIFY2(!QFile::exists(settingsFile()), "a setting was written though none changed");

        run.form.recorder()->setRecording(false);
        QVERIFY(QFile::exists(settingsFile()));
        run.answer(true);
        run.answer(false);
        QTest::qWait(50);
        QCOMPARE(run.entries().size(), 1u);
    }
    // The next run remembers it.
    RecordedWindow next;
    QVERIFY(!next.form.recorder()->isRecording());
    next.form.recorder()->setRecording(true);
    next.answer(true);
    QTRY_COMPARE(next.entries().size(), 1u);
    // Removed so that later tests start again from the default.
    QFile::remove(settingsFile());
}

void ProgressTest::clearingEmptiesTheRecord()
{
    RecordedWindow run;
    QSignalSpy changed(run.form.recorder(), &AnswerRecorder::recordChanged);
    run.answer(true);
    // Neither answer is written yet, as the event loop has not run since the first click.
    run.answer(true);
    // Cleared before the queue was written: the queued answers go too.
    run.form.recorder()->clear();
    QVERIFY(run.entries().empty());
    QVERIFY(!changed.isEmpty());
    // Exactly one entry shows both that recording goes on after clearing and that the two queued
    // answers do not turn up late.
    run.answer(false);
    QTRY_COMPARE(run.entries().size(), 1u);
}

void ProgressTest::anAnswerJudgedJustBeforeClosingIsKept()
{
    TemporaryFolder folder;
    // Declared outside the scope below, so that the file can be read after the form is gone.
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

void ProgressTest::aFullDiskLeavesOneQuietNoteAndTheLessonGoesOn()
{
#ifdef Q_OS_WIN
    QSKIP("a file-size limit is a POSIX feature");
#else
    RecordedWindow run;
    ModalAnswerer answerer;
    QSignalSpy notes(run.form.recorder(), &AnswerRecorder::noteChanged);
    run.answer(true);
    QTRY_COMPARE(run.entries().size(), 1u);
    const auto size = long(readBytes(run.form.recorder()->record().path()).size());
    {
        // Ten bytes of room are too few for another entry, so each write inside this scope fails.
        // The limit ends with the scope.
        const FileSizeLimit limit(size + 10);
        for (int i = 0; i < 3; ++i) {
            run.answer(true);
            QTest::qWait(10); // written once the event loop is back
            QVERIFY(!run.form.recorder()->note().isEmpty());
            QVERIFY(run.form.lesson().QuestionIndex() != 0); // the next question is asked
        }
    }
    QVERIFY(run.form.recorder()->note().contains("brak miejsca na dysku"));
    // Three writes failed, but the note's text stayed the same, so the signal came once.
    QCOMPARE(notes.size(), 1); // one note, not one per answer
    QVERIFY(answerer.takeMessages().isEmpty());
    QCOMPARE(run.entries().size(), 1u);
    // Once there is room again, the note goes and the answers waiting are kept too.
    run.answer(true);
    QTRY_VERIFY(run.form.recorder()->note().isEmpty());
    // The first answer, the three that could not be written and the one just given: 1 + 3 + 1 = 5.
    QCOMPARE(run.entries().size(), 5u);
#endif
}

void ProgressTest::opensFromItsButtonAndF3AndClosesWithEscape()
{
    // Left unopened, because the test checks how the window first comes into being.
    ShownRecord run(false);
    run.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&run.form));
    auto *button = run.form.findChild<QPushButton *>("Button7");
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Postępy"));
    QCOMPARE(button->parentWidget(), run.window.TabSheet1);
    QCOMPARE(button->geometry(), QRect(416, 128, 169, 25));
    // The button must not cover any of its direct siblings on the tab.
    for (const QWidget *other :
         run.window.TabSheet1->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (other != button)
            QVERIFY2(!other->geometry().intersects(button->geometry()),
                     qPrintable(other->objectName()));
    }
    // Not read at start-up: the window is made when first opened.
    QVERIFY(!run.form.progress());
    QTest::keyClick(&run.form, Qt::Key_F3);
    ProgressWindow *progress = run.form.progress();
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
    // Escape only hides the window; opening it again brings back the same object.
    QCOMPARE(run.form.progress(), progress);
}

void ProgressTest::showsTheFiguresOfTheListLoadedNow()
{
    // The share is 3 right of 5, or 60 %. The answers fall on three dates: today, yesterday and
    // ten days ago. The recent share leaves out the oldest one, a right answer, so 2 of 4 remain
    // and give 50 %.
    ShownRecord run;
    // Gdańsk is not on the list: five answers on four days, three right.
    QCOMPARE(run.figures(), (QStringList{"5", "3", "60 %", "50 %"}));
    QCOMPARE(run.column(0), (QStringList{"Katowice", "Bełchatów", "Płock"}));
    QCOMPARE(run.column(1), (QStringList{"3", "2", "0"}));
    // Wrong answers per city: Katowice was missed twice.
    QCOMPARE(run.column(3), (QStringList{"2", "0", "0"}));
    QCOMPARE(run.column(4).last(), QStringLiteral("nigdy"));
    QCOMPARE(run.column(5), (QStringList{"33 %", "100 %", "nie pytano"}));

    const auto *mistakes = run.control<QListWidget>("ProgressMistakes");
    // Gdańsk was also answered with "opolskie", but it is not on the list and so adds no third
    // row.
    QCOMPARE(mistakes->count(), 2);
    QCOMPARE(mistakes->item(0)->text(), QStringLiteral("huta żelaza: pominięto 2×"));
    QCOMPARE(mistakes->item(1)->text(),
             QStringLiteral("Katowice: wybrano opolskie zamiast śląskie (2×)"));

    const QString chart = run.control<ProgressChart>("ProgressChart")->textAlternative();
    // The locale is fixed, so the expected month name does not depend on the machine's language.
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    const QString today = polish.toString(QDate::currentDate(), "d MMMM");
    // Today holds one right answer for Bełchatów and two wrong ones for Katowice; Gdańsk's would
    // have made it three wrong.
    QVERIFY2(chart.contains(today + ": 1 dobrze, 2 źle"), qPrintable(chart));
    QVERIFY2(!chart.contains("Gdańsk"), qPrintable(chart));

    // Another list: only its cities count.
    loadCities(run.form, tableOf({{"Gdańsk", "pomorskie", {}}}));
    // The one Gdańsk answer, wrong and given today, was in the record all along and counts now
    // that its city is loaded.
    QCOMPARE(run.figures(), (QStringList{"1", "1", "0 %", "0 %"}));
    QCOMPARE(run.column(0), QStringList{"Gdańsk"});
}

void ProgressTest::theCityTableSortsByEveryColumn()
{
    ShownRecord run;
    auto *table = run.control<QTableWidget>("ProgressCities");
    QVERIFY(table->isSortingEnabled());
    table->sortByColumn(1, Qt::DescendingOrder);
    QCOMPARE(run.column(0), (QStringList{"Katowice", "Bełchatów", "Płock"}));
    table->sortByColumn(2, Qt::DescendingOrder);
    QCOMPARE(run.column(0), (QStringList{"Bełchatów", "Katowice", "Płock"}));
    table->sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(run.column(0).first(), QStringLiteral("Bełchatów"));
    // Shares must sort as numbers: as text, "33 %" would come before "100 %" in descending order.
    // A city never asked ranks above 100 %.
    table->sortByColumn(5, Qt::DescendingOrder);
    QCOMPARE(run.column(0), (QStringList{"Płock", "Bełchatów", "Katowice"}));
}

void ProgressTest::followsNewAnswersAndTheNoteWhileOpen()
{
    ShownRecord run;
    run.form.activateWindow();
    run.answer(false);
    QTRY_COMPARE(run.figures().first(), QStringLiteral("6"));
    QVERIFY(run.control<QLabel>("ProgressNote")->text().trimmed().isEmpty());
#ifndef Q_OS_WIN
    const auto size = long(readBytes(run.form.recorder()->record().path()).size());
    // Declared after run, so it is lifted before the form closes and the folder is removed.
    const FileSizeLimit limit(size + 10);
    run.answer(true);
    QTRY_VERIFY(run.control<QLabel>("ProgressNote")->text().contains("brak miejsca na dysku"));
#endif
}

void ProgressTest::clearsTheRecordOnlyOnceConfirmed()
{
    ShownRecord run;
    // The click returns only after the box has closed: the answerer presses OK from its timer
    // while the box runs its own event loop.
    run.control<QPushButton>("ProgressClear")->click();
    const auto shown = run.answerer.takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].text.startsWith("Wyczyścić cały zapis postępów?"));
    QCOMPARE(shown[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QVERIFY(run.entries().empty());
    QCOMPARE(run.figures().first(), QStringLiteral("0"));
    // The cities stay in the table, as they come from the loaded list and not from the record.
    QCOMPARE(run.column(5), (QStringList{"nie pytano", "nie pytano", "nie pytano"}));
}

void ProgressTest::switchesRecordingOnAndOff()
{
    ShownRecord run;
    auto *box = run.control<QCheckBox>("ProgressRecording");
    QVERIFY(box->isChecked());
    box->click();
    QVERIFY(!run.form.recorder()->isRecording());
    run.answer(true);
    QTest::qWait(50);
    // The six past answers; the one given while recording was off is not added.
    QCOMPARE(run.entries().size(), 6u);
    box->click();
    QVERIFY(run.form.recorder()->isRecording());
    run.answer(true);
    // Seven and not eight: an answer given while recording is off is dropped, not held back until
    // it is on again.
    QTRY_COMPARE(run.entries().size(), 7u);
    QFile::remove(settingsFile());
}

void ProgressTest::thePracticeListLoadsAsANormalLesson()
{
    ShownRecord run;
    QCOMPARE(run.control<QSpinBox>("ProgressThreshold")->value(), 70);
    const QString path = qtPath(run.folder.file("powtorka.gd"));
    // Queued before the click, because the answerer cancels a file dialog when no name is waiting.
    run.answerer.chooseFile(path);
    run.control<QPushButton>("ProgressPractice")->click();
    QVERIFY(run.answerer.takeDialogs().contains("PracticeDialog"));
    // Katowice below 70 %, Płock never right; Bełchatów always right.
    CityTable saved;
    LoadCityFile(saved, fsPath(path));
    // Katowice stands at 33 % and Płock at 0, both below the threshold of 70, while Bełchatów has
    // 100 %.
    QCOMPARE(saved.CityCount(), 2);
    QCOMPARE(saved.cityName(1), std::string("Katowice"));
    QCOMPARE(saved.cityName(2), std::string("Płock"));
    // Cities are numbered from 1, and Płock moves from third place to second. Its data must be
    // carried over byte for byte.
    QVERIFY(sameBytes(saved.city(2), run.form.cities().city(3)));

    run.form.openCityFile(path);
    QCOMPARE(run.form.cities().CityCount(), 2);
    run.window.PageControl1->setCurrentWidget(run.window.TabSheet1);
    // Either city may be drawn first, so both indexes are accepted.
    const int asked = run.form.lesson().QuestionIndex();
    QVERIFY(asked == 1 || asked == 2);
    QCOMPARE(run.window.Label9->text(), QStringLiteral("2"));
    // The window now tells about the practice list.
    QCOMPARE(run.column(0), (QStringList{"Katowice", "Płock"}));
}

void ProgressTest::exportsTheRecordAsCsv()
{
    ShownRecord run;
    const QString path = qtPath(run.folder.file("zapis.csv"));
    run.answerer.chooseFile(path);
    run.control<QPushButton>("ProgressCsv")->click();
    QVERIFY(run.answerer.takeDialogs().contains("CsvDialog"));
    const std::string bytes = readBytes(fsPath(path));
    // The file must match the formatter's output exactly. It has seven line ends: one for each of
    // the six answers and one more.
    QCOMPARE(bytes, formatRecordCsv(run.entries()));
    // All six answers, Gdańsk too: the teacher gets the whole record.
    QCOMPARE(std::count(bytes.begin(), bytes.end(), '\n'), 7);
}

void ProgressTest::readsWithAScreenReaderAndTheKeyboard()
{
    ShownRecord run;
    run.progress->activateWindow();
    // Waits until the window is active, because the walk below starts from the widget that has the
    // focus.
    QVERIFY(QTest::qWaitForWindowActive(run.progress));
    // Every control is reached with Tab, in the order it is laid out.
    QStringList reached;
    QWidget *first = run.progress->focusWidget();
    QVERIFY(first);
    QWidget *current = first;
    // The focus chain is a ring that also holds widgets Tab would skip, so the inner loop passes
    // over those that take no Tab focus, are hidden or belong to another window. The walk ends
    // back at the first widget; the limit of 30 stops it if that one never comes round again.
    do {
        reached << current->objectName();
        current = current->nextInFocusChain();
        while (!(current->focusPolicy() & Qt::TabFocus) || !current->isVisible() ||
               current->window() != run.progress)
            current = current->nextInFocusChain();
    } while (current != first && reached.size() < 30);
    for (const char *name : {"ProgressAnswers", "ProgressChart", "ProgressCities",
                             "ProgressMistakes", "ProgressRecording", "ProgressClear",
                             "ProgressThreshold", "ProgressPractice", "ProgressCsv"})
        QVERIFY2(reached.contains(name), qPrintable(name + (": not in " + reached.join(", "))));
    // Each figure reads with its caption; the chart has its text.
    QCOMPARE(run.control<QLabel>("ProgressAnswers")->accessibleName(),
             QStringLiteral("Odpowiedzi razem: 5"));
    const auto *chart = run.control<ProgressChart>("ProgressChart");
    // A screen reader gets the same text that the chart offers as its alternative, so the two must
    // not drift apart.
    QCOMPARE(chart->accessibleDescription(), chart->textAlternative());
    QVERIFY(!run.control<QTableWidget>("ProgressCities")->accessibleName().isEmpty());
    QVERIFY(!run.control<QSpinBox>("ProgressThreshold")->accessibleName().isEmpty());
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ProgressTest)
#include "ProgressTest.moc"
