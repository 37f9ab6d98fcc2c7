// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// What the program is asked to do by the arguments it is started with (Qt's own,
// such as -platform, already taken out): open the window, with a city list to
// load when one is given, or answer --help or --version, or tell of a mistake.
struct StartupArguments
{
    enum class Request { OpenWindow, Help, Version, Mistake };

    Request request = Request::OpenWindow;
    // The first file named, as given; empty when none is.
    QString cityFile;
    // For a mistake: what is wrong, in Polish.
    QString mistake;
};

// Reads the arguments after the program's name. "--" ends the options, so a
// file whose name begins with "-" can still be given.
StartupArguments readStartupArguments(const QStringList &arguments);

// The texts of --help and --version, and of a mistake, which ends with a
// pointer to the help. programName is how the system starts the program.
QString startupHelpText(const QString &programName);
QString startupVersionText();
QString startupMistakeText(const QString &programName, const QString &mistake);

// How the system starts the program: "grodomat", or "Grodomat.exe" on Windows.
QString programCommand();

// Answers --help, --version or a mistake where the system's users look for it:
// on the console (the mistake on standard error), or in a message box on
// Windows, where a window program has no console. Returns the exit status.
int answerWithoutWindow(const StartupArguments &startup);
