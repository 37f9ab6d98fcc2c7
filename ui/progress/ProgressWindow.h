// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CityTable.h"
#include "RecordStatistics.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <vector>

class AnswerRecorder;
class ProgressChart;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;

// "Postępy": a window of its own beside the main window that tells what the
// learning record holds about the list loaded now, and keeps the record. It
// reads the record when it first opens, and again after each answer while open.
class ProgressWindow : public QWidget
{
    Q_OBJECT

public:
    ProgressWindow(QWidget *mainWindow, AnswerRecorder *recorder,
                   const grodomat::CityTable &cities);

    // Shows the window with the record read afresh, leaving the keyboard where it
    // is. Where it opens, its key and Esc are the main window's side-window rules.
    void open();
    // The least size its table and buttons stay usable at, its frame included.
    static QSize legibleMinimum();
    // The list loaded now changed: its figures are counted again when shown.
    void showList();

    const grodomat::record::RecordStatistics &statistics() const { return shown; }

    // "Wyczyść zapis", after a confirmation.
    void clearRecord();
    // "Zapisz listę do powtórki" and "Eksportuj do CSV", each to a file chosen in a dialog.
    void savePracticeList();
    void exportCsv();

private:
    void createControls();
    void readRecord();
    void refresh();
    void showFigures();
    void showCities();
    void showMistakes();
    QString chooseFile(const QString &objectName, const QString &title, const QString &filter,
                       const QString &suffix);
    using FileWork = std::function<void(const std::filesystem::path &)>;
    // Runs the work on the chosen file; a failure is shown in an error box.
    void saveFile(const QString &path, const FileWork &work);

    AnswerRecorder *recorder;
    const grodomat::CityTable &cities;
    std::vector<grodomat::record::AnswerEntry> entries;
    bool entriesRead = false;
    grodomat::record::RecordStatistics shown;

    QLabel *answersValue;
    QLabel *daysValue;
    QLabel *shareValue;
    QLabel *recentValue;
    ProgressChart *chart;
    QTableWidget *cityTable;
    QListWidget *mistakeList;
    QCheckBox *recordingBox;
    QPushButton *clearButton;
    QSpinBox *thresholdBox;
    QPushButton *practiceButton;
    QPushButton *csvButton;
    QLabel *noteLabel;
};
