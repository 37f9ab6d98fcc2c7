// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgressWindow.h"

#include "AnswerRecorder.h"
#include "CityFile.h"
#include "FileErrors.h"
#include "PlatformFile.h"
#include "PracticeList.h"
#include "ProgressChart.h"
#include "RecordCsv.h"
#include "SortKeyItem.h"

#include <QAccessibleWidget>
#include <QCheckBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace grodomat;
using namespace grodomat::record;

namespace {

// Shows what the learning record says about the loaded city list as figures, a chart of days, a
// table of cities and a list of mistakes. The entries are cached: recordChanged marks them stale,
// readRecord() fetches them when next needed, and refresh() computes the statistics from them and
// hands these to the show methods. A hidden window is only marked stale and catches up in open().
// The practice list and the CSV export draw on the same cache and write through saveFile(), which
// turns a file error into a message.
enum Column { NameColumn, AnswersColumn, RightColumn, WrongColumn, LastColumn, ShareColumn };

QString percentText(const Tally &tally)
{
    // The percentage may be absent, and then a dash stands in for it.
    const auto percent = tally.percentRight();
    return percent ? QStringLiteral("%1 %").arg(*percent) : QStringLiteral("—");
}

std::int64_t today()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Qt gives the offset in seconds and LocalTime takes minutes, so 7200 becomes 120. The day is
    // thus the local one, not the UTC one.
    return LocalTime{now.toSecsSinceEpoch(), now.offsetFromUtc() / 60}.day();
}

// The window reads as a window, and the chart as a chart with its text.
QAccessibleInterface *createProgressInterface(const QString &, QObject *object)
{
    if (auto *window = qobject_cast<ProgressWindow *>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    if (auto *chart = qobject_cast<ProgressChart *>(object))
        return new QAccessibleWidget(chart, QAccessible::Chart);
    // Null tells Qt that this factory does not handle the object, so the search for an interface
    // goes on elsewhere.
    return nullptr;
}

QLabel *sectionLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // The buddy takes the focus when the label's shortcut is pressed: Alt+M of "&Miasta listy:"
    // leads to the city table.
    label->setBuddy(buddy);
    return label;
}

} // namespace

// The recorder is used at once and must not be null. The window keeps only a pointer to it and a
// reference to the cities, so both must outlive the window.
ProgressWindow::ProgressWindow(QWidget *mainWindow, AnswerRecorder *recorder,
                               const CityTable &cities)
    : QWidget(mainWindow, Qt::Tool), recorder(recorder), cities(cities)
{
    // A static's initialiser runs once in the program, so a second window does not install the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(createProgressInterface);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName("ProgressWindow");
    setWindowTitle(tr("Postępy — Grodomat"));
    setAccessibleName(tr("Postępy"));
    // Must come before the connections below, because noteLabel has no value until the controls
    // are made.
    createControls();
    connect(recorder, &AnswerRecorder::recordChanged, this, [this] {
        // Cleared even when the window is hidden, so that the next open() reads the new answers.
        entriesRead = false;
        if (isVisible())
            refresh();
    });
    connect(recorder, &AnswerRecorder::noteChanged, noteLabel, &QLabel::setText);
    resize(600, 560);
}

