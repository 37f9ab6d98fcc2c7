// SPDX-License-Identifier: GPL-3.0-or-later
#include "CityBytes.h"
#include "CityFile.h"
#include "CityFixtures.h"
#include "FileBytes.h"
#include "GrodomatUnit1.h"
#include "ModalAnswerer.h"
#include "StartupArguments.h"
#include "TLabeledEdit.h"
#include "TemporaryFolder.h"
#include "WindowControls.h"

#include <QDir>
#include <QPushButton>
#include <QtTest>

using namespace grodomat;
using Request = StartupArguments::Request;

namespace {

// Both windows of a comparison draw the same questions.
std::uint32_t fixedSeed()
{
    // A constant seed lets question numbers drawn by two separate forms be compared directly.
    return 20260;
}

// What a window showed and asked after a load: its boxes and its whole state.
struct AfterLoad
{
    // For a load through the dialog, the dialog's own entry is already taken out, so both ways of
    // loading can be compared box for box.
    QList<ShownModal> messages;
    QStringList shown;
    // Stays 0 when no question is being asked, as after an empty list or a failed load.
    int question = 0;
};

// The name passes through the same reading as a command line, so one starting with a dash would be
// taken for an option. The test passes full paths.
AfterLoad loadGivenAtStart(const QString &fileName)
{
    TForm1 form(nullptr, fixedSeed);
    WindowControls window(form);
    ModalAnswerer answerer;
    form.openCityFile(qtPath(readStartupArguments(systemArguments({fileName})).cityFile));
    // Braces evaluate from left to right: the boxes are taken first, then the window's state is
    // read, all while the form still exists.
    return {answerer.takeShown(), window.shownState(), form.lesson().QuestionIndex()};
}

AfterLoad loadChosenInTheDialog(const QString &fileName)
{
    TForm1 form(nullptr, fixedSeed);
    WindowControls window(form);
    ModalAnswerer answerer;
    // The choice is set before the click, because the dialog opens and closes inside click().
    answerer.chooseFile(QFileInfo(fileName).absoluteFilePath());
    window.Button1->click();
    QList<ShownModal> shown = answerer.takeShown();
    // Emptiness is checked first, since constFirst() needs an element. Only an entry that is no
    // message is dropped, so a box that came first would stay in the comparison.
    if (!shown.isEmpty() && !shown.constFirst().isMessage)
        shown.removeFirst(); // the dialog itself
    return {shown, window.shownState(), form.lesson().QuestionIndex()};
}

// Arguments in the system's form as a test writes them.
QStringList textsOf(const std::vector<SystemArgument> &arguments)
{
    // Going through text is enough for readable comparisons, but it cannot show bytes that are no
    // UTF-8; the test of such a name compares native() instead.
    QStringList texts;
    for (const auto &argument : arguments)
        texts << qtPath(argument);
    return texts;
}

// Flattens each box to one line, such as "3 Grodomat File not found.", so that expected boxes can
// be written as plain strings in the data rows.
QStringList messageTexts(const QList<ShownModal> &shown)
{
    QStringList texts;
    for (const ShownModal &modal : shown)
        texts << QString::number(modal.icon) + u' ' + modal.title + u' ' + modal.text;
    return texts;
}

} // namespace

// Qt Test runs initTestCase() first and then each private slot as a test; a slot ending in _data
// fills the table for the test of the same name, which runs once for each row.
class StartupTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void readsTheArguments_data();
    void readsTheArguments();
    void loadsAListAsTheOpenDialogDoes_data();
    void loadsAListAsTheOpenDialogDoes();
    void aRelativeNameIsShownInFullAndOfferedAgain();
    void aNameThatIsNoUtf8ReachesTheFileSystemAsGiven();
    void answersHelpAndVersionWithoutAWindow();
};

void StartupTest::initTestCase()
{
    useTestDialogs();
}

