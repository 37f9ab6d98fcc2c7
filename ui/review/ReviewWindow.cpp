// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReviewWindow.h"

#include "Announcer.h"
#include "ControlFactory.h"
#include "CorrectionText.h"
#include "EnterKey.h"
#include "GrodomatUnit2.h"
#include "ListReview.h"
#include "PolishCount.h"
#include "ProgramSettings.h"
#include "ScheduleKeeper.h"
#include "TComboBox.h"
#include "TLabeledEdit.h"
#include "TextMarks.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace grodomat;

namespace {

const QColor PraiseColor(0, 128, 0);
constexpr const char *NewTownsKey = "powtorka/nowychMiastDziennie";
// How often the window looks whether a town has come due: a learning step is minutes.
constexpr int ClockInterval = 15 * 1000;

QString townsText(std::size_t count)
{
    return QString::fromStdString(polishCount(long(count), "miasto", "miasta", "miast"));
}

// The window reads as a window.
QAccessibleInterface *createReviewWindowInterface(const QString &, QObject *object)
{
    if (auto *window = qobject_cast<ReviewWindow *>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

void showLine(QLabel *label, const QString &text)
{
    label->setText(text);
    label->setAccessibleName(text);
}

} // namespace

ReviewWindow::ReviewWindow(QWidget *mainWindow, const CityTable &cities, ScheduleKeeper *schedule,
                           HandlerGuard guard)
    : QWidget(mainWindow, Qt::Tool), cities(cities), schedule(schedule), guard(std::move(guard)),
      review(cities, *this, [this] { return orderNow(); }), clock(new QTimer(this))
{
    static const bool installed = [] {
        QAccessible::installFactory(createReviewWindowInterface);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName("ReviewWindow");
    setWindowTitle(tr("Powtórka — Grodomat"));
    setAccessibleName(tr("Powtórka"));
    // It opens beside the lesson and leaves the keyboard where the learner is.
    setAttribute(Qt::WA_ShowWithoutActivating);
    createControls();
    // What it asks for beside the main window: room for a long verdict.
    resize(460, 580);
    connect(schedule, &ScheduleKeeper::changed, this,
            guardedSlot(this->guard, this, &ReviewWindow::scheduleChanged));
    clock->setInterval(ClockInterval);
    connect(clock, &QTimer::timeout, this,
            guardedSlot(this->guard, this, &ReviewWindow::scheduleChanged));
    focusWatch =
        connect(qApp, &QApplication::focusChanged, this,
                [this](const QWidget *, const QWidget *focused) { markDefaultButton(focused); });
}

// The focus moves as the window is hidden on its way out, when only its
// QWidget part is left: the connection would go only after that.
ReviewWindow::~ReviewWindow()
{
    disconnect(focusWatch);
}

void ReviewWindow::createControls()
{
    leftLabel = createToldLine("ReviewLeft", this);
    panel = new TFrame1(this);
    panel->setObjectName("ReviewPanel");
    panel->setFixedSize(panel->size());
    panel->LabeledEdit1->setReadOnly(true);
    verdictLabel = createToldLine("ReviewVerdict", this);
    QFont bold = verdictLabel->font();
    bold.setBold(true);
    verdictLabel->setFont(bold);
    // Room for a verdict with its corrections, so that nothing moves as it comes.
    verdictLabel->setMinimumHeight(3 * verdictLabel->fontMetrics().lineSpacing());
    verdictLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Created in the order they are laid out, which is the order Tab takes.
    checkButton = createButton("ReviewCheck", tr("Sprawdź"), {}, this);
    // Drawn as the button Enter presses, which it is unless another button has the focus.
    checkButton->setDefault(true);
    connect(checkButton, &QPushButton::clicked, this,
            guardedSlot(guard, this, &ReviewWindow::check));
    giveUpButton = createButton("ReviewDontKnow", tr("Nie wiem"), {}, this);
    connect(giveUpButton, &QPushButton::clicked, this,
            guardedSlot(guard, this, &ReviewWindow::giveUp));
    newTownsBox = new QSpinBox(this);
    newTownsBox->setObjectName("ReviewNewTownsPerDay");
    newTownsBox->setRange(0, MaxNewTownsPerDay);
    newTownsBox->setValue(
        std::clamp(programSettings().value(NewTownsKey, record::DefaultNewTownsPerDay).toInt(), 0,
                   MaxNewTownsPerDay));
    newTownsBox->setAccessibleName(tr("Nowych miast dziennie"));
    connect(newTownsBox, &QSpinBox::valueChanged, this,
            guardedSlot(guard, this, &ReviewWindow::changeNewTownsPerDay));
    auto *newTownsLabel = new QLabel(tr("Nowych miast &dziennie:"), this);
    newTownsLabel->setBuddy(newTownsBox);

    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(checkButton);
    buttonRow->addWidget(giveUpButton);
    buttonRow->addStretch(1);
    auto *settingRow = new QHBoxLayout;
    settingRow->addWidget(newTownsLabel);
    settingRow->addWidget(newTownsBox);
    settingRow->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(leftLabel);
    layout->addWidget(panel);
    layout->addWidget(verdictLabel);
    layout->addLayout(buttonRow);
    layout->addSpacing(verdictLabel->fontMetrics().lineSpacing());
    layout->addLayout(settingRow);
    layout->addStretch(1);
    QWidget::setTabOrder(leftLabel, panel->LabeledEdit1);
    QWidget::setTabOrder(panel->CheckBox(FeatureCount), verdictLabel);
    QWidget::setTabOrder(verdictLabel, checkButton);
    QWidget::setTabOrder(checkButton, giveUpButton);
    QWidget::setTabOrder(giveUpButton, newTownsBox);
    // Where the keyboard lands when it first comes in: the answer's first field.
    panel->ComboBox1->setFocus(Qt::OtherFocusReason);
}

void ReviewWindow::open()
{
    show();
    raise();
    clock->start();
    if (!started)
        start();
}

QSize ReviewWindow::legibleMinimum()
{
    return {410, 520};
}

void ReviewWindow::showList()
{
    started = false;
    if (isVisible())
        start();
}

int ReviewWindow::newTownsPerDay() const
{
    return newTownsBox->value();
}

ReviewOrder ReviewWindow::orderNow() const
{
    if (!schedule->isKnown())
        return {};
    return record::reviewOrder(schedule->schedule(), cities, ScheduleKeeper::now(),
                               newTownsPerDay());
}

bool ReviewWindow::canAsk() const
{
    return schedule->isKnown() && cities.CityCount() > 0;
}

// Before the schedule is known, or with no list, the window says why it asks nothing.
void ReviewWindow::start()
{
    showVerdict(QString(), palette().color(QPalette::WindowText));
    if (!canAsk()) {
        started = false;
        finished = false;
        panel->showQuestion(QString());
        schedule->read();
        showLine(leftLabel, cities.CityCount() == 0 ? tr("Wczytaj listę, aby powtarzać jej miasta.")
                                                    : tr("Wczytywanie zapisu postępów…"));
        Announcer::announce(leftLabel, leftLabel->text());
        return;
    }
    started = true;
    finished = false;
    review.start();
}

void ReviewWindow::check()
{
    if (!canAsk()) {
        start();
        return;
    }
    if (!started) {
        start();
        return;
    }
    goOnFromCorrections();
    review.check(panel->answer());
}

// The corrections were seen: the next town comes without them.
void ReviewWindow::goOnFromCorrections()
{
    if (review.isShowingCorrections())
        showVerdict(QString(), palette().color(QPalette::WindowText));
}

// After a correction it goes on, as "Sprawdź" does: Enter on the focused button
// never leaves the learner stuck on the correction.
void ReviewWindow::giveUp()
{
    if (!canAsk() || !started)
        return;
    if (review.isShowingCorrections()) {
        goOnFromCorrections();
        review.check({});
        return;
    }
    review.giveUp();
}

void ReviewWindow::showQuestion(int city, bool neverAsked)
{
    finished = false;
    const QString name = QString::fromUtf8(cities.cityName(city));
    panel->showQuestion(name);
    showLeft();
    Announcer::announce(panel->LabeledEdit1,
                        (neverAsked ? tr("Nowe pytanie: %1") : tr("Powtórka: %1")).arg(name));
}

void ReviewWindow::showPraise()
{
    showVerdict(tr("Dobrze!"), PraiseColor);
}

void ReviewWindow::showCorrections(const Verdict &verdict)
{
    panel->showCorrections(verdict);
    showWrongVerdict(tr("Źle.") + u' ' + QString::fromUtf8(correctionText(verdict)));
}

void ReviewWindow::showRightAnswer(const Verdict &verdict)
{
    // Over an empty answer: what the learner had ticked is no part of it.
    panel->showQuestion(panel->LabeledEdit1->text());
    panel->showCorrections(verdict);
    showWrongVerdict(tr("Oto właściwa odpowiedź.") + u' ' +
                     QString::fromUtf8(correctionText(verdict)));
}

void ReviewWindow::showFinished()
{
    finished = true;
    panel->showQuestion(QString());
    const auto coming = schedule->schedule().coming(record::townsOf(cities), ScheduleKeeper::now());
    const QString soonest =
        coming.soonestStepSeconds
            ? QDateTime::fromSecsSinceEpoch(*coming.soonestStepSeconds).toString("HH:mm")
            : QString();
    showLine(leftLabel,
             QString::fromStdString(record::reviewEndNote(coming, soonest.toStdString())));
    Announcer::announce(leftLabel, leftLabel->text());
}

void ReviewWindow::showVerdict(const QString &text, const QColor &color, const QString &said)
{
    setTextColor(verdictLabel, QPalette::WindowText, color);
    verdictLabel->setText(text);
    // Reached by keyboard before any answer too: named then for what it will tell.
    verdictLabel->setAccessibleName(text.isEmpty() ? tr("Ocena odpowiedzi") : text);
    if (!text.isEmpty())
        Announcer::announce(verdictLabel, said.isEmpty() ? text : said);
}

// Shown as it is; a screen reader hears after it how to reach its reasons.
void ReviewWindow::showWrongVerdict(const QString &text)
{
    showVerdict(text, WrongColor, Announcer::sentences({text, detailsHint}));
}

void ReviewWindow::setDetailsHint(const QString &hint)
{
    detailsHint = hint;
}

// How many towns are left today: counted again as answers and the clock move.
void ReviewWindow::showLeft()
{
    showLine(leftLabel, tr("Do powtórki na dziś: %1").arg(townsText(orderNow().cities.size())));
}

void ReviewWindow::scheduleChanged()
{
    if (!isVisible())
        return;
    if (!started) {
        start();
        return;
    }
    // A town come due, or one more allowed, while nothing was left: asked now.
    if (finished) {
        if (!orderNow().cities.empty())
            review.start();
        return;
    }
    showLeft();
}

void ReviewWindow::changeNewTownsPerDay(int count)
{
    QSettings settings = programSettings();
    settings.setValue(NewTownsKey, count);
    scheduleChanged();
}

void ReviewWindow::keyPressEvent(QKeyEvent *event)
{
    // Enter that no control took: "Sprawdź".
    if (isPlainEnter(event)) {
        checkButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Closed, it has nothing to look out for.
void ReviewWindow::hideEvent(QHideEvent *event)
{
    clock->stop();
    QWidget::hideEvent(event);
}

void ReviewWindow::markDefaultButton(const QWidget *focused)
{
    const auto *button = qobject_cast<const QPushButton *>(focused);
    checkButton->setDefault(!button || button == checkButton || button->window() != this);
}
