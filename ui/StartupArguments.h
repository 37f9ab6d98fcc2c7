// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "WorksheetCommand.h"

#include <QString>
#include <QStringList>

#include <filesystem>
#include <vector>

// An argument as the system hands it to the program: its bytes on POSIX, its
// UTF-16 text on Windows. A file name kept this way reaches the file system as
// it was given, even one that is no UTF-8, as a Linux file system allows.
using SystemArgument = std::filesystem::path::string_type;

// What the program is asked to do by the arguments it is started with: open the
// window, with a city list to load when one is given, or answer --help or
// --version, or write a list's worksheets (--arkusz), or tell of a mistake. Qt's own options
// (-platform, -style, ...) are told apart and kept for Qt.
struct StartupArguments
{
    enum class Request { OpenWindow, Help, Version, Mistake, Worksheet };

    Request request = Request::OpenWindow;
    // The first file named, exactly as given; empty when none is.
    std::filesystem::path cityFile;
    // For a mistake: what is wrong, in Polish.
    QString mistake;
    // Qt's options among the arguments, each with its value, in their order.
    std::vector<SystemArgument> qtOptions;
    // For the worksheets: the list, how many towns, the seed and the PDF file.
    WorksheetRequest worksheet;
};

// Reads the arguments after the program's name, as the system gave them, before
// Qt has seen them: an answer then needs no display. "--" ends the options, so a
// file whose name begins with "-" can still be given. An option of Qt's that
// takes a value takes the argument after it.
StartupArguments readStartupArguments(const std::vector<SystemArgument> &arguments);

// Arguments Qt has read already, as QCoreApplication::arguments() holds them.
std::vector<SystemArgument> systemArguments(const QStringList &arguments);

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

// Writes the worksheets asked for with --arkusz, and tells an error where
// answerWithoutWindow tells a mistake. The application must exist. Returns the
// exit status: 0 when the PDF is written, 1 on an error, with nothing written.
int writeWorksheetWithoutWindow(const StartupArguments &startup);
