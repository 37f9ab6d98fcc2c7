// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartupArguments.h"

#include "Application.h"
#include "GrodomatConfig.h"
#include "MessageBoxes.h"

#include <cstdio>

namespace {

// Qt's own options, as QApplication takes them out of the arguments: those of
// its core, its GUI and widgets layers and its X11 platform, with one dash or
// two. Qt is handed these alone, so that it takes no list's name for one.
// The options whose value is the next argument:
const char *const QtOptionsWithValue[] = {
    "-platform",        "-platformpluginpath",
    "-platformtheme",   "-plugin",
    "-qwindowgeometry", "-qwindowtitle",
    "-qwindowicon",     "-geometry",
    "-title",           "-icon",
    "-style",           "-stylesheet",
    "-session",         "-qmljsdebugger",
    "-display",         "-name",
    "-visual",
};
// The options that stand alone:
const char *const QtOptionsAlone[] = {
    "-reverse", "-testability", "-widgetcount", "-qdevel", "-qdebug", "-nograb", "-dograb",
};
// The options whose value follows "=" in the same argument:
const char *const QtOptionsWithValueAfterEquals[] = {"-style=", "-stylesheet=", "-qmljsdebugger="};

// Alone also covers an option that carries its value after "=", since no further argument belongs
// to it.
enum class QtOption { None, Alone, WithValue };

QtOption qtOption(const QString &argument)
{
    // Dropping one dash lets the one-dash tables match both forms: "--platform" becomes
    // "-platform". The comparisons are exact, so a third dash or another case matches nothing.
    const QString option = argument.startsWith(QLatin1String("--")) ? argument.mid(1) : argument;
    for (const char *name : QtOptionsWithValue) {
        if (option == QLatin1String(name))
            return QtOption::WithValue;
    }
    for (const char *name : QtOptionsAlone) {
        if (option == QLatin1String(name))
            return QtOption::Alone;
    }
    // A prefix is enough here: "-style=fusion" begins with "-style=" and needs nothing from the
    // next argument. "-platform=offscreen" has no such entry and comes out as None.
    for (const char *start : QtOptionsWithValueAfterEquals) {
        if (option.startsWith(QLatin1String(start)))
            return QtOption::Alone;
    }
    return QtOption::None;
}

// The argument as text, for telling options apart and for messages; a byte
// that is no UTF-8 shows as U+FFFD.
QString textOf(const SystemArgument &argument)
{
#ifdef Q_OS_WIN
    return QString::fromStdWString(argument);
#else
    return QString::fromStdString(argument);
#endif
}

// A lone "-" and an empty argument are no options, so the reader handles them as file names.
bool isOption(const QString &argument)
{
    return argument.startsWith(u'-') && argument.size() > 1;
}

bool isHelp(const QString &argument)
{
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

bool isVersion(const QString &argument)
{
    return argument == QLatin1String("--version") || argument == QLatin1String("-v");
}

StartupArguments answer(StartupArguments::Request request, const QString &mistake = {})
{
    StartupArguments startup;
    startup.request = request;
    startup.mistake = mistake;
    return startup;
}

// The worksheets' options, each with the argument after it as its value.
const QLatin1String WorksheetOption("--arkusz");
const QLatin1String TownsOption("--miast");
const QLatin1String SeedOption("--ziarno");
const QLatin1String TargetOption("-o");

bool isWorksheetOption(const QString &argument)
{
    return argument == WorksheetOption || argument == TownsOption || argument == SeedOption ||
           argument == TargetOption;
}

// Reads the value of a worksheet's option into the request; the mistake when
// it is wrong, else nothing.
QString takeWorksheetValue(WorksheetRequest &request, const QString &option,
                           const SystemArgument &value)
{
    // The text serves only the numbers and their messages. Both file names are stored from the raw
    // argument, so one that is no valid text is not altered.
    const QString valueText = textOf(value);
    bool number = false;
    // A repeated option overwrites its earlier value. The last branch relies on the caller having
    // checked isWorksheetOption, which leaves only "--ziarno" for it.
    if (option == WorksheetOption) {
        request.cityFile = value;
    } else if (option == TargetOption) {
        request.target = value;
    } else if (option == TownsOption) {
        const int towns = valueText.toInt(&number);
        if (!number || towns < 1 || towns > grodomat::MaxCities)
            return QStringLiteral("liczba miast „%1” jest nieprawidłowa: podaj liczbę od 1 do %2")
                .arg(valueText)
                .arg(grodomat::MaxCities);
        request.towns = towns;
    } else {
        // The flag turns false for "-1" and for 4294967296, one past the range. toUInt would read
        // "+7" as 7, so the sign is refused separately.
        const std::uint32_t seed = valueText.toUInt(&number);
        if (!number || valueText.startsWith(u'+'))
            return QStringLiteral("ziarno „%1” jest nieprawidłowe: podaj liczbę od 0 do 4294967295")
                .arg(valueText);
        request.seed = seed;
    }
    return {};
}

// What is missing for the worksheets once every argument is read, or nothing.
QString worksheetMistake(const StartupArguments &startup, bool asked)
{
    // The checks run in order and the first that fails gives the message. They need the finished
    // result, as the options may come in any order.
    const WorksheetRequest &request = startup.worksheet;
    if (!asked)
        return QStringLiteral("opcje „--miast”, „--ziarno” i „-o” działają tylko z „--arkusz”");
    if (request.cityFile.empty())
        return QStringLiteral("opcja „--arkusz” wymaga nazwy pliku listy");
    if (request.target.empty())
        return QStringLiteral("brak pliku docelowego: podaj go opcją „-o PLIK.pdf”");
    // Tests whether a seed was given, not its value, so 0 counts too. Without a number of towns
    // nothing is drawn and the seed would have no effect.
    if (request.seed && !request.towns)
        return QStringLiteral("opcja „--ziarno” wymaga opcji „--miast”");
    if (!startup.cityFile.empty())
        return QStringLiteral("z „--arkusz” nie podaje się drugiej listy „%1”")
            .arg(textOf(startup.cityFile.native()));
    return {};
}

} // namespace

// Makes one pass and keeps only the first mistake, but reads on after it, because a later --help
// or --version still wins: "--foo --help" gives Help, while "--foo" alone gives Mistake. Options
// that take a value move the index on themselves, so the value is not judged as an argument of its
// own.
StartupArguments readStartupArguments(const std::vector<SystemArgument> &arguments)
{
    using Request = StartupArguments::Request;
    StartupArguments startup;
    bool options = true;
    bool worksheetOptions = false;
    bool worksheetAsked = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const QString argument = textOf(arguments[i]);
        if (!options || !isOption(argument)) {
            // Only the first list is loaded: the window holds one at a time.
            if (startup.cityFile.empty())
                startup.cityFile = arguments[i];
            continue;
        }
        if (argument == QLatin1String("--")) {
            options = false;
            continue;
        }
        // Asked for help, the program gives it whatever else is wrong.
        if (isHelp(argument))
            return answer(Request::Help);
        if (isVersion(argument))
            return answer(Request::Version);
        if (isWorksheetOption(argument)) {
            // Two flags, since "--miast 5" alone sets the first and not the second;
            // worksheetMistake then explains that --arkusz is needed.
            worksheetOptions = true;
            worksheetAsked = worksheetAsked || argument == WorksheetOption;
            if (i + 1 == arguments.size()) {
                if (startup.mistake.isEmpty())
                    startup.mistake = QStringLiteral("opcja „%1” wymaga wartości").arg(argument);
            } else {
                // The value is taken whatever it looks like, so "-o -x.pdf" names the file
                // "-x.pdf". It is read even after an earlier mistake, or the loop would meet it
                // next as a file or an option.
                const QString wrong =
                    takeWorksheetValue(startup.worksheet, argument, arguments[++i]);
                if (startup.mistake.isEmpty())
                    startup.mistake = wrong;
            }
            continue;
        }
        const QtOption qt = qtOption(argument);
        const bool valueMissing = qt == QtOption::WithValue && i + 1 == arguments.size();
        if (startup.mistake.isEmpty() && qt == QtOption::None)
            startup.mistake = QStringLiteral("nieznana opcja „%1”").arg(argument);
        else if (startup.mistake.isEmpty() && valueMissing)
            startup.mistake = QStringLiteral("opcja „%1” wymaga wartości").arg(argument);
        if (qt == QtOption::None || valueMissing)
            continue;
        // The option goes on with its dashes as typed, then its value: "-style fusion a.gd" leaves
        // the first two for Qt and "a.gd" as the city list.
        startup.qtOptions.push_back(arguments[i]);
        if (qt == QtOption::WithValue)
            startup.qtOptions.push_back(arguments[++i]);
    }
    // An earlier mistake comes first: "--miast x" is told as a wrong number, not as a missing
    // --arkusz.
    if (startup.mistake.isEmpty() && worksheetOptions)
        startup.mistake = worksheetMistake(startup, worksheetAsked);
    if (!startup.mistake.isEmpty())
        return answer(Request::Mistake, startup.mistake);
    if (worksheetOptions)
        startup.request = Request::Worksheet;
    return startup;
}

