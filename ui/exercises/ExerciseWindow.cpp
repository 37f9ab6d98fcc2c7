// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExerciseWindow.h"

#include "AccessibleMapView.h"
#include "Announcer.h"
#include "AnswerRecorder.h"
#include "ControlFactory.h"
#include "EnterKey.h"
#include "ExerciseEntry.h"
#include "ExerciseMapMarks.h"
#include "MapView.h"
#include "TextMarks.h"
#include "TownChecklist.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDateTime>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <map>
#include <utility>

using namespace grodomat;

namespace {

// Used on all four sides of the layout, and twice over in the constructor's width, so that the map
// still gets its full picture width between the margins.
constexpr int Margin = 6;
// The list of towns beside the map in "Które miasta?".
constexpr int TownListWidth = 150;
const QColor RightColour(0, 128, 0);
// Dark enough for the window's ground, as the map's red is.
const QColor CloseColour(150, 80, 0);
const QColor WrongColour(204, 0, 0);

// Built into the program: it cannot be missing from a program that runs.
std::string mapResource(const QString &name)
{
    QFile file(QStringLiteral(":/map/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("map data missing from the program: %s", qPrintable(name));
    return file.readAll().toStdString();
}

// Runs in the constructor's initialiser list, so the map's data is complete before any control is
// made or any town is located on it.
ExerciseMap readExerciseMap()
{
    return ExerciseMap::read(mapResource(QStringLiteral("wojewodztwa.txt")),
                             mapResource(QStringLiteral("odwzorowanie.txt")),
                             mapResource(QStringLiteral("miasta-wspolrzedne.csv")));
}

std::uint32_t clockSeed()
{
    // Only the low 32 bits of the milliseconds are kept. They come round again after about 49.7
    // days, which does not matter for a seed.
    return std::uint32_t(QDateTime::currentMSecsSinceEpoch());
}

// The window reads as a window.
QAccessibleInterface *createExerciseWindowInterface(const QString &, QObject *object)
{
    if (auto *window = qobject_cast<ExerciseWindow *>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    // Qt puts each object it needs an interface for to the installed factories in turn; null
    // passes an object that is not this window on to the next one.
    return nullptr;
}

// The parent owns the label. Lines made here wrap; the score, which shares a row with the buttons,
// has wrapping turned off again by its caller.
QLabel *plainLine(const char *objectName, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    return label;
}

// Its line kept when it is empty, so that nothing under it jumps.
void showLine(QLabel *label, const QString &text)
{
    label->setText(text.isEmpty() ? QStringLiteral(" ") : text);
    // The accessible name takes the text itself, not the space put in for an empty one. A caller
    // that wants an empty line named must set the name after this call, as showVerdict does.
    label->setAccessibleName(text);
}

// Finds the index that MapScene::fills is addressed by, comparing whole names exactly. It gives -1
// for a name the map does not have, so callers check the sign before indexing.
int voivodeshipIndex(const MapView *view, const std::string &name)
{
    const QString wanted = QString::fromStdString(name);
    for (int i = 0; i < view->voivodeshipCount(); ++i) {
        if (view->voivodeshipName(i) == wanted)
            return i;
    }
    return -1;
}

record::LocalTime now()
{
    // The clock is read once, so that the seconds and the offset belong to the same moment. The
    // offset is turned into minutes: 7200 seconds, two hours ahead of UTC, becomes 120.
    const QDateTime now = QDateTime::currentDateTime();
    return {now.toSecsSinceEpoch(), now.offsetFromUtc() / 60};
}

QString featureName(int feature)
{
    // Features are numbered from 1 and captions from 0, so feature 1 reads FeatureCaptions[0].
    // Zero stands for no feature asked and must not be passed here: the subtraction would index
    // far outside the array.
    return QString::fromUtf8(FeatureCaptions[std::size_t(feature - 1)].data(),
                             qsizetype(FeatureCaptions[std::size_t(feature - 1)].size()));
}

} // namespace

// cities is kept as a reference and recorder as a plain pointer, and both are used at later
// questions and answers, so they must outlive the window. The two draws are seeded apart by the
// exclusive or, so that they differ even when both clock readings fall in the same millisecond.
ExerciseWindow::ExerciseWindow(QWidget *mainWindow, const CityTable &cities,
                               AnswerRecorder *recorder, ListName listName, HandlerGuard guard)
    : QWidget(mainWindow, Qt::Tool), cities(cities), recorder(recorder),
      listName(std::move(listName)), guard(std::move(guard)), data(MapData::load()),
      map(readExerciseMap()), townDraw(clockSeed()), featureDraw(clockSeed() ^ 0x9e3779b9u)
{
    // Before the map is made: a screen reader asks for its interfaces at once.
    static const bool installed = [] {
        // A static initialiser runs once for the whole program, so making a second window does not
        // install the factories again.
        QAccessible::installFactory(AccessibleMapView::create);
        QAccessible::installFactory(createExerciseWindowInterface);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName("ExerciseWindow");
    setWindowTitle(tr("Ćwiczenia na mapie — Grodomat"));
    setAccessibleName(tr("Ćwiczenia na mapie"));
    // It opens beside the lesson and leaves the keyboard where the learner is.
    setAttribute(Qt::WA_ShowWithoutActivating);
    createControls();
    layOut();
    // Place is already the initial value and started is still false, so this asks nothing: it only
    // brings the buttons, the list's visibility and the map's focus policy into line. It needs the
    // controls made above.
    chooseExercise(Exercise::Place);
    // What it asks for beside the main window: the map as large as its picture.
    resize(mapView->sizeHint() + QSize(2 * Margin, 200));
}

// Must run before layOut and chooseExercise: the control pointers have no value until they are set
// here.
void ExerciseWindow::createControls()
{
    placeChoice = new QRadioButton(tr("&Gdzie leży?"), this);
    placeChoice->setObjectName("ExercisePlace");
    townsChoice = new QRadioButton(tr("&Które miasta?"), this);
    townsChoice->setObjectName("ExerciseTowns");
    // Moving the choice toggles both buttons, one on and one off. Only the one turned on acts, so
    // a change calls chooseExercise once.
    connect(placeChoice, &QRadioButton::toggled, this, guardedSlot(guard, [this](bool on) {
                if (on)
                    chooseExercise(Exercise::Place);
            }));
    connect(townsChoice, &QRadioButton::toggled, this, guardedSlot(guard, [this](bool on) {
                if (on)
                    chooseExercise(Exercise::Towns);
            }));

    questionLabel = createToldLine("ExerciseQuestion", this);
    QFont bold = questionLabel->font();
    bold.setBold(true);
    questionLabel->setFont(bold);

    mapView = new MapView(data, this);
    // Its names stay whole down to half the picture's height.
    mapView->setMinimumHeight(mapView->sizeHint().height() / 2);
    // The filter sees the map's events before the map does, which lets eventFilter keep a left
    // click or a key from it.
    mapView->installEventFilter(this);
    connect(mapView, &MapView::voivodeshipChosen, this,
            guardedSlot(guard, this, &ExerciseWindow::voivodeshipChosen));
    mapMarks = new ExerciseMapMarks(mapView);

    checklist = new TownChecklist(this);
    checklist->setFixedWidth(TownListWidth);
    connect(checklist, &TownChecklist::tickChanged, this,
            guardedSlot(guard, this, &ExerciseWindow::townTicked));

    verdictLabel = createToldLine("ExerciseVerdict", this);
    verdictLabel->setFont(bold);
    detailLabel = plainLine("ExerciseDetail", this);
    // Room for a long count of towns, so that nothing moves as it comes.
    detailLabel->setMinimumHeight(2 * detailLabel->fontMetrics().lineSpacing());
    detailLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    checkTownsButton = createButton("ExerciseCheck", tr("Sprawdź"), {}, this);
    connect(checkTownsButton, &QPushButton::clicked, this,
            guardedSlot(guard, this, &ExerciseWindow::checkTowns));
    nextQuestionButton = createButton("ExerciseNext", tr("Dalej"), {}, this);
    connect(nextQuestionButton, &QPushButton::clicked, this,
            guardedSlot(guard, this, &ExerciseWindow::askNext));
    scoreLabel = plainLine("ExerciseScore", this);
    scoreLabel->setWordWrap(false);
    leftOutLabel = plainLine("ExerciseLeftOut", this);
}

void ExerciseWindow::layOut()
{
    auto *choiceRow = new QHBoxLayout;
    choiceRow->addWidget(placeChoice);
    choiceRow->addWidget(townsChoice);
    choiceRow->addStretch(1);
    auto *mapRow = new QHBoxLayout;
    mapRow->addWidget(mapView, 1);
    mapRow->addWidget(checklist);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(checkTownsButton);
    buttonRow->addWidget(nextQuestionButton);
    buttonRow->addStretch(1);
    buttonRow->addWidget(scoreLabel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(Margin, Margin, Margin, Margin);
    layout->addLayout(choiceRow);
    layout->addWidget(questionLabel);
    // The map's row takes the spare height and, within the row, the map takes the spare width,
    // since the list is fixed at TownListWidth. With the list hidden the map gets its width as
    // well.
    layout->addLayout(mapRow, 1);
    layout->addWidget(verdictLabel);
    layout->addWidget(detailLabel);
    layout->addLayout(buttonRow);
    layout->addWidget(leftOutLabel);
    // Each call puts its second widget right after its first, so the chain has to be built from
    // the front to the back.
    QWidget::setTabOrder(placeChoice, townsChoice);
    QWidget::setTabOrder(townsChoice, questionLabel);
    QWidget::setTabOrder(questionLabel, mapView);
    QWidget::setTabOrder(mapView, checklist);
    QWidget::setTabOrder(checklist, verdictLabel);
    QWidget::setTabOrder(verdictLabel, checkTownsButton);
    QWidget::setTabOrder(checkTownsButton, nextQuestionButton);
    showLine(verdictLabel, {});
    // Set after showLine, which has just given the label an empty name.
    verdictLabel->setAccessibleName(tr("Ocena odpowiedzi"));
    showLine(detailLabel, {});
    showScore();
}

void ExerciseWindow::open()
{
    // Shown before showList is called, because that asks a question only in a visible window.
    // Opening again later keeps the question and any verdict already there.
    show();
    raise();
    if (!started)
        showList();
}

// Legible at 440 pixels wide, which fits beside the main window on a screen
// 1024 pixels wide, and high enough for the map's names and every text under it.
QSize ExerciseWindow::legibleMinimum()
{
    return {440, 560};
}

void ExerciseWindow::showList()
{
    // A list loaded while the window is hidden sets this back to false, so the next open asks a
    // fresh question over the new towns. The scores are not reset.
    started = isVisible();
    if (started)
        askNext();
}

void ExerciseWindow::chooseExercise(Exercise exercise)
{
    // Choosing the exercise already shown leaves its question standing. The comparison must come
    // before shownExercise is overwritten.
    const bool changed = exercise != shownExercise;
    shownExercise = exercise;
    const bool place = exercise == Exercise::Place;
    {
        // setChecked emits toggled, which is connected back to this method; the blockers keep
        // these calls from re-entering it.
        const QSignalBlocker quietPlace(placeChoice);
        const QSignalBlocker quietTowns(townsChoice);
        placeChoice->setChecked(place);
        townsChoice->setChecked(!place);
    }
    checklist->setVisible(!place);
    checkTownsButton->setVisible(!place);
    // The map's keyboard chooses voivodeships: in "Które miasta?" the list takes
    // it. A click takes no keyboard, so that no voivodeship is outlined by it.
    mapView->setFocusPolicy(place ? Qt::TabFocus : Qt::NoFocus);
    // askNext reads shownExercise, so it comes after the assignment above. Before the first
    // question only the choice is kept, and open asks later.
    if (changed && started)
        askNext();
    showScore();
}

// Null in the other exercise and while no town is asked. The pointer leads into located.towns, so
// it holds only until locate replaces them for the next question.
const LocatedTown *ExerciseWindow::askedTown() const
{
    if (shownExercise != Exercise::Place || town < 0)
        return nullptr;
    return &located.towns[std::size_t(town)];
}

// Each question over the list as it is now: it may have been edited or loaded since.
void ExerciseWindow::locate()
{
    located = locateTowns(cities, map);
    // Kept in step with located.towns: the same index gives the town and its city. The cities are
    // copies, so an answer is recorded with the data the question was asked over even if the table
    // changes meanwhile.
    locatedCities.clear();
    for (const LocatedTown &each : located.towns)
        locatedCities.push_back(cities.city(each.city));
    showLine(leftOutLabel, QString::fromStdString(leftOutText(located.leftOut)));
}

bool ExerciseWindow::canAsk() const
{
    // Each exercise has its own mark for no question, -1 for the town and 0 for the feature.
    // askNext sets both, so clicks and keys are ignored when a list offers nothing to ask.
    return shownExercise == Exercise::Place ? town >= 0 : feature > 0;
}

void ExerciseWindow::askNext()
{
    // The old question is wiped before anything can return early. Whichever message ends this
    // method, no earlier town, feature, verdict or mark is left to be answered or judged.
    judged = false;
    town = -1;
    feature = 0;
    showVerdict({}, {}, palette().color(QPalette::WindowText));
    mapMarks->clear();
    MapScene blank;
    // The scene needs one fill for each voivodeship, even with none coloured, as fills are
    // addressed by voivodeship index.
    blank.fills.assign(std::size_t(mapView->voivodeshipCount()), MapScene::Fill::None);
    mapView->setScene(blank);
    checkTownsButton->setEnabled(false);
    locate();
    if (shownExercise == Exercise::Place || located.towns.empty())
        checklist->showTowns({});
    // An empty table is told apart from a list whose towns all lack a known place. Here the line
    // about towns left out is cleared; in the second case it stays and explains the message.
    if (cities.CityCount() == 0) {
        showLine(leftOutLabel, {});
        showQuestion(tr("Wczytaj listę, aby ćwiczyć na mapie."));
        return;
    }
    if (located.towns.empty()) {
        showQuestion(tr("Żadne miasto tej listy nie ma znanego położenia."));
        return;
    }
    if (shownExercise == Exercise::Place)
        askPlace();
    else
        askTowns();
}

void ExerciseWindow::askPlace()
{
    // Drawn as an index into located.towns, which askNext has found not to be empty. It must be
    // set before askedTown is called, which would give null for -1.
    town = townDraw.next(int(located.towns.size()));
    showQuestion(tr("Gdzie leży %1?").arg(QString::fromStdString(askedTown()->name)));
}

void ExerciseWindow::askTowns()
{
    const std::vector<int> features = askableFeatures(located);
    if (features.empty()) {
        showQuestion(tr("Żadne miasto tej listy nie ma zaznaczonej cechy."));
        return;
    }
    // The draw gives a position and the vector gives the feature's number. With askable features 2
    // and 5, a draw of 1 asks feature 5, whose caption is FeatureCaptions[4].
    feature = features[std::size_t(featureDraw.next(int(features.size())))];
    std::vector<TownChecklist::Town> towns;
    for (const LocatedTown &each : located.towns)
        towns.push_back({each.city, QString::fromStdString(each.name)});
    checklist->showTowns(std::move(towns));
    checkTownsButton->setEnabled(true);
    // The dots take their state from the list's ticks, so the list has to hold the new towns
    // first. A null verdict means that nothing is judged yet.
    showTownDots(nullptr);
    showQuestion(tr("Zaznacz miasta, w których jest: %1").arg(featureName(feature)));
}

void ExerciseWindow::showQuestion(const QString &text)
{
    showLine(questionLabel, text);
    // The question is also the map's description, so that it can be read from the map without
    // going back to the label.
    mapView->setAccessibleDescription(text);
    Announcer::announce(questionLabel, text);
}

bool ExerciseWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != mapView)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The exercise judges the click's very point: the map chooses nothing itself.
        if (mouse->button() == Qt::LeftButton) {
            // A button pressed on the map but let go outside it judges nothing, which lets a
            // learner drag away from a mistaken press. The release is still kept from the map.
            if (mapView->rect().contains(mouse->position().toPoint()))
                guard([this, point = mouse->position()] { clickedAt(point); });
            return true;
        }
    }
    // Before the verdict these keys pass on to the map, whose keyboard choice is an answer in
    // "Gdzie leży?".
    if (event->type() == QEvent::KeyPress && judged) {
        // After the verdict Enter on the map goes on, and Space chooses nothing more.
        const auto *key = static_cast<QKeyEvent *>(event);
        if (isPlainEnter(key)) {
            guard([this] { askNext(); });
            return true;
        }
        if (key->key() == Qt::Key_Space)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ExerciseWindow::clickedAt(QPointF point)
{
    if (judged || !canAsk())
        return;
    if (shownExercise == Exercise::Place) {
        // pictureToView leads from the picture to the widget, so its inverse turns the click into
        // the picture's pixels, in which towns are placed. At half size with no shift, a click at
        // (100, 60) is (200, 120) in the picture.
        const QPointF picture = mapView->pictureToView().inverted().map(point);
        const MapPoint click{picture.x(), picture.y()};
        mapMarks->showClick(click, askedTown()->point);
        judgePlace(judgeClick(*askedTown(), click, map));
        return;
    }
    const int dot = mapMarks->dotAt(point);
    if (dot < 0)
        return;
    // showTownDots makes one dot for each located town in the same order, so a dot's index is also
    // the town's. The click changes the tick in the list, which holds the marks; the dots are
    // drawn from it.
    const int city = located.towns[std::size_t(dot)].city;
    checklist->setTicked(city, !checklist->isTicked(city));
}

void ExerciseWindow::voivodeshipChosen(const QString &name)
{
    if (judged || shownExercise != Exercise::Place || !canAsk())
        return;
    mapMarks->clear();
    judgePlace(judgeChosenVoivodeship(*askedTown(), name.toStdString()));
}

// The town's dot and name, its voivodeship green and the one chosen red when
// it is another; the verdict and how far off the click was under the map.
void ExerciseWindow::judgePlace(const PlaceVerdict &verdict)
{
    // From here on clicks and keyboard choices return early, so a question is counted and recorded
    // once.
    judged = true;
    MapScene scene;
    scene.fills.assign(std::size_t(mapView->voivodeshipCount()), MapScene::Fill::None);
    const int right = voivodeshipIndex(mapView, verdict.townVoivodeship);
    if (verdict.chosenVoivodeship) {
        const int chosen = voivodeshipIndex(mapView, *verdict.chosenVoivodeship);
        // Red is given only to a known voivodeship other than the town's. With the town in index 3
        // and 7 chosen, 7 turns red and 3 green; with 3 chosen there is only green.
        if (chosen >= 0 && chosen != right)
            scene.fills[std::size_t(chosen)] = MapScene::Fill::Wrong;
    }
    if (right >= 0)
        scene.fills[std::size_t(right)] = MapScene::Fill::Right;
    scene.town = QString::fromStdString(verdict.town);
    scene.townPoint = askedTown()->point;
    const QString text = QString::fromStdString(verdictText(verdict));
    const QString offset =
        verdict.offset ? QString::fromStdString(offsetText(*verdict.offset)) : QString();
    scene.description = Announcer::sentences({text, offset});
    mapView->setScene(scene);
    mapView->setAccessibleDescription(scene.description);
    const QColor colour = verdict.result == PlaceResult::Right   ? RightColour
                          : verdict.result == PlaceResult::Close ? CloseColour
                                                                 : WrongColour;
    showVerdict(text, offset, colour);
    // A close answer has a colour of its own but counts as not right, here and in the record.
    countAnswer(verdict.result == PlaceResult::Right);
    recordPlace(verdict);
}

void ExerciseWindow::townTicked(int, bool)
{
    // The arguments are not needed, since all dots are rebuilt from the list. After the verdict
    // the judged looks must stay, so a tick then redraws nothing.
    if (!judged)
        showTownDots(nullptr);
}

// Before the check each dot plain or marked as ticked; after it, as judged.
void ExerciseWindow::showTownDots(const TownSetVerdict *verdict)
{
    const auto among = [](const std::vector<LocatedTown> &towns, int city) {
        return std::any_of(towns.begin(), towns.end(),
                           [city](const LocatedTown &each) { return each.city == city; });
    };
    std::vector<ExerciseMapMarks::Dot> dots;
    for (const LocatedTown &each : located.towns) {
        using State = ExerciseMapMarks::DotState;
        // The tick gives the look at first, and a verdict overrides it for towns found, missed or
        // added. A town in none of the three, neither marked nor wanted, stays plain.
        State state = checklist->isTicked(each.city) ? State::Marked : State::Plain;
        if (verdict && among(verdict->found, each.city))
            state = State::Found;
        else if (verdict && among(verdict->missed, each.city))
            state = State::Missed;
        else if (verdict && among(verdict->added, each.city))
            state = State::Added;
        dots.push_back({each.point, QString::fromStdString(each.name), state});
    }
    mapMarks->showDots(std::move(dots));
}

void ExerciseWindow::checkTowns()
{
    // Both the button and Enter lead here, so the state is checked again rather than left to the
    // button being disabled.
    if (judged || shownExercise != Exercise::Towns || !canAsk())
        return;
    judged = true;
    const std::vector<int> chosen = checklist->ticked();
    const TownSetVerdict verdict = judgeTownSet(located, feature, chosen);
    showTownDots(&verdict);
    // Keyed by city, as the list's ticks are. Towns that were rightly left unmarked get no note.
    std::map<int, QString> notes;
    for (const LocatedTown &each : verdict.found)
        notes[each.city] = tr("dobrze");
    for (const LocatedTown &each : verdict.missed)
        notes[each.city] = tr("pominięto");
    for (const LocatedTown &each : verdict.added)
        notes[each.city] = tr("niepotrzebnie");
    checklist->showVerdicts(notes);
    const bool right = verdict.right();
    showVerdict(right ? tr("Dobrze!") : tr("Źle."), QString::fromStdString(countText(verdict)),
                right ? RightColour : WrongColour);
    // Read after showVerdict, which has just put the verdict and the count together in this name.
    mapView->setAccessibleDescription(verdictLabel->accessibleName());
    // The keyboard goes on to "Dalej" rather than to nowhere.
    const bool hadKeyboard = checkTownsButton->hasFocus();
    // Disabling a button takes the keyboard from it, so whether it had the focus is asked before
    // this line.
    checkTownsButton->setEnabled(false);
    if (hadKeyboard)
        nextQuestionButton->setFocus(Qt::OtherFocusReason);
    countAnswer(right);
    recordTowns(verdict);
}

void ExerciseWindow::showVerdict(const QString &verdict, const QString &detail,
                                 const QColor &colour)
{
    setTextColor(verdictLabel, QPalette::WindowText, colour);
    showLine(verdictLabel, verdict);
    showLine(detailLabel, detail);
    const QString said = Announcer::sentences({verdict, detail});
    // Reached by keyboard before any answer too: named then for what it will tell.
    verdictLabel->setAccessibleName(said.isEmpty() ? tr("Ocena odpowiedzi") : said);
    // askNext calls this with empty texts to wipe the last verdict, and that must not be spoken.
    if (!verdict.isEmpty())
        Announcer::announce(verdictLabel, said);
}

void ExerciseWindow::countAnswer(bool right)
{
    // The exercise's value is the index, Place 0 and Towns 1, so the array needs an entry for each
    // exercise. The two tallies are kept apart when the learner switches.
    Score &score = scores[std::size_t(shownExercise)];
    ++score.judged;
    score.right += right ? 1 : 0;
    showScore();
}

void ExerciseWindow::showScore()
{
    const Score &score = scores[std::size_t(shownExercise)];
    showLine(scoreLabel, tr("Dobrze: %1 z %2").arg(score.right).arg(score.judged));
}

// Looks the town up by its city number and takes the copy at the same index in locatedCities. A
// town not in the current question's list gives an empty TCity.
TCity ExerciseWindow::cityOf(const LocatedTown &each) const
{
    for (std::size_t i = 0; i < located.towns.size(); ++i) {
        if (located.towns[i].city == each.city)
            return locatedCities[i];
    }
    return {};
}

void ExerciseWindow::recordPlace(const PlaceVerdict &verdict)
{
    record::PlaceAnswer answer;
    answer.chosenVoivodeship = verdict.chosenVoivodeship.value_or(std::string());
    answer.correct = verdict.result == PlaceResult::Right;
    // Without an offset the distance keeps the record's own default instead of a made-up zero
    // kilometres. This must run before the next question, as askedTown still has to name the town
    // judged.
    if (verdict.offset)
        answer.distanceKm = verdict.offset->kilometres;
    recorder->add(record::entryForPlace(listName(), cityOf(*askedTown()), answer, now()));
}

void ExerciseWindow::recordTowns(const TownSetVerdict &verdict)
{
    const auto citiesOf = [this](const std::vector<LocatedTown> &towns) {
        std::vector<TCity> result;
        for (const LocatedTown &each : towns)
            result.push_back(cityOf(each));
        return result;
    };
    // Only the mistakes go into the entry with the feature; when the answer was right, both lists
    // are empty.
    const std::vector<TCity> missed = citiesOf(verdict.missed);
    const std::vector<TCity> added = citiesOf(verdict.added);
    recorder->add(record::entryForTowns(listName(), verdict.feature, missed, added, now()));
}

// Enter that no control took: "Sprawdź" before the check, "Dalej" after the verdict.
void ExerciseWindow::keyPressEvent(QKeyEvent *event)
{
    if (isPlainEnter(event)) {
        // The state is read inside the guarded call. In "Gdzie leży?" before an answer neither
        // branch applies, so Enter does nothing but is still taken.
        guard([this] {
            if (judged)
                askNext();
            else if (shownExercise == Exercise::Towns)
                checkTowns();
        });
        return;
    }
    QWidget::keyPressEvent(event);
}
