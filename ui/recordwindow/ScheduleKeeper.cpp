// SPDX-License-Identifier: GPL-3.0-or-later
#include "ScheduleKeeper.h"

#include "AnswerRecorder.h"
#include "BackgroundReading.h"
#include "FileErrors.h"

#include <QDateTime>

#include <filesystem>

using grodomat::record::AnswerEntry;
using grodomat::record::AnswerView;
using grodomat::record::LearningRecord;
using grodomat::record::ReadProgress;
using grodomat::record::ReviewSchedule;

ScheduleKeeper::ScheduleKeeper(AnswerRecorder *recorder, HandlerGuard guard, QObject *parent)
    : QObject(parent), recorder(recorder), guard(std::move(guard))
{
    setObjectName("ScheduleKeeper");
    connect(recorder, &AnswerRecorder::recordCleared, this,
            guardedSlot(this->guard, this, &ScheduleKeeper::forgetRecord));
}

ScheduleKeeper::~ScheduleKeeper()
{
    delete reading;
}

grodomat::fsrs::Moment ScheduleKeeper::now()
{
    const QDateTime clock = QDateTime::currentDateTime();
    return grodomat::record::momentOf({clock.toSecsSinceEpoch(), clock.offsetFromUtc() / 60});
}

void ScheduleKeeper::read()
{
    if (known || reading)
        return;
    // Whatever is appended from now on comes after this length, and is heard
    // here first: the reading begins at the latest as the first answer is
    // heard, before the record queues it.
    const LearningRecord record = recorder->record();
    std::error_code noFile;
    const std::uintmax_t length = std::filesystem::file_size(record.path(), noFile);
    replayed = std::make_unique<ReviewSchedule>();
    ReviewSchedule *into = replayed.get();
    reading = new BackgroundReading(
        [record, into, upTo = noFile ? 0 : length](const ReadProgress &progress) {
            record.forEachAnswer([into](const AnswerView &answer) { into->add(answer); }, progress,
                                 upTo);
        },
        this);
    connect(reading, &BackgroundReading::finished, this,
            guardedSlot(guard, this, &ScheduleKeeper::takeReading));
    reading->start();
}

void ScheduleKeeper::takeReading()
{
    // A reading the record's clearing ended may have told its end already.
    if (!reading)
        return;
    BackgroundReading *done = std::exchange(reading, nullptr);
    done->deleteLater();
    try {
        done->takeResult();
        reviewSchedule = std::move(*replayed);
    } catch (const grodomat::InOutError &) {
        // Told by "Postępy", which reads the record too; the review goes on
        // with the answers of this run.
        reviewSchedule = {};
    }
    replayed.reset();
    for (const AnswerEntry &entry : std::exchange(heard, {}))
        reviewSchedule.add(entry);
    known = true;
    Q_EMIT changed();
}

void ScheduleKeeper::hear(const AnswerEntry &entry)
{
    read();
    if (!known) {
        heard.push_back(entry);
        return;
    }
    reviewSchedule.add(entry);
    Q_EMIT changed();
}

// The record emptied: the schedule starts afresh, a reading under way with it.
void ScheduleKeeper::forgetRecord()
{
    delete std::exchange(reading, nullptr);
    replayed.reset();
    heard.clear();
    reviewSchedule = {};
    known = true;
    Q_EMIT changed();
}
