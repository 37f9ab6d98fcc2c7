// SPDX-License-Identifier: GPL-3.0-or-later
#include "GrodomatUnit1.h"
#include "PlatformFile.h"
#include "StartupArguments.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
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

#ifndef Q_OS_WIN
// Help and the version need no display: asked for, they are answered before Qt
// looks for one. Qt's own options are still among these arguments.
bool answeredOnTheConsole(int argc, char *argv[], int &status)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const StartupArguments startup = readStartupArguments(arguments);
    if (startup.request != StartupArguments::Request::Help &&
        startup.request != StartupArguments::Request::Version)
        return false;
    status = answerWithoutWindow(startup);
    return true;
}
#endif

} // namespace

int main(int argc, char *argv[])
{
    grodomat::platform::ignoreFileSizeLimitSignal();
#ifndef Q_OS_WIN
    if (int status = 0; answeredOnTheConsole(argc, argv, status))
        return status;
#endif
    QApplication application(argc, argv);
    application.setFont(TForm1::programFont());

    // The program speaks Polish, and so do the dialogs and buttons Qt provides.
    QTranslator qtTexts;
    if (loadPolishQtTexts(qtTexts))
        application.installTranslator(&qtTexts);

    // Qt's options are gone from these; on Windows they hold the names as typed, in UTF-16.
    const StartupArguments startup = readStartupArguments(QCoreApplication::arguments().mid(1));
    if (startup.request != StartupArguments::Request::OpenWindow)
        return answerWithoutWindow(startup);

    TForm1 Form1;
    Form1.show();
    // Where no window manager hands out the keyboard, the program takes it itself.
    Form1.activateWindow();
    // A list given to the program, such as one double-clicked, loads once the
    // window shows, so that an error box or a message comes up over it.
    if (!startup.cityFile.isEmpty())
        QTimer::singleShot(0, &Form1, [&] { Form1.openListGivenAtStart(startup.cityFile); });
    return application.exec();
}
