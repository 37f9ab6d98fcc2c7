// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartupArguments.h"

#include "Application.h"
#include "GrodomatConfig.h"
#include "MessageBoxes.h"

#include <cstdio>

namespace {

bool isHelp(const QString &argument)
{
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

bool isVersion(const QString &argument)
{
    return argument == QLatin1String("--version") || argument == QLatin1String("-v");
}

} // namespace

StartupArguments readStartupArguments(const QStringList &arguments)
{
    using Request = StartupArguments::Request;
    StartupArguments startup;
    bool options = true;
    for (const QString &argument : arguments) {
        if (options && argument == QLatin1String("--")) {
            options = false;
        } else if (options && isHelp(argument)) {
            // Asked for help, the program gives it whatever else is wrong.
            return {Request::Help, {}, {}};
        } else if (options && isVersion(argument)) {
            return {Request::Version, {}, {}};
        } else if (options && argument.startsWith(u'-') && argument.size() > 1) {
            if (startup.mistake.isEmpty())
                startup.mistake = QStringLiteral("nieznana opcja „%1”").arg(argument);
        } else if (startup.cityFile.isEmpty()) {
            // Only the first list is loaded: the window holds one at a time.
            startup.cityFile = argument;
        }
    }
    if (!startup.mistake.isEmpty())
        return {Request::Mistake, {}, startup.mistake};
    return startup;
}

QString startupHelpText(const QString &programName)
{
    return QStringLiteral(
               "Użycie:\n"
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
               "  -v, --version  wypisuje wersję programu\n")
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
