// SPDX-License-Identifier: GPL-3.0-or-later
#include "SampleList.h"

#include "GrodomatConfig.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr QLatin1String SampleListFileName("miasta.gd");

} // namespace

// Earlier candidates win, so an installed list is taken before one lying beside the program.
QString sampleListFolder(const QString &programFolder)
{
    const QDir program(programFolder);
    const QString candidates[] = {
        program.filePath(QString::fromUtf8(DataFolderFromProgram)), // installed
        program.filePath(QStringLiteral("data")),                   // a build folder
        program.path(),                                             // an unpacked zip
    };
    for (const QString &folder : candidates) {
        // Only a file counts, not a folder of that name; cleanPath() then resolves any ".." the
        // joined path holds.
        if (QFileInfo(QDir(folder).filePath(SampleListFileName)).isFile())
            return QDir::cleanPath(folder);
    }
    return {};
}
