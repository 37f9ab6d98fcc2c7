// SPDX-License-Identifier: GPL-3.0-or-later
#include "EmbeddedFont.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QResource>
#include <QStringList>
#include <QtGlobal>

namespace {

constexpr QLatin1String FontFamily("Liberation Sans");

QString registerEmbeddedFonts()
{
    for (const char *file :
         {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf"}) {
        // The font is stored uncompressed in the program: Qt reads it where it lies
        // instead of keeping a copy of its own on the heap.
        const QResource resource(QString::fromLatin1(file));
        const auto data = QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                                  qsizetype(resource.size()));
        const int id = resource.compressionAlgorithm() == QResource::NoCompression
                           ? QFontDatabase::addApplicationFontFromData(data)
                           : QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        // An installed copy may still serve; the caption tests catch a program without its own.
        if (!QFontDatabase::applicationFontFamilies(id).contains(FontFamily))
            qWarning("The font %s built into the program cannot be loaded", file);
    }
    return QString(FontFamily);
}

} // namespace

QString embeddedFontFamily()
{
    static const QString family = registerEmbeddedFonts();
    return family;
}