// Called once, from the constructor. Each widget has the window as its parent and is deleted with
// it, so the member pointers are never deleted by hand.
void ProgressWindow::createControls()
{
    answersValue = new QLabel(this);
    answersValue->setObjectName("ProgressAnswers");
    daysValue = new QLabel(this);
    daysValue->setObjectName("ProgressDays");
    shareValue = new QLabel(this);
    shareValue->setObjectName("ProgressShare");
    recentValue = new QLabel(this);
    recentValue->setObjectName("ProgressRecentShare");
    auto *figures = new QGridLayout;
    const std::pair<QString, QLabel *> rows[] = {
        {tr("Odpowiedzi razem:"), answersValue},
        {tr("Dni nauki:"), daysValue},
        {tr("Dobrze ogółem:"), shareValue},
        {tr("Dobrze w ostatnich 7 dniach:"), recentValue},
    };
    for (int row = 0; row < int(std::size(rows)); ++row) {
        auto *caption = new QLabel(rows[row].first, this);
        figures->addWidget(caption, row, 0);
        figures->addWidget(rows[row].second, row, 1);
        // Read with the keyboard: a screen reader reads each figure with its caption.
        rows[row].second->setTextInteractionFlags(Qt::TextSelectableByKeyboard |
                                                  Qt::TextSelectableByMouse);
        rows[row].second->setFocusPolicy(Qt::StrongFocus);
        // Kept on the label so that showFigures() can put the caption before each new value.
        rows[row].second->setProperty("caption", rows[row].first);
    }
    figures->setColumnStretch(1, 1);

    chart = new ProgressChart(this);

    // The six columns, their captions and the widths below all follow the order of Column; a new
    // column has to be added to each.
    cityTable = new QTableWidget(0, 6, this);
    cityTable->setObjectName("ProgressCities");
    cityTable->setHorizontalHeaderLabels({tr("Miasto"), tr("Odpowiedzi"), tr("Dobrze"), tr("Źle"),
                                          tr("Ostatnio"), tr("Dobrze (%)")});
    cityTable->setAccessibleName(tr("Miasta listy, najsłabsze najpierw"));
    cityTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cityTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab then leaves the table for the next control instead of walking through every cell.
    cityTable->setTabKeyNavigation(false);
    cityTable->verticalHeader()->hide();
    cityTable->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Widths from the captions and the longest texts, not from measuring every row.
    const QFontMetrics metrics = fontMetrics();
    // Indexed by Column. The name's entry is empty and never read, as the loop starts at
    // AnswersColumn.
    const QString widest[] = {QString(),
                              QStringLiteral("9999"),
                              QStringLiteral("9999"),
                              QStringLiteral("9999"),
                              QStringLiteral("2000-00-00 00:00"),
                              tr("nie pytano")};
    for (int column = AnswersColumn; column <= ShareColumn; ++column) {
        const QString caption = cityTable->horizontalHeaderItem(column)->text();
        const int widestText =
            std::max(metrics.horizontalAdvance(widest[column]), metrics.horizontalAdvance(caption));
        // The wider of the sample and the caption, plus 24 pixels: a sample of 32 under a caption
        // of 70 gives 94.
        cityTable->setColumnWidth(column, widestText + 24);
    }
    // The name column takes whatever width the others leave.
    cityTable->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    cityTable->setSortingEnabled(true);

    mistakeList = new QListWidget(this);
    mistakeList->setObjectName("ProgressMistakes");
    mistakeList->setAccessibleName(tr("Najczęstsze błędy"));

    recordingBox = new QCheckBox(tr("Zapisuj moje postępy"), this);
    recordingBox->setObjectName("ProgressRecording");
    // Set before toggled is connected, so showing the present state does not call setRecording().
    recordingBox->setChecked(recorder->isRecording());
    connect(recordingBox, &QCheckBox::toggled, recorder, &AnswerRecorder::setRecording);
    clearButton = new QPushButton(tr("Wyczyść zapis"), this);
    clearButton->setObjectName("ProgressClear");
    connect(clearButton, &QPushButton::clicked, this, &ProgressWindow::clearRecord);

    thresholdBox = new QSpinBox(this);
    thresholdBox->setObjectName("ProgressThreshold");
    // The range comes before the value, which a spin box clamps to the range it has at that
    // moment.
    thresholdBox->setRange(1, 100);
    thresholdBox->setSuffix(QStringLiteral(" %"));
    thresholdBox->setValue(DefaultPracticeThreshold);
    thresholdBox->setAccessibleName(tr("Próg powtórki"));
    practiceButton = new QPushButton(tr("Zapisz listę do powtórki"), this);
    practiceButton->setObjectName("ProgressPractice");
    connect(practiceButton, &QPushButton::clicked, this, &ProgressWindow::savePracticeList);
    csvButton = new QPushButton(tr("Eksportuj do CSV"), this);
    csvButton->setObjectName("ProgressCsv");
    connect(csvButton, &QPushButton::clicked, this, &ProgressWindow::exportCsv);

    // Takes the note as it stands now, since noteChanged reports only later ones.
    noteLabel = new QLabel(recorder->note(), this);
    noteLabel->setObjectName("ProgressNote");
    noteLabel->setWordWrap(true);

    auto *recordRow = new QHBoxLayout;
    recordRow->addWidget(recordingBox);
    recordRow->addStretch(1);
    recordRow->addWidget(clearButton);
    auto *practiceRow = new QHBoxLayout;
    practiceRow->addWidget(sectionLabel(tr("Powtórka poniżej:"), thresholdBox, this));
    practiceRow->addWidget(thresholdBox);
    practiceRow->addWidget(practiceButton);
    practiceRow->addStretch(1);
    practiceRow->addWidget(csvButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(figures);
    layout->addWidget(
        sectionLabel(tr("Ostatnie 30 dni (zielone: dobrze, czerwone: źle):"), chart, this));
    layout->addWidget(chart);
    layout->addWidget(sectionLabel(tr("&Miasta listy:"), cityTable, this));
    // The stretches of 3 here and 1 for the mistakes share out the spare height when the window
    // grows.
    layout->addWidget(cityTable, 3);
    layout->addWidget(sectionLabel(tr("&Najczęstsze błędy:"), mistakeList, this));
    layout->addWidget(mistakeList, 1);
    layout->addLayout(recordRow);
    layout->addLayout(practiceRow);
    layout->addWidget(noteLabel);
}

void ProgressWindow::open()
{
    // Refreshed before it is shown, so old figures never appear. The entries are read again only
    // if they were marked stale.
    refresh();
    show();
    raise();
}

QSize ProgressWindow::legibleMinimum()
{
    return {420, 400};
}

void ProgressWindow::showList()
{
    // A hidden window needs nothing, as open() refreshes anyway. The cached entries stay valid,
    // because a new list does not alter the record.
    if (isVisible())
        refresh();
}

void ProgressWindow::readRecord()
{
    if (entriesRead)
        return;
    try {
        entries = recorder->record().read().entries;
    } catch (const InOutError &error) {
        // After a failed read the window shows an empty record with a note, not the entries of an
        // earlier read.
        entries.clear();
        noteLabel->setText(tr("Nie udało się odczytać zapisu postępów (%1).")
                               .arg(QString::fromUtf8(polishInOutErrorText(error.code()))));
    }
    // Set after a failure too, so a record that cannot be read is tried again only after the next
    // recordChanged, not at every refresh.
    entriesRead = true;
}

void ProgressWindow::refresh()
{
    readRecord();
    std::vector<std::string> names;
    names.reserve(std::size_t(cities.CityCount()));
    // Cities are numbered from 1, so city 1 becomes names[0].
    for (int n = 1; n <= cities.CityCount(); ++n)
        names.push_back(cities.cityName(n));
    // Taken once, so the statistics and the chart agree on the day even if midnight passes between
    // them.
    const std::int64_t day = today();
    shown = computeStatistics(entries, names, day);
    showFigures();
    chart->setDays(shown.lastDays, day);
    showCities();
    showMistakes();
    // Follows a change made outside this window. If the box does change, toggled calls
    // setRecording() with the value the recorder already holds.
    recordingBox->setChecked(recorder->isRecording());
}

void ProgressWindow::showFigures()
{
    const std::pair<QLabel *, QString> values[] = {
        {answersValue, QString::number(shown.overall.answers)},
        {daysValue, QString::number(shown.practiceDays)},
        {shareValue, percentText(shown.overall)},
        {recentValue, percentText(shown.recent)},
    };
    for (const auto &[label, text] : values) {
        label->setText(text);
        // The accessible name joins caption and value, such as "Dni nauki: 12", so the number is
        // not read out alone.
        label->setAccessibleName(label->property("caption").toString() + u' ' + text);
    }
}

void ProgressWindow::showCities()
{
    // With sorting on, setting a cell in the sorted column could move the row at once, and the
    // rest of its cells would land in another city's row.
    cityTable->setSortingEnabled(false);
    // Surplus rows go with their items. The table owns its items, and setItem() deletes the one it
    // replaces.
    cityTable->setRowCount(int(shown.cities.size()));
    for (int row = 0; row < int(shown.cities.size()); ++row) {
        const CityProgress &city = shown.cities[std::size_t(row)];
        const Tally &tally = city.tally;
        auto *name = new QTableWidgetItem(QString::fromUtf8(city.name));
        name->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        cityTable->setItem(row, NameColumn, name);
        cityTable->setItem(row, AnswersColumn,
                           new SortKeyItem(QString::number(tally.answers), tally.answers));
        cityTable->setItem(row, RightColumn,
                           new SortKeyItem(QString::number(tally.right), tally.right));
        cityTable->setItem(row, WrongColumn,
                           new SortKeyItem(QString::number(tally.wrong()), tally.wrong()));
        // Without an answer the cell reads "nigdy" and its key is -1, which sorts before any time
        // since 1970.
        const auto last = city.lastAnswered;
        cityTable->setItem(row, LastColumn,
                           new SortKeyItem(last ? QString::fromUtf8(last->text()) : tr("nigdy"),
                                           last ? double(last->utcSeconds) : -1.0));
        // Sorted by this column the table is weakest first, as it opens.
        cityTable->setItem(
            row, ShareColumn,
            new SortKeyItem(city.neverAsked() ? tr("nie pytano") : percentText(tally), row));
    }
    cityTable->setSortingEnabled(true);
    // Each refresh returns to the weakest first, whichever column the user had sorted by.
    cityTable->sortByColumn(ShareColumn, Qt::AscendingOrder);
}

void ProgressWindow::showMistakes()
{
    mistakeList->clear();
    for (const FeatureMistakes &feature : shown.features) {
        // Features are numbered from 1 and the captions from 0: feature 5 reads
        // FeatureCaptions[4].
        const QString caption =
            QString::fromUtf8(std::string(FeatureCaptions[std::size_t(feature.feature - 1)]));
        QStringList kinds;
        // A kind with no mistakes is left out: 3 missed and 0 wrongly ticked gives only "pominięto
        // 3×" after the caption.
        if (feature.missed > 0)
            kinds << tr("pominięto %1×").arg(feature.missed);
        if (feature.wronglyTicked > 0)
            kinds << tr("zaznaczono błędnie %1×").arg(feature.wronglyTicked);
        mistakeList->addItem(caption + QStringLiteral(": ") + kinds.join(QStringLiteral(", ")));
    }
    for (const VoivodeshipConfusion &confusion : shown.confusions)
        mistakeList->addItem(QString::fromUtf8(confusionText(confusion)));
    // The list is never left empty, so row 0 exists to be made current below and the keyboard has
    // a place to start.
    if (mistakeList->count() == 0)
        mistakeList->addItem(tr("Brak błędów."));
    mistakeList->setCurrentRow(0);
}

void ProgressWindow::clearRecord()
{
    QMessageBox confirm(QMessageBox::Question, windowTitle(),
                        tr("Wyczyścić cały zapis postępów? Tego nie da się cofnąć."),
                        QMessageBox::Ok | QMessageBox::Cancel, this);
    confirm.setObjectName("ProgressClearConfirmation");
    confirm.button(QMessageBox::Ok)->setText(tr("Wyczyść"));
    // Enter pressed without thought then cancels, as the erasure cannot be undone.
    confirm.setDefaultButton(QMessageBox::Cancel);
    if (confirm.exec() != QMessageBox::Ok)
        return;
    try {
        // Nothing here redraws the window; that is left to the recorder's recordChanged signal.
        recorder->clear();
    } catch (const InOutError &error) {
        QMessageBox::critical(this, windowTitle(),
                              tr("Nie udało się wyczyścić zapisu: %1.")
                                  .arg(QString::fromUtf8(polishInOutErrorText(error.code()))));
    }
}

QString ProgressWindow::chooseFile(const QString &objectName, const QString &title,
                                   const QString &filter, const QString &suffix)
{
    QFileDialog dialog(this, title, QString(), filter);
    dialog.setObjectName(objectName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added only when the typed name has no suffix: with "gd", "lista" becomes "lista.gd" while
    // "lista.txt" stays as it is.
    dialog.setDefaultSuffix(suffix);
    // An empty result means that the user cancelled, and callers then stop without a message.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void ProgressWindow::saveFile(const QString &path, const FileWork &work)
{
    try {
        // Only an InOutError from the work becomes a message; any other exception passes on to the
        // caller.
        work(QFileInfo(path).filesystemFilePath());
    } catch (const InOutError &error) {
        QMessageBox::critical(this, windowTitle(),
                              tr("Nie udało się zapisać pliku %1: %2.")
                                  .arg(QFileInfo(path).fileName(),
                                       QString::fromUtf8(polishInOutErrorText(error.code()))));
    }
}

void ProgressWindow::savePracticeList()
{
    // Counts anew first, so the choice rests on the present list, record and day. It also puts the
    // table back in its opening order.
    refresh();
    const auto practice = practiceCities(cities, shown, thresholdBox->value());
    // Told before the file dialog, so the user is not asked to name a file for an empty list.
    if (practice.empty()) {
        QMessageBox::information(this, windowTitle(),
                                 tr("Żadne miasto listy nie potrzebuje powtórki."));
        return;
    }
    const QString path = chooseFile("PracticeDialog", tr("Zapisz listę do powtórki"),
                                    tr("Listy miast (*.gd)"), "gd");
    if (path.isEmpty())
        return;
    // An ordinary city list, through the same safe save as "Zapisz plik".
    CityTable list;
    list.loadRecords(practice);
    // The work may hold the local list by reference because saveFile() runs it before returning.
    saveFile(path, [&list](const std::filesystem::path &file) { SaveCityFile(list, file); });
}

void ProgressWindow::exportCsv()
{
    // The export needs the entries alone, so no statistics are computed. It passes on all of them,
    // not just those for cities of the loaded list.
    readRecord();
    const QString path =
        chooseFile("CsvDialog", tr("Eksportuj do CSV"), tr("Pliki CSV (*.csv)"), "csv");
    if (!path.isEmpty())
        saveFile(path, [this](const std::filesystem::path &file) {
            platform::replaceFile(file, formatRecordCsv(entries));
        });
}
