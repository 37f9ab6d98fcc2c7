// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordWindow.h"

#include "Announcer.h"
#include "AnswerChart.h"
#include "AnswerRecorder.h"
#include "CityFiguresModel.h"
#include "CityFiguresSorter.h"
#include "CityFile.h"
#include "ClassResultsFile.h"
#include "ClassResultsModel.h"
#include "FileFailure.h"
#include "PlatformFile.h"
#include "PolishCount.h"
#include "ProgramSettings.h"
#include "RecordCsv.h"
#include "SaveFolder.h"
#include "ScheduleKeeper.h"
#include "WeakCityList.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStringListModel>
#include <QTableView>
#include <QVBoxLayout>

#include <QtGlobal>

#include <algorithm>
#include <filesystem>
#include <unordered_set>

using namespace grodomat;
using namespace grodomat::record;

namespace {

// Beside a column's widest text: its margins and the sort indicator's room.
constexpr int ColumnPadding = 18;
// The name the pupil's exports carry; none until the pupil gives one.
constexpr const char *PupilNameKey = "postepy/uczen";

// The local calendar day as a number. The clock is read once, so the seconds and the offset belong
// to the same moment. Qt gives the offset in seconds and LocalTime is handed minutes: 7200 becomes
// 120.
std::int64_t today()
{
    const QDateTime now = QDateTime::currentDateTime();
    return LocalTime{now.toSecsSinceEpoch(), now.offsetFromUtc() / 60}.day();
}

// Polish picks the noun's form by the number, hence three of them: 1 miasto, 3 miasta, 5 miast.
QString citiesText(int count)
{
    return QString::fromStdString(polishCount(count, "miasto", "miasta", "miast"));
}

// The window reads as a window, and the chart as a chart with its text.
QAccessibleInterface *createRecordWindowInterface(const QString &, QObject *object)
{
    // Qt offers the factory any object it needs an accessible interface for. Returning null for
    // all but these two classes leaves the others to Qt's remaining factories.
    if (auto *window = qobject_cast<RecordWindow *>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    if (auto *chart = qobject_cast<AnswerChart *>(object))
        return new QAccessibleWidget(chart, QAccessible::Chart);
    return nullptr;
}

// The buddy gives the label's mnemonic a target: in "&Uczeń:" Alt+U moves the focus to the pupil's
// name.
QLabel *sectionLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAccessibleName(text);
    return label;
}

// A figure with its caption at the row and pair of columns given, read with
// the keyboard: a screen reader reads it with its caption.
QLabel *addFigure(QGridLayout *grid, int row, int column, const QString &caption,
                  const char *objectName, QWidget *parent)
{
    auto *value = new QLabel(parent);
    value->setObjectName(objectName);
    value->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    value->setFocusPolicy(Qt::StrongFocus);
    // The caption is kept on the value label itself, so that showFigure can rebuild the accessible
    // name at each change. A figure takes two grid columns, the caption in the one given and the
    // value in the next, so figures side by side start at columns 0 and 2.
    value->setProperty("caption", caption);
    grid->addWidget(new QLabel(caption, parent), row, column);
    grid->addWidget(value, row, column + 1);
    return value;
}

// Expects a label made by addFigure: without its "caption" property the accessible name would
// begin with nothing but a space. For the caption "Dni nauki:" and the text 12, the label shows
// "12" and is read as "Dni nauki: 12".
void showFigure(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setAccessibleName(label->property("caption").toString() + u' ' + text);
}

} // namespace

