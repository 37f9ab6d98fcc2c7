// SPDX-License-Identifier: GPL-3.0-or-later
#include "GrodomatUnit1.h"

#include "Accessibility.h"
#include "Announcer.h"
#include "AnswerRecorder.h"
#include "Application.h"
#include "CityFile.h"
#include "ControlFactory.h"
#include "CorrectionText.h"
#include "EmbeddedFont.h"
#include "ExerciseWindow.h"
#include "GrodomatUnit2.h"
#include "KeyboardRules.h"
#include "LessonMap.h"
#include "ListReview.h"
#include "MapWindow.h"
#include "MessageBoxes.h"
#include "RecordWindow.h"
#include "ReviewWindow.h"
#include "SampleList.h"
#include "SaveFolder.h"
#include "ScheduleKeeper.h"
#include "SideWindows.h"
#include "TComboBox.h"
#include "TGauge.h"
#include "TLabeledEdit.h"
#include "TSpinEdit.h"
#include "TextMarks.h"
#include "TownCard.h"
#include "TownCardText.h"
#include "WindowPlacement.h"
#include "WorksheetDialog.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QCollator>
#include <QCompleter>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <utility>

using namespace grodomat;

namespace {

const QColor PraiseColor(0, 128, 0);

const QPoint LaidOutPosition(234, 131);

// The map's key, which also shows the reasons of the last wrong answer.
constexpr Qt::Key MapKey = Qt::Key_F2;
constexpr int FigureRightEdge = 585;
constexpr int ClockRightEdge = 600;
constexpr int ClockInterval = 1000;
// Seconds between two counts of the towns due.
constexpr int DueCountInterval = 60;

constexpr const char *CityLimitMessage = "Osiągnięto już maksymalną ilość miast (1000).";
constexpr const char *OutOfMemoryMessage = "Za mało pamięci.";
constexpr const char *UnexpectedErrorMessage = "Nieoczekiwany błąd: ";

// A screen reader reads the program's window as a window, not as a plain part of one.
QAccessibleInterface *createWindowInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("TForm1"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

QFrame *createBevel(const QString &name, QWidget *parent)
{
    auto *bevel = new QFrame(parent);
    bevel->setObjectName(name);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bevel->setGeometry(8, 8, 393, 321);
    return bevel;
}

TFrame1 *createPanel(const QString &name, QWidget *parent)
{
    auto *panel = new TFrame1(parent);
    panel->setObjectName(name);
    panel->move(16, 16);
    return panel;
}

QFileDialog *createFileDialog(const QString &name, QFileDialog::AcceptMode mode, QWidget *parent)
{
    auto *dialog = new QFileDialog(parent);
    dialog->setObjectName(name);
    dialog->setAcceptMode(mode);
    // A name that does not exist is accepted; loading it then reports the error.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setNameFilters(
        {QObject::tr("Pliki Grodomat (*.gd)"), QObject::tr("Wszystkie Pliki (*)")});
    dialog->setDefaultSuffix(QStringLiteral("gd"));
    // Enter on a name that the name completer's list was showing for accepts the
    // dialog and leaves the list on screen over the window: it goes with the dialog.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
        for (const QCompleter *completer : dialog->findChildren<QCompleter *>()) {
            if (completer->popup())
                completer->popup()->hide();
        }
    });
    return dialog;
}

// Shows the dialog with the name last chosen in it and the city-file filter;
// false when the learner cancels.
bool chooseFile(QFileDialog *dialog, QString &lastChosen)
{
    dialog->selectNameFilter(dialog->nameFilters().constFirst());
    if (!lastChosen.isEmpty())
        dialog->selectFile(lastChosen);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return false;
    lastChosen = dialog->selectedFiles().constFirst();
    return true;
}

// The name in the file system's own form (UTF-16 on Windows), which reaches
// every name the dialog can show; the ANSI code page would not.
std::filesystem::path toPath(const QString &fileName)
{
    return QFileInfo(fileName).filesystemFilePath();
}

