// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the real program on its own virtual X display, finds its window by
// title, checks its size, closes it as a window manager would and expects a
// clean exit. Skipped (exit code 77) when Xvfb is not installed.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

// After Qt: Xlib defines macros that Qt's own names would collide with.
#include "AskToClose.h"
#include "XvfbServer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

constexpr int Skipped = 77;
// Generous: a machine busy with a build beside the test may take many seconds
// over a step that takes a blink.
constexpr int TimeoutMs = 60000;

int fail(const std::string &why)
{
    std::fprintf(stderr, "FAIL: %s\n", why.c_str());
    return 1;
}

// Polls until found gives a value or the time is up.
template <class T> std::optional<T> waitFor(const std::function<std::optional<T>()> &found)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < TimeoutMs) {
        if (auto value = found())
            return value;
        QThread::msleep(50);
    }
    return std::nullopt;
}

// A mapped top-level window whose title is exactly title, or nothing.
std::optional<Window> findWindow(Display *display, Window parent, const std::string &title)
{
    Window root = 0;
    Window parentOfParent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &parentOfParent, &children, &count))
        return std::nullopt;
    std::optional<Window> result;
    for (unsigned int i = 0; i < count && !result; ++i) {
        char *name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(display, children[i], &name) && name) {
            if (title == name && XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable)
                result = children[i];
            XFree(name);
        }
        if (!result)
            result = findWindow(display, children[i], title);
    }
    if (children)
        XFree(children);
    return result;
}

int runProgram(const QString &program, const QString &displayName)
{
    Display *display = XOpenDisplay(displayName.toLocal8Bit().constData());
    if (!display)
        return fail("cannot connect to the virtual display");

    QProcess grodomat;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", displayName);
    environment.remove("QT_QPA_PLATFORM");
    // Under AddressSanitizer, strict string checks flag a bounded strndup in the X
    // keyboard library that reads a buffer with no terminating zero, which is allowed.
    if (environment.contains("ASAN_OPTIONS"))
        environment.insert("ASAN_OPTIONS",
                           environment.value("ASAN_OPTIONS") + ":strict_string_checks=0");
    grodomat.setProcessEnvironment(environment);
    grodomat.setProcessChannelMode(QProcess::ForwardedChannels);
    grodomat.start(program, {});
    if (!grodomat.waitForStarted(TimeoutMs)) {
        XCloseDisplay(display);
        return fail("the program did not start");
    }

    const Window root = DefaultRootWindow(display);
    const auto window = waitFor<Window>([&] { return findWindow(display, root, "Grodomat"); });
    int result = 0;
    if (!window) {
        result = fail("no window titled Grodomat appeared within " +
                      std::to_string(TimeoutMs / 1000) + " s");
        grodomat.kill();
    } else {
        XWindowAttributes attributes;
        XGetWindowAttributes(display, *window, &attributes);
        if (attributes.width != 601 || attributes.height != 437)
            result = fail("the window is " + std::to_string(attributes.width) + " x " +
                          std::to_string(attributes.height) + ", not 601 x 437");
        askToClose(display, *window);
        if (!grodomat.waitForFinished(TimeoutMs)) {
            grodomat.kill();
            result = fail("the program did not end within " + std::to_string(TimeoutMs / 1000) +
                          " s of its window being closed");
        } else if (grodomat.exitStatus() != QProcess::NormalExit || grodomat.exitCode() != 0) {
            result = fail("the program ended with code " + std::to_string(grodomat.exitCode()));
        }
    }
    grodomat.waitForFinished(TimeoutMs);
    XCloseDisplay(display);
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
        return 2;
    }
    const QString xvfb = QStandardPaths::findExecutable("Xvfb");
    if (xvfb.isEmpty()) {
        // Where the test command installed every tool, a missing one is a failure.
        if (qEnvironmentVariableIsSet("GRODOMAT_EVERY_TOOL_REQUIRED")) {
            std::puts("FAILED: Xvfb is not installed, though every tool should be");
            return 1;
        }
        std::puts("Xvfb is not installed; skipped");
        return Skipped;
    }

    try {
        const XvfbServer server;
        return runProgram(QString::fromLocal8Bit(argv[1]),
                          QString::fromStdString(server.displayName()));
    } catch (const std::runtime_error &error) {
        return fail(error.what());
    }
}
