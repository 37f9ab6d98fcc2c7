// SPDX-License-Identifier: GPL-3.0-or-later
#include "SaveFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

QString saveFolderBeside(const QString &loadedFile)
{
    if (!loadedFile.isEmpty()) {
        // Tried rather than read from permission bits, which Windows' access lists
        // and read-only media do not show.
        const QString folder = QFileInfo(loadedFile).absolutePath();
        QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".grodomat-probe-XXXXXX")));
        if (probe.open())
            return folder;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QDir().mkpath(documents);
    return documents;
}
