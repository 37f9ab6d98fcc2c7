// SPDX-License-Identifier: GPL-3.0-or-later
// A long session of random actions through the real window: clicks, Enter,
// typing with Polish letters, page switches, adding and deleting cities,
// loading and saving through the dialogs, changing the intensity. After every
// action the window must agree with its table and its lesson.
//
// The session is seeded: GRODOMAT_SOAK_SEED replays one, GRODOMAT_SOAK_STEPS
// sets its length, and GRODOMAT_SOAK_TRACE=1 prints every action as it runs.

#include "AnswerRecorder.h"
#include "CityBytes.h"
#include "CityFile.h"
#include "CityFixtures.h"
#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "GrodomatUnit1.h"
#include "GrodomatUnit2.h"
#include "ModalAnswerer.h"
#include "RecordWindow.h"
#include "TComboBox.h"
#include "TGauge.h"
#include "TLabeledEdit.h"
#include "TSpinEdit.h"
#include "TemporaryFolder.h"
#include "WindowControls.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <cstdio>
#include <deque>
#include <map>
#include <random>
#include <set>
#ifndef _WIN32
#include <unistd.h>
#endif

using namespace grodomat;

namespace {

// Drives the window with a seeded sequence of random actions and compares the outcome of each with
// what the table and lesson held before it. RandomSession::step draws an entry of Actions that
// fits the page shown, runs it and then calls checkInvariants. An action that can open a dialog
// queues its file first, presses, and then lets expectMessages compare the boxes that came up.
// longRandomSession stops at the first step with problems and prints the latest actions with the
// seed. Once all steps pass, the counted verdicts are compared with the learning record and the
// figures shown.
constexpr std::uint32_t DefaultSeed = 7;
constexpr int DefaultSteps = 5000;
// How many of the latest actions a failure report lists.
constexpr int TraceLength = 12;

// The letters here and in PolishLetters must be ones Windows-1250 holds, because storedForm
// predicts that they reach the table unchanged.
const QString PlainLetters = QStringLiteral("abcdefghijklmnoprstuwyzABCGKMNPSWZ0123456789 -.");
const QString PolishLetters = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
// Letters Windows-1250 cannot hold: the table stores "?" for each.
const QString ForeignLetters = QStringLiteral("ñΩжø");

const QString NothingLeft = QString::fromUtf8(NothingLeftMessage);
const QString AllLearned = QString::fromUtf8(AllLearnedMessage);
// Compared whole with the text of the message box, so the wording, the number and the full stop
// must match what the window shows.
const QString CityLimit = QStringLiteral("Osiągnięto już maksymalną ilość miast (1000).");

std::uint32_t sessionSeed()
{
    // An unset variable, or one that is not a whole number such as "12x", leaves this false and
    // gives the default; "0" is a valid seed.
    bool given = false;
    const auto seed = qEnvironmentVariable("GRODOMAT_SOAK_SEED").toUInt(&given);
    return given ? seed : DefaultSeed;
}

int sessionSteps()
{
    // Zero or a negative number is taken as given, and the loop in longRandomSession then runs no
    // step at all.
    bool given = false;
    const int steps = qEnvironmentVariableIntValue("GRODOMAT_SOAK_STEPS", &given);
    return given ? steps : DefaultSteps;
}

// What the table holds for a text shown in the window: its first 30 characters,
// each one Windows-1250 lacks turned into "?".
QString storedForm(const QString &shown)
{
    // One QChar replaces one QChar, so cutting before or after the replacement gives the same
    // text: "ñab" becomes "?ab". The voivodeship is checked with the same limit as the name.
    QString stored = shown.left(NameLength);
    for (QChar &character : stored) {
        if (ForeignLetters.contains(character))
            character = u'?';
    }
    return stored;
}

QString qtText(const std::string &utf8)
{
    // fromStdString reads UTF-8, so this fits the texts cityName and cityVoivodeship return, not
    // the raw bytes of a record.
    return QString::fromStdString(utf8);
}

// The window with its beep counted, its draws seeded, and the intensity noted
// whenever the lesson shows its figures.
class SessionForm : public TForm1
{
public:
    // The closure owns its own generator, apart from the one in RandomSession though started from
    // the same seed, so a draw by the window does not use up a number of the session. It is
    // mutable because each draw changes the generator.
    explicit SessionForm(std::uint32_t seed)
        : TForm1(nullptr, [draws = std::mt19937(seed)]() mutable { return std::uint32_t(draws()); })
    {}

    // answer compares this count with the one from the start of the step to see that a wrong
    // answer beeped once.
    void beep() override { ++beeps; }
    void showProgressReset(int total) override
    {
        // checkInvariants counts the cities still to learn against this value and not against the
        // current setting, which may have changed since the figures were drawn.
        figuresIntensity = lesson().intensity();
        TForm1::showProgressReset(total);
    }
    void showProgress(int remaining, int learned, int percent) override
    {
        figuresIntensity = lesson().intensity();
        TForm1::showProgress(remaining, learned, percent);
    }

    // Every verdict shown, as right and wrong answers per city name: however
    // the answer was given, by the button or by Enter.
    void showPraise() override
    {
        // The verdict goes to the city QuestionIndex names at this moment, so the lesson must
        // still hold the judged question when it calls this. Cities of the same name share one
        // pair of counts, as they do in checkRecord.
        ++judged[cities().cityName(lesson().QuestionIndex())].first;
        TForm1::showPraise();
    }
    void showReproach() override
    {
        ++judged[cities().cityName(lesson().QuestionIndex())].second;
        TForm1::showReproach();
    }

    int beeps = 0;
    int figuresIntensity = DefaultIntensity;
    std::map<std::string, std::pair<int, int>> judged;
};

// Any marks an action that may run on either page; currentPage returns only Test or Edit.
enum class Page { Any, Test, Edit };

// How often the session reached the places where faults hide, so that a
// session that silently stopped reaching them fails.
struct Coverage
{
    int addsAtTheLimit = 0;
    int deletesToZero = 0;
    // Successful loads only: a failing one adds to failedLoads instead, so "3 loads (1 failed)" in
    // the summary stands for four attempts. Saves are counted the same way, and cancelled dialogs
    // are not counted.
    int loads = 0;
    int failedLoads = 0;
    int saves = 0;
    int failedSaves = 0;
    int rightAnswers = 0;
    int wrongAnswers = 0;
    int lessonsLearned = 0;

    // Empty once each count is above zero; otherwise the names joined by commas, ready to end the
    // sentence "the session never reached ...".
    QString missing() const
    {
        const std::pair<const char *, int> counts[] = {
            {"adding at the limit", addsAtTheLimit},
            {"deleting down to zero", deletesToZero},
            {"loading", loads},
            {"a failed load", failedLoads},
            {"saving", saves},
            {"a failed save", failedSaves},
            {"a right answer", rightAnswers},
            {"a wrong answer", wrongAnswers},
            {"learning a whole lesson", lessonsLearned},
        };
        QStringList never;
        for (const auto &[what, count] : counts) {
            if (count == 0)
                never << what;
        }
        return never.join(", ");
    }
    QString summary() const
    {
        // Each arg call fills the lowest-numbered marker still left, so the calls must keep the
        // order of the numbers in the text.
        return QString("%1 adds at the limit, %2 deletes to zero, %3 loads (%4 failed), %5 saves "
                       "(%6 failed), %7 right and %8 wrong answers, %9 lessons learned")
            .arg(addsAtTheLimit)
            .arg(deletesToZero)
            .arg(loads)
            .arg(failedLoads)
            .arg(saves)
            .arg(failedSaves)
            .arg(rightAnswers)
            .arg(wrongAnswers)
            .arg(lessonsLearned);
    }
};

// Holds what lasts from one step to the next. The form is kept by reference and must outlive the
// session. The files the dialogs work on and the learning record live in separate folders, so the
// search for leftover files in checkInvariants covers only the first.
class RandomSession
{
public:
    RandomSession(std::uint32_t seed, SessionForm &form);

