// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BackgroundReading.h"
#include "CityCsv.h"
#include "CityFiguresModel.h"
#include "CityTable.h"
#include "FileErrors.h"
#include "HandlerGuard.h"
#include "RecordStatistics.h"
#include "RecordSummary.h"

#include <QWidget>

#include <array>
#include <filesystem>
#include <functional>
#include <vector>

class AnswerRecorder;
class CityFiguresSorter;
class ClassResultsModel;
class AnswerChart;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QStringListModel;
class QPushButton;
class QSpinBox;
class QTableView;
class ScheduleKeeper;

// "Postępy": a window of its own beside the main window that tells what the
// learning record holds: every answer first, then the list loaded now. It
// reads the record when it first opens and keeps it in brief; each new answer
// is added to what it read.
class RecordWindow : public QWidget
{
    Q_OBJECT

public:
    // guard runs every slot of the window as the main window runs its handlers.
    RecordWindow(QWidget *mainWindow, AnswerRecorder *recorder, const grodomat::CityTable &cities,
                 ScheduleKeeper *schedule, HandlerGuard guard);

    // Shows the window with its figures counted again (the record itself is read
    // only the first time), leaving the keyboard where it is. Where it opens, its
    // key and Esc are the main window's side-window rules.
    void open();
    // The least size its table and buttons stay usable at, its frame included.
    static QSize legibleMinimum();
    // The list loaded now, from the file named (empty for a list with no file),
    // changed: its figures are counted again when shown.
    void showList(const QString &fileName);

    // Records this long or longer are read beside the window, which tells how far
    // the reading is meanwhile.
    static constexpr std::uintmax_t BackgroundReadingFrom = 1024 * 1024;
    bool isReading() const { return reading != nullptr; }
    // The most frequent voivodeship confusions of the list shown among its mistakes.
    static constexpr std::size_t ShownConfusions = 100;

    // Every answer of the record, in all and by day (no cities).
    const grodomat::record::RecordStatistics &statistics() const { return allShown; }
    // The answers about the cities of the list loaded now, without the figures by day.
    const grodomat::record::RecordStatistics &listStatistics() const { return listShown; }

    // "Wyczyść zapis", after a confirmation.
    void switchRecording(bool on);
    void clearRecord();
    // "Zapisz listę do powtórki" and "Eksportuj do CSV", each to a file chosen in a dialog.
    void savePracticeList();
    void exportCsv();
    // The name the pupil gave for the exports, trimmed; empty for none. Kept in
    // the settings as the field is left.
    QString pupilName() const;
    void keepPupilName();
    // "Wyniki klasy…": a class's table the merge wrote, chosen in a dialog, shown
    // in the list's table; "Moje wyniki" shows the list's cities there again.
    void openClassResults();
    void showOwnResults();
    // "Powtórka": opens the daily review, as the main window's side-window rules do.
    QPushButton *reviewButton() const { return reviewOpener; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    // The figure of the answers of the kind: its caption and its object name.
    static QString kindCaption(grodomat::record::AnswerKind kind);
    static const char *kindObjectName(grodomat::record::AnswerKind kind);
    static QString kindText(grodomat::record::AnswerKind kind,
                            const grodomat::record::Tally &tally);
    QWidget *createListPanel();
    void fitCityColumns();
    void fitClassColumns();
    int twoLineWidth(const QString &caption) const;
    enum class TableShown { Own, Class };
    void showTable(TableShown table);
    void showTableHeading();
    void tellClassResultsErrors(const QString &fileName, const grodomat::CsvMessageList &errors);
    void readRecord();
    void takeReading();
    void useReading(grodomat::record::RecordReading reading);
    void showReadingProgress(int percent);
    void showWhileReading();
    void tellReadFailure(const grodomat::InOutError &error);
    void showNote(const QString &note);
    void refresh();
    void addAnswer(const grodomat::record::AnswerEntry &entry);
    void forgetRecord();
    void countAll();
    void countList();
    void showFigures();
    void showListFigures();
    void showCities();
    NextReview nextReviewOf(const std::string &city) const;
    void showNextReviews();
    void showMistakes();
    void sortByChosenColumn(int column);
    void readCurrentCity();
    void tell(const QString &text);
    QString chooseFile(const QString &objectName, const QString &title, const QString &filter,
                       const QString &suffix, const QString &suggestedName);
    using FileWork = std::function<void(const std::filesystem::path &)>;
    // Runs the work on the chosen file; false after a failure, shown in an error box.
    bool saveFile(const QString &path, const FileWork &work);

    AnswerRecorder *recorder;
    const grodomat::CityTable &cities;
    ScheduleKeeper *const schedule;
    bool nextReviewsKnown = false;
    const HandlerGuard guard;
    QString listFile;
    grodomat::record::RecordSummary summary;
    bool recordRead = false;
    BackgroundReading *reading = nullptr;
    grodomat::record::RecordStatistics allShown;
    grodomat::record::RecordStatistics listShown;

    QLabel *answersValue;
    std::array<QLabel *, grodomat::record::AnswerKindCount> kindValues; // by indexOf(kind)
    QLabel *daysValue;
    QLabel *shareValue;
    QLabel *recentValue;
    AnswerChart *chart;
    QLabel *listHeading;
    QPushButton *classButton;
    QPushButton *ownButton;
    bool showingClass = false;
    QString classFile;
    ClassResultsModel *classModel;
    int ownSortColumn = CityFiguresModel::ShareColumn;
    Qt::SortOrder ownSortOrder = Qt::AscendingOrder;
    QWidget *ownFigures;
    QWidget *ownMistakes;
    QLabel *noListLabel;
    QWidget *listPanel;
    QLabel *listAnswersValue;
    QLabel *listShareValue;
    QLabel *neverAskedValue;
    QComboBox *sortBox;
    CityFiguresModel *cityModel;
    CityFiguresSorter *citySorter;
    QTableView *cityView;
    QStringListModel *mistakeModel;
    QListView *mistakeList;
    QCheckBox *recordingBox;
    QPushButton *clearButton;
    QSpinBox *thresholdBox;
    QCheckBox *neverAskedBox;
    QPushButton *weakListButton;
    QPushButton *reviewOpener;
    QLineEdit *pupilEdit;
    QPushButton *csvButton;
    QLabel *statusLabel;
    QLabel *noteLabel;
    QLabel *skippedLabel;
};
