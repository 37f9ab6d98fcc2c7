// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FileErrors.h"
#include "HandlerGuard.h"
#include "LearningRecord.h"

#include <QObject>
#include <QString>

#include <vector>

class QTimer;

// Keeps the learning record for the window: answers are queued as they are
// judged and written once the event loop is back, after the next question is
// shown. A failed write leaves one quiet note, the lesson goes on, and the
// answers not written wait for the next one.
// "Zapisuj moje postępy" is a setting written only when it is changed.
class AnswerRecorder : public QObject
{
    Q_OBJECT

public:
    // guard runs the writing, a slot of its timer, as the window runs its handlers.
    AnswerRecorder(HandlerGuard guard, QObject *parent);
    // Writes what is still queued: an answer given just before the program closes.
    ~AnswerRecorder() override;

    // Under the user's application data: %APPDATA%\Grodomat on Windows,
    // $XDG_DATA_HOME or ~/.local/share, then Grodomat, on Linux. Empty when the
    // user has no such folder: then there is no record.
    static QString defaultRecordPath();

    const grodomat::record::LearningRecord &record() const { return learningRecord; }
    void setRecordPath(const QString &path);

    bool isRecording() const { return recording; }
    // Switched for this run at once; false when the settings could not keep
    // the choice for the next runs.
    bool setRecording(bool on);

    // Queues the entry, unless recording is off; written from a zero timer.
    void add(grodomat::record::AnswerEntry entry);
    // Writes what is queued now, unless writes are held.
    void writePending();
    // While held, answers wait in the queue: the record is being read.
    void holdWrites(bool hold);
    // Empties the record; raises InOutError as a save does.
    void clear();

    // The sentence for a failure of the record: one of its own when the record
    // has no place, as without a home folder.
    QString failureSentence(grodomat::FileDeed deed, int code) const;

    // Why the last answer could not be written; empty while writing works.
    QString note() const { return noteText; }

Q_SIGNALS:
    // Written: the record has new entries or was emptied.
    void recordChanged();
    // This entry was just added to the record, after the ones before it.
    void answerWritten(const grodomat::record::AnswerEntry &entry);
    // The record was emptied.
    void recordCleared();
    void noteChanged(const QString &note);

private:
    void setNote(const QString &text);

    grodomat::record::LearningRecord learningRecord;
    bool recording = true;
    bool held = false;
    std::vector<grodomat::record::AnswerEntry> pending;
    QTimer *writeTimer;
    QString noteText;
};