void StartupTest::readsTheArguments_data()
{
    // Column names and types must match the QFETCH lines in readsTheArguments(), and each row must
    // stream its values in this order.
    QTest::addColumn<QStringList>("arguments");
    // The request travels as an int, so the enum needs no registration with Qt's meta-type system.
    QTest::addColumn<int>("request");
    QTest::addColumn<QString>("cityFile");
    QTest::addColumn<QString>("mistake");
    QTest::addColumn<QStringList>("qtOptions");

    const int window = int(Request::OpenWindow);
    const QStringList none;
    QTest::newRow("nothing") << none << window << ""
                             << "" << none;
    QTest::newRow("a list") << QStringList{"lista.gd"} << window << "lista.gd"
                            << "" << none;
    QTest::newRow("two lists: the first")
        << QStringList{"pierwsza.gd", "druga.gd"} << window << "pierwsza.gd"
        << "" << none;
    QTest::newRow("a Polish name")
        << QStringList{"Żółte źdźbła/łąka.gd"} << window << "Żółte źdźbła/łąka.gd"
        << "" << none;
    // After "--" even "--help" is a name. Here it is the second one, so it is passed over and the
    // window opens with "-lista.gd".
    QTest::newRow("a name like an option after --")
        << QStringList{"--", "-lista.gd", "--help"} << window << "-lista.gd"
        << "" << none;
    QTest::newRow("an empty argument names no list")
        << QStringList{"", "lista.gd"} << window << "lista.gd"
        << "" << none;
    QTest::newRow("a lone dash is a name") << QStringList{"-"} << window << "-"
                                           << "" << none;
    QTest::newRow("--help") << QStringList{"lista.gd", "--help"} << int(Request::Help) << ""
                            << "" << none;
    QTest::newRow("-h") << QStringList{"-h"} << int(Request::Help) << ""
                        << "" << none;
    QTest::newRow("--version") << QStringList{"--version"} << int(Request::Version) << ""
                               << "" << none;
    QTest::newRow("-v") << QStringList{"-v", "lista.gd"} << int(Request::Version) << ""
                        << "" << none;
    // The unknown option comes first, yet help is answered and the mistake text stays empty.
    QTest::newRow("help wins over a mistake")
        << QStringList{"--pomoc", "--help"} << int(Request::Help) << ""
        << "" << none;
    // Only the first unknown option is reported: "--pomoc", not "-x".
    QTest::newRow("an unknown option")
        << QStringList{"lista.gd", "--pomoc", "-x"} << int(Request::Mistake) << ""
        << "nieznana opcja „--pomoc”" << none;
    // "offscreen" is consumed as the value of "-platform", so "-x.gd" is the first argument left
    // to judge. With a mistake, no options are handed on to Qt.
    QTest::newRow("an unknown option beside Qt's")
        << QStringList{"-platform", "offscreen", "-x.gd"} << int(Request::Mistake) << ""
        << "nieznana opcja „-x.gd”" << none;

    // Qt's options go to Qt, each with its value, whatever that looks like.
    const QStringList qtOptions{"-platform",     "offscreen", "-style=fusion", "--reverse",
                                "-qwindowtitle", "-x.gd",     "--style",       "Fusion"};
    // "-style=fusion" carries its value and "--reverse" takes none, so "lista.gd" is free to be
    // the list. "-qwindowtitle" takes "-x.gd" as its value, though alone that would be an unknown
    // option. What remains keeps its order and its dashes as typed.
    QTest::newRow("Qt's options") << QStringList{"-platform", "offscreen", "-style=fusion",
                                                 "--reverse", "lista.gd",  "-qwindowtitle",
                                                 "-x.gd",     "--style",   "Fusion"}
                                  << window << "lista.gd"
                                  << "" << qtOptions;
    // "-nograb" takes no value, so the name that follows it is still read as the list.
    const QStringList x11Options{"-display", ":1", "-geometry", "600x400+0+0", "-nograb"};
    QTest::newRow("the X11 platform's options")
        << x11Options + QStringList{"lista.gd"} << window << "lista.gd"
        << "" << x11Options;
    QTest::newRow("Qt's options with help")
        << QStringList{"-platform", "offscreen", "--help"} << int(Request::Help) << ""
        << "" << none;
    QTest::newRow("a value missing")
        << QStringList{"lista.gd", "-style"} << int(Request::Mistake) << ""
        << "opcja „-style” wymaga wartości" << none;
    // "--help" is used up as the platform's value, so no help is asked for and both arguments go
    // on to Qt.
    QTest::newRow("a value is the next argument, even --help")
        << QStringList{"-platform", "--help"} << window << ""
        << "" << QStringList{"-platform", "--help"};
    // "-platform" becomes the list and "offscreen" a second name that is passed over, so nothing
    // is left for Qt.
    QTest::newRow("Qt's options after -- are names")
        << QStringList{"--", "-platform", "offscreen"} << window << "-platform"
        << "" << none;
}