    // Runs one random action and checks the window; the problems found, if any.
    QStringList step();
    // Still names the action when it was ended by an exception, because step sets the name before
    // running it.
    QString lastAction() const { return action; }
    const Coverage &coverage() const { return reached; }
    // What differs between the learning record, or the figures "Postępy" shows,
    // and the verdicts shown; empty when nothing.
    QString checkRecord();
    QString checkShownFigures();

private:
    struct Action
    {
        const char *name;
        Page page;
        // Relative to the other actions possible on the page, not a percentage.
        int weight;
        bool repeats; // may run many times in a row, to reach the limits
        void (RandomSession::*perform)();
    };
    static const Action Actions[];

    // What must not change when an action fails or is cancelled.
    struct Snapshot
    {
        std::string records;
        QStringList shown;
        int editIndex = 0;
        int question = 0;
        // Element n - 1 belongs to city n; answer relies on this offset.
        std::vector<int> progress;
        // The defaulted comparison covers each field, so a field added here is also checked
        // wherever an action compares snapshot() with before.
        bool operator==(const Snapshot &) const = default;
    };

    // Gives 0 to bound - 1, both included, so bound must be at least 1. Each call moves the
    // session's generator on: adding, removing or reordering draws changes what a given seed
    // replays.
    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); }
    // below(100) gives 0 to 99, so chance(25) is true for 0 to 24, and chance(0) would never be
    // true.
    bool chance(int percent) { return below(100) < percent; }
    // Returns a copy of the element. The list must not be empty, as below(0) has no valid range;
    // std::size lets it take plain arrays as well as containers.
    template <class List> auto pickFrom(const List &list)
    {
        return list[below(int(std::size(list)))];
    }

    const Action &chooseAction();
    Page currentPage() const;
    Snapshot snapshot() const;
    // The name as the dialogs and the loaded-file field use it; fsPath gives the same file for
    // std::filesystem.
    QString path(const QString &name) const { return qtPath(folder.path()) + u'/' + name; }
    std::filesystem::path fsPath(const QString &name) const;

    // Making things for the session.
    void createFiles();
    TCity randomCity();
    std::string randomRecords(int count);
    QString randomText(int length);
    QString randomVoivodeshipTyping();

    // Doing things as the learner does.
    void press(QAbstractButton *button);
    void pressEnter(QWidget *control);
    void typeInto(QWidget *control, const QString &text);
    QList<QWidget *> textControlsOnPage() const;
    QList<QWidget *> focusableControlsOnPage();
    TFrame1 *panelOnPage() const;
    QWidget *focusedControl() const;
    static QString describe(const QWidget *control);

    // The actions.
    void switchPage();
    void loadFile();
    void saveFile();
    void saveOntoAFullDisk();
    void addCity();
    void deleteCity();
    void answer();
    bool testPanelHoldsTheAnswer(int question) const;
    void typeText();
    void pressEditingKey();
    void toggleFeature();
    void chooseFromList();
    void changeIntensity();
    void turnWheel();
    void pressEnterAnywhere();

    // Checks.
    // Message boxes that may or must have come up, and the file dialogs that must have.
    // Returns the texts of the message boxes.
    QStringList expectMessages(const QStringList &allowed, const QStringList &required = {},
                               const QStringList &dialogs = {});
    void expectSavedFile(const QString &name, const Snapshot &before);
    void expectFailedSave(const QString &name, const QString &error, const std::string &oldFile,
                          const Snapshot &before);
    void checkInvariants();
    void problem(const QString &text) { problems << text; }

    std::mt19937 random;
    SessionForm &form;
    WindowControls window;
    ModalAnswerer answerer;
    TemporaryFolder folder;
    TemporaryFolder recordFolder;
    // The files loading may choose, each with the error it must show (none when it loads).
    std::map<QString, QString> files;
    // Paths relative to the folder, any of which the save dialog may be given.
    QStringList saveNames;
    // The form counts beeps over the whole session, so a step can judge only by the difference
    // from this.
    int beepsBefore = 0;

    // Points into the static table Actions and is null until the first run starts, so it may be
    // read only while repeatsLeft is above zero.
    const Action *repeating = nullptr;
    int repeatsLeft = 0;
    QString action;
    // Belongs to the current step: problem() adds to it and step clears it before the next action.
    QStringList problems;
    Coverage reached;
};

// On the Test page the possible weights add up to 68, so "answer" with 12 is drawn about 18 times
// in 100; on the Edit page they add up to 73, so a full disk comes up about once in 73 draws.
// Adding and deleting weigh the same, which keeps the number of cities from drifting one way.
const RandomSession::Action RandomSession::Actions[] = {
    {"switch page", Page::Any, 6, false, &RandomSession::switchPage},
    {"load", Page::Any, 4, false, &RandomSession::loadFile},
    {"type", Page::Any, 14, false, &RandomSession::typeText},
    {"editing key", Page::Any, 6, false, &RandomSession::pressEditingKey},
    {"toggle feature", Page::Any, 10, false, &RandomSession::toggleFeature},
    {"choose from list", Page::Any, 4, false, &RandomSession::chooseFromList},
    {"Enter", Page::Any, 5, false, &RandomSession::pressEnterAnywhere},
    {"wheel", Page::Any, 3, false, &RandomSession::turnWheel},
    {"answer", Page::Test, 12, true, &RandomSession::answer},
    {"intensity", Page::Test, 4, false, &RandomSession::changeIntensity},
    {"add city", Page::Edit, 8, true, &RandomSession::addCity},
    {"delete city", Page::Edit, 8, true, &RandomSession::deleteCity},
    {"save", Page::Edit, 4, false, &RandomSession::saveFile},
    {"save onto a full disk", Page::Edit, 1, false, &RandomSession::saveOntoAFullDisk},
};

RandomSession::RandomSession(std::uint32_t seed, SessionForm &form)
    : random(seed), form(form), window(form), answerer(2000, 1)
{
    // Done before the first answer, so that the record starts empty and holds this session's
    // verdicts alone; checkRecord compares whole counts.
    form.recorder()->setRecordPath(qtPath(recordFolder.file("postepy.txt")));
    createFiles();
}

std::filesystem::path RandomSession::fsPath(const QString &name) const
{
    // The leading :: picks the free function that converts a QString. Without it the name would
    // find this member, which would call itself without end.
    return folder.path() / ::fsPath(name);
}

QStringList RandomSession::step()
{
    // Both resets must come before the action, which adds its problems and compares the beeps
    // against this start.
    problems.clear();
    beepsBefore = form.beeps;
    const Action &chosen = chooseAction();
    // Set before the action runs, which appends the choices it makes.
    action = QString::fromLatin1(chosen.name);
    (this->*chosen.perform)();
    // Runs even when the action found problems itself, so one step can report several.
    checkInvariants();
    return problems;
}

const RandomSession::Action &RandomSession::chooseAction()
{
    // A run goes on while its action fits the page shown. When it does not fit, the rest of the
    // run waits and an action is drawn as usual.
    if (repeatsLeft > 0 && (repeating->page == Page::Any || repeating->page == currentPage())) {
        --repeatsLeft;
        return *repeating;
    }
    std::vector<const Action *> possible;
    std::vector<int> weights;
    for (const Action &candidate : Actions) {
        if (candidate.page == Page::Any || candidate.page == currentPage()) {
            possible.push_back(&candidate);
            weights.push_back(candidate.weight);
        }
    }
    // discrete_distribution returns index i with the chance weights[i] over their sum, so both
    // vectors must be filled in step. The entries for any page keep them from being empty.
    const Action *chosen =
        possible[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(random)];
    // One such draw in five starts a run of 1 to 60 further times. Without runs, the equally
    // weighted adding and deleting would rarely take the table to MaxCities or down to zero.
    if (chosen->repeats && chance(20)) {
        repeating = chosen;
        repeatsLeft = 1 + below(60);
    }
    return *chosen;
}