// Builds the controls first and connects the recorder and the schedule afterwards, because each
// connected slot works on widgets or models that createControls makes. The record is not read
// here: that waits for the first refresh.
RecordWindow::RecordWindow(QWidget *mainWindow, AnswerRecorder *recorder, const CityTable &cities,
                           ScheduleKeeper *schedule, HandlerGuard guard)
    : QWidget(mainWindow, Qt::Tool), recorder(recorder), cities(cities), schedule(schedule),
      guard(std::move(guard))
{
    // A static local is initialised once in the program's life, so the factory is installed once
    // however many of these windows are made.
    static const bool installed = [] {
        QAccessible::installFactory(createRecordWindowInterface);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName("RecordWindow");
    setWindowTitle(tr("Postępy — Grodomat"));
    setAccessibleName(tr("Postępy"));
    createControls();
    // The member is named through this->guard because the parameter of the same name hides it and
    // has already been moved from.
    connect(recorder, &AnswerRecorder::answerWritten, this,
            guardedSlot(this->guard, this, &RecordWindow::addAnswer));
    connect(recorder, &AnswerRecorder::recordCleared, this,
            guardedSlot(this->guard, this, &RecordWindow::forgetRecord));
    connect(recorder, &AnswerRecorder::noteChanged, this,
            guardedSlot(this->guard, this, &RecordWindow::showNote));
    connect(schedule, &ScheduleKeeper::changed, this,
            guardedSlot(this->guard, this, &RecordWindow::showNextReviews));
    resize(620, 660);
}

void RecordWindow::createControls()
{
    auto *figures = new QGridLayout;
    answersValue = addFigure(figures, 0, 0, tr("Odpowiedzi razem:"), "RecordAnswers", this);
    daysValue = addFigure(figures, 0, 2, tr("Dni nauki:"), "RecordDays", this);
    // Under the answers in all, how many of them each kind holds, two a row.
    for (const AnswerKind kind : AnswerKinds) {
        // Row 1 is the first under the totals. Position 0 goes to row 1, column 0; position 1 to
        // row 1, column 2; position 2 to row 2, column 0. The same index places the label in
        // kindValues, where showFigures looks it up.
        const int n = int(indexOf(kind));
        kindValues[indexOf(kind)] =
            addFigure(figures, 1 + n / 2, n % 2 * 2, kindCaption(kind), kindObjectName(kind), this);
    }
    // The count of kinds is halved rounding up, so that an odd last kind keeps its own row: three
    // kinds take rows 1 and 2 and give 1 + 4 / 2 = 3, and four give 1 + 5 / 2 = 3 too.
    const int shareRow = 1 + int(AnswerKindCount + 1) / 2;
    shareValue = addFigure(figures, shareRow, 0, tr("Dobrze ogółem:"), "RecordShare", this);
    recentValue = addFigure(figures, shareRow, 2, tr("Dobrze w ostatnich 7 dniach:"),
                            "RecordRecentShare", this);
    // The value columns take the spare width, so the captions stay beside their figures.
    figures->setColumnStretch(1, 1);
    figures->setColumnStretch(3, 1);

    chart = new AnswerChart(this);

    listHeading = heading(QString(), this);
    listHeading->setObjectName("RecordListHeading");
    // The teacher's merged table, shown in the list's table until "Moje wyniki".
    classButton = new QPushButton(tr("Wyniki &klasy…"), this);
    classButton->setObjectName("RecordClassResults");
    connect(classButton, &QPushButton::clicked, this,
            guardedSlot(guard, this, &RecordWindow::openClassResults));
    ownButton = new QPushButton(tr("&Moje wyniki"), this);
    ownButton->setObjectName("RecordOwnResults");
    // The window starts with the learner's own table, so there is nothing to go back to; showTable
    // turns the button on with the class's table and off again after it.
    ownButton->setEnabled(false);
    connect(ownButton, &QPushButton::clicked, this,
            guardedSlot(guard, this, &RecordWindow::showOwnResults));
    noListLabel = new QLabel(tr("Wczytaj listę, aby zobaczyć jej miasta."), this);
    noListLabel->setObjectName("RecordNoList");
    noListLabel->setWordWrap(true);
    noListLabel->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
    noListLabel->setFocusPolicy(Qt::StrongFocus);
    // Made at this point because the panel's controls come between these buttons and the practice
    // controls in the Tab order.
    listPanel = createListPanel();

    // Created in the order they are laid out, which is the order Tab takes.
    thresholdBox = new QSpinBox(this);
    thresholdBox->setObjectName("RecordThreshold");
    // A percentage; savePracticeList passes it to weakCities as the threshold.
    thresholdBox->setRange(1, 100);
    thresholdBox->setSuffix(QStringLiteral("%"));
    thresholdBox->setValue(DefaultWeakThreshold);
    thresholdBox->setAccessibleName(tr("Powtórka poniżej"));
    neverAskedBox = new QCheckBox(tr("Dołącz miasta, o które jeszcze nie pytano"), this);
    neverAskedBox->setObjectName("RecordIncludeNeverAsked");
    weakListButton = new QPushButton(tr("Zapisz listę do powtórki"), this);
    weakListButton->setObjectName("RecordWeakList");
    connect(weakListButton, &QPushButton::clicked, this,
            guardedSlot(guard, this, &RecordWindow::savePracticeList));
    reviewOpener = new QPushButton(tr("Powtórka"), this);
    reviewOpener->setObjectName("RecordReview");
    recordingBox = new QCheckBox(tr("Zapisuj moje postępy"), this);
    recordingBox->setObjectName("RecordRecording");
    // Set before the signal is connected, so that showing the recorder's present state does not
    // count as the pupil's choice and call switchRecording.
    recordingBox->setChecked(recorder->isRecording());
    connect(recordingBox, &QCheckBox::toggled, this,
            guardedSlot(guard, this, &RecordWindow::switchRecording));
    pupilEdit = new QLineEdit(programSettings().value(PupilNameKey).toString(), this);
    pupilEdit->setObjectName("RecordPupil");
    pupilEdit->setAccessibleName(tr("Imię i nazwisko ucznia"));
    pupilEdit->setPlaceholderText(tr("imię i nazwisko"));
    pupilEdit->setAccessibleDescription(tr("W eksporcie do CSV, gdy podane"));
    // Emitted when Enter is pressed or the field loses the focus, not at each letter, so the
    // settings are not written while the name is being typed.
    connect(pupilEdit, &QLineEdit::editingFinished, this,
            guardedSlot(guard, this, &RecordWindow::keepPupilName));
    csvButton = new QPushButton(tr("Eksportuj do CSV"), this);
    csvButton->setObjectName("RecordCsv");
    connect(csvButton, &QPushButton::clicked, this,
            guardedSlot(guard, this, &RecordWindow::exportCsv));
    clearButton = new QPushButton(tr("Wyczyść zapis"), this);
    clearButton->setObjectName("RecordClear");
    connect(clearButton, &QPushButton::clicked, this,
            guardedSlot(guard, this, &RecordWindow::clearRecord));

    statusLabel = new QLabel(this);
    statusLabel->setObjectName("RecordStatus");
    statusLabel->setWordWrap(true);
    noteLabel = new QLabel(recorder->note(), this);
    noteLabel->setObjectName("RecordNote");
    noteLabel->setWordWrap(true);
    // The recorder may already have a note when the window is made, and noteChanged tells only of
    // later ones; so the first is taken here.
    noteLabel->setVisible(!recorder->note().isEmpty());
    skippedLabel = new QLabel(this);
    skippedLabel->setObjectName("RecordSkippedLines");
    skippedLabel->setWordWrap(true);
    skippedLabel->hide();
    // Last in the order Tab takes, where they are shown: read by keyboard too.
    for (QLabel *told : {noteLabel, skippedLabel}) {
        told->setTextInteractionFlags(Qt::TextSelectableByKeyboard);
        told->setFocusPolicy(Qt::StrongFocus);
    }

    auto *recordRow = new QHBoxLayout;
    recordRow->addWidget(recordingBox);
    recordRow->addSpacing(12);
    // Beside the export that carries it, so that the list's table keeps its rows.
    recordRow->addWidget(sectionLabel(tr("&Uczeń:"), pupilEdit, this));
    recordRow->addWidget(pupilEdit, 1);
    recordRow->addWidget(csvButton);
    recordRow->addWidget(clearButton);
    // Two lines, in the order Tab takes them: the window stays narrow enough to
    // fit beside the main window on a school laptop's screen.
    auto *practiceRow = new QHBoxLayout;
    practiceRow->addWidget(sectionLabel(tr("Powtórka poniżej:"), thresholdBox, this));
    practiceRow->addWidget(thresholdBox);
    practiceRow->addWidget(neverAskedBox);
    practiceRow->addStretch(1);
    auto *practiceButtonRow = new QHBoxLayout;
    practiceButtonRow->addWidget(weakListButton);
    practiceButtonRow->addWidget(reviewOpener);
    practiceButtonRow->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading(tr("Wszystkie odpowiedzi"), this));
    layout->addLayout(figures);
    layout->addWidget(
        sectionLabel(tr("Ostatnie 30 dni (zielone: dobrze, czerwone: źle):"), chart, this));
    layout->addWidget(chart);
    layout->addSpacing(6);
    auto *headingRow = new QHBoxLayout;
    headingRow->addWidget(listHeading, 1);
    headingRow->addWidget(classButton);
    headingRow->addWidget(ownButton);
    layout->addLayout(headingRow);
    // Where the list would be, so that the rest keeps its place.
    layout->addWidget(noListLabel, 1, Qt::AlignTop);
    // The label and the panel have the same stretch and showTableHeading shows just one of them at
    // a time; the hidden one takes no room in the layout.
    layout->addWidget(listPanel, 1);
    layout->addLayout(practiceRow);
    layout->addLayout(practiceButtonRow);
    layout->addLayout(recordRow);
    layout->addWidget(statusLabel);
    layout->addWidget(noteLabel);
    layout->addWidget(skippedLabel);
}