// Loading into the table, as file work for TForm1::tryFileWork.
auto loadInto(CityTable &table)
{
    return [&table](const std::filesystem::path &path) { LoadCityFile(table, path); };
}

bool sameSlots(const CityTable &a, const CityTable &b)
{
    if (a.CityCount() != b.CityCount())
        return false;
    for (int n = 1; n <= MaxCities; ++n) {
        if (std::memcmp(&a.city(n), &b.city(n), sizeof(TCity)) != 0)
            return false;
    }
    return true;
}

// The text an error box shows for what a handler let out. The program's own
// errors carry their texts; anything else is named as unexpected.
QString errorText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc &) {
        return QString::fromUtf8(OutOfMemoryMessage);
    } catch (const std::runtime_error &error) {
        return QString::fromUtf8(error.what());
    } catch (const std::exception &error) {
        return QString::fromUtf8(UnexpectedErrorMessage) + QString::fromUtf8(error.what());
    }
}

QString clockText(int seconds)
{
    const auto elapsed = unsigned(seconds);
    return QString::asprintf("%2u:%2u:%2u", elapsed / 3600, elapsed / 60 % 60, elapsed % 60)
        .replace(u' ', u'0');
}

} // namespace

TForm1::TForm1(QWidget *parent, SeedClock clock)
    : QWidget(parent), Quiz(Cities, *this, std::move(clock)),
      tableBeforeHandler(std::make_unique<CityTable>())
{
    accessibility::install();
    QAccessible::installFactory(createWindowInterface);
    setObjectName("Form1");
    setWindowTitle(applicationTitle());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(601, 437);
    move(LaidOutPosition);
    setFont(programFont());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    createFileControls();
    createTestPage();
    createEditPage();
    setTabOrder();

    connectEvents();
    createMap();
    createRecordWindow();
    createSideWindows();
    hearJudgedAnswers(Quiz.listeners(), record::AnswerKind::Lesson, TFrame11);
    // After the handlers: a page turned to starts the lesson before the focus moves.
    new KeyboardRules(this, PageControl1, Button5);
    new WindowPlacement(this);

    Timer1->start(ClockInterval);
    Button1->setFocus();
}

QFont TForm1::programFont()
{
    // Narrow enough that every caption fits the width it was laid out in.
    QFont font(embeddedFontFamily());
    font.setPixelSize(11);
    font.setStretch(94);
    return font;
}

void TForm1::createFileControls()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(0, 0, 601, 369);
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName("TabSheet1");
    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName("TabSheet2");
    PageControl1->addTab(TabSheet1, tr("Test"));
    PageControl1->addTab(TabSheet2, tr("Edycja"));
    TabSheet1->setAccessibleName(tr("Test"));
    TabSheet2->setAccessibleName(tr("Edycja"));
    PageControl1->setCurrentWidget(TabSheet1);

    LabeledEdit1 = new TLabeledEdit(tr("Załdowany plik:"), this);
    LabeledEdit1->setObjectName("LabeledEdit1");
    LabeledEdit1->setBounds(0, 392, 489, 21);
    LabeledEdit1->setReadOnly(true);

    Button1 = createButton("Button1", tr("Wybierz plik"), {496, 392, 105, 25}, this);
    Label1 = createLabel("Label1", tr("Czas pracy z programem:"), {424, 424, 118, 13}, this);
    Label2 = createRightAlignedLabel("Label2", clockText(0), {558, 424, 42, 13}, this);
    Label1->setBuddy(Label2);
    accessibility::nameAfterCaption(Label2);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
}

// The file dialogs are built when first needed and kept from then on: building
// one costs more than the rest of the window together, so it is not paid at start-up.
QFileDialog *TForm1::openDialog()
{
    if (!OpenDialog1) {
        OpenDialog1 = createFileDialog("OpenDialog1", QFileDialog::AcceptOpen, this);
        // A new learner finds the sample list where the first open dialog starts.
        const QString samples = sampleListFolder(QCoreApplication::applicationDirPath());
        if (!samples.isEmpty())
            OpenDialog1->setDirectory(samples);
    }
    return OpenDialog1;
}

