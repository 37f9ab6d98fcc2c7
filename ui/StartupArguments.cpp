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

enum class QtOption { None, Alone, WithValue };

QtOption qtOption(const QString &argument)
{
    const QString option = argument.startsWith(QLatin1String("--")) ? argument.mid(1) : argument;
    for (const char *name : QtOptionsWithValue) {
        if (option == QLatin1String(name))
            return QtOption::WithValue;
    }
    for (const char *name : QtOptionsAlone) {
        if (option == QLatin1String(name))
            return QtOption::Alone;
    }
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

} // namespace

StartupArguments readStartupArguments(const std::vector<SystemArgument> &arguments)
{
    using Request = StartupArguments::Request;
    StartupArguments startup;
    bool options = true;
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
            return {Request::Help, {}, {}, {}};
        if (isVersion(argument))
            return {Request::Version, {}, {}, {}};
        const QtOption qt = qtOption(argument);
        const bool valueMissing = qt == QtOption::WithValue && i + 1 == arguments.size();
        if (startup.mistake.isEmpty() && qt == QtOption::None)
            startup.mistake = QStringLiteral("nieznana opcja „%1”").arg(argument);
        else if (startup.mistake.isEmpty() && valueMissing)
            startup.mistake = QStringLiteral("opcja „%1” wymaga wartości").arg(argument);
        if (qt == QtOption::None || valueMissing)
            continue;
        startup.qtOptions.push_back(arguments[i]);
        if (qt == QtOption::WithValue)
            startup.qtOptions.push_back(arguments[++i]);
    }
    if (!startup.mistake.isEmpty())
        return {Request::Mistake, {}, startup.mistake, {}};
    return startup;
}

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
    return QStringLiteral("Użycie:\n"
                          "  %1 [PLIK.gd]\n"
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
#ifdef Q_OS_WIN
    showPlainMessage(text.trimmed());
#else
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), mistake ? stderr : stdout);
#endif
    return mistake ? 2 : 0;
}