void StartupTest::readsTheArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, request);
    QFETCH(QString, cityFile);
    QFETCH(QString, mistake);
    QFETCH(QStringList, qtOptions);

    const StartupArguments startup = readStartupArguments(systemArguments(arguments));
    QCOMPARE(int(startup.request), request);
    QCOMPARE(qtPath(startup.cityFile), cityFile);
    QCOMPARE(startup.mistake, mistake);
    QCOMPARE(textsOf(startup.qtOptions), qtOptions);
}

void StartupTest::loadsAListAsTheOpenDialogDoes_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("loaded");

    QTest::newRow("a good list") << "miasta.gd" << QStringList() << true;
    QTest::newRow("a Polish path") << "Łódź i źdźbła/żółta lista.gd" << QStringList() << true;
    // An empty list counts as loaded: its path is shown, but there is a box and no question.
    QTest::newRow("an empty list")
        << "pusta.gd" << QStringList{"0 Grodomat Materiał został już nauczony!"} << true;
    QTest::newRow("a bad list") << "zla.gd"
                                << QStringList{"3 Grodomat Nieprawidłowy plik miast (rekord nr 2)."}
                                << false;
    QTest::newRow("a missing list")
        << "brak.gd" << QStringList{"3 Grodomat File not found."} << false;
}

// The same checks, boxes and window as after choosing the file with "Wybierz plik".
void StartupTest::loadsAListAsTheOpenDialogDoes()
{
    QFETCH(QString, fileName);
    QFETCH(QStringList, messages);
    QFETCH(bool, loaded);

    TemporaryFolder folder;
    std::filesystem::create_directories(folder.path() / fsPath("Łódź i źdźbła"));
    writeCityFile(folder.file("miasta.gd"), threeCities());
    writeCityFile(folder.path() / fsPath("Łódź i źdźbła/żółta lista.gd"), threeCities());
    writeCityFile(folder.file("pusta.gd"), {});
    // Starts from valid records and spoils a single byte, so the refusal can come only from that
    // byte.
    std::string bad = serializeCityRecords(tableOf(threeCities()).records());
    // Records lie one after another, so the offset CityRecordSize starts the second one; hence
    // "rekord nr 2" in the expected box.
    bad[CityRecordSize + 62] = 2; // city 2's first feature neither present nor absent
    writeBytes(folder.file("zla.gd"), bad);
    // "brak.gd" is never written, which makes its row the missing file.
    const QString path = qtPath(folder.path()) + u'/' + fileName;

    const AfterLoad atStart = loadGivenAtStart(path);
    const AfterLoad chosen = loadChosenInTheDialog(path);
    // Comparing the two ways with each other shows where they differ; comparing with the row as
    // well catches both being wrong alike.
    QCOMPARE(messageTexts(atStart.messages), messageTexts(chosen.messages));
    // Each box as its icon's number, its title and its text.
    QCOMPARE(messageTexts(atStart.messages), messages);
    QCOMPARE(atStart.shown, chosen.shown);
    QCOMPARE(atStart.question, chosen.question);

    // An untouched window is the measure for a failed load, which must leave no trace, not even
    // the file's name.
    TForm1 fresh;
    const QStringList empty = WindowControls(fresh).shownState();
    if (loaded) {
        QCOMPARE(atStart.shown.constFirst(), QFileInfo(path).absoluteFilePath());
        // Both sides are booleans: "miasta.gd" must have a question, while "pusta.gd" must have
        // none.
        QCOMPARE(atStart.question != 0, fileName != "pusta.gd");
    } else {
        QCOMPARE(atStart.shown, empty);
        QCOMPARE(atStart.question, 0);
    }
}

