#include "SampleList.h"

#include <QDir>
#include <QFileInfo>

#ifndef GRODOMAT_DATA_FROM_PROGRAM
#define GRODOMAT_DATA_FROM_PROGRAM "../share/grodomat"
#endif

QString sampleListFolder(const QString &programFolder)
{
    const QDir program(programFolder);
    const QString candidates[] = {
        program.filePath(QStringLiteral(GRODOMAT_DATA_FROM_PROGRAM)), // installed
        program.filePath(QStringLiteral("data")),                     // a build folder
        program.path(),                                               // an unpacked zip
    };
    for (const QString &folder : candidates) {
        if (QFileInfo(QDir(folder).filePath(QLatin1String(SampleListFileName))).isFile())
            return QDir::cleanPath(folder);
    }
    return {};
}
