// SPDX-License-Identifier: GPL-3.0-or-later
#include "EmbeddedFont.h"

#include <QFontDatabase>
#include <QStringList>
#include <QtGlobal>

namespace {

constexpr QLatin1String FontFamily("Liberation Sans");

QString registerEmbeddedFonts()
{
    for (const char *file :
         {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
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
