// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a file of a thousand cities through the window, as the learner does
// with "Wybierz plik": the clock starts when the open dialog is accepted with
// the file's name and stops when the event loop is idle again, with the table
// loaded, the city selector, the figures and the first question set and the
// window repainted. The dialog's own opening is not timed: each load lets the
// dialog come up and settle before accepting it. The window runs in-process on
// the offscreen platform, which paints into memory as a display would.
//
// Reported: the median time of a load, "load_ms" the part until the button's
// handler returns, and "ratio" = the median over one frame (16 ms), so 1 or
// less meets the goal.
#include "CityFile.h"
#include "Figures.h"
#include "GrodomatUnit1.h"
#include "ThousandCities.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using figures::Clock;
using figures::median;
using figures::milliseconds;

constexpr double FrameMs = 16.0;
// How long the open dialog is left to list its folder and paint before it is accepted.
constexpr int DialogSettleMs = 100;
constexpr int Loads = 40;

// Counts every event the application delivers, to tell when nothing is left to do.
class EventCounter : public QObject
{
public:
    EventCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~EventCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    EventCounter(const EventCounter &) = delete;
    EventCounter &operator=(const EventCounter &) = delete;

    int delivered() const { return count; }

protected:
    bool eventFilter(QObject *, QEvent *) override
    {
        ++count;
        return false;
    }

private:
    int count = 0;
};

// Delivers what is pending until a pass finds nothing: the loop would wait next.
void processUntilIdle(const EventCounter &events)
{
    int before = 0;
    do {
        before = events.delivered();
        QCoreApplication::processEvents();
    } while (events.delivered() != before);
}

// Types the name into the open dialog once it has settled, and accepts it.
class DialogAnswerer
{
public:
    DialogAnswerer(QString fileName, const EventCounter &events)
        : fileName(std::move(fileName)), events(events)
    {}

    // Answers the next dialog; gives the moment it was accepted.
    void answerNext(Clock::time_point &accepted)
    {
        QTimer::singleShot(0, [this, &accepted] { waitForDialog(accepted); });
    }

private:
    void waitForDialog(Clock::time_point &accepted)
    {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(1, [this, &accepted] { waitForDialog(accepted); });
            return;
        }
        QTimer::singleShot(DialogSettleMs, dialog,
                           [this, dialog, &accepted] { accept(dialog, accepted); });
    }

    void accept(QFileDialog *dialog, Clock::time_point &accepted)
    {
        // As the learner types it: a name still selected in a list would win over it.
        for (auto *list : dialog->findChildren<QAbstractItemView *>())
            list->clearSelection();
        dialog->findChild<QLineEdit *>("fileNameEdit")->setText(fileName);
        processUntilIdle(events);
        accepted = Clock::now();
        static_cast<QDialog *>(dialog)->accept();
    }

    const QString fileName;
    const EventCounter &events;
};

// Shows a new window and loads the file into it; gives the times from the
// dialog's acceptance to the handler's return and to the loop being idle.
struct LoadTimes
{
    double handlerMs = 0;
    double totalMs = 0;
    int cityCount = 0;
};

LoadTimes loadIntoNewWindow(DialogAnswerer &answerer, const EventCounter &events)
{
    TForm1 window;
    window.show();
    processUntilIdle(events);
    Clock::time_point accepted;
    answerer.answerNext(accepted);
    window.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    const auto handled = Clock::now();
    processUntilIdle(events);
    const auto idle = Clock::now();
    return {milliseconds(handled - accepted), milliseconds(idle - accepted),
            window.cities().CityCount()};
}

// Each load goes into a new window, as the learner's first load after start-up:
// every figure, the question and the panel change and are repainted.
void LoadThousandCitiesThroughTheWindow(benchmark::State &state)
{
    const QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("miasta.gd"));
    grodomat::SaveCityFile(thousandCities(), QFileInfo(fileName).filesystemFilePath());
    const EventCounter events;
    DialogAnswerer answerer(fileName, events);
    // Once unmeasured, so that Qt's caches of glyphs and icons are filled.
    loadIntoNewWindow(answerer, events);

    std::vector<double> totalMs, handlerMs;
    for (auto _ : state) {
        const LoadTimes times = loadIntoNewWindow(answerer, events);
        if (times.cityCount != grodomat::MaxCities) {
            state.SkipWithError("the file was not loaded");
            break;
        }
        state.SetIterationTime(times.totalMs / 1000);
        totalMs.push_back(times.totalMs);
        handlerMs.push_back(times.handlerMs);
    }
    if (totalMs.empty())
        return;
    state.counters["median_ms"] = median(totalMs);
    state.counters["load_ms"] = median(handlerMs);
    state.counters["ratio"] = median(totalMs) / FrameMs;
}
BENCHMARK(LoadThousandCitiesThroughTheWindow)
    ->Iterations(Loads)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The dialogs Qt draws itself, whatever desktop the benchmark runs on.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication application(argc, argv);
    // The file dialog keeps its history in settings: not in the user's own.
    QStandardPaths::setTestModeEnabled(true);
    application.setFont(TForm1::programFont());

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
