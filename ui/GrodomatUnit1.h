// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AnswerKind.h"
#include "CityTable.h"
#include "HandlerGuard.h"
#include "Lesson.h"
#include "NotesResource.h"

#include <QWidget>

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>

class QCheckBox;
class QFileDialog;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class QTimer;
class AnswerRecorder;
class ExerciseWindow;
class LessonMap;
class RecordWindow;
class ReviewWindow;
class ScheduleKeeper;
class SideWindows;
class TFrame1;
class TGauge;
class TLabeledEdit;
class TSpinEdit;
class TComboBox;

// The program's only window. It holds the city table, the lesson, the city
// shown on the "Edycja" page and the work-time clock, and shows the lesson's
// questions, verdicts and figures on the "Test" page.
class TForm1 : public QWidget, public grodomat::LessonView
{
    Q_OBJECT

public:
    // The clock seeds the lesson's draws; a test passes its own to replay a session.
    explicit TForm1(QWidget *parent = nullptr,
                    grodomat::SeedClock clock = grodomat::utcMillisecondsOfDay);

    const grodomat::CityTable &cities() const { return Cities; }
    const grodomat::Lesson &lesson() const { return Quiz; }
    int editIndex() const { return EditIndex; }
    LessonMap *map() const { return Map; }
    AnswerRecorder *recorder() const { return Recorder; }
    // The "Postępy" window, made when first opened: nullptr before.
    RecordWindow *recordWindow() const { return recordView; }
    // The daily review's schedule, read once a list is loaded.
    ScheduleKeeper *schedule() const { return Schedule; }
    // "Powtórka", made when first opened: nullptr before.
    ReviewWindow *reviewWindow() const { return reviewView; }
    // "Ćwiczenia na mapie", made when first opened: nullptr before.
    ExerciseWindow *exerciseWindow() const { return exerciseView; }
    // The map, "Postępy", "Powtórka" and the map exercises: where they open and
    // where the keyboard goes.
    SideWindows *sideWindows() const { return sides; }
    int mapSide() const { return mapSideNumber; }
    int recordSide() const { return recordSideNumber; }
    int reviewSide() const { return reviewSideNumber; }
    int exerciseSide() const { return exerciseSideNumber; }
    // The sample list's notes, read at the first wrong answer.
    const NotesResource &notesResource() const { return townNotes; }

    // Puts city n on the "Edycja" page, or no city when n is 0.
    void ShowCity(int n);
    // Loads the city file as "Wybierz plik" does once a file is chosen: a list
    // given to the program at start, or a test's.
    void openCityFile(const QString &fileName);
    // A list given to the program at start, named by the bytes or the UTF-16
    // text the system gave: loaded, and the keyboard on its question.
    void openListGivenAtStart(const std::filesystem::path &file);

    // Event handlers.
    void Button1Click();
    void PageControl1Change(int index);
    void Timer1Timer();
    void Button5Click();
    void ComboBox1DropDown();
    void ComboBox1Select();
    void Button3Click();
    void Button4Click();
    void Button2Click();
    void Button8Click();
    void Frame11LabeledEdit1Change();
    void Frame11LabeledEdit2Change();
    void Frame11CheckBox1Click(int feature, bool checked);

    // LessonView
    int intensity() override;
    void showQuestion(int city) override;
    void showProgressReset(int total) override;
    void showProgress(int remaining, int learned, int percent) override;
    void showCorrections(const grodomat::Verdict &verdict) override;
    void showPraise() override;
    void showReproach() override;
    void beep() override;
    void showMessage(const std::string &text) override;

    // The window's font: the captions are laid out for it.
    static QFont programFont();

private:
    void createFileControls();
    void createTestPage();
    void createEditPage();
    void setTabOrder();
    void connectEvents();
    QFileDialog *openDialog();
    QFileDialog *saveDialog();

    using FileWork = std::function<void(const std::filesystem::path &)>;
    bool withChosenFile(QFileDialog *dialog, QString &lastChosen, const FileWork &work);
    bool tryFileWork(const std::filesystem::path &file, const FileWork &work);
    void openCityFileAt(const std::filesystem::path &file);
    void showLoadedFile(const QString &fileName);

    // Runs an event handler so that no exception it lets out reaches Qt: the
    // first one is shown in an error box once the outermost handler is done, and
    // the table is put back as that handler found it.
    void runGuarded(const std::function<void()> &handler);
    // runGuarded for the slots of the other windows.
    HandlerGuard handlerGuard();
    std::function<void()> guarded(void (TForm1::*handler)());
    void recoverFrom(const std::exception_ptr &failure);
    void showFigure(QLabel *label, int value);