Page RandomSession::currentPage() const
{
    // Whatever is not the Test page counts as Edit.
    return window.PageControl1->currentWidget() == window.TabSheet1 ? Page::Test : Page::Edit;
}

RandomSession::Snapshot RandomSession::snapshot() const
{
    Snapshot state;
    state.records = recordBytes(form.cities());
    state.shown = window.shownState();
    state.editIndex = form.editIndex();
    state.question = form.lesson().QuestionIndex();
    // Goes through all MaxCities numbers and not just those in use, so that progress appearing
    // under a number without a city is noticed too.
    for (int n = 1; n <= MaxCities; ++n)
        state.progress.push_back(form.lesson().progress(n));
    return state;
}

// --- Making things for the session -----------------------------------------

QString RandomSession::randomText(int length)
{
    QString text;
    for (int i = 0; i < length; ++i) {
        // 0 to 4 gives a plain letter, 5 to 8 a Polish one and 9 a foreign one: about 50, 40 and
        // 10 in 100. The kind is drawn anew for each letter, so the alphabets mix within a text.
        const int kind = below(10);
        const QString &letters = kind < 5   ? PlainLetters
                                 : kind < 9 ? PolishLetters
                                            : ForeignLetters;
        text += letters.at(below(int(letters.size())));
    }
    return text;
}

// The start of a voivodeship in any letter case, or any text at all.
QString RandomSession::randomVoivodeshipTyping()
{
    if (chance(25))
        return randomText(1 + below(6));
    // One to five letters, so that the box has a rest to complete.
    QString text = qtText(std::string(pickFrom(Voivodeships))).left(1 + below(5));
    if (chance(30))
        text = text.toUpper();
    return text;
}

TCity RandomSession::randomCity()
{
    TCity city;
    // Bytes after each text carry no meaning but must survive loading and saving.
    auto *bytes = reinterpret_cast<std::uint8_t *>(&city);
    // The whole record is filled first and the fields are written over it. Filling later would
    // overwrite the lengths and features with values that loading refuses.
    for (std::size_t i = 0; i < sizeof city; ++i)
        bytes[i] = std::uint8_t(below(256));
    // Zero to NameLength + 4 letters, so empty names come up as well as names too long to be
    // stored whole.
    storeText(city.Name, randomText(below(NameLength + 5)).toStdString());
    if (chance(3))
        city.Name.Chars[0] = 0x81; // a byte Windows-1250 leaves undefined
    // One city in ten gets free text of up to 11 letters in place of a listed voivodeship, so the
    // table also holds entries the list does not offer.
    const std::string voivodeship =
        chance(90) ? std::string(pickFrom(Voivodeships)) : randomText(below(12)).toStdString();
    storeText(city.Voivodeship, voivodeship);
    // Must be 0 or 1, whatever the random fill left here: a 2 in one of these bytes is what makes
    // "zły-rekord.gd" below fail to load.
    for (auto &feature : city.Features)
        feature = std::uint8_t(chance(20) ? 1 : 0);
    return city;
}

std::string RandomSession::randomRecords(int count)
{
    std::vector<TCity> cities;
    for (int i = 0; i < count; ++i)
        cities.push_back(randomCity());
    return serializeCityRecords(cities);
}

// Writes the files and notes in the map what loading each must show. It draws from the session's
// generator, and the files made only outside Windows take draws of their own, so one seed gives
// different sessions on Windows and elsewhere.
void RandomSession::createFiles()
{
    // The 996 cities are four short of the limit, so a short run of additions after loading them
    // reaches it. The empty file makes loading end with no city to show or ask about.
    const std::pair<const char *, int> good[] = {
        {"pusty.gd", 0},          {"jedno.gd", 1},         {"kilka.gd", 4}, {"sporo.gd", 60},
        {"prawie-pełny.gd", 996}, {"pełny.gd", MaxCities}, {"zapis.gd", 2},
    };
    for (const auto &[name, count] : good) {
        writeBytes(fsPath(name), randomRecords(count));
        files[name] = QString();
    }
    // A file cut inside a record loads the whole records before the cut.
    writeBytes(fsPath("obcięty.gd"), randomRecords(5) + std::string(50, '\x01'));
    // The 50 extra bytes are less than a record, so loadFile expects five cities.
    files["obcięty.gd"] = QString();

    std::string garbage = randomRecords(3);
    for (char &byte : garbage)
        byte = char(below(256));
    // The first byte is the length of the first name. Random bytes might happen to form a valid
    // record, but a length of NameLength + 1 or more cannot be valid, so record 1 is refused for
    // certain.
    garbage[0] = char(NameLength + 1 + below(200));
    writeBytes(fsPath("śmieci.gd"), garbage);
    files["śmieci.gd"] = "Nieprawidłowy plik miast (rekord nr 1).";

    std::string badRecord = randomRecords(10);
    // Skips six whole records, then goes to one of the feature bytes of the seventh, which start
    // at offset 62. Messages count records from 1, hence "nr 7". The six good records before it
    // must not reach the table either, which loadFile checks with its snapshot.
    badRecord[6 * CityRecordSize + 62 + std::size_t(below(FeatureCount))] = 2;
    writeBytes(fsPath("zły-rekord.gd"), badRecord);
    files["zły-rekord.gd"] = "Nieprawidłowy plik miast (rekord nr 7).";

    writeBytes(fsPath("za-duży.gd"), randomRecords(MaxCities + 1));
    files["za-duży.gd"] = "Plik zawiera więcej niż 1000 miast.";

    // Never written, and no entry of saveNames may create it, or the expected error would no
    // longer hold.
    files["brak.gd"] = "File not found.";
#ifndef _WIN32
    // Windows has symbolic links only with administrator rights or developer mode,
    // and no permission bits that forbid reading a file.
    std::filesystem::create_symlink("nigdzie.gd", fsPath("zerwany.gd"));
    files["zerwany.gd"] = "File not found.";
    // A link that points to itself can never be resolved, which is expected to show another error
    // than a link whose target is absent.
    std::filesystem::create_symlink("pętla.gd", fsPath("pętla.gd"));
    files["pętla.gd"] = "Invalid filename.";

    // Unreadable, except to the superuser, who reads any file.
    writeBytes(fsPath("zamknięty.gd"), randomRecords(3));
    std::filesystem::permissions(fsPath("zamknięty.gd"), std::filesystem::perms::none);
    // Asks the system instead of assuming: the superuser may read the file in spite of its
    // permissions, and then it must load like a good one.
    const bool readable = ::access(fsPath("zamknięty.gd").c_str(), R_OK) == 0;
    files["zamknięty.gd"] = readable ? QString() : QString("File access denied.");
#endif

    // Saving over a file without any write bit is refused, for the superuser too.
    writeBytes(fsPath("tylko-odczyt.gd"), randomRecords(2));
    std::filesystem::permissions(fsPath("tylko-odczyt.gd"), std::filesystem::perms::owner_read);
    // Loading it works, so it carries no error here; saveFile expects the refusal by the name of
    // the file.
    files["tylko-odczyt.gd"] = QString();

    std::filesystem::create_directory(fsPath("podkatalog"));
    // "zapis" and "podkatalog/kopia" lack the ending the window must add. The folder "brak" is not
    // created, so saving into it must fail. Several names are files from above, so saving also
    // replaces existing files.
    saveNames = {"zapis.gd",        "zapis",    "Łódź i okolice.gd", "podkatalog/kopia.gd",
                 "kilka.gd",        "pełny.gd", "tylko-odczyt.gd",   "brak/miasta.gd",
                 "podkatalog/kopia"};
}