// Without a default case, a compiler that checks enum switches can point here when a kind is
// added. The return after the switch covers a value outside the enum. kindObjectName is built the
// same way, and both need a case for a new kind.
QString RecordWindow::kindCaption(AnswerKind kind)
{
    switch (kind) {
    case AnswerKind::Lesson:
        return tr("Na teście:");
    case AnswerKind::Review:
        return tr("W powtórce:");
    case AnswerKind::PlaceTown:
        return tr("W „Gdzie leży?”:");
    case AnswerKind::MarkTowns:
        return tr("W „Które miasta?”:");
    }
    return {};
}

const char *RecordWindow::kindObjectName(AnswerKind kind)
{
    switch (kind) {
    case AnswerKind::Lesson:
        return "RecordLessonAnswers";
    case AnswerKind::Review:
        return "RecordReviewAnswers";
    case AnswerKind::PlaceTown:
        return "RecordPlaceTownAnswers";
    case AnswerKind::MarkTowns:
        return "RecordMarkTownsAnswers";
    }
    return "";
}

// How many answers of the kind; for an exercise, how many of them were right,
// which is what its pupil counts in a run too.
QString RecordWindow::kindText(AnswerKind kind, const Tally &tally)
{
    // An exercise with 9 right of 12 reads "9 z 12 dobrze". With no answers yet it reads plain
    // "0", as "0 z 0" would say nothing; the other kinds show just their number.
    if (!isExercise(kind) || tally.answers == 0)
        return QString::number(tally.answers);
    return tr("%1 z %2 dobrze").arg(tally.right).arg(tally.answers);
}

// The list's own figures, its cities and its mistakes.
QWidget *RecordWindow::createListPanel()
{
    auto *panel = new QWidget(this);
    // What is the learner's own, above and under the table: hidden while the
    // table shows the class's results.
    ownFigures = new QWidget(panel);
    // Made without a parent: figuresLayout takes it over below, once the sort row is ready too.
    // Its labels already belong to ownFigures, so hiding that widget hides them all.
    auto *figures = new QGridLayout;
    listAnswersValue = addFigure(figures, 0, 0, tr("Odpowiedzi dotyczące miast z listy:"),
                                 "RecordListAnswers", ownFigures);
    listShareValue = addFigure(figures, 0, 2, tr("Dobrze:"), "RecordListShare", ownFigures);
    neverAskedValue = addFigure(figures, 1, 0, tr("Miasta, o które nie pytano:"),
                                "RecordListNeverAsked", ownFigures);
    figures->setColumnStretch(1, 1);
    figures->setColumnStretch(3, 1);

    cityModel = new CityFiguresModel(this);
    // Remembers whether the schedule was known when the model got its callback; showNextReviews
    // compares against it to tell when all rows have to change.
    nextReviewsKnown = schedule->isKnown();
    // The model holds no dates of its own but asks the window for them, so the column follows the
    // schedule and the city table as they are at the time of asking.
    cityModel->setNextReviewOf([this](const std::string &city) { return nextReviewOf(city); });
    citySorter = new CityFiguresSorter(cityModel, this);
    // The header sorts by mouse; this box does the same by keyboard.
    sortBox = new QComboBox(ownFigures);
    sortBox->setObjectName("RecordSort");
    // Items are added in column order, so an item's index is the column's number.
    // sortByChosenColumn and the header's connection below both pass the one as the other; leaving
    // a column out or reordering the box would sort by the wrong column.
    for (int column = 0; column < CityFiguresModel::ColumnCount; ++column)
        sortBox->addItem(cityModel->headerData(column, Qt::Horizontal).toString());
    sortBox->setCurrentIndex(CityFiguresModel::ShareColumn);

    cityView = new QTableView(panel);
    cityView->setObjectName("RecordCities");
    cityView->setModel(citySorter);
    cityView->setAccessibleName(tr("Miasta z listy"));
    cityView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cityView->setSelectionBehavior(QAbstractItemView::SelectRows);
    cityView->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab then leaves the table for the next control instead of walking through its cells; the
    // arrow keys still move inside it.
    cityView->setTabKeyNavigation(false);
    cityView->verticalHeader()->hide();
    cityView->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Lets eventFilter see the table gain the focus, which is when the current city is to be read
    // out.
    cityView->installEventFilter(this);
    cityView->horizontalHeader()->setDefaultAlignment(
        Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    cityView->horizontalHeader()->setMinimumHeight(2 * fontMetrics().lineSpacing() + 8);
    // Comes after setModel, because the header has columns to size only once the view has a model.
    fitCityColumns();
    // Turning sorting on sorts at once by whatever the header's indicator holds, so the wanted
    // column and order are set right after it.
    cityView->setSortingEnabled(true);
    cityView->sortByColumn(CityFiguresModel::ShareColumn, Qt::AscendingOrder);

    // QComboBox emits activated for the user's choice alone, not for setCurrentIndex. So the
    // connection below can bring the box in line with the header without starting another sort.
    connect(sortBox, &QComboBox::activated, this,
            guardedSlot(guard, this, &RecordWindow::sortByChosenColumn));
    connect(cityView->horizontalHeader(), &QHeaderView::sortIndicatorChanged, sortBox,
            guardedSlot(guard, [this](int column) { sortBox->setCurrentIndex(column); }));
    auto *sortRow = new QHBoxLayout;
    sortRow->addWidget(sectionLabel(tr("Sortuj &według:"), sortBox, ownFigures));
    sortRow->addWidget(sortBox);
    sortRow->addStretch(1);

    mistakeModel = new QStringListModel(this);
    ownMistakes = new QWidget(panel);
    mistakeList = new QListView(ownMistakes);
    mistakeList->setObjectName("RecordMistakes");
    mistakeList->setModel(mistakeModel);
    mistakeList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One line each: a long record's thousands of mistakes laid out at once.
    mistakeList->setUniformItemSizes(true);
    mistakeList->setAccessibleName(tr("Najczęstsze błędy"));

    auto *figuresLayout = new QVBoxLayout(ownFigures);
    figuresLayout->setContentsMargins(0, 0, 0, 0);
    figuresLayout->addLayout(figures);
    figuresLayout->addLayout(sortRow);
    auto *mistakesLayout = new QVBoxLayout(ownMistakes);
    mistakesLayout->setContentsMargins(0, 0, 0, 0);
    mistakesLayout->addWidget(sectionLabel(tr("&Najczęstsze błędy:"), mistakeList, ownMistakes));
    mistakesLayout->addWidget(mistakeList);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ownFigures);
    // The table gets three parts of the spare height to the mistakes' one. When ownMistakes is
    // hidden for a class, the table takes all of it.
    layout->addWidget(cityView, 3);
    layout->addWidget(ownMistakes, 1);
    classModel = new ClassResultsModel(this);
    return panel;
}