QFileDialog *TForm1::saveDialog()
{
    if (!SaveDialog1)
        SaveDialog1 = createFileDialog("SaveDialog1", QFileDialog::AcceptSave, this);
    return SaveDialog1;
}

void TForm1::createTestPage()
{
    Bevel2 = createBevel("Bevel2", TabSheet1);
    TFrame11 = createPanel("TFrame11", TabSheet1);
    TFrame11->LabeledEdit1->setReadOnly(true);

    // The window's default button, made so by the keyboard rules.
    Button5 = createButton("Button5", tr("Akceptuj"), {416, 8, 169, 25}, TabSheet1);

    LabeledEdit2 = new TLabeledEdit(tr("Komentarz:"), TabSheet1);
    LabeledEdit2->setObjectName("LabeledEdit2");
    LabeledEdit2->setBounds(416, 56, 169, 21);
    LabeledEdit2->setReadOnly(true);
    QFont bold = LabeledEdit2->font();
    bold.setBold(true);
    LabeledEdit2->setFont(bold);

    Label4 = createLabel("Label4", tr("Intensywność nauki:"), {416, 168, 97, 13}, TabSheet1);
    SpinEdit1 = new TSpinEdit(TabSheet1);
    SpinEdit1->setObjectName("SpinEdit1");
    SpinEdit1->setGeometry(416, 184, 65, 22);
    SpinEdit1->setRange(MinIntensity, MaxIntensity);
    SpinEdit1->setValue(DefaultIntensity);
    Label4->setBuddy(SpinEdit1);

    Label6 = createLabel("Label6", tr("Ilość miast:"), {416, 224, 52, 13}, TabSheet1);
    Label9 = createRightAlignedLabel("Label9", "0", {579, 224, 6, 13}, TabSheet1);
    Label7 = createLabel("Label7", tr("Nauczone:"), {416, 240, 52, 13}, TabSheet1);
    Label10 = createRightAlignedLabel("Label10", "0", {579, 240, 6, 13}, TabSheet1);
    Label8 = createLabel("Label8", tr("Pozostało:"), {416, 256, 51, 13}, TabSheet1);
    Label11 = createRightAlignedLabel("Label11", "0", {579, 256, 6, 13}, TabSheet1);
    Label5 = createLabel("Label5", tr("Postęp w nauce:"), {416, 288, 80, 13}, TabSheet1);

    Gauge1 = new TGauge(TabSheet1);
    Gauge1->setObjectName("Gauge1");
    Gauge1->setGeometry(416, 304, 169, 25);

    // A screen reader reads each figure and the gauge with the caption beside it.
    Label6->setBuddy(Label9);
    Label7->setBuddy(Label10);
    Label8->setBuddy(Label11);
    Label5->setBuddy(Gauge1);
    for (QLabel *figure : {Label9, Label10, Label11})
        accessibility::nameAfterCaption(figure);
}

void TForm1::createEditPage()
{
    Bevel1 = createBevel("Bevel1", TabSheet2);
    Frame11 = createPanel("Frame11", TabSheet2);

    Label3 = createLabel("Label3", tr("Wybierz Miasto:"), {408, 8, 75, 13}, TabSheet2);
    ComboBox1 = new TComboBox(TabSheet2);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setGeometry(408, 24, 177, 21);
    ComboBox1->setMaxVisibleItems(20);
    ComboBox1->setItemHeight(13);
    Label3->setBuddy(ComboBox1);

    Label12 = createLabel("Label12", tr("Ilość miast:"), {408, 48, 52, 13}, TabSheet2);
    Label13 = createRightAlignedLabel("Label13", "0", {579, 48, 6, 13}, TabSheet2);
    Button3 = createButton("Button3", tr("Dodaj miasto"), {496, 72, 89, 25}, TabSheet2);
    Button4 = createButton("Button4", tr("Usuń miasto"), {496, 104, 89, 25}, TabSheet2);
    Button2 = createButton("Button2", tr("Zapisz jako"), {496, 304, 89, 25}, TabSheet2);
    // In the free space of the right column, under the editing buttons.
    Button8 = createButton("Button8", tr("Drukuj arkusz…"), {496, 136, 89, 25}, TabSheet2);

    Label12->setBuddy(Label13);
    accessibility::nameAfterCaption(Label13);
}

