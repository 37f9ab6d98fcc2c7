// SPDX-License-Identifier: GPL-3.0-or-later
#include "GrodomatUnit1.h"
#include "PlatformFile.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt's own texts in Polish, from Qt's translations folder or, as the Windows zip
// has them, from the one beside the program.
bool loadPolishQtTexts(QTranslator &translator)
{
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    const QString folders[] = {
        QLibraryInfo::path(QLibraryInfo::TranslationsPath),
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
    };
    for (const QString &folder : folders) {
        if (translator.load(polish, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    grodomat::platform::ignoreFileSizeLimitSignal();
    QApplication application(argc, argv);
    application.setFont(TForm1::programFont());

    // The program speaks Polish, and so do the dialogs and buttons Qt provides.
    QTranslator qtTexts;
    if (loadPolishQtTexts(qtTexts))
        application.installTranslator(&qtTexts);

    TForm1 Form1;
    Form1.show();
    return application.exec();
}
