// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the program to its first painted window, against a bare Qt
// program showing a window with as many widgets (bare_window). Each start is a
// new process on a private virtual X display (Xvfb), watched from outside: the
// clock runs from the spawn to the first drawing the display receives (an X
// Damage event inside its window), and the peak memory is the process's
// maximum resident set once it has been closed.
//
// Reported: the medians of both programs, "vs_bare" = time ratio and
// "extra_MiB" = peak memory above the bare program's, and "ratio" and
// "memory_ratio" = those divided by their limits (1.2 and 4 MiB), so 1 or less
// meets the goal. The second run starts the program with a learning record of
// 100,000 answers, which start-up must not read.
#include "Figures.h"
#include "GrodomatUnit1.h"
#include "ManyAnswers.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "AskToClose.h"
#include "XvfbServer.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using figures::Clock;
using figures::median;
using figures::milliseconds;
using namespace std::chrono_literals;

constexpr double TimeGoal = 1.2;
constexpr double MemoryGoalMiB = 4.0;
// Left running after its first paint before being closed, so that its peak
// memory covers what it does once shown, not only the way there.
constexpr auto SettleTime = 300ms;
constexpr auto Timeout = 20s;
constexpr int Launches = 20;

struct Launch
{
    double firstPaintMs = 0;
    double peakMiB = 0;
};

// A child process with its output discarded, started in folder with the given environment.
pid_t spawn(const std::vector<std::string> &command, const std::vector<std::string> &environment,
            const std::string &folder)
{
    std::vector<char *> arguments;
    for (const auto &argument : command)
        arguments.push_back(const_cast<char *>(argument.c_str()));
    arguments.push_back(nullptr);
    std::vector<char *> variables;
    for (const auto &variable : environment)
        variables.push_back(const_cast<char *>(variable.c_str()));
    variables.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t child = 0;
    const int error =
        posix_spawn(&child, arguments[0], &actions, nullptr, arguments.data(), variables.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::runtime_error("cannot start " + command[0]);
    return child;
}

// A program to start: the one built here, or the one the variable names, started
// through GRODOMAT_STARTUP_LAUNCHER when that is set (Wine, for the Windows builds).
std::vector<std::string> commandOf(const char *variable, const char *builtHere)
{
    std::vector<std::string> command;
    const char *launcher = std::getenv("GRODOMAT_STARTUP_LAUNCHER");
    if (launcher && *launcher)
        command.emplace_back(launcher);
    const char *named = std::getenv(variable);
    command.emplace_back(named && *named ? named : builtHere);
    return command;
}

// Waits for the child to end cleanly and gives its peak resident memory; kills it when it hangs.
double waitForPeakMiB(pid_t child)
{
    const auto deadline = Clock::now() + Timeout;
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, WNOHANG, &usage) == 0) {
        if (Clock::now() > deadline) {
            kill(child, SIGKILL);
            wait4(child, &status, 0, &usage);
            throw std::runtime_error("a program did not end when its window was closed");
        }
        std::this_thread::sleep_for(5ms);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("a program did not end cleanly when its window was closed");
    return double(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
}

// Where a top-level window lies on the screen.
struct Placement
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool overlaps(const XRectangle &area) const
    {
        return area.x < x + width && x < area.x + area.width && area.y < y + height &&
               y < area.y + area.height;
    }
};

// A private Xvfb display, watched for windows being mapped and drawn into.
class VirtualDisplay
{
public:
    // The programs find a learning record of that many answers, if any.
    explicit VirtualDisplay(int recordAnswers);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    // Starts command on the display, waits for its first paint, closes its window.
    Launch launch(const std::vector<std::string> &command);

private:
    void watchScreen();
    void discardEvents();
    std::vector<std::string> childEnvironment() const;

    XvfbServer server;
    Display *display = nullptr;
    Window root = None;
    Damage damage = None;
    int damageEventBase = 0;
    // The programs' settings and working folder, apart from the user's.
    QTemporaryDir home;
};

VirtualDisplay::VirtualDisplay(int recordAnswers)
{
    if (recordAnswers > 0)
        writeManyAnswers(std::filesystem::path(home.path().toStdString()) / "data" / "Grodomat" /
                             "postepy.txt",
                         recordAnswers);
    watchScreen();
}

VirtualDisplay::~VirtualDisplay()
{
    XDamageDestroy(display, damage);
    XCloseDisplay(display);
}

void VirtualDisplay::watchScreen()
{
    display = XOpenDisplay(server.displayName().c_str());
    if (!display)
        throw std::runtime_error("cannot connect to " + server.displayName());
    int errorBase = 0;
    if (!XDamageQueryExtension(display, &damageEventBase, &errorBase)) {
        XCloseDisplay(display);
        throw std::runtime_error("the X server has no Damage extension");
    }
    root = DefaultRootWindow(display);
    // Windows of the programs are children of the root: there is no window manager.
    XSelectInput(display, root, SubstructureNotifyMask);
    // Drawing into any window shows as damage to the root, which holds them all;
    // each drawing is reported with its rectangle, so that only the program's
    // window counts, not helper windows or the root's own background.
    damage = XDamageCreate(display, root, XDamageReportRawRectangles);
    XSync(display, False);
}

void VirtualDisplay::discardEvents()
{
    XSync(display, False);
    XEvent event;
    while (XPending(display))
        XNextEvent(display, &event);
}

