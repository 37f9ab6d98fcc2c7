// SPDX-License-Identifier: GPL-3.0-or-later
#include "CityFixtures.h"
#include "GrodomatUnit1.h"
#include "ModalAnswerer.h"
#include "OrdinaryUser.h"
#include "TemporaryFolder.h"
#include "WindowControls.h"

#include <QDir>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

#include <optional>

// Checks which folder and file name the save dialog opens with. Button1 loads a list and Button2
// saves one; the ModalAnswerer is told beforehand which file to choose and hands back a record of
// the dialogs shown. The first save should open beside the loaded list, or in the documents folder
// when that place cannot be written or no list is loaded. After a save, the dialog should keep to
// the file saved.
class FileDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void firstSaveOpensWhereTheUserMayWrite_data();
    void firstSaveOpensWhereTheUserMayWrite();
    void laterSavesKeepTheNameChosen();
};

void FileDialogTest::initTestCase()
{
    useTestDialogs();
}

void FileDialogTest::firstSaveOpensWhereTheUserMayWrite_data()
{
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<bool>("writable");
    QTest::newRow("a list in the user's folder") << "listy/miasta.gd" << true;
    QTest::newRow("a list where nobody may write") << "zamkniete/miasta.gd" << false;
    // An empty path means that the load step is left out.
    QTest::newRow("no list loaded") << "" << false;
}

void FileDialogTest::firstSaveOpensWhereTheUserMayWrite()
{
    QFETCH(QString, loaded);
    QFETCH(bool, writable);
#ifdef _WIN32
    if (loaded.startsWith("zamkniete"))
        QSKIP("Windows has no permission bits that forbid writing in a folder");
#endif
    TemporaryFolder folder;
    for (const char *name : {"listy", "zamkniete"}) {
        std::filesystem::create_directory(folder.file(name));
        writeCityFile(folder.file(name) / "miasta.gd", threeCities());
    }
    // Taken away only after the list has been written there. Reading stays allowed, so the list
    // can still be loaded.
    std::filesystem::permissions(folder.file("zamkniete"), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);

    // The program makes the documents folder when it is missing; an ordinary user
    // could not make it in the superuser's home.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(QDir().mkpath(documents));

    TForm1 form;
    WindowControls window(form);
    ModalAnswerer answerer;
    if (!loaded.isEmpty()) {
        answerer.chooseFile(qtPath(folder.path()) + u'/' + loaded);
        window.Button1->click();
    }
    {
#ifndef _WIN32
        // The superuser may write anywhere: the dialog opens for an ordinary user.
        std::optional<OrdinaryUser> ordinary;
        // The user is changed only for the closed folder, and the object lasts just to the end of
        // this block, around the click alone.
        if (loaded.startsWith("zamkniete") && !ordinary.emplace().isOrdinary())
            QSKIP("cannot stop being the superuser to see a folder refused");
#endif
        window.Button2->click(); // cancelled by the answerer
    }
    // Given back before the first check, because a failed QCOMPARE leaves the function at once and
    // a folder without write permission cannot be emptied.
    std::filesystem::permissions(folder.file("zamkniete"), std::filesystem::perms::owner_all);

    const QList<ShownModal> shown = answerer.takeShown();
    // Loading a list shows a dialog too, so the save dialog is the last one.
    QCOMPARE(shown.last().objectName, QString("SaveDialog1"));
    const QString expected =
        writable ? QFileInfo(qtPath(folder.path()) + u'/' + loaded).absolutePath() : documents;
    QCOMPARE(shown.last().directory, QDir(expected).absolutePath());
    QVERIFY(QFileInfo(shown.last().directory).isDir());
    // No name is offered: saving over the list takes choosing it.
    for (const QString &file : shown.last().preselectedFiles)
        QVERIFY(!QFileInfo(file).isFile());
    // Trying the folder left nothing in it.
    QCOMPARE(TemporaryFolder::entryCountOf(folder.file("listy")), std::size_t{1});
}

void FileDialogTest::laterSavesKeepTheNameChosen()
{
    TemporaryFolder folder;
    std::filesystem::create_directory(folder.file("listy"));
    writeCityFile(folder.file("miasta.gd"), threeCities());
    // In another folder than the loaded list, so the two places can be told apart.
    const QString saved = qtPath(folder.file("listy")) + "/nowa.gd";

    TForm1 form;
    WindowControls window(form);
    ModalAnswerer answerer;
    answerer.chooseFile(qtPath(folder.file("miasta.gd")));
    window.Button1->click();
    answerer.chooseFile(saved);
    window.Button2->click();
    // Another list loaded since does not move the save dialog.
    answerer.chooseFile(qtPath(folder.file("miasta.gd")));
    window.Button1->click();
    // Drops the dialogs recorded so far, which leaves only the one from the next click to be
    // counted.
    answerer.takeShown();
    window.Button2->click();

    const QList<ShownModal> shown = answerer.takeShown();
    QCOMPARE(shown.size(), 1);
    // The saved file is offered with its full path, although miasta.gd was loaded after the save.
    QCOMPARE(shown[0].preselectedFiles, QStringList{saved});
    QCOMPARE(shown[0].directory, qtPath(folder.file("listy")));
}

QTEST_MAIN(FileDialogTest)
#include "FileDialogTest.moc"
