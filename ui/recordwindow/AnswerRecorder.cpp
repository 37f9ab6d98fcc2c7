// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnswerRecorder.h"

#include "FileFailure.h"
#include "ProgramSettings.h"
#include "UserDataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>

namespace {

constexpr const char *RecordingKey = "postepy/zapisuj";
// Answers kept in memory while the record cannot be written; the oldest go first.
constexpr std::size_t MaxPending = 1000;

std::filesystem::path toPath(const QString &name)
{
    return QFileInfo(name).filesystemFilePath();
}

} // namespace

AnswerRecorder::AnswerRecorder(HandlerGuard guard, QObject *parent)
    : QObject(parent), learningRecord(toPath(defaultRecordPath())), writeTimer(new QTimer(this))
{
    recording = programSettings().value(RecordingKey, true).toBool();
    writeTimer->setSingleShot(true);
    writeTimer->setInterval(0);
    connect(writeTimer, &QTimer::timeout, this,
            guardedSlot(std::move(guard), this, &AnswerRecorder::writePending));
}

AnswerRecorder::~AnswerRecorder()
{
    try {
        for (const auto &entry : pending)
            learningRecord.append(entry);
    } catch (const grodomat::InOutError &) {
        // Nowhere left to tell it: the window is closing.
    }
}

QString AnswerRecorder::defaultRecordPath()
{
    // Where the application data of a program named Grodomat goes, whatever
    // this program's file is called: roaming with the user on Windows. Never
    // relative to the folder the program was started in: without a folder of
    // the user's there is no record.
#ifdef Q_OS_WIN
    const auto folder = grodomat::windowsUserDataFolder([](std::string_view name) {
        const auto variable = std::string(name);
        return qEnvironmentVariableIsSet(variable.c_str())
                   ? std::optional(qEnvironmentVariable(variable.c_str()).toStdString())
                   : std::nullopt;
    });
    const QString folderName = folder ? QString::fromStdString(*folder) : QString();
#else
    // A test keeps its records apart from the user's, as Qt's test mode does for all data.
    if (QStandardPaths::isTestModeEnabled())
        return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
            .filePath(QStringLiteral("Grodomat/postepy.txt"));
    const auto folder = grodomat::userDataFolder();
    const QString folderName =
        folder ? QFile::decodeName(QByteArray::fromStdString(*folder)) : QString();
#endif
    if (folderName.isEmpty())
        return QString();
    return QDir(folderName).filePath(QStringLiteral("Grodomat/postepy.txt"));
}

void AnswerRecorder::setRecordPath(const QString &path)
{
    learningRecord = grodomat::record::LearningRecord(toPath(path));
}

bool AnswerRecorder::setRecording(bool on)
{
    if (on == recording)
        return true;
    recording = on;
    QSettings settings = programSettings();
    settings.setValue(RecordingKey, on);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void AnswerRecorder::add(grodomat::record::AnswerEntry entry)
{
    if (!recording)
        return;
    pending.push_back(std::move(entry));
    writeTimer->start();
}

void AnswerRecorder::holdWrites(bool hold)
{
    held = hold;
    if (!held && !pending.empty())
        writeTimer->start();
}

void AnswerRecorder::writePending()
{
    writeTimer->stop();
    if (held || pending.empty())
        return;
    bool written = false;
    try {
        while (!pending.empty()) {
            learningRecord.append(pending.front());
            // Off the queue before anyone hears of it: a listener that fails
            // never has it written twice.
            const grodomat::record::AnswerEntry entry = std::move(pending.front());
            pending.erase(pending.begin());
            written = true;
            Q_EMIT answerWritten(entry);
        }
        setNote(QString());
    } catch (const grodomat::InOutError &error) {
        setNote(failureSentence(grodomat::FileDeed::Save, error.code()) + tr(" Nauka trwa dalej."));
    }
    // What could not be written waits for the next answer, when there may be room again.
    if (pending.size() > MaxPending)
        pending.erase(pending.begin(), pending.end() - std::ptrdiff_t(MaxPending));
    if (written)
        Q_EMIT recordChanged();
}

void AnswerRecorder::clear()
{
    learningRecord.clear();
    // Only once the record is empty: a failed clear keeps the answers still to write.
    pending.clear();
    setNote(QString());
    Q_EMIT recordCleared();
    Q_EMIT recordChanged();
}

QString AnswerRecorder::failureSentence(grodomat::FileDeed deed, int code) const
{
    if (!learningRecord.hasPlace())
        return tr("Nie ma gdzie zapisywać postępów: nie wiadomo, gdzie jest katalog domowy.");
    return fileFailureSentence(deed, QFileInfo(learningRecord.path()).fileName(), code);
}

void AnswerRecorder::setNote(const QString &text)
{
    if (text == noteText)
        return;
    noteText = text;
    Q_EMIT noteChanged(noteText);
}
