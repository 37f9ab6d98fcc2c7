// SPDX-License-Identifier: GPL-3.0-or-later
#include "GrodomatUnit1.h"
#include "PlatformFile.h"
#include "StartupArguments.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <string>
#include <vector>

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
void keepOnlyCriticalMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// The program's name and Qt's options alone, as QApplication takes them: it
// keeps and changes them, so they live as long as the application.
struct QtCommandLine
{
    QtCommandLine(const char *programName, const std::vector<SystemArgument> &options)
        : texts{programName}
    {
        texts.insert(texts.end(), options.begin(), options.end());
        for (std::string &text : texts)
            pointers.push_back(text.data());
        pointers.push_back(nullptr);
        count = int(texts.size());
    }

    std::vector<std::string> texts;
    std::vector<char *> pointers;
    int count = 0;
};
#endif

} // namespace

int main(int argc, char *argv[])
{
    grodomat::platform::ignoreFileSizeLimitSignal();
#ifndef Q_OS_WIN
    // Every answer of the command line comes before Qt looks for a display, and a
    // list's name stays the bytes given.
    const StartupArguments startup =
        readStartupArguments(std::vector<SystemArgument>(argv + 1, argv + argc));
    if (startup.request == StartupArguments::Request::Worksheet) {
        // The worksheets need Qt's fonts and painting, never a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Standard error tells the user's mistakes alone, not Qt's notes on the platform.
        qInstallMessageHandler(keepOnlyCriticalMessages);
        QtCommandLine qtCommandLine(argv[0], startup.qtOptions);
        QGuiApplication application(qtCommandLine.count, qtCommandLine.pointers.data());
        return writeWorksheetWithoutWindow(startup);
    }
    if (startup.request != StartupArguments::Request::OpenWindow)
        return answerWithoutWindow(startup);
    // Qt sees its own options only, so it takes no list for one of them.
    QtCommandLine qtCommandLine(argv[0], startup.qtOptions);
    QApplication application(qtCommandLine.count, qtCommandLine.pointers.data());
#else
    // FreeType, which Qt's Windows platform has too, as on other systems: the
    // same font measures the same there, and Windows' own engine puts the
    // worksheets' text into a PDF as outlines, which no reader finds.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
    QApplication application(argc, argv);
#endif
    application.setFont(TForm1::programFont());

    // The program speaks Polish, and so do the dialogs and buttons Qt provides.
    QTranslator qtTexts;
    if (loadPolishQtTexts(qtTexts))
        application.installTranslator(&qtTexts);

#ifdef Q_OS_WIN
    // A window program answers in a message box, which needs the application.
    // Qt's options are gone from these; they hold the names as typed, in UTF-16.
    const StartupArguments startup =
        readStartupArguments(systemArguments(QCoreApplication::arguments().mid(1)));
    if (startup.request == StartupArguments::Request::Worksheet)
        return writeWorksheetWithoutWindow(startup);
    if (startup.request != StartupArguments::Request::OpenWindow)
        return answerWithoutWindow(startup);
#endif

    TForm1 Form1;
    Form1.show();
    // Where no window manager hands out the keyboard, the program takes it itself.
    Form1.activateWindow();
    // A list given to the program, such as one double-clicked, loads once the
    // window shows, so that an error box or a message comes up over it.
    if (!startup.cityFile.empty())
        QTimer::singleShot(0, &Form1, [&] { Form1.openListGivenAtStart(startup.cityFile); });
    return application.exec();
}