// Widths from the captions on two lines and the longest texts, not from measuring
// every row: a caption of two words takes two lines, so that the cities'
// names keep their room at the window's least width.
void RecordWindow::fitCityColumns()
{
    // Indexed by the column's number, so the entries must stay in the model's column order, and a
    // new column needs an entry here. The first is empty because the loop does not reach it. The
    // texts are samples as wide as the column is expected to need, not real values.
    const QString widest[] = {QString(),
                              QStringLiteral("9999"),
                              QStringLiteral("9999"),
                              QStringLiteral("9999"),
                              QStringLiteral("00.00.0000, 00:00"),
                              tr("nie pytano"),
                              QStringLiteral("00.00.0000")};
    // Each column gets the wider of its sample text and its caption on two lines, plus the
    // padding: a sample of 40 pixels under a caption of 70 gives 70 + 18 = 88.
    for (int column = CityFiguresModel::AnswersColumn; column <= CityFiguresModel::NextReviewColumn;
         ++column) {
        const QString caption = cityModel->headerData(column, Qt::Horizontal).toString();
        cityView->setColumnWidth(column, std::max(fontMetrics().horizontalAdvance(widest[column]),
                                                  twoLineWidth(caption)) +
                                             ColumnPadding);
    }
    // The names take whatever width the measured columns leave, and shrink first when the window
    // does.
    cityView->horizontalHeader()->setSectionResizeMode(CityFiguresModel::NameColumn,
                                                       QHeaderView::Stretch);
}

// A class's table is short (a row a town, a feature or a pupil): each column
// as wide as its longest text, the names' too; the table scrolls sideways.
void RecordWindow::fitClassColumns()
{
    // Measures every cell, so the rows must be in the model before this runs; openClassResults
    // sets them before it calls showTable. With no rows the captions alone decide the widths.
    for (int column = 0; column < classModel->columnCount(); ++column) {
        int width = twoLineWidth(classModel->headerData(column, Qt::Horizontal).toString());
        for (int row = 0; row < classModel->rowCount(); ++row)
            width = std::max(width, fontMetrics().horizontalAdvance(
                                        classModel->index(row, column).data().toString()));
        cityView->setColumnWidth(column, width + ColumnPadding);
    }
}

// The least width the caption takes on two lines, broken between words.
int RecordWindow::twoLineWidth(const QString &caption) const
{
    const QStringList words = caption.split(u' ');
    // Starts from the whole caption on one line, which is the answer for a single word. Then each
    // break between words is tried, and the longer of its two lines counts. With words 30, 40 and
    // 50 wide and spaces of 5, one line takes 130, the breaks take 95 and 75, and the result is
    // 75.
    int least = fontMetrics().horizontalAdvance(caption);
    for (qsizetype split = 1; split < words.size(); ++split)
        least = std::min(least,
                         std::max(fontMetrics().horizontalAdvance(words.first(split).join(u' ')),
                                  fontMetrics().horizontalAdvance(words.sliced(split).join(u' '))));
    return least;
}

// Refreshes before showing, so the window appears with its figures already in place, or with dots
// if a long record is still being read. For a window already open, this recounts and brings it to
// the front.
void RecordWindow::open()
{
    refresh();
    show();
    raise();
}

QSize RecordWindow::legibleMinimum()
{
    return {420, 400};
}

// Keeps the name even while hidden, as the heading and the file dialogs use it later; open counts
// the list then. The cities come from the table and not from the file, so the table must already
// hold the new list when this is called.
void RecordWindow::showList(const QString &fileName)
{
    listFile = fileName;
    if (isVisible())
        refresh();
}

// Reads the record at most once: later answers are added one by one in addAnswer. A second call
// while the background reading runs does nothing. On return either recordRead is set, for a short
// record, or reading points to work still going on.
void RecordWindow::readRecord()
{
    if (recordRead || reading)
        return;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(recorder->record().path(), error);
    // The error is tested first because file_size then returns the largest possible value, which
    // would send a missing file to the background reading. Such a file takes the direct path
    // instead, where a failure to read is told at once.
    if (error || size < BackgroundReadingFrom) {
        try {
            useReading(recorder->record().readSummary());
        } catch (const InOutError &failure) {
            // An empty reading still sets recordRead, so a failed read is not tried again at each
            // refresh, and answers from now on are counted from nothing.
            useReading({});
            tellReadFailure(failure);
        }
        return;
    }
    // Answers wait in the queue meanwhile, so that each is counted once, after the reading.
    recorder->holdWrites(true);
    // Both signals are connected and the start is announced before start() is called, so neither
    // progress nor the end can come ahead of its slot or of the opening message.
    reading = new BackgroundReading(recorder->record(), this);
    connect(reading, &BackgroundReading::progressed, this,
            guardedSlot(guard, this, &RecordWindow::showReadingProgress));
    connect(reading, &BackgroundReading::finished, this,
            guardedSlot(guard, this, &RecordWindow::takeReading));
    tell(tr("Wczytywanie zapisu postępów…"));
    reading->start();
}