// --- Doing things as the learner does --------------------------------------

void RandomSession::press(QAbstractButton *button)
{
    // Mouse, Enter and Space are equally likely and must all do the same, since callers check the
    // result without knowing which was used.
    switch (below(3)) {
    case 0:
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    case 1:
        pressEnter(button);
        break;
    default:
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
    }
}

void RandomSession::pressEnter(QWidget *control)
{
    control->setFocus();
    // Qt tells the main key (Key_Return) from the one on the keypad (Key_Enter); both must work.
    QTest::keyClick(control, chance(50) ? Qt::Key_Return : Qt::Key_Enter);
}

void RandomSession::typeInto(QWidget *control, const QString &text)
{
    // The call below needs its leading ::, because the member typeText takes no arguments and
    // would hide the free function.
    control->setFocus();
    ::typeText(control, text);
}

TFrame1 *RandomSession::panelOnPage() const
{
    // The names differ by one letter: TFrame11 on the Test page takes the answers, while Frame11
    // on the Edit page writes to the table.
    return currentPage() == Page::Test ? window.TFrame11 : window.Frame11;
}

QWidget *RandomSession::focusedControl() const
{
    // Null when no widget of the program has the focus; the form stands in then, so callers need
    // no check.
    QWidget *focused = QApplication::focusWidget();
    return focused ? focused : &form;
}

// A control's name, or its owner's for the inner parts of a control.
QString RandomSession::describe(const QWidget *control)
{
    // Names starting with "qt_" are Qt's own for inner parts, so the line edit inside a spin box
    // is reported under the name of the spin box. The climb ends at a window without a parent,
    // whose name may be empty.
    while (control->parentWidget() &&
           (control->objectName().isEmpty() || control->objectName().startsWith("qt_")))
        control = control->parentWidget();
    return control->objectName();
}

QList<QWidget *> RandomSession::textControlsOnPage() const
{
    TFrame1 *panel = panelOnPage();
    // Fields that may be read-only belong here too: typeText checks that typing leaves those
    // unchanged.
    QList<QWidget *> controls = {window.LabeledEdit1, panel->LabeledEdit1, panel->ComboBox1};
    if (currentPage() == Page::Test)
        controls << window.SpinEdit1 << window.LabeledEdit2;
    else
        controls << window.ComboBox1;
    return controls;
}

QList<QWidget *> RandomSession::focusableControlsOnPage()
{
    QList<QWidget *> controls = textControlsOnPage();
    // One feature box is drawn on each call, so two calls may give different lists; this draw is
    // why the method is not const.
    controls << window.Button1 << panelOnPage()->CheckBox(1 + below(FeatureCount));
    if (currentPage() == Page::Test)
        controls << window.Button5;
    else
        controls << window.Button2 << window.Button3 << window.Button4;
    return controls;
}

// --- The actions ------------------------------------------------------------

void RandomSession::switchPage()
{
    if (chance(30)) {
        // Ctrl+Tab from wherever the focus is: the page control turns to the other page.
        action += " by keyboard";
        QTest::keyClick(focusedControl(), Qt::Key_Tab, Qt::ControlModifier);
    } else {
        // May be the page already shown, so a click that changes nothing is part of the session.
        const int page = below(2);
        action += page == 0 ? " to Test" : " to Edycja";
        QTabBar *tabs = window.PageControl1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    }
    // The empty list is a check in itself: neither a message box nor a file dialog may have come
    // up.
    expectMessages({});
}

void RandomSession::loadFile()
{
    const Snapshot before = snapshot();
    // When cancelling, no file is queued for the dialog, and the answerer then cancels it.
    const bool cancel = chance(10);
    QString name;
    if (!cancel && chance(25)) {
        name = chance(50) ? "prawie-pełny.gd" : "pełny.gd"; // on the way to the limit
    } else if (!cancel) {
        auto chosen = files.begin();
        // The map is ordered by name, so the same draw picks the same file in a replay. It grows
        // as saves succeed, and those files can be chosen here as well.
        std::advance(chosen, below(int(files.size())));
        name = chosen->first;
    }
    if (!cancel)
        answerer.chooseFile(path(name));
    action += cancel ? " cancelled" : " " + name;
    // The file has to be queued before this press, because the modal dialog is answered while the
    // press is still being handled.
    press(window.Button1);

    const QStringList dialog = {"OpenDialog1"};
    if (cancel) {
        expectMessages({}, {}, dialog);
        if (snapshot() != before)
            problem("cancelling the open dialog changed the window");
        return;
    }
    const QString error = files[name];
    if (!error.isEmpty()) {
        ++reached.failedLoads;
        expectMessages({error}, {error}, dialog);
        // The failure must leave the old table, the city shown, the question and the progress as
        // they were, not just the records.
        if (snapshot() != before)
            problem("a failed load changed the window or the table");
        return;
    }
    // Read from disk and not remembered from createFiles, as a save may have replaced the file
    // since.
    const std::string bytes = readBytes(fsPath(name));
    // Whole-number division drops a cut record at the end: five records and 50 more bytes give 5 *
    // CityRecordSize.
    const std::string whole = bytes.substr(0, bytes.size() / CityRecordSize * CityRecordSize);
    const int count = int(whole.size() / CityRecordSize);
    ++reached.loads;
    // An empty file must bring the message that nothing is left to learn; after any other file it
    // may come but is not demanded.
    expectMessages({NothingLeft}, count == 0 ? QStringList{NothingLeft} : QStringList{}, dialog);
    // Compares bytes and not shown texts, so the bytes after each text must survive the loading as
    // well.
    if (recordBytes(form.cities()) != whole)
        problem("the table is not the file's whole records");
    if (window.LabeledEdit1->text() != path(name))
        problem("the loaded-file field shows " + window.LabeledEdit1->text());
    if (form.editIndex() != (count > 0 ? 1 : 0))
        problem("after loading, the shown city is not the first");
    // Total, learned, remaining and the gauge: four cities give "4", "0", "4" and "0%".
    const QStringList fresh = {QString::number(count), "0", QString::number(count), "0%"};
    const QStringList figures = {window.Label9->text(), window.Label10->text(),
                                 window.Label11->text(), window.Gauge1->text()};
    if (figures != fresh)
        problem("after loading, the figures are " + figures.join(' '));
    for (int n = 1; n <= count; ++n) {
        if (form.lesson().progress(n) != 0)
            problem(QString("after loading, city %1 has progress").arg(n));
    }
    // Loading must start a lesson at once, and 0 stands for no open question.
    if (count > 0 && form.lesson().QuestionIndex() == 0)
        problem("after loading, no question was asked");
}

void RandomSession::saveFile()
{
    const Snapshot before = snapshot();
    const bool cancel = chance(10);
    QString name;
    if (!cancel) {
        name = pickFrom(saveNames);
        answerer.chooseFile(path(name));
    }
    action += cancel ? " cancelled" : " " + name;
    // "zapis" must end up as "zapis.gd". The checks below work with the file that is written, not
    // with the name given to the dialog.
    const QString fileName = name.endsWith(".gd") || cancel ? name : name + ".gd";
    const auto target = fsPath(fileName);
    // Read before the press so that a failed save can be compared with it. On a cancel the name is
    // empty and the target is the folder itself, which is no regular file, so nothing is read.
    const std::string oldFile = std::filesystem::is_regular_file(target) ? readBytes(target) : "";
    press(window.Button2);

    if (cancel) {
        expectMessages({}, {}, {"SaveDialog1"});
        if (snapshot() != before)
            problem("cancelling the save dialog changed the window");
        return;
    }
    // The name alone decides the outcome: the folder "brak" does not exist, and "tylko-odczyt.gd"
    // has no write bit. All other names must save.
    if (fileName.startsWith("brak/"))
        expectFailedSave(fileName, "File not found.", oldFile, before);
    else if (fileName == "tylko-odczyt.gd")
        expectFailedSave(fileName, "File access denied.", oldFile, before);
    else
        expectSavedFile(fileName, before);
}