// As the controls are laid out: the page tabs, the page top to bottom, then the
// loaded file and "Wybierz plik" along the bottom, and round to the tabs again.
void TForm1::setTabOrder()
{
    const QList<QWidget *> order = {PageControl1, TFrame11,     Button5, LabeledEdit2, SpinEdit1,
                                    Frame11,      ComboBox1,    Button3, Button4,      Button2,
                                    Button8,      LabeledEdit1, Button1};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm1::connectEvents()
{
    connect(Button1, &QPushButton::clicked, this, guarded(&TForm1::Button1Click));
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this](int index) { runGuarded([this, index] { PageControl1Change(index); }); });
    connect(Timer1, &QTimer::timeout, this, guarded(&TForm1::Timer1Timer));
    connect(SpinEdit1, &TSpinEdit::keyRejected, this, &TForm1::beep);
    connect(Button5, &QPushButton::clicked, this, guarded(&TForm1::Button5Click));

    connect(ComboBox1, &TComboBox::dropDown, this, guarded(&TForm1::ComboBox1DropDown));
    connect(ComboBox1, &TComboBox::entryChosen, this, guarded(&TForm1::ComboBox1Select));
    connect(Button3, &QPushButton::clicked, this, guarded(&TForm1::Button3Click));
    connect(Button4, &QPushButton::clicked, this, guarded(&TForm1::Button4Click));
    connect(Button2, &QPushButton::clicked, this, guarded(&TForm1::Button2Click));
    connect(Button8, &QPushButton::clicked, this, guarded(&TForm1::Button8Click));
    connect(Frame11->LabeledEdit1, &QLineEdit::textChanged, this,
            guarded(&TForm1::Frame11LabeledEdit1Change));
    // Raised by typing and by choosing an entry from the list alike.
    connect(Frame11->ComboBox1, &QComboBox::editTextChanged, this,
            guarded(&TForm1::Frame11LabeledEdit2Change));
    for (int n = 1; n <= FeatureCount; ++n) {
        // toggled, unlike clicked, also follows changes made by code, as the panel needs.
        connect(Frame11->CheckBox(n), &QCheckBox::toggled, this, [this, n](bool checked) {
            runGuarded([this, n, checked] { Frame11CheckBox1Click(n, checked); });
        });
    }
}

std::function<void()> TForm1::guarded(void (TForm1::*handler)())
{
    return [this, handler] { runGuarded([this, handler] { (this->*handler)(); }); };
}

HandlerGuard TForm1::handlerGuard()
{
    return [this](const std::function<void()> &handler) { runGuarded(handler); };
}

void TForm1::runGuarded(const std::function<void()> &handler)
{
    // A handler raises others as it changes controls: the outermost one answers for all.
    const bool outermost = handlerDepth == 0;
    if (outermost) {
        *tableBeforeHandler = Cities;
        editIndexBeforeHandler = EditIndex;
        loadedFileBeforeHandler = LabeledEdit1->text();
        handlerFailure = nullptr;
    }
    ++handlerDepth;
    try {
        handler();
    } catch (const std::exception &) {
        if (!handlerFailure)
            handlerFailure = std::current_exception();
    }
    --handlerDepth;
    if (outermost && handlerFailure)
        recoverFrom(std::exchange(handlerFailure, nullptr));
}