// Builds the system's form from text: a byte Qt could not decode is already lost and does not come
// back.
std::vector<SystemArgument> systemArguments(const QStringList &arguments)
{
    std::vector<SystemArgument> converted;
    for (const QString &argument : arguments) {
#ifdef Q_OS_WIN
        converted.push_back(argument.toStdWString());
#else
        converted.push_back(argument.toStdString());
#endif
    }
    return converted;
}

QString startupHelpText(const QString &programName)
{
    return QStringLiteral(
               "Użycie:\n"
               "  %1 [PLIK.gd]\n"
               "  %1 --arkusz PLIK.gd [--miast N [--ziarno Z]] -o ARKUSZ.pdf\n"
               "  %1 --help\n"
               "  %1 --version\n"
               "\n"
               "Grodomat: nauka geografii gospodarczej miast Polski.\n"
               "\n"
               "Podany plik listy miast PLIK.gd program wczytuje przy starcie, tak jak\n"
               "przycisk „Wybierz plik”, i od razu zaczyna naukę. Gdy pliku nie da się\n"
               "wczytać, program pokazuje błąd i otwiera puste okno. Z kilku podanych\n"
               "plików wczytuje tylko pierwszy.\n"
               "\n"
               "Z opcją --arkusz program nie otwiera okna, tylko zapisuje do pliku PDF\n"
               "arkusze do wydruku: „Arkusz”, „Mapa” i „Klucz odpowiedzi”.\n"
               "\n"
               "  --arkusz PLIK.gd  lista miast, z której powstają arkusze\n"
               "  --miast N         N miast wylosowanych z listy (bez tej opcji: wszystkie)\n"
               "  --ziarno Z        ziarno losowania: to samo daje ten sam arkusz\n"
               "  -o ARKUSZ.pdf     plik, do którego trafiają arkusze\n"
               "\n"
               "  -h, --help     wypisuje ten opis\n"
               "  -v, --version  wypisuje wersję programu\n"
               "  --             kończy opcje: dalsze argumenty są nazwami plików\n"
               "\n"
               "Program przyjmuje też opcje biblioteki Qt, np. -platform offscreen,\n"
               "-style fusion, -reverse.\n")
        .arg(programName);
}