    // The side windows beside the lesson, registered with their buttons and keys.
    void createSideWindows();
    // The part of the window a side window may cover on a narrow screen: clear of
    // the city panel and "Akceptuj".
    QRect coverableBySideWindow() const;
    // The map window beside the lesson: its button, F2, and what it is told.
    void createMap();
    void chooseOnPage(const QString &voivodeship);
    void showAnswerOnMap(const grodomat::JudgedAnswer &judged);
    // The city "Edycja" shows, as edited, with its name, voivodeship and ticks.
    void showEditedCityOnMap();

    // The learning record: each judged answer, kept across runs, and the
    // "Postępy" window that shows it: its button and F3.
    void createRecordWindow();
    void recordAnswer(const grodomat::JudgedAnswer &judged, grodomat::record::AnswerKind kind);
    // The list's name as the record keeps it: the loaded file's, without its folder.
    std::string recordedListName() const;
    // The record, the review's schedule and the map hear every judged answer,
    // of the lesson and of the review alike; the record keeps which it was. The
    // panel it was given on shows the notes of its corrections.
    void hearJudgedAnswers(grodomat::JudgedAnswerListeners &listeners,
                           grodomat::record::AnswerKind kind, TFrame1 *panel);
    // Each box corrected after a wrong answer tells why as its tooltip.
    void showNotesOfCorrections(TFrame1 *panel, const grodomat::JudgedAnswer &judged);
    // The last sentence a screen reader hears of a wrong verdict: the key that
    // shows its reasons.
    static QString detailsHint();
    // "Powtórka", opened from "Postępy" or with F4.
    ReviewWindow *createReviewWindow();
    // "Ćwiczenia na mapie", opened from the map or with F5.
    ExerciseWindow *createExerciseWindow();
    // "Postępy · 7 do powtórki": the list's towns due now, once the schedule is known.
    void showDueCount();

    // State of the run.
    grodomat::CityTable Cities;
    grodomat::Lesson Quiz;
    int EditIndex = 0;
    int Seconds = 0;
    QString openFileName;
    QString saveFileName;
    // What the last wrong answer had corrected, for a screen reader.
    QString correctionSummary;
    // What the outermost running handler found, and the first failure under it.
    int handlerDepth = 0;
    std::unique_ptr<grodomat::CityTable> tableBeforeHandler;
    int editIndexBeforeHandler = 0;
    QString loadedFileBeforeHandler;
    std::exception_ptr handlerFailure;

    // The window.
    QTabWidget *PageControl1;
    QWidget *TabSheet1;
    QWidget *TabSheet2;
    TLabeledEdit *LabeledEdit1;
    QPushButton *Button1;
    QLabel *Label1;
    QLabel *Label2;
    QTimer *Timer1;
    // Built by openDialog() and saveDialog() when first needed.
    QFileDialog *OpenDialog1 = nullptr;
    QFileDialog *SaveDialog1 = nullptr;

    // The "Test" page.
    QFrame *Bevel2;
    TFrame1 *TFrame11;
    QPushButton *Button5;
    TLabeledEdit *LabeledEdit2;
    QLabel *Label4;
    TSpinEdit *SpinEdit1;
    QLabel *Label6;
    QLabel *Label9;
    QLabel *Label7;
    QLabel *Label10;
    QLabel *Label8;
    QLabel *Label11;
    QLabel *Label5;
    TGauge *Gauge1;
    QPushButton *Button6;
    LessonMap *Map;
    AnswerRecorder *Recorder;
    QPushButton *Button7;
    RecordWindow *recordView = nullptr;
    ScheduleKeeper *Schedule;
    ReviewWindow *reviewView = nullptr;
    ExerciseWindow *exerciseView = nullptr;
    SideWindows *sides = nullptr;
    int mapSideNumber = -1;
    int recordSideNumber = -1;
    int reviewSideNumber = -1;
    int exerciseSideNumber = -1;
    // The sample list's notes, read at the first card or tooltip that needs them.
    NotesResource townNotes;

    // The "Edycja" page.
    QFrame *Bevel1;
    TFrame1 *Frame11;
    QLabel *Label3;
    TComboBox *ComboBox1;
    QLabel *Label12;
    QLabel *Label13;
    QPushButton *Button3;
    QPushButton *Button4;
    QPushButton *Button2;
    // "Drukuj arkusz…": the loaded list's worksheets.
    QPushButton *Button8;
};