void RecordWindow::takeReading()
{
    // The member is cleared first, so that the refresh at the end takes the ordinary path and not
    // the one for a reading in progress. The object is the sender of the signal being handled and
    // is still asked for its result below, hence deleteLater and not delete.
    BackgroundReading *done = std::exchange(reading, nullptr);
    done->deleteLater();
    // Releases the held answers on each way out, also when an exception leaves this method;
    // otherwise they would stay queued. By then useReading has normally set recordRead, so
    // addAnswer counts the answers instead of dropping them.
    const auto releaseWrites = qScopeGuard([this] { recorder->holdWrites(false); });
    try {
        useReading(done->takeResult());
        tell(tr("Wczytano zapis postępów."));
    } catch (const InOutError &failure) {
        useReading({});
        tellReadFailure(failure);
        // Removes the last progress text, which would look as if the reading still went on; the
        // failure itself stands in the note line.
        statusLabel->clear();
    }
    if (isVisible())
        refresh();
}

// The one place where a whole new summary comes in: after a reading, after a failed one and after
// clearing. The last two pass an empty reading, which also hides the line about skipped rows, as
// its count is zero.
void RecordWindow::useReading(RecordReading read)
{
    summary = std::move(read.summary);
    recordRead = true;
    skippedLabel->setVisible(read.skippedLines > 0);
    skippedLabel->setText(tr("Pominięto %1 zapisu.")
                              .arg(QString::fromStdString(
                                  polishCount(read.skippedLines, "nieczytelny wiersz",
                                              "nieczytelne wiersze", "nieczytelnych wierszy"))));
}

// Told in the window's note line and not in a message box, since a reading starts from merely
// opening the window. The next note from the recorder replaces it.
void RecordWindow::tellReadFailure(const InOutError &error)
{
    showNote(recorder->failureSentence(FileDeed::Read, error.code()));
}

// Takes no line while there is nothing to note.
void RecordWindow::showNote(const QString &note)
{
    noteLabel->setText(note);
    noteLabel->setVisible(!note.isEmpty());
}

// Only in the status line: a screen reader hears the start and the end.
void RecordWindow::showReadingProgress(int percent)
{
    // The last percent sign has no digit after it, so arg leaves it as it stands: 40 gives "…
    // 40%".
    statusLabel->setText(tr("Wczytywanie zapisu postępów… %1%").arg(percent));
}

// Nothing counted yet: no figure that would mislead, no button that needs them.
void RecordWindow::showWhileReading()
{
    const QString unknown = QStringLiteral("…");
    for (QLabel *figure : {answersValue, daysValue, shareValue, recentValue, listAnswersValue,
                           listShareValue, neverAskedValue})
        showFigure(figure, unknown);
    for (QLabel *figure : kindValues)
        showFigure(figure, unknown);
    chart->setDays({}, today());
    cityModel->setCities({});
    mistakeModel->setStringList({});
    // These stay off until refresh runs again after the reading: it enables the last two itself
    // and leaves the first to countList.
    for (QPushButton *button : {weakListButton, csvButton, clearButton})
        button->setEnabled(false);
}

// A short record is read inside readRecord, so the counting below follows in the same call. A long
// one leaves reading set and the figures as dots, and takeReading calls this method again at the
// end.
void RecordWindow::refresh()
{
    readRecord();
    // Emits toggled only if the box differs from the recorder; switchRecording then merely hands
    // the recorder the state it already has.
    recordingBox->setChecked(recorder->isRecording());
    if (reading) {
        countList(); // the list's heading and panel
        // Must follow countList, which fills the list's figures from a summary still empty and may
        // enable the practice list's button. This puts dots over those zeros and turns the button
        // off.
        showWhileReading();
        return;
    }
    csvButton->setEnabled(true);
    clearButton->setEnabled(true);
    countAll();
    countList();
    showCities();
}

// One answer more: added to what was read, its city's row changed, never a re-read.
void RecordWindow::addAnswer(const AnswerEntry &entry)
{
    if (!recordRead)
        return; // read with it when the window first opens
    // Added even when the window is hidden, because the record is not read again: an answer left
    // out here would be missing from the figures until the program is restarted.
    summary.add(entry);
    if (!isVisible())
        return; // counted when it opens again
    // The totals and the list's figures are counted again from the summary in memory, while the
    // table changes a single row, which spares it a full reset after each answer.
    countAll();
    countList();
    // A "Które miasta?" answer is about a feature: no city's row changes.
    if (entry.kind != AnswerKind::MarkTowns)
        cityModel->updateCity(summary.figuresOf(entry.city));
}

// The cleared record counts as read and empty, so the file is not opened again, and a hidden
// window shows the zeros when it next opens.
void RecordWindow::forgetRecord()
{
    useReading({});
    if (isVisible())
        refresh();
}

void RecordWindow::countAll()
{
    // Asked once, so that the figures and the chart agree on the day even if midnight passes
    // between them.
    const std::int64_t day = today();
    allShown = dayFigures(summary, day);
    showFigures();
    chart->setDays(allShown.lastDays, day);
}

void RecordWindow::countList()
{
    std::vector<std::string> names;
    names.reserve(std::size_t(cities.CityCount()));
    // The table numbers its cities from 1 up to and including the count; a loop from 0 would ask
    // for a city that is not there and miss the last one.
    for (int n = 1; n <= cities.CityCount(); ++n)
        names.push_back(cities.cityName(n));
    // The list's figures by day are not shown: not counted, however long the record.
    listShown = listAnswers(summary, names, today(), ListFigures::WithoutDays, ShownConfusions);
    // A practice list is chosen from the loaded cities, so without a list there is nothing to
    // save.
    weakListButton->setEnabled(cities.CityCount() > 0);
    showTableHeading();
    showListFigures();
    showMistakes();
}

