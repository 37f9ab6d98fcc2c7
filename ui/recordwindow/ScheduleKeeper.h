// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HandlerGuard.h"
#include "ReviewSchedule.h"

#include <QObject>

#include <memory>
#include <vector>

class AnswerRecorder;
class BackgroundReading;

// The daily review's schedule, kept for the windows: the learning record
// replayed on a thread of its own, once a run and never at start-up, and
// every answer judged in the run added as it is judged, whether the record
// keeps it or not. The record is read as it was when the reading began: what
// is written after that was heard already.
class ScheduleKeeper : public QObject
{
    Q_OBJECT

public:
    // guard runs the end of the reading, a slot, as the window runs its handlers.
    ScheduleKeeper(AnswerRecorder *recorder, HandlerGuard guard, QObject *parent);
    // Stops a reading under way before what it fills goes.
    ~ScheduleKeeper() override;
    ScheduleKeeper(const ScheduleKeeper &) = delete;
    ScheduleKeeper &operator=(const ScheduleKeeper &) = delete;

    // Starts reading the record beside the window, unless it is read or being
    // read: as a list is loaded, before its first question.
    void read();
    bool isReading() const { return reading != nullptr; }
    // Read to its end, or found unreadable: the schedule then holds all there is
    // to know, and changed() tells each change.
    bool isKnown() const { return known; }
    const grodomat::record::ReviewSchedule &schedule() const { return reviewSchedule; }

    // An answer judged now, as the record keeps it: heard before it is queued
    // for the record, so that the reading never counts it twice.
    void hear(const grodomat::record::AnswerEntry &entry);

    // Now, as the schedule counts days: the clock's UTC seconds and the local day.
    static grodomat::fsrs::Moment now();

Q_SIGNALS:
    // Known now, or changed since: by an answer, or the record cleared.
    void changed();

private:
    void takeReading();
    void forgetRecord();

    AnswerRecorder *const recorder;
    const HandlerGuard guard;
    grodomat::record::ReviewSchedule reviewSchedule;
    bool known = false;
    BackgroundReading *reading = nullptr;
    // Filled by the reading's thread, touched here only once it has ended.
    std::unique_ptr<grodomat::record::ReviewSchedule> replayed;
    // Answers judged since the reading began.
    std::vector<grodomat::record::AnswerEntry> heard;
};
