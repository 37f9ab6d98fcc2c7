// SPDX-License-Identifier: GPL-3.0-or-later
// The real program started from a shell with no display: every answer of its
// command line comes before Qt looks for one, a name of a list goes on to open
// the window, and Qt's own options still work.
#include "ProgramWithoutDisplay.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Given "-platform offscreen", a program that took an answer for a list runs on.
ChildProgram withoutDisplay(const std::vector<std::string> &arguments)
{
    return programWithoutDisplay(arguments, std::chrono::seconds(30));
}

std::string mistake(const std::string &what)
{
    return "grodomat: " + what + ".\nOpis użycia: grodomat --help\n";
}

const std::string Usage = "Użycie:\n  grodomat [PLIK.gd]\n";
const std::string Version = "Grodomat " GRODOMAT_VERSION "\n";

std::string commandLine(const std::vector<std::string> &arguments)
{
    std::string line = "grodomat";
    for (const auto &argument : arguments)
        line += " " + argument;
    return line;
}

// The status of a run that goes on to open the window: with no display Qt
// cannot, says so and aborts.
constexpr int OpensTheWindow = -1;
const std::string NoDisplay = "no Qt platform plugin could be initialized";

struct Answer
{
    std::vector<std::string> arguments;
    int status;      // the exit status, or OpensTheWindow
    std::string out; // the beginning of standard output; nothing when empty
    std::string err; // all of standard error; for OpensTheWindow, nothing
};

} // namespace

TEST(StartupProgramTest, EachCommandLineIsAnsweredWithoutADisplayOrOpensTheWindow)
{
    const std::vector<Answer> answers = {
        {{"-x"}, 2, "", mistake("nieznana opcja „-x”")},
        {{"--x"}, 2, "", mistake("nieznana opcja „--x”")},
        {{"-x.gd"}, 2, "", mistake("nieznana opcja „-x.gd”")},
        {{"", "-x"}, 2, "", mistake("nieznana opcja „-x”")},
        {{"lista.gd", "--pomoc", "-x"}, 2, "", mistake("nieznana opcja „--pomoc”")},
        {{"-platform", "offscreen", "-x.gd"}, 2, "", mistake("nieznana opcja „-x.gd”")},
        {{"-style"}, 2, "", mistake("opcja „-style” wymaga wartości")},
        {{"lista.gd", "--platform"}, 2, "", mistake("opcja „--platform” wymaga wartości")},
        {{"--help"}, 0, Usage, ""},
        {{"lista.gd", "-platform", "offscreen", "-h"}, 0, Usage, ""},
        {{"--pomoc", "--help"}, 0, Usage, ""},
        {{"--version"}, 0, Version, ""},
        {{"-style=fusion", "--reverse", "-display", ":9", "-v"}, 0, Version, ""},
        {{"--help", "lista.gd", "-x"}, 0, Usage, ""},
        {{"--help", "--version"}, 0, Usage, ""},
        {{"-x", "--version", "--help"}, 0, Version, ""},
        // A name, however it looks, opens the window to load it.
        {{"lista.gd"}, OpensTheWindow, "", ""},
        {{"-"}, OpensTheWindow, "", ""},
        {{"--"}, OpensTheWindow, "", ""},
        {{"--", "-x"}, OpensTheWindow, "", ""},
        {{"--", "-lista.gd", "--help"}, OpensTheWindow, "", ""},
        {{"pierwsza.gd", "druga.gd"}, OpensTheWindow, "", ""},
        {{""}, OpensTheWindow, "", ""},
    };
    for (const auto &answer : answers) {
        const std::string named = commandLine(answer.arguments);
        const ProgramEnd end = runProgram(withoutDisplay(answer.arguments));
        if (answer.status == OpensTheWindow) {
            EXPECT_EQ(end.signal, SIGABRT) << named << ": exit status " << end.exitCode;
            EXPECT_EQ(end.out, "") << named;
            EXPECT_NE(end.err.find(NoDisplay), std::string::npos) << named << ":\n" << end.err;
            continue;
        }
        EXPECT_TRUE(end.exited) << named << ": ended by signal " << end.signal << "\n" << end.err;
        EXPECT_EQ(end.exitCode, answer.status) << named;
        if (answer.out.empty()) {
            EXPECT_EQ(end.out, "") << named;
        } else {
            EXPECT_TRUE(end.out.starts_with(answer.out)) << named << ":\n" << end.out;
        }
        EXPECT_EQ(end.err, answer.err) << named;
    }
}

TEST(StartupProgramTest, QtsOwnOptionsStillReachQt)
{
    ChildProgram child = withoutDisplay({"-platform", "offscreen", "-style", "fusion"});
    // Qt says which libraries it loads: the platform plugin is the one asked for.
    child.environment = {{"QT_LOGGING_RULES", "qt.core.library.debug=true"}};
    RunningProgram program(child);
    const std::string offscreen = "platforms/libqoffscreen.so\" loaded library";
    const bool loaded = program.waitForError(offscreen, std::chrono::seconds(120));
    const bool running = program.running();
    const ProgramEnd end = program.stop();
    EXPECT_TRUE(loaded) << end.err;
    EXPECT_TRUE(running) << "exit status " << end.exitCode << ", signal " << end.signal << ":\n"
                         << end.err;
    EXPECT_EQ(end.signal, SIGTERM);
}