// Puts back the table, and the city and the file shown with it, then tells the learner.
void TForm1::recoverFrom(const std::exception_ptr &failure)
{
    ++handlerDepth; // the panel's own signals, while it is filled again, change nothing more
    try {
        const bool changed = !sameSlots(Cities, *tableBeforeHandler) ||
                             EditIndex != editIndexBeforeHandler ||
                             LabeledEdit1->text() != loadedFileBeforeHandler;
        Cities = *tableBeforeHandler;
        if (changed) {
            LabeledEdit1->setText(loadedFileBeforeHandler);
            showFigure(Label13, Cities.CityCount());
            ShowCity(std::min(editIndexBeforeHandler, Cities.CityCount()));
            Cities = *tableBeforeHandler;
        }
        showErrorMessage(errorText(failure));
    } catch (const std::exception &) {
        Cities = *tableBeforeHandler; // too short of memory even to tell
    }
    --handlerDepth;
    handlerFailure = nullptr;
}

void TForm1::Button1Click()
{
    if (withChosenFile(openDialog(), openFileName, loadInto(Cities)))
        showLoadedFile(openFileName);
}

void TForm1::openCityFile(const QString &fileName)
{
    openCityFileAt(toPath(fileName));
}

// Loaded by the name as given: the one shown cannot spell every name a POSIX
// system allows (bytes that are no UTF-8).
void TForm1::openCityFileAt(const std::filesystem::path &file)
{
    std::error_code noFolder;
    const auto full = std::filesystem::absolute(file, noFolder);
    const auto loaded = noFolder ? file : full;
    // Named in full and remembered for the open dialog, as a name chosen in it is.
    openFileName = QFileInfo(loaded).absoluteFilePath();
    runGuarded([this, loaded] {
        if (tryFileWork(loaded, loadInto(Cities)))
            showLoadedFile(openFileName);
    });
}

void TForm1::openListGivenAtStart(const std::filesystem::path &file)
{
    openCityFileAt(file);
    // On the question, so that a first Enter answers it rather than throwing the
    // lesson away for another list from "Wybierz plik".
    if (Cities.CityCount() > 0 && PageControl1->currentWidget() == TabSheet1)
        TFrame11->ComboBox1->setFocus(Qt::OtherFocusReason);
}

void TForm1::showLoadedFile(const QString &fileName)
{
    showFigure(Label13, Cities.CityCount());
    ShowCity(Cities.CityCount() > 0 ? 1 : 0);
    LabeledEdit1->setText(fileName);
    // Beside the window, before the first question: its answers are heard.
    Schedule->read();
    if (exerciseView)
        exerciseView->showList();
    Quiz.start();
    if (recordView)
        recordView->showList(fileName);
    if (reviewView)
        reviewView->showList();
    showDueCount();
}

// Lets the learner choose a file in the dialog and runs the work on it; false
// when the learner cancels or the work fails.
bool TForm1::withChosenFile(QFileDialog *dialog, QString &lastChosen, const FileWork &work)
{
    return chooseFile(dialog, lastChosen) && tryFileWork(toPath(lastChosen), work);
}

// Runs the work on the file; a failure is shown in an error box and gives false.
bool TForm1::tryFileWork(const std::filesystem::path &file, const FileWork &work)
{
    try {
        work(file);
    } catch (const std::exception &) {
        // Shown by the outermost handler, once the table is as it was.
        handlerFailure = std::current_exception();
        return false;
    }
    return true;
}

void TForm1::PageControl1Change(int index)
{
    if (Cities.CityCount() != 0 && PageControl1->widget(index) == TabSheet1)
        Quiz.start();
}

void TForm1::Timer1Timer()
{
    ++Seconds;
    setTextKeepingRightEdge(Label2, clockText(Seconds), ClockRightEdge);
    accessibility::nameAfterCaption(Label2);
    // Towns come due as time goes by.
    if (Seconds % DueCountInterval == 0)
        showDueCount();
}

void TForm1::ShowCity(int n)
{
    // First, so that the events raised while the panel fills write to city n.
    EditIndex = n;
    const bool none = n == 0;
    const QString name = none ? QString() : QString::fromUtf8(Cities.cityName(n));
    ComboBox1->setText(name);
    Frame11->LabeledEdit1->setText(name);
    Frame11->ComboBox1->setText(none ? QString() : QString::fromUtf8(Cities.cityVoivodeship(n)));
    for (int feature = 1; feature <= FeatureCount; ++feature)
        Frame11->CheckBox(feature)->setChecked(!none && Cities.cityFeature(n, feature));
}