// The list's name over its table, or the class's file over the class's.
void RecordWindow::showTableHeading()
{
    // Together with showingClass this decides what is seen. A class's table needs no list of its
    // own, so it shows either way; without both, the hint alone is left. showingClass must
    // therefore be up to date before the call, as showTable takes care of.
    const bool hasList = cities.CityCount() > 0;
    const QString name = QFileInfo(listFile).fileName();
    if (showingClass)
        listHeading->setText(
            tr("Wyniki klasy: %1 — %2")
                .arg(QFileInfo(classFile).fileName(),
                     QString::fromStdString(
                         polishCount(classModel->pupilCount(), "uczeń", "uczniów", "uczniów"))));
    else
        listHeading->setText(name.isEmpty()
                                 ? tr("Lista bez nazwy — %1").arg(citiesText(cities.CityCount()))
                                 : tr("Lista: %1 — %2").arg(name, citiesText(cities.CityCount())));
    listHeading->setAccessibleName(listHeading->text());
    listHeading->setVisible(hasList || showingClass);
    listPanel->setVisible(hasList || showingClass);
    noListLabel->setVisible(!hasList && !showingClass);
    ownFigures->setVisible(!showingClass);
    ownMistakes->setVisible(!showingClass);
}

void RecordWindow::showFigures()
{
    showFigure(answersValue, QString::number(allShown.overall.answers));
    for (const AnswerKind kind : AnswerKinds)
        showFigure(kindValues[indexOf(kind)], kindText(kind, allShown.kinds.of(kind)));
    showFigure(daysValue, QString::number(allShown.answeredDays));
    showFigure(shareValue, CityFiguresModel::percentText(allShown.overall));
    showFigure(recentValue, CityFiguresModel::percentText(allShown.recent));
}

void RecordWindow::showListFigures()
{
    // Counted from listShown, so countList has to renew that first.
    const auto neverAsked = std::count_if(listShown.cities.begin(), listShown.cities.end(),
                                          [](const auto &city) { return city.neverAsked(); });
    showFigure(listAnswersValue, QString::number(listShown.overall.answers));
    showFigure(listShareValue, CityFiguresModel::percentText(listShown.overall));
    showFigure(neverAskedValue, QString::number(neverAsked));
}

// The list's cities in its own order: cities equal in the column sorted by
// stay in it.
void RecordWindow::showCities()
{
    std::vector<CityFigures> rows;
    std::unordered_set<std::string> seen;
    for (int n = 1; n <= cities.CityCount(); ++n) {
        const std::string name = cities.cityName(n);
        // A name that stands twice in the list gets one row, at its first place: A, B, A gives the
        // rows A and B. The figures are kept by name, so a second row would only repeat them.
        if (seen.insert(name).second)
            rows.push_back(summary.figuresOf(name));
    }
    cityModel->setCities(std::move(rows));
    // Gives the keyboard a row to start from after the rows were replaced. While the class's table
    // is shown the view has another model, and an index of the sorter would not belong to it.
    if (!showingClass && citySorter->rowCount() > 0)
        cityView->setCurrentIndex(citySorter->index(0, 0));
}

// A row's city is the list's first of its name, in that city's voivodeship.
NextReview RecordWindow::nextReviewOf(const std::string &city) const
{
    // The default value means the schedule is not known yet. That differs from the two results
    // below, which say that it is known and give a day, or none.
    if (!schedule->isKnown())
        return {};
    // FindCity gives 0 when the name is not in the list, as the numbers start at 1. The number is
    // needed for the voivodeship, which the schedule asks for beside the city's name.
    const int n = cities.FindCity(city);
    if (n == 0)
        return {true, std::nullopt};
    return {true, schedule->schedule().dueDay(city, cities.cityVoivodeship(n))};
}

// Each answer's row changes with its figures; all rows once the schedule is known.
void RecordWindow::showNextReviews()
{
    // Stores the present state and compares it with the one before, so the whole column is
    // refreshed only when the schedule turns known or stops being so. Other changes of the
    // schedule pass without touching the table.
    if (std::exchange(nextReviewsKnown, schedule->isKnown()) != schedule->isKnown())
        cityModel->showNextReviewsChanged();
}

void RecordWindow::showMistakes()
{
    QStringList mistakes;
    mistakes.reserve(qsizetype(listShown.features.size() + listShown.confusions.size()));
    for (const FeatureMistakes &feature : listShown.features) {
        // Features are numbered from 1 and the captions from 0, so feature 3 has the caption at
        // index 2.
        const QString caption =
            QString::fromUtf8(std::string(FeatureCaptions[std::size_t(feature.feature - 1)]));
        // Parts with a zero count are left out. Two missed and one wrongly ticked give "pominięto
        // 2×, zaznaczono błędnie 1×" after the caption.
        QStringList kinds;
        if (feature.missed > 0)
            kinds << tr("pominięto %1×").arg(feature.missed);
        if (feature.wronglyTicked > 0)
            kinds << tr("zaznaczono błędnie %1×").arg(feature.wronglyTicked);
        mistakes << caption + QStringLiteral(": ") + kinds.join(QStringLiteral(", "));
    }
    for (const VoivodeshipConfusion &confusion : listShown.confusions)
        mistakes << QString::fromUtf8(confusionText(confusion));
    // With this line the list is never empty, so a screen reader has something to read and the
    // index of row 0 below is valid.
    if (mistakes.isEmpty())
        mistakes << tr("Brak błędów.");
    mistakeModel->setStringList(mistakes);
    mistakeList->setCurrentIndex(mistakeModel->index(0));
}

void RecordWindow::sortByChosenColumn(int column)
{
    // The sorter decides which direction a column starts with. Sorting moves the header's
    // indicator, whose signal sets the box to the index it already has, so it ends there.
    cityView->sortByColumn(column, CityFiguresSorter::firstOrder(column));
}