std::vector<std::string> VirtualDisplay::childEnvironment() const
{
    std::vector<std::string> environment;
    for (char **variable = environ; *variable; ++variable) {
        const std::string_view text(*variable);
        const bool replaced =
            text.starts_with("DISPLAY=") || text.starts_with("QT_QPA_PLATFORM=") ||
            text.starts_with("XDG_CONFIG_HOME=") || text.starts_with("XDG_DATA_HOME=") ||
            text.starts_with("DBUS_SESSION_BUS_ADDRESS=");
        if (!replaced)
            environment.emplace_back(text);
    }
    environment.push_back("DISPLAY=" + server.displayName());
    environment.push_back("XDG_CONFIG_HOME=" + home.path().toStdString());
    environment.push_back("XDG_DATA_HOME=" + home.path().toStdString() + "/data");
    // No session bus at all, so that no start is timed with one: with none named,
    // libdbus would start one from the display, which can hold up a program's exit.
    environment.push_back("DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/grodomat-bench-bus");
    return environment;
}

Launch VirtualDisplay::launch(const std::vector<std::string> &command)
{
    // Forget what the last program drew: the next drawing raises a new event.
    discardEvents();
    XDamageSubtract(display, damage, None, None);
    discardEvents();

    const auto started = Clock::now();
    const pid_t child = spawn(command, childEnvironment(), home.path().toStdString());
    // The program's window is the first one mapped that a window manager would
    // manage: Wine maps small override-redirect helper windows first.
    Window window = None;
    std::map<Window, Placement> placements;
    std::optional<Clock::time_point> painted;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (window == None || !painted) {
        const auto left = started + Timeout - Clock::now();
        if (left <= 0s) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            throw std::runtime_error(command[0] + " showed no painted window");
        }
        if (!XPending(display)) {
            poll(&connection, 1, int(std::chrono::ceil<std::chrono::milliseconds>(left).count()));
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify) {
            const XCreateWindowEvent &created = event.xcreatewindow;
            placements[created.window] = {created.x, created.y, created.width, created.height};
        } else if (event.type == ConfigureNotify) {
            const XConfigureEvent &moved = event.xconfigure;
            placements[moved.window] = {moved.x, moved.y, moved.width, moved.height};
        } else if (event.type == MapNotify && window == None && !event.xmap.override_redirect) {
            window = event.xmap.window;
        } else if (event.type == damageEventBase + XDamageNotify && window != None) {
            const auto &drawn = reinterpret_cast<const XDamageNotifyEvent &>(event);
            if (placements[window].overlaps(drawn.area))
                painted = Clock::now();
        }
    }

    std::this_thread::sleep_for(SettleTime);
    askToClose(display, window);
    return {milliseconds(*painted - started), waitForPeakMiB(child)};
}

// Runs both programs in turn, the one first that went second the time before.
void startupAgainstBareWindow(benchmark::State &state, int widgetCount, int recordAnswers)
{
    std::vector<double> programMs, bareMs, programMiB, bareMiB;
    try {
        VirtualDisplay display(recordAnswers);
        const std::vector<std::string> program =
            commandOf("GRODOMAT_STARTUP_PROGRAM", GRODOMAT_PROGRAM);
        std::vector<std::string> bare =
            commandOf("GRODOMAT_STARTUP_BARE_WINDOW", BARE_WINDOW_PROGRAM);
        bare.push_back(std::to_string(widgetCount));
        // Once each unmeasured, so that both find their libraries in memory.
        display.launch(program);
        display.launch(bare);
        bool programFirst = true;
        for (auto _ : state) {
            const Launch first = display.launch(programFirst ? program : bare);
            const Launch second = display.launch(programFirst ? bare : program);
            const Launch &ofProgram = programFirst ? first : second;
            const Launch &ofBare = programFirst ? second : first;
            programMs.push_back(ofProgram.firstPaintMs);
            bareMs.push_back(ofBare.firstPaintMs);
            programMiB.push_back(ofProgram.peakMiB);
            bareMiB.push_back(ofBare.peakMiB);
            programFirst = !programFirst;
        }
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
        return;
    }
    const double timeRatio = median(programMs) / median(bareMs);
    const double extraMiB = median(programMiB) - median(bareMiB);
    state.counters["widgets"] = widgetCount;
    state.counters["record_answers"] = recordAnswers;
    state.counters["program_ms"] = median(programMs);
    state.counters["bare_ms"] = median(bareMs);
    state.counters["vs_bare"] = timeRatio;
    state.counters["ratio"] = timeRatio / TimeGoal;
    state.counters["program_MiB"] = median(programMiB);
    state.counters["bare_MiB"] = median(bareMiB);
    state.counters["extra_MiB"] = extraMiB;
    state.counters["memory_ratio"] = extraMiB / MemoryGoalMiB;
}

// Every widget the program's window holds, however deep, hidden ones included.
int countWindowWidgets()
{
    const TForm1 window;
    return int(window.findChildren<QWidget *>().size());
}

} // namespace

int main(int argc, char *argv[])
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // The window is built here only to be counted: it needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const int widgetCount = countWindowWidgets();

    benchmark::RegisterBenchmark(
        "StartupToFirstPaintAgainstBareWindow",
        [widgetCount](benchmark::State &state) { startupAgainstBareWindow(state, widgetCount, 0); })
        ->Iterations(Launches)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("StartupWithALearningRecordOf100000Answers",
                                 [widgetCount](benchmark::State &state) {
                                     startupAgainstBareWindow(state, widgetCount, 100000);
                                 })
        ->Iterations(Launches)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