void TForm1::Button5Click()
{
    Quiz.JudgeAnswer(TFrame11->answer());
}

// "Postępy" under "Mapa Polski", last of the page's tab order.
void TForm1::createRecordWindow()
{
    Recorder = new AnswerRecorder(handlerGuard(), this);
    Schedule = new ScheduleKeeper(Recorder, handlerGuard(), this);
    Button7 = createButton("Button7", tr("Postępy"), {416, 128, 169, 25}, TabSheet1);
    QWidget::setTabOrder(Button6, Button7);
    connect(Schedule, &ScheduleKeeper::changed, this, guarded(&TForm1::showDueCount));
}

ReviewWindow *TForm1::createReviewWindow()
{
    reviewView = new ReviewWindow(this, Cities, Schedule, handlerGuard());
    reviewView->setDetailsHint(detailsHint());
    hearJudgedAnswers(reviewView->listeners(), record::AnswerKind::Review, reviewView->cityPanel());
    return reviewView;
}

void TForm1::showDueCount()
{
    const bool known = Schedule->isKnown() && Cities.CityCount() > 0;
    const std::size_t due =
        known ? record::reviewOrder(Schedule->schedule(), Cities, ScheduleKeeper::now()).dueCount
              : 0;
    Button7->setText(due == 0 ? tr("Postępy") : tr("Postępy · %1 do powtórki").arg(due));
}

// Each opening is guarded as every handler: reading the map's data or the record may fail.
void TForm1::createSideWindows()
{
    sides = new SideWindows(
        this, [this] { return coverableBySideWindow(); }, handlerGuard());
    mapSideNumber = sides->add({Button6,
                                QKeySequence(MapKey),
                                [this] {
                                    MapWindow *map = Map->createWindow();
                                    sides->openWith(exerciseSideNumber, map->exercisesButton());
                                    return static_cast<QWidget *>(map);
                                },
                                {},
                                MapWindow::legibleMinimum()});
    connect(Map, &LessonMap::openRequested, sides,
            guardedSlot(handlerGuard(), [this] { sides->open(mapSideNumber); }));
    // The record is read when the window first opens, never at start-up.
    recordSideNumber =
        sides->add({Button7, QKeySequence(Qt::Key_F3),
                    [this] {
                        recordView =
                            new RecordWindow(this, Recorder, Cities, Schedule, handlerGuard());
                        sides->openWith(reviewSideNumber, recordView->reviewButton());
                        return recordView;
                    },
                    [this](QWidget *window) {
                        auto *progress = static_cast<RecordWindow *>(window);
                        progress->showList(LabeledEdit1->text());
                        progress->open();
                    },
                    RecordWindow::legibleMinimum()});
    // Its button is in "Postępy".
    reviewSideNumber =
        sides->add({nullptr, QKeySequence(Qt::Key_F4), [this] { return createReviewWindow(); },
                    [](QWidget *window) { static_cast<ReviewWindow *>(window)->open(); },
                    ReviewWindow::legibleMinimum()});
    // Its button is in the map; the map's data is read when it first opens.
    exerciseSideNumber =
        sides->add({nullptr, QKeySequence(Qt::Key_F5), [this] { return createExerciseWindow(); },
                    [](QWidget *window) { static_cast<ExerciseWindow *>(window)->open(); },
                    ExerciseWindow::legibleMinimum()});
}

ExerciseWindow *TForm1::createExerciseWindow()
{
    exerciseView = new ExerciseWindow(
        this, Cities, Recorder, [this] { return recordedListName(); }, handlerGuard());
    return exerciseView;
}

QRect TForm1::coverableBySideWindow() const
{
    const QPoint panelRight = Bevel2->mapTo(this, QPoint(Bevel2->width(), 0));
    const QPoint underAccept = Button5->mapTo(this, QPoint(0, Button5->height()));
    return QRect(QPoint(panelRight.x() + 1, underAccept.y() + 1), rect().bottomRight());
}