void RandomSession::saveOntoAFullDisk()
{
#ifdef _WIN32
    // Windows has no file size limit to stand in for a full disk: an ordinary save.
    saveFile();
#else
    const Snapshot before = snapshot();
    // createFiles made all three, so the old file can be read without asking whether it exists.
    const QString name = pickFrom(QStringList{"zapis.gd", "kilka.gd", "pełny.gd"});
    const std::string oldFile = readBytes(fsPath(name));
    constexpr std::size_t Limit = 2 * CityRecordSize;
    action += " " + name;
    answerer.chooseFile(path(name));
    {
        // The inner braces end the limit right after the press, so it does not cut short anything
        // written later.
        const FileSizeLimit limit(long{Limit});
        press(window.Button2);
    }
    // A table of exactly two records still fits; from three on the save must fail and leave the
    // old file whole.
    if (before.records.size() > Limit)
        expectFailedSave(name, "Disk full.", oldFile, before);
    else
        expectSavedFile(name, before);
#endif
}

void RandomSession::addCity()
{
    const Snapshot before = snapshot();
    // Taken before the press, which changes it.
    const int count = form.cities().CityCount();
    press(window.Button3);
    if (count == MaxCities) {
        ++reached.addsAtTheLimit;
        expectMessages({CityLimit}, {CityLimit});
        if (snapshot() != before)
            problem("adding past the limit changed the window or the table");
        return;
    }
    expectMessages({});
    // Gives features that are all off to compare with. The texts are compared by length only, as
    // the bytes after a text carry no meaning.
    const TCity empty{};
    const TCity &added = form.cities().city(form.cities().CityCount());
    // The count comes first because the later comparisons take the last city to be the new one.
    if (form.cities().CityCount() != count + 1 || form.editIndex() != count + 1)
        problem("the added city is not the new last one, shown");
    else if (added.Name.Length != 0 || added.Voivodeship.Length != 0 ||
             added.Features != empty.Features)
        problem("the added city is not empty");
    else if (recordBytes(form.cities()).substr(0, before.records.size()) != before.records)
        problem("adding a city changed the others");
}

void RandomSession::deleteCity()
{
    const Snapshot before = snapshot();
    const int count = form.cities().CityCount();
    const int shown = form.editIndex();
    press(window.Button4);
    expectMessages({});
    // With no city the button must do nothing. Returning here also keeps the shown number 0 out of
    // the offset below.
    if (count == 0) {
        if (snapshot() != before)
            problem("deleting with no city changed something");
        return;
    }
    reached.deletesToZero += count == 1 ? 1 : 0;
    // The records as they were, with one cut out: for city 3 the erasing starts after two records.
    // The number shown is at least 1 here, since checkInvariants held after the step before.
    std::string expected = before.records;
    expected.erase(std::size_t(shown - 1) * CityRecordSize, CityRecordSize);
    if (recordBytes(form.cities()) != expected)
        problem(QString("deleting city %1 did not remove exactly it").arg(shown));
    // The next city moves into the gap: deleting 3 of 5 shows 3 again, deleting 5 of 5 shows 4,
    // and deleting the only city shows 0.
    if (form.editIndex() != std::min(shown, count - 1))
        problem(QString("after deleting city %1 city %2 shows").arg(shown).arg(form.editIndex()));
}

void RandomSession::answer()
{
    const int question = form.lesson().QuestionIndex();
    const int count = form.cities().CityCount();
    // Index 0 stands for no open question. The range must hold before the number is used to look
    // up the city.
    const bool open = question >= 1 && question <= count;
    TFrame1 *panel = window.TFrame11;
    if (open && chance(60)) {
        // The right answer, typed and clicked in.
        TComboBox *voivodeship = panel->ComboBox1;
        // The box is emptied first, or the text would be added to what an earlier step left in it.
        voivodeship->lineEdit()->selectAll();
        QTest::keyClick(voivodeship, Qt::Key_Delete);
        typeInto(voivodeship, qtText(form.cities().cityVoivodeship(question)));
        // A selection left after typing is the completion the box added itself. It appears when
        // the stored text is just the start of a listed voivodeship, and keeping it would make the
        // answer wrong.
        if (voivodeship->lineEdit()->hasSelectedText())
            QTest::keyClick(voivodeship, Qt::Key_Delete); // the completed rest
        for (int n = 1; n <= FeatureCount; ++n) {
            QCheckBox *box = panel->CheckBox(n);
            // Clicks near the left edge at half height, where the box is drawn: the blank part of
            // a check box wider than its label does not react.
            if (box->isChecked() != form.cities().cityFeature(question, n))
                QTest::mouseClick(box, Qt::LeftButton, {}, {5, box->height() / 2});
        }
        action += " right";
    }
    // Read from the panel and not from the branch above, because an untouched panel may happen to
    // hold the right answer too.
    const bool right = open && testPanelHoldsTheAnswer(question);
    // Taken after the panel is filled, so the comparisons below cover the giving of the answer
    // alone.
    const Snapshot before = snapshot();
    const QString commentBefore = window.LabeledEdit2->text();

    if (chance(50)) {
        press(window.Button5);
    } else {
        // Enter in any of these controls must give the answer just as Button5 does.
        const QList<QWidget *> controls = {
            panel->ComboBox1, panel->CheckBox(1 + below(FeatureCount)), panel->LabeledEdit1,
            window.SpinEdit1, window.LabeledEdit2};
        pressEnter(pickFrom(controls));
    }

    const QStringList messages = expectMessages({AllLearned, NothingLeft});
    reached.lessonsLearned += messages.contains(AllLearned) ? 1 : 0;
    const QString comment = window.LabeledEdit2->text();
    if (!open) {
        // With nothing asked, neither praise nor reproach may appear: the comment stays as it was
        // and no beep sounds.
        if (comment != commentBefore || form.beeps != beepsBefore)
            problem("with no question open, the answer was judged");
    } else if (right) {
        ++reached.rightAnswers;
        if (comment != "Doskonale!")
            problem("a right answer was not praised");
        // One right answer adds exactly one to the progress of its city.
        if (form.lesson().progress(question) != before.progress[std::size_t(question - 1)] + 1)
            problem("a right answer did not count");
    } else {
        ++reached.wrongAnswers;
        if (comment != "Beznadziejnie..." || form.beeps != beepsBefore + 1)
            problem("a wrong answer was not reproached with a beep");
        // The question must close, so a second try at the same city is not judged as an answer to
        // it.
        if (form.lesson().QuestionIndex() != 0)
            problem("a wrong answer left the question open");
    }
    // Only the city answered rightly may gain. A wrong answer takes nothing away either, so all
    // other numbers are expected unchanged.
    for (int n = 1; n <= MaxCities; ++n) {
        const int expected = before.progress[std::size_t(n - 1)] + (right && n == question ? 1 : 0);
        if (form.lesson().progress(n) != expected)
            problem(QString("the progress of city %1 changed unasked").arg(n));
    }
}

bool RandomSession::testPanelHoldsTheAnswer(int question) const
{
    const TFrame1 *panel = window.TFrame11;
    // Compares the whole text, letter case included. The question must be a valid city number,
    // which answer makes sure of before calling.
    if (panel->ComboBox1->currentText() != qtText(form.cities().cityVoivodeship(question)))
        return false;
    for (int n = 1; n <= FeatureCount; ++n) {
        if (panel->CheckBox(n)->isChecked() != form.cities().cityFeature(question, n))
            return false;
    }
    return true;
}