void StartupTest::aRelativeNameIsShownInFullAndOfferedAgain()
{
    TemporaryFolder folder;
    writeCityFile(folder.file("miasta.gd"), threeCities());
    // The current folder belongs to the whole process, so it is remembered here and put back right
    // after the load. A failing QCOMPARE returns at once and would otherwise leave later tests in
    // the temporary folder.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(qtPath(folder.path())));
    TForm1 form;
    WindowControls window(form);
    ModalAnswerer answerer;
    form.openCityFile(qtPath(readStartupArguments(systemArguments({"miasta.gd"})).cityFile));
    QDir::setCurrent(before);

    const QString full = qtPath(folder.file("miasta.gd"));
    QCOMPARE(answerer.takeMessages(), QStringList());
    QCOMPARE(window.LabeledEdit1->text(), full);
    QCOMPARE(form.cities().CityCount(), 3);
    // The open dialog offers the list loaded, as after choosing it there.
    window.Button1->click();
    const QList<ShownModal> shown = answerer.takeShown();
    // The size is checked before shown[0] is read, because a mismatch ends the test here.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].preselectedFiles, QStringList{full});
}

// A Linux file system takes any bytes for a name; Qt's text of it cannot hold them.
void StartupTest::aNameThatIsNoUtf8ReachesTheFileSystemAsGiven()
{
#ifdef Q_OS_WIN
    QSKIP("Windows hands the program every name in UTF-16");
#else
    TemporaryFolder folder;
    // The byte 0xFF occurs nowhere in valid UTF-8. The dot after it also ends the hex escape,
    // which would otherwise swallow further hex digits.
    const std::filesystem::path file = folder.path() / std::string("lista \xff.gd");
    try {
        writeCityFile(file, threeCities());
    } catch (const std::exception &refused) {
        // A refusal by the file system skips the test instead of failing it, since the program has
        // not been tried yet.
        QSKIP(qPrintable(QString("the file system refuses a name that is no UTF-8: ") +
                         refused.what()));
    }
    // The raw bytes are given directly; systemArguments() starts from QString, where the odd byte
    // would already be lost.
    const StartupArguments startup = readStartupArguments({"-style=fusion", file.native()});
    QCOMPARE(startup.cityFile.native(), file.native());

    TForm1 form;
    WindowControls window(form);
    ModalAnswerer answerer;
    // Takes the path itself, not text made by qtPath(), so the file can still be found under its
    // real bytes.
    form.openListGivenAtStart(startup.cityFile);
    QCOMPARE(answerer.takeMessages(), QStringList());
    QCOMPARE(form.cities().CityCount(), 3);
    // Shown as near as text can show it.
    QCOMPARE(window.LabeledEdit1->text(),
             qtPath(folder.path()) + QString::fromUtf8("/lista \uFFFD.gd"));
#endif
}

void StartupTest::answersHelpAndVersionWithoutAWindow()
{
#ifdef Q_OS_WIN
    // A window program on Windows has no console: the answer is a message box.
    ModalAnswerer answerer;
    // The statuses match those of the real program on the console: 0 for help and version, 2 for a
    // mistake.
    QCOMPARE(answerWithoutWindow({Request::Help, {}, {}, {}, {}}), 0);
    QCOMPARE(answerWithoutWindow({Request::Version, {}, {}, {}, {}}), 0);
    QCOMPARE(answerWithoutWindow({Request::Mistake, {}, "nieznana opcja „-x”", {}, {}}), 2);
    const QStringList texts = answerer.takeMessages();
    // One box for each call, in the order of the calls; the count is settled before the texts are
    // indexed.
    QCOMPARE(texts.size(), 3);
    QVERIFY(texts[0].startsWith("Użycie:\n  Grodomat.exe [PLIK.gd]\n"));
    QVERIFY(texts[0].contains("„Wybierz plik”"));
    QCOMPARE(texts[1], QString("Grodomat " GRODOMAT_VERSION));
    QCOMPARE(texts[2],
             QString("Grodomat.exe: nieznana opcja „-x”.\nOpis użycia: Grodomat.exe --help"));
#else
    QSKIP("on the console: checked on the real program by CTest");
#endif
}

// The class is declared in a .cpp file with Q_OBJECT, so its moc output has to be included here,
// after the declaration.
QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