void TForm1::hearJudgedAnswers(JudgedAnswerListeners &listeners, record::AnswerKind kind,
                               TFrame1 *panel)
{
    listeners.add([this, kind](const JudgedAnswer &judged) { recordAnswer(judged, kind); });
    listeners.add([this](const JudgedAnswer &judged) { showAnswerOnMap(judged); });
    listeners.add(
        [this, panel](const JudgedAnswer &judged) { showNotesOfCorrections(panel, judged); });
}

// A right answer leaves the notes unread: the next question comes at once.
void TForm1::showNotesOfCorrections(TFrame1 *panel, const JudgedAnswer &judged)
{
    if (judged.verdict.correct)
        return;
    for (const CardFeature &feature : cardAfterAnswer(townNotes.notes(), judged).features) {
        if (feature.mistake != FeatureMistake::None)
            panel->showNote(feature.number, townCardText::tooltip(feature));
    }
}

QString TForm1::detailsHint()
{
    return tr("Szczegóły: %1.").arg(QKeySequence(MapKey).toString(QKeySequence::NativeText));
}

// Queued, and written once the next question is shown: never in its way. The
// schedule hears it first, so that a reading under way never counts it twice.
void TForm1::recordAnswer(const JudgedAnswer &judged, record::AnswerKind kind)
{
    const QDateTime now = QDateTime::currentDateTime();
    const record::AnswerEntry entry =
        record::entryFor(recordedListName(), judged.asked, judged.answer, judged.verdict,
                         {now.toSecsSinceEpoch(), now.offsetFromUtc() / 60}, kind);
    Schedule->hear(entry);
    Recorder->add(entry);
}

std::string TForm1::recordedListName() const
{
    return QFileInfo(LabeledEdit1->text()).fileName().toStdString();
}

void TForm1::ComboBox1DropDown()
{
    QStringList names;
    for (int n = 1; n <= Cities.CityCount(); ++n)
        names << QString::fromUtf8(Cities.cityName(n));
    const QCollator polish(QLocale(QLocale::Polish, QLocale::Poland));
    std::stable_sort(names.begin(), names.end(), polish);

    // Refilling must not touch what has been typed.
    ComboBox1->replaceEntries(names);
}

void TForm1::ComboBox1Select()
{
    const int found = Cities.FindCity(ComboBox1->currentText().toStdString());
    if (found != 0)
        ShowCity(found);
}

void TForm1::Button3Click()
{
    const auto added = Cities.AddCity();
    if (!added) {
        showMessage(CityLimitMessage);
        return;
    }
    showFigure(Label13, Cities.CityCount());
    ShowCity(*added);
}

void TForm1::Button4Click()
{
    if (Cities.CityCount() == 0 || EditIndex == 0)
        return;
    Cities.DeleteCity(EditIndex);
    showFigure(Label13, Cities.CityCount());
    // The city that moved into the deleted one's place, or the new last city.
    ShowCity(std::min(EditIndex, Cities.CityCount()));
}

void TForm1::Button2Click()
{
    // Later dialogs keep the name last chosen in them.
    if (saveFileName.isEmpty())
        saveDialog()->setDirectory(saveFolderBeside(LabeledEdit1->text()));
    const auto save = [this](const std::filesystem::path &path) { SaveCityFile(Cities, path); };
    if (withChosenFile(saveDialog(), saveFileName, save)) {
        LabeledEdit1->setText(saveFileName);
        if (recordView)
            recordView->showList(saveFileName);
    }
}

void TForm1::Button8Click()
{
    WorksheetDialog dialog(Cities, LabeledEdit1->text(), this);
    dialog.exec();
}

void TForm1::Frame11LabeledEdit1Change()
{
    if (EditIndex != 0)
        Cities.SetCityName(EditIndex, Frame11->LabeledEdit1->text().toStdString());
}

void TForm1::Frame11LabeledEdit2Change()
{
    if (EditIndex != 0)
        Cities.SetCityVoivodeship(EditIndex, Frame11->ComboBox1->currentText().toStdString());
}