void RandomSession::typeText()
{
    const QList<QWidget *> controls = textControlsOnPage();
    QWidget *control = pickFrom(controls);
    QString text;
    // The text is suited to the control: 0 to 12 for the intensity, the start of a voivodeship for
    // the panels, three letters of an existing name for the city list. Elsewhere it is 1 to 8
    // letters, or one time in ten 36, which is more than a name can hold.
    if (control == window.SpinEdit1)
        text = chance(80) ? QString::number(below(13)) : randomText(1);
    else if (control == window.Frame11->ComboBox1 || control == window.TFrame11->ComboBox1)
        text = randomVoivodeshipTyping();
    else if (control == window.ComboBox1 && form.cities().CityCount() > 0 && chance(60))
        text = qtText(form.cities().cityName(1 + below(form.cities().CityCount()))).left(3);
    else
        text = randomText(1 + (chance(10) ? 35 : below(8)));
    action += QString(" \"%1\" into %2").arg(text, describe(control));

    const std::string records = recordBytes(form.cities());
    const int shown = form.editIndex();
    // The cast gives null for a combo box or spin box, so those count as writable.
    const bool readOnly =
        qobject_cast<QLineEdit *>(control) && qobject_cast<QLineEdit *>(control)->isReadOnly();
    const QString textBefore = readOnly ? qobject_cast<QLineEdit *>(control)->text() : QString();
    // With the old text selected, typing replaces it; otherwise the new letters join what is
    // there.
    if (chance(30)) {
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->selectAll();
    }
    typeInto(control, text);

    expectMessages({});
    if (readOnly && qobject_cast<QLineEdit *>(control)->text() != textBefore)
        problem("typing changed a read-only field");
    // Only the shown city's texts may change, and only by typing on its panel.
    std::string expected = records;
    // Typing in the city list box may show another city but must not write to the table, so it is
    // left out here.
    const bool writes =
        control == window.Frame11->LabeledEdit1 || control == window.Frame11->ComboBox1;
    if (writes && shown != 0) {
        const auto offset = std::size_t(shown - 1) * CityRecordSize;
        // The record of the shown city is taken over from the new table, so this comparison tests
        // only the others. Whether the shown one is right is checked against the panel in
        // checkInvariants.
        expected.replace(offset, CityRecordSize, recordBytes(form.cities()), offset,
                         CityRecordSize);
    }
    if (recordBytes(form.cities()) != expected)
        problem("typing changed the table beyond the shown city");
}

void RandomSession::pressEditingKey()
{
    const QList<QWidget *> controls = textControlsOnPage();
    QWidget *control = pickFrom(controls);
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Backspace, {}},
        {Qt::Key_Delete, {}},
        {Qt::Key_Home, {}},
        {Qt::Key_End, {}},
        {Qt::Key_Left, {}},
        {Qt::Key_A, Qt::ControlModifier},
        {Qt::Key_Up, {}},
        {Qt::Key_Down, {}},
        {Qt::Key_Escape, {}},
        {Qt::Key_Tab, {}},
        {Qt::Key_Backtab, Qt::ShiftModifier},
    };
    const auto [key, modifiers] = pickFrom(keys);
    action += QString(" %1 in %2").arg(QKeySequence(key | modifiers).toString(), describe(control));
    control->setFocus();
    QTest::keyClick(control, key, modifiers);
    // What a key does is not predicted: it may edit, move the focus or pick another entry. Only
    // messages are ruled out here, and checkInvariants then compares the window with the table.
    expectMessages({});
}

void RandomSession::toggleFeature()
{
    QCheckBox *box = panelOnPage()->CheckBox(1 + below(FeatureCount));
    const bool wasChecked = box->isChecked();
    action += " " + box->objectName();
    if (chance(70)) {
        QTest::mouseClick(box, Qt::LeftButton, {}, {5, box->height() / 2});
    } else {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    }
    expectMessages({});
    // Must hold on both pages; on the Edit page checkInvariants also compares the box with the
    // feature in the table.
    if (box->isChecked() == wasChecked)
        problem(box->objectName() + " did not toggle");
}

void RandomSession::chooseFromList()
{
    TFrame1 *panel = panelOnPage();
    QList<TComboBox *> boxes = {panel->ComboBox1};
    if (currentPage() == Page::Edit)
        boxes << window.ComboBox1;
    TComboBox *box = pickFrom(boxes);
    action += " in " + box->objectName();
    box->setFocus();
    box->showPopup();
    QAbstractItemView *list = box->view();
    // The count is asked only after the popup call, because the city list is made just before it
    // drops. An empty box, or a list that does not show within a second, ends the action without a
    // problem.
    if (box->count() == 0 || !QTest::qWaitFor([list] { return list->isVisible(); }, 1000)) {
        box->hidePopup();
        expectMessages({});
        return;
    }
    const int row = below(box->count());
    const QString entry = box->itemText(row);
    const bool escape = chance(15);
    action += escape ? QString(" then Escape") : QString(" row %1 \"%2\"").arg(row).arg(entry);
    if (escape) {
        QTest::keyClick(list, Qt::Key_Escape);
    } else {
        const QModelIndex index = list->model()->index(row, 0);
        // A row further down must be brought into view first, or the click below would fall
        // outside the visible part of the list.
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }
    if (!QTest::qWaitFor([list] { return !list->isVisible(); }, 1000)) {
        problem("the list did not close");
        box->hidePopup();
    }
    expectMessages({});
    if (escape)
        return;
    if (box->currentText() != entry)
        problem("the box does not show the entry chosen");
    if (box == window.ComboBox1) {
        // The first city of exactly that name shows; the list was made just before it dropped.
        int first = 0;
        // Runs from the last city to the first, so the lowest number wins: if cities 2 and 5 share
        // the name, first ends as 2. It stays 0 when no name matches the entry.
        for (int n = form.cities().CityCount(); n >= 1; --n)
            first = qtText(form.cities().cityName(n)) == entry ? n : first;
        if (first != 0 && form.editIndex() != first)
            problem(QString("choosing \"%1\" shows city %2, not %3")
                        .arg(entry)
                        .arg(form.editIndex())
                        .arg(first));
    }
}

void RandomSession::changeIntensity()
{
    TSpinEdit *spin = window.SpinEdit1;
    spin->setFocus();
    // An arrow up, an arrow down, a page key or a typed number, each one time in four.
    switch (below(4)) {
    case 0:
        QTest::keyClick(spin, Qt::Key_Up);
        break;
    case 1:
        QTest::keyClick(spin, Qt::Key_Down);
        break;
    case 2:
        QTest::keyClick(spin, chance(50) ? Qt::Key_PageUp : Qt::Key_PageDown);
        break;
    default:
        // The number typed is 0 to 14, so some values may need to be brought into range.
        spin->selectAll();
        ::typeText(spin, QString::number(below(15)));
        window.Button5->setFocus(); // leaving the box brings the number into range
    }
    action += " to " + spin->text();
    expectMessages({});
}

