// SPDX-License-Identifier: GPL-3.0-or-later
#include "BackgroundReading.h"

namespace {

// Thrown from the progress report to end a reading no one waits for any more.
struct ReadingStopped
{
};

} // namespace

BackgroundReading::BackgroundReading(grodomat::record::LearningRecord record, QObject *parent)
    : BackgroundReading(
          [this, record = std::move(record)](const grodomat::record::ReadProgress &progress) {
              result = record.readSummary(progress);
          },
          parent)
{}

BackgroundReading::BackgroundReading(Reading reading, QObject *parent)
    : QObject(parent), reading(std::move(reading))
{}

BackgroundReading::~BackgroundReading()
{
    stopping = true;
    if (worker.joinable())
        worker.join();
}

void BackgroundReading::start()
{
    worker = std::thread([this] { read(); });
}

grodomat::record::RecordReading BackgroundReading::takeResult()
{
    if (worker.joinable())
        worker.join();
    if (failure)
        std::rethrow_exception(failure);
    return std::move(result);
}

// On the reading's thread: signals reach the window queued, on its own thread.
void BackgroundReading::read()
{
    int toldPercent = -1;
    try {
        reading([&](std::uint64_t bytesRead, std::uint64_t bytesInAll) {
            if (stopping)
                throw ReadingStopped();
            const int percent = bytesInAll == 0 ? 100 : int(bytesRead * 100 / bytesInAll);
            if (percent > toldPercent) {
                toldPercent = percent;
                Q_EMIT progressed(percent);
            }
        });
    } catch (const ReadingStopped &) {
        return;
    } catch (...) {
        failure = std::current_exception();
    }
    Q_EMIT finished();
}