void TForm1::Frame11CheckBox1Click(int feature, bool checked)
{
    if (EditIndex != 0)
        Cities.SetCityFeature(EditIndex, feature, checked);
    showEditedCityOnMap();
}

int TForm1::intensity()
{
    return SpinEdit1->Value();
}

void TForm1::showQuestion(int city)
{
    const QString name = QString::fromUtf8(Cities.cityName(city));
    TFrame11->showQuestion(name);
    Announcer::announce(TFrame11->LabeledEdit1, tr("Nowe pytanie: %1").arg(name));
}

void TForm1::showProgressReset(int total)
{
    Gauge1->setProgress(0);
    showFigure(Label9, total);
    showFigure(Label10, 0);
    showFigure(Label11, total);
    Map->showLessonStart();
}

void TForm1::showProgress(int remaining, int learned, int percent)
{
    showFigure(Label11, remaining);
    showFigure(Label10, learned);
    Gauge1->setProgress(percent);
}

void TForm1::showCorrections(const Verdict &verdict)
{
    TFrame11->showCorrections(verdict);
    // Told to a screen reader together with the reproach that follows.
    correctionSummary = QString::fromUtf8(correctionText(verdict));
}

void TForm1::showPraise()
{
    setTextColor(LabeledEdit2, QPalette::Text, PraiseColor);
    LabeledEdit2->setText(tr("Doskonale!"));
    Announcer::announce(LabeledEdit2, LabeledEdit2->text());
}

void TForm1::showReproach()
{
    setTextColor(LabeledEdit2, QPalette::Text, WrongColor);
    LabeledEdit2->setText(tr("Beznadziejnie..."));
    Announcer::announce(LabeledEdit2, Announcer::sentences({LabeledEdit2->text(), correctionSummary,
                                                            detailsHint()}));
}

void TForm1::beep()
{
    QApplication::beep();
}

void TForm1::showMessage(const std::string &text)
{
    showPlainMessage(QString::fromUtf8(text));
}

void TForm1::showFigure(QLabel *label, int value)
{
    setTextKeepingRightEdge(label, QString::number(value), FigureRightEdge);
    accessibility::nameAfterCaption(label);
}

// "Mapa Polski" in the free space under the comment, last of the page's tab order.
void TForm1::createMap()
{
    Map = new LessonMap(this, townNotes);
    Button6 = createButton("Button6", tr("Mapa Polski"), {416, 96, 169, 25}, TabSheet1);
    QWidget::setTabOrder(SpinEdit1, Button6);

    connect(PageControl1, &QTabWidget::currentChanged, Map, guardedSlot(handlerGuard(), [this] {
                Map->showPage(PageControl1->currentWidget() == TabSheet2);
            }));
    // Its ticks are told by Frame11CheckBox1Click.
    const auto showEditedCity = guardedSlot(handlerGuard(), this, &TForm1::showEditedCityOnMap);
    connect(Frame11->LabeledEdit1, &QLineEdit::textChanged, Map, showEditedCity);
    connect(Frame11->ComboBox1, &QComboBox::editTextChanged, Map, showEditedCity);
    connect(Map, &LessonMap::voivodeshipChosen, this,
            guardedSlot(handlerGuard(), this, &TForm1::chooseOnPage));
}

// A voivodeship chosen on the map goes into the box of the page shown, and the
// keyboard with it: the next Enter judges the answer there.
void TForm1::chooseOnPage(const QString &voivodeship)
{
    const bool testPage = PageControl1->currentWidget() == TabSheet1;
    QComboBox *box = (testPage ? TFrame11 : Frame11)->ComboBox1;
    LessonMap::chooseEntry(box, voivodeship);
    sides->giveKeyboardBack(box);
    Announcer::announce(box, tr("Wybrano: %1").arg(voivodeship));
}

void TForm1::showAnswerOnMap(const JudgedAnswer &judged)
{
    Map->showAnswer(judged);
}

void TForm1::showEditedCityOnMap()
{
    Map->showEditedCity(Frame11->city());
}