void RandomSession::turnWheel()
{
    QList<QWidget *> controls = {panelOnPage()->ComboBox1};
    // The cast gives both branches one type, since pointers to a spin box and to a combo box have
    // no common type of their own here.
    controls << (currentPage() == Page::Test ? static_cast<QWidget *>(window.SpinEdit1)
                                             : window.ComboBox1);
    QWidget *control = pickFrom(controls);
    if (chance(50))
        control->setFocus();
    // Asked of the control and not taken from the draw, because it may already hold the focus from
    // an earlier step.
    const bool focused = control->hasFocus();
    const int notches = chance(50) ? 1 : -1;
    action +=
        QString(" %1 over %2%3").arg(notches).arg(describe(control), focused ? ", focused" : "");
    const Snapshot before = snapshot();
    // The list above holds just the spin box and combo boxes, so the cast in the other branch is
    // valid.
    const QString textBefore = control == window.SpinEdit1
                                   ? window.SpinEdit1->text()
                                   : static_cast<QComboBox *>(control)->currentText();

    // Through the window system, as a mouse delivers it: Qt may hand out the focus first.
    ::turnWheel(control, notches);

    expectMessages({});
    if (!focused && control->hasFocus())
        problem("the wheel gave the focus to a box");
    if (!focused) {
        const QString textAfter = control == window.SpinEdit1
                                      ? window.SpinEdit1->text()
                                      : static_cast<QComboBox *>(control)->currentText();
        if (textAfter != textBefore)
            problem("the wheel changed a box that had no focus");
        // Covers what the text comparison cannot see, such as the city shown, the question or the
        // progress.
        if (snapshot() != before)
            problem("the wheel over a box without the focus changed the window or the table");
        return;
    }
    // The learner turned the wheel in the box: it may choose the shown city's
    // voivodeship or another city to show, and nothing else in the table.
    std::string expected = before.records;
    const int shown = before.editIndex;
    // Only the voivodeship box of the Edit page may write, and only to the city shown before the
    // wheel turned; with no city shown nothing may change.
    if (control == window.Frame11->ComboBox1 && shown != 0) {
        const auto offset = std::size_t(shown - 1) * CityRecordSize;
        expected.replace(offset, CityRecordSize, recordBytes(form.cities()), offset,
                         CityRecordSize);
    }
    if (recordBytes(form.cities()) != expected)
        problem("the wheel changed the table beyond the shown city's voivodeship");
    // Only the city list box may lead to another city.
    if (control != window.ComboBox1 && form.editIndex() != shown)
        problem("the wheel changed the city shown");
}

void RandomSession::pressEnterAnywhere()
{
    // On a control of the page, or wherever the focus went.
    QWidget *control = chance(70) ? pickFrom(focusableControlsOnPage()) : focusedControl();
    action += " on " + describe(control);
    // Read before the key is sent, since Enter on Button3 adds a city and would turn a count just
    // below the limit into the limit.
    const int count = form.cities().CityCount();
    if (control->hasFocus())
        QTest::keyClick(control, Qt::Key_Return);
    else
        pressEnter(control);
    // Enter in the controls of the Test page may give an answer, which can finish the lesson. The
    // texts are allowed but not demanded, because the outcome depends on where the focus was.
    QStringList allowed = {AllLearned, NothingLeft};
    if (control == window.Button3 && count == MaxCities)
        allowed << CityLimit;
    // A file dialog opened by Enter is cancelled: nothing queued for it.
    QStringList dialogs;
    if (control == window.Button1)
        dialogs << "OpenDialog1";
    else if (control == window.Button2)
        dialogs << "SaveDialog1";
    expectMessages(allowed, {}, dialogs);
}

// --- Checks -----------------------------------------------------------------

QStringList RandomSession::expectMessages(const QStringList &allowed, const QStringList &required,
                                          const QStringList &dialogs)
{
    QStringList shown;
    QStringList shownDialogs;
    // Dialogs and message boxes are sorted apart: dialogs are known by object name, messages by
    // their whole text.
    for (const ShownModal &modal : answerer.takeShown()) {
        if (!modal.isMessage) {
            shownDialogs << modal.objectName;
            continue;
        }
        shown << modal.text;
        if (!allowed.contains(modal.text))
            problem("unexpected message: " + modal.text);
    }
    // A required text must also stand in allowed, or it would be reported as unexpected when it
    // does appear.
    for (const QString &text : required) {
        if (!shown.contains(text))
            problem("missing message: " + text);
    }
    // Order and number count: a dialog shown twice, or one that did not open, is a problem too.
    if (shownDialogs != dialogs)
        problem("file dialogs shown: " + shownDialogs.join(", "));
    return shown;
}

void RandomSession::expectSavedFile(const QString &name, const Snapshot &before)
{
    ++reached.saves;
    expectMessages({}, {}, {"SaveDialog1"});
    const std::string saved = readBytes(fsPath(name));
    if (saved != before.records)
        problem("the saved file is not the table's records");
    // A fresh table, so nothing of the window's own can hide a record that does not read back.
    CityTable loaded;
    LoadCityFile(loaded, fsPath(name));
    if (recordBytes(loaded) != before.records)
        problem("the saved file does not load back to the same table");
    // Only the records are compared and not the whole snapshot, since a save may change the
    // loaded-file field.
    if (snapshot().records != before.records)
        problem("saving changed the table");
    if (window.LabeledEdit1->text() != path(name))
        problem("after saving, the loaded-file field shows " + window.LabeledEdit1->text());
    // Loading may choose the file from now on, including names that did not exist at the start,
    // such as "podkatalog/kopia.gd".
    files[name] = QString();
}

void RandomSession::expectFailedSave(const QString &name, const QString &error,
                                     const std::string &oldFile, const Snapshot &before)
{
    ++reached.failedSaves;
    expectMessages({error}, {error}, {"SaveDialog1"});
    const auto target = fsPath(name);
    // An absent file counts as empty, just as saveFile records it, so a save that failed must not
    // have created one either.
    const std::string onDisk = std::filesystem::exists(target) ? readBytes(target) : "";
    if (onDisk != oldFile)
        problem("a failed save changed the old file");
    if (snapshot() != before)
        problem("a failed save changed the window or the table");
}

void RandomSession::checkInvariants()
{
    if (QApplication::activeModalWidget())
        problem("a modal window is still open");
    // Looks into subfolders too, because saves also go to "podkatalog".
    for (const auto &entry : std::filesystem::recursive_directory_iterator(folder.path())) {
        if (entry.path().filename().string().starts_with(".grodomat-save-"))
            problem("a temporary file was left behind");
    }

    const CityTable &cities = form.cities();
    const int count = cities.CityCount();
    const int shown = form.editIndex();
    if (count < 0 || count > MaxCities)
        problem(QString("%1 cities").arg(count));
    // With no cities the number shown must be 0; otherwise it must lie between 1 and the count.
    if (count == 0 ? shown != 0 : shown < 1 || shown > count)
        problem(QString("city %1 shown of %2").arg(shown).arg(count));
    if (window.Label13->text() != QString::number(count))
        problem("the city count shows " + window.Label13->text());

    // The lesson's figures: a total, learned and remaining that add up, and the gauge.
    const int total = window.Label9->text().toInt();
    const int learned = window.Label10->text().toInt();
    const int remaining = window.Label11->text().toInt();
    // Ten cities with three learned must show seven remaining.
    if (learned < 0 || remaining < 0 || learned + remaining != total)
        problem(QString("figures %1, %2, %3 do not add up").arg(total).arg(learned).arg(remaining));
    if (window.Gauge1->Progress() != learnedPercent(learned, total))
        problem(QString("the gauge shows %1%").arg(window.Gauge1->Progress()));

    // Checked on the Test page only: on the Edit page cities may have been added or deleted since
    // the figures were drawn.
    if (currentPage() == Page::Test && count > 0) {
        // The lesson started over the table as it stands when the page was turned to.
        int stillToLearn = 0;
        // A city counts as learned once its progress reaches the intensity. With an intensity of
        // 2, progress of 0, 1 and 2 leaves two cities to learn.
        for (int n = 1; n <= count; ++n)
            stillToLearn += form.lesson().progress(n) < form.figuresIntensity ? 1 : 0;
        if (total != count || remaining != stillToLearn)
            problem(QString("figures %1, %2 for %3 cities with %4 to learn")
                        .arg(total)
                        .arg(remaining)
                        .arg(count)
                        .arg(stillToLearn));
        const int question = form.lesson().QuestionIndex();
        if (question < 0 || question > count)
            problem(QString("question %1 of %2 cities").arg(question).arg(count));
        else if (question > 0 &&
                 window.TFrame11->LabeledEdit1->text() != qtText(cities.cityName(question)))
            problem("the question shows another city's name");
    }

    // The "Edycja" panel shows the city the table holds.
    if (shown >= 1 && shown <= count) {
        const TFrame1 *panel = window.Frame11;
        // The field may show more than the table keeps: of 36 typed letters the first 30 are
        // compared, with a "?" for each foreign one.
        if (storedForm(panel->LabeledEdit1->text()) != qtText(cities.cityName(shown)))
            problem("the panel's name is not the table's: " + panel->LabeledEdit1->text());
        if (storedForm(panel->ComboBox1->currentText()) != qtText(cities.cityVoivodeship(shown)))
            problem("the panel's voivodeship is not the table's: " +
                    panel->ComboBox1->currentText());
        for (int n = 1; n <= FeatureCount; ++n) {
            if (panel->CheckBox(n)->isChecked() != cities.cityFeature(shown, n))
                problem(QString("box %1 is not the table's").arg(n));
        }
    }
}

} // namespace