bool RecordWindow::eventFilter(QObject *watched, QEvent *event)
{
    // After the table itself is announced as focused.
    if (watched == cityView && event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(this, guardedSlot(guard, this, &RecordWindow::readCurrentCity),
                                  Qt::QueuedConnection);
    // The event is only watched, not held back: the table still receives it and gets the focus as
    // usual.
    return QWidget::eventFilter(watched, event);
}

// Entering the table, a screen reader hears the city under the keyboard, not
// only the table's name.
void RecordWindow::readCurrentCity()
{
    // Taken from the view, since it may be the sorter or the class's model, and a current index
    // has to come from the model the view shows.
    const QAbstractItemModel *shown = cityView->model();
    if (!cityView->currentIndex().isValid() && shown->rowCount() > 0)
        cityView->setCurrentIndex(shown->index(0, 0));
    const QModelIndex current = cityView->currentIndex();
    // An empty table has no cell to read, and without an assistive program listening there is
    // nobody to tell.
    if (!current.isValid() || !QAccessible::isActive())
        return;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(cityView);
    if (!table || !table->tableInterface())
        return;
    QAccessibleInterface *cell = table->tableInterface()->cellAt(current.row(), current.column());
    if (!cell)
        return;
    QAccessibleEvent focus(cityView, QAccessible::Focus);
    // The event is sent for the table but names the cell as its child, so the screen reader reads
    // the city and not the table's name again.
    focus.setChild(table->indexOfChild(cell));
    QAccessible::updateAccessibility(&focus);
}

// What a button did, in the status line and to a screen reader.
void RecordWindow::tell(const QString &text)
{
    statusLabel->setText(text);
    Announcer::announce(statusLabel, text);
}

void RecordWindow::switchRecording(bool on)
{
    // True ends it quietly. On false, the message says the choice holds until the program closes,
    // so the box is left as the pupil set it.
    if (recorder->setRecording(on))
        return;
    tell(on ? tr("Nie udało się zapamiętać tego wyboru w ustawieniach programu. "
                 "Do zamknięcia programu postępy będą zapisywane.")
            : tr("Nie udało się zapamiętać tego wyboru w ustawieniach programu. "
                 "Do zamknięcia programu postępy nie będą zapisywane."));
}

// As it is exported: spaces around it are nobody's name.
QString RecordWindow::pupilName() const
{
    return pupilEdit->text().trimmed();
}

// Written only once it differs from what the settings hold, so that a pupil
// who never names himself leaves no setting.
void RecordWindow::keepPupilName()
{
    const QString name = pupilName();
    // Shows the name as it will be kept. Setting the text from code does not emit editingFinished,
    // so this does not call the slot again.
    if (pupilEdit->text() != name)
        pupilEdit->setText(name);
    QSettings settings = programSettings();
    if (settings.value(PupilNameKey).toString() == name)
        return;
    settings.setValue(PupilNameKey, name);
    // QSettings may put off writing, and its status then says nothing about this value yet. sync
    // writes now, so a failure is known in time to tell the pupil.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        tell(tr("Nie udało się zapamiętać imienia i nazwiska w ustawieniach programu. "
                "Do zamknięcia programu eksport do CSV będzie je zawierał."));
}

void RecordWindow::clearRecord()
{
    QMessageBox confirm(QMessageBox::Question, windowTitle(),
                        tr("Wyczyścić cały zapis postępów? Tego nie da się cofnąć."),
                        QMessageBox::Ok | QMessageBox::Cancel, this);
    confirm.setObjectName("RecordClearConfirmation");
    confirm.button(QMessageBox::Ok)->setText(tr("Wyczyść"));
    // Enter pressed without reading the question then cancels, and the record stays.
    confirm.setDefaultButton(QMessageBox::Cancel);
    if (confirm.exec() != QMessageBox::Ok)
        return;
    try {
        // The window's own figures are not reset here: forgetRecord does that on the recorder's
        // recordCleared signal. If clear throws, they stay as they were.
        recorder->clear();
        tell(tr("Wyczyszczono zapis postępów."));
    } catch (const InOutError &error) {
        QMessageBox::critical(this, windowTitle(),
                              recorder->failureSentence(FileDeed::Save, error.code()));
    }
}

