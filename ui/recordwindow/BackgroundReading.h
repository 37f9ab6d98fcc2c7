// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LearningRecord.h"
#include "RecordReading.h"

#include <QObject>

#include <atomic>
#include <exception>
#include <functional>
#include <thread>

// Reads the learning record on a thread of its own, so that a long record never
// freezes the window; its progress and its end are told on the window's
// thread. Made for one reading; destroyed, it stops the reading and waits for
// its thread.
class BackgroundReading : public QObject
{
    Q_OBJECT

public:
    // A reading that keeps what it reads itself, telling its progress as it goes.
    using Reading = std::function<void(const grodomat::record::ReadProgress &)>;

    // Reads the record in brief.
    BackgroundReading(grodomat::record::LearningRecord record, QObject *parent);
    BackgroundReading(Reading reading, QObject *parent);
    ~BackgroundReading() override;
    BackgroundReading(const BackgroundReading &) = delete;
    BackgroundReading &operator=(const BackgroundReading &) = delete;

    void start();
    // Once finished: what was read in brief (nothing for a reading of its own),
    // or what reading raised, raised again.
    grodomat::record::RecordReading takeResult();

Q_SIGNALS:
    // Percent of the record read so far; told when it grows.
    void progressed(int percent);
    void finished();

private:
    void read();

    const Reading reading;
    std::atomic<bool> stopping{false};
    grodomat::record::RecordReading result;
    std::exception_ptr failure;
    std::thread worker;
};