// Qt Test runs initTestCase before longRandomSession. The handler is static because the lambda
// given to qInstallMessageHandler has to become a plain function pointer and so can capture
// nothing.
class RandomSessionTest : public QObject
{
    Q_OBJECT

    static inline QtMessageHandler previousHandler = nullptr;

private Q_SLOTS:
    void initTestCase();
    void longRandomSession();
};

void RandomSessionTest::initTestCase()
{
    // Thousands of these would bury the report: the offscreen platform cannot do
    // what a popup asks of a desktop.
    previousHandler = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            // Everything else goes on to the handler that was installed before.
            if (!message.startsWith("This plugin does not support"))
                previousHandler(type, context, message);
        });
    useTestDialogs();
}

void RandomSessionTest::longRandomSession()
{
    const std::uint32_t seed = sessionSeed();
    const int steps = sessionSteps();
    const bool trace = qEnvironmentVariableIntValue("GRODOMAT_SOAK_TRACE") != 0;
    // Printed before the first step, so the seed is known even if the program ends without a
    // report.
    qInfo("Random session: seed %u, %d steps (replay with GRODOMAT_SOAK_SEED=%u)", seed, steps,
          seed);

    SessionForm form(seed);
    form.show();
    // Keyboard focus depends on an active window, so no step may run before this.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    RandomSession session(seed, form);
    std::deque<QString> recent;
    for (int step = 1; step <= steps; ++step) {
        QStringList problems;
        try {
            problems = session.step();
        } catch (const std::exception &error) {
            // Reported with the seed and the step, like any other problem.
            problems << QString("an exception: %1").arg(error.what());
        }
        // Put together after the step, when the action has added its choices to its name.
        const QString done = QString("step %1: %2").arg(step).arg(session.lastAction());
        if (trace) // not through Qt's log, which a test cuts short after 2000 lines
            std::fprintf(stderr, "%s\n", qPrintable(done));
        recent.push_back(done);
        if (recent.size() > TraceLength)
            recent.pop_front();
        // Ends at the first faulty step, because later ones would start from a state already known
        // to be wrong.
        if (!problems.isEmpty()) {
            const QStringList last(recent.begin(), recent.end());
            // Both texts go into one arg call: with two calls, a percent sign followed by a digit
            // inside the problems would be taken for a marker.
            QFAIL(qPrintable(QString("seed %1, step %2: %3\nlast actions:\n  %4\nreplay with "
                                     "GRODOMAT_SOAK_SEED=%1 GRODOMAT_SOAK_STEPS=%2 "
                                     "GRODOMAT_SOAK_TRACE=1")
                                 .arg(seed)
                                 .arg(step)
                                 .arg(problems.join("; "), last.join("\n  "))));
        }
    }
    const QString recordProblem = session.checkRecord();
    QVERIFY2(recordProblem.isEmpty(), qPrintable(recordProblem));
    qInfo("Reached: %s", qPrintable(session.coverage().summary()));
    // The session CI runs must reach them all; another seed or length may miss some.
    const QString missing = session.coverage().missing();
    if (seed == DefaultSeed && steps == DefaultSteps)
        QVERIFY2(missing.isEmpty(), qPrintable("the session never reached " + missing));
    else if (!missing.isEmpty())
        qWarning("This session never reached %s", qPrintable(missing));
}

QString RandomSession::checkRecord()
{
    // As the window does when it closes: what is queued, or waits after a full disk, is written.
    form.recorder()->writePending();
    std::map<std::string, std::pair<int, int>> recorded;
    // Grouped by city name just as SessionForm counts the verdicts, so the two maps can be
    // compared directly.
    for (const auto &entry : form.recorder()->record().read().entries)
        ++(entry.correct ? recorded[entry.city].first : recorded[entry.city].second);
    // Equal maps also rule out a city that was recorded but never judged. Only then are the
    // figures worth comparing, since they are expected to come from this record.
    if (recorded == form.judged)
        return checkShownFigures();
    QStringList differences;
    for (const auto &[city, counts] : form.judged) {
        const auto found = recorded.find(city);
        // A city without any recorded answer counts as 0 right and 0 wrong.
        const auto kept = found == recorded.end() ? std::pair{0, 0} : found->second;
        if (kept != counts)
            differences << QString("%1: %2 right, %3 wrong judged; %4 and %5 recorded")
                               .arg(qtText(city))
                               .arg(counts.first)
                               .arg(counts.second)
                               .arg(kept.first)
                               .arg(kept.second);
    }
    return "the learning record differs from the answers judged: " + differences.join("; ");
}

// "Postępy" over the list loaded at the end: every answer, and the list's
// figures, against the verdicts counted here.
QString RandomSession::checkShownFigures()
{
    // A set, because cities of the same name are expected to share one row.
    std::set<std::string> names;
    for (int n = 1; n <= form.cities().CityCount(); ++n)
        names.insert(form.cities().cityName(n));
    int right = 0;
    int answers = 0;
    int allAnswers = 0;
    for (const auto &[city, counts] : form.judged) {
        // Counts each judged city, even one no longer in the list; the figures about the list take
        // only the names it holds.
        allAnswers += counts.first + counts.second;
        if (names.count(city) != 0) {
            right += counts.first;
            answers += counts.first + counts.second;
        }
    }
    form.findChild<QPushButton *>("Button7")->click();
    RecordWindow *progress = form.recordWindow();
    // No answers give a dash, which also avoids dividing by zero. One right of three gives 33%.
    const QString share =
        answers == 0 ? QString("—") : QString("%1%").arg(qRound(100.0 * right / answers));
    // The labels and rows are read before the window is closed below.
    const QString shownAll = progress->findChild<QLabel *>("RecordAnswers")->text();
    const QString shownAnswers = progress->findChild<QLabel *>("RecordListAnswers")->text();
    const QString shownShare = progress->findChild<QLabel *>("RecordListShare")->text();
    const int rows = progress->findChild<QTableView *>("RecordCities")->model()->rowCount();
    progress->close();
    if (shownAll != QString::number(allAnswers) || shownAnswers != QString::number(answers) ||
        shownShare != share || rows != int(names.size()))
        return QString("\"Postępy\" shows %1 answers in all, %2 about the list, %3 right in %4 "
                       "rows; counted %5, %6, %7 in %8")
            .arg(shownAll, shownAnswers, shownShare)
            .arg(rows)
            .arg(allAnswers)
            .arg(answers)
            .arg(share)
            .arg(names.size());
    qInfo("\"Postępy\" agrees: %d answers about the list loaded at the end, %s right", answers,
          qPrintable(share));
    return {};
}

// Builds the main function that runs the test class. The class is declared in a source file, so
// the generated moc code has to be included after it.
QTEST_MAIN(RandomSessionTest)
#include "RandomSessionTest.moc"