// Only asks for a path and writes nothing. An empty result means the dialog was cancelled, and
// callers must stop on it without a message.
QString RecordWindow::chooseFile(const QString &objectName, const QString &title,
                                 const QString &filter, const QString &suffix,
                                 const QString &suggestedName)
{
    QFileDialog dialog(this, title, saveFolderBeside(listFile), filter);
    dialog.setObjectName(objectName);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added when the name is typed without an ending: "powtorka" becomes "powtorka.gd".
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// Runs the work at once and turns an InOutError into a message box naming the file. False means
// the user has already been told, so callers add nothing. Other exceptions go on to the caller.
bool RecordWindow::saveFile(const QString &path, const FileWork &work)
{
    try {
        work(QFileInfo(path).filesystemFilePath());
        return true;
    } catch (const InOutError &error) {
        QMessageBox::critical(
            this, windowTitle(),
            fileFailureSentence(FileDeed::Save, QFileInfo(path).fileName(), error.code()));
        return false;
    }
}

void RecordWindow::savePracticeList()
{
    // weakCities is given the city table together with listShown, so both must describe the same
    // list; the refresh counts anew for the cities now loaded.
    refresh();
    const bool withNeverAsked = neverAskedBox->isChecked();
    const auto practice = weakCities(cities, listShown, thresholdBox->value(),
                                     withNeverAsked ? NeverAsked::Include : NeverAsked::Leave);
    // Two sentences, because with the box unticked cities never asked about were left out, and "no
    // city needs a review" would claim too much.
    if (practice.empty()) {
        QMessageBox::information(this, windowTitle(),
                                 withNeverAsked
                                     ? tr("Żadne miasto z listy nie potrzebuje powtórki.")
                                     : tr("Żadne miasto z listy, o które pytano, nie potrzebuje "
                                          "powtórki."));
        return;
    }
    const QString path = chooseFile("WeakListDialog", tr("Zapisz listę do powtórki"),
                                    tr("Listy miast (*.gd)"), "gd", tr("powtorka.gd"));
    if (path.isEmpty())
        return;
    // An ordinary city list, through the same safe save as "Zapisz plik".
    CityTable list;
    // A table of its own, so that the list loaded in the program stays as it is.
    list.loadRecords(practice);
    if (saveFile(path, [&list](const std::filesystem::path &file) { SaveCityFile(list, file); }))
        tell(tr("Zapisano %1 w pliku %2.")
                 .arg(citiesText(int(practice.size())), QFileInfo(path).fileName()));
}

void RecordWindow::exportCsv()
{
    // Every answer, the ones still queued too: read from the record itself,
    // which the window keeps only in brief.
    recorder->writePending();
    // Also trims the field, so the name shown matches the one exported. If the settings cannot be
    // written the export goes on, since the name below comes from the field.
    keepPupilName();
    const std::string pupil = pupilName().toStdString();
    std::vector<AnswerEntry> entries;
    try {
        // Read before a file name is asked for, so a record that cannot be read is told before the
        // pupil has chosen anything.
        entries = recorder->record().read().entries;
    } catch (const InOutError &error) {
        QMessageBox::critical(this, windowTitle(),
                              recorder->failureSentence(FileDeed::Read, error.code()));
        return;
    }
    const QString path = chooseFile("CsvDialog", tr("Eksportuj do CSV"), tr("Pliki CSV (*.csv)"),
                                    "csv", tr("postepy.csv"));
    if (path.isEmpty())
        return;
    // The lambda may hold references to these locals because saveFile runs it before returning.
    if (saveFile(path, [&entries, &pupil](const std::filesystem::path &file) {
            platform::replaceFile(file, formatRecordCsv(entries, pupil));
        }))
        tell(tr("Zapisano %1 w pliku %2.")
                 .arg(QString::fromStdString(polishCount(long(entries.size()), "odpowiedź",
                                                         "odpowiedzi", "odpowiedzi")),
                      QFileInfo(path).fileName()));
}

void RecordWindow::openClassResults()
{
    QFileDialog dialog(this, tr("Wyniki klasy"), saveFolderBeside(listFile),
                       tr("Pliki CSV (*.csv)"));
    dialog.setObjectName("ClassResultsDialog");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    const QString name = QFileInfo(path).fileName();
    std::string text;
    try {
        // One byte over the limit is enough to tell that a file is too long without loading the
        // rest. With a limit of 100, a file of 100 bytes passes the check below, while one of 5000
        // comes in as 101 and is refused.
        text = platform::readFile(QFileInfo(path).filesystemFilePath(), MaxClassResultsBytes + 1);
    } catch (const InOutError &error) {
        QMessageBox::critical(this, windowTitle(),
                              fileFailureSentence(FileDeed::Read, name, error.code()));
        return;
    }
    if (text.size() > MaxClassResultsBytes) {
        QMessageBox::critical(this, windowTitle(),
                              tr("Plik %1 jest za duży jak na wyniki klasy.").arg(name));
        return;
    }
    ClassResultsFile read = readClassResults(text);
    // Up to here neither the model nor classFile has been touched, so a file with errors leaves
    // the table already shown as it was.
    if (!read.errors.empty()) {
        tellClassResultsErrors(name, read.errors);
        return;
    }
    // The rows and the file's name are set before showTable, which measures the rows for its
    // column widths and puts the name and the number of pupils in the heading.
    classModel->setRows(std::move(read.rows));
    classFile = path;
    showTable(TableShown::Class);
    tell(tr("Pokazano wyniki klasy z pliku %1.").arg(name));
}

void RecordWindow::showOwnResults()
{
    showTable(TableShown::Own);
    tell(tr("Pokazano moje wyniki."));
}

// The first errors, each with its place, and how many more: the teacher can
// mend the file or merge the exports again.
void RecordWindow::tellClassResultsErrors(const QString &fileName, const CsvMessageList &errors)
{
    constexpr std::size_t ShownErrors = 10;
    QStringList lines;
    lines << tr("Nie można pokazać wyników klasy z pliku %1:").arg(fileName);
    // The list may hold fewer errors than the limit, or fewer than were counted in all, so the
    // smaller length is used here and again below.
    for (std::size_t i = 0; i < std::min(ShownErrors, errors.listed.size()); ++i)
        lines << QString::fromUtf8(errors.listed[i].what());
    // Counted from the total and not from the list: with 25 errors of which 20 are listed, 10 are
    // shown and the line says 15 more. A difference of zero adds no line.
    if (const int more = errors.count - int(std::min(ShownErrors, errors.listed.size())))
        lines << tr("…i %1 więcej.")
                     .arg(QString::fromStdString(polishCount(more, "błąd", "błędy", "błędów")));
    QMessageBox::critical(this, windowTitle(), lines.join(u'\n'));
}

// One view serves both tables by changing its model. The steps above the last common part differ
// by direction; the heading, the button and the current row follow once showingClass is settled.
void RecordWindow::showTable(TableShown table)
{
    const bool toClass = table == TableShown::Class;
    // The models are swapped only on a real change. Opening a second class file while one is shown
    // keeps the sort order saved from the learner's own table and just fits the columns and names
    // anew.
    if (toClass != showingClass) {
        if (toClass) {
            ownSortColumn = citySorter->sortColumn();
            ownSortOrder = citySorter->sortOrder();
        }
        // The class's table is shown without sorting; the branch for the learner's own table turns
        // it on again.
        cityView->setSortingEnabled(false);
        // The view leaves the old selection model to its owner: the view itself.
        QItemSelectionModel *oldSelection = cityView->selectionModel();
        // The two models are of different classes, so the conditional needs one of them cast to
        // the common base to have a single type.
        cityView->setModel(toClass ? static_cast<QAbstractItemModel *>(classModel) : citySorter);
        oldSelection->deleteLater();
        showingClass = toClass;
    }
    if (toClass) {
        fitClassColumns();
        cityView->setAccessibleName(
            tr("Wyniki klasy z pliku %1").arg(QFileInfo(classFile).fileName()));
    } else {
        fitCityColumns();
        // Enabling sorts by the header's present indicator, which need not be the learner's; the
        // next call brings back the column and order saved when the class's table was opened.
        cityView->setSortingEnabled(true);
        cityView->sortByColumn(ownSortColumn, ownSortOrder);
        cityView->setAccessibleName(tr("Miasta z listy"));
    }
    ownButton->setEnabled(toClass);
    showTableHeading();
    // Changing the model leaves no current row, so the first is chosen if there is one; an empty
    // table is left without.
    if (cityView->model()->rowCount() > 0)
        cityView->setCurrentIndex(cityView->model()->index(0, 0));
}