QString startupVersionText()
{
    return applicationTitle() + u' ' + QString::fromUtf8(ProgramVersion) + u'\n';
}

QString startupMistakeText(const QString &programName, const QString &mistake)
{
    // Both values go into one call of arg, so a "%1" inside the mistake, which may quote what the
    // user typed, is left as it is. The mistake comes without a full stop, as the template adds
    // it.
    return QStringLiteral("%1: %2.\nOpis użycia: %1 --help\n").arg(programName, mistake);
}

QString programCommand()
{
#ifdef Q_OS_WIN
    return QStringLiteral("Grodomat.exe");
#else
    return QStringLiteral("grodomat");
#endif
}

namespace {

void tell(const QString &text, bool failure)
{
#ifdef Q_OS_WIN
    Q_UNUSED(failure);
    showPlainMessage(text.trimmed());
#else
    // The bytes are written by their length in the locale's encoding, so a percent sign in the
    // text is not read as a format.
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), failure ? stderr : stdout);
#endif
}

} // namespace

int writeWorksheetWithoutWindow(const StartupArguments &startup)
{
    // An empty result means success; a text is the error, phrased to fit between the colon and the
    // full stop below.
    const std::optional<QString> error = writeRequestedWorksheet(startup.worksheet);
    if (!error)
        return 0;
    tell(QStringLiteral("%1: %2.\n").arg(programCommand(), *error), true);
    return 1;
}

// Meant for Help, Version and Mistake alone: another request would fall to the last branch and be
// told as a mistake.
int answerWithoutWindow(const StartupArguments &startup)
{
    using Request = StartupArguments::Request;
    const bool mistake = startup.request == Request::Mistake;
    QString text;
    if (startup.request == Request::Help)
        text = startupHelpText(programCommand());
    else if (startup.request == Request::Version)
        text = startupVersionText();
    else
        text = startupMistakeText(programCommand(), startup.mistake);
    tell(text, mistake);
    // Status 2 tells a wrong command line from the 1 that writeWorksheetWithoutWindow returns for
    // a failed worksheet.
    return mistake ? 2 : 0;
}
