// SPDX-License-Identifier: GPL-3.0-or-later
#include "SampleList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Where the first open dialog starts: the folder of the sample list.
class SampleFolderTest : public QObject
{
    Q_OBJECT

private:
    // Makes an empty file together with its parent folders, since QFile::open creates no folders.
    // The content does not matter to these tests.
    static void makeFile(const QString &path)
    {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private Q_SLOTS:
    void findsTheListBesideTheProgram_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("expected"); // relative to the root, or empty
        QTest::newRow("installed") << QStringList{"share/grodomat/miasta.gd"} << "share/grodomat";
        QTest::newRow("build folder") << QStringList{"bin/data/miasta.gd"} << "bin/data";
        // With both lists present the installed one is expected. Together with the row that has
        // two lists under bin, this fixes the order share/grodomat, bin/data, bin.
        QTest::newRow("installed first")
            << QStringList{"share/grodomat/miasta.gd", "bin/data/miasta.gd"} << "share/grodomat";
        QTest::newRow("unpacked zip") << QStringList{"bin/miasta.gd"} << "bin";
        QTest::newRow("build folder before the program's own")
            << QStringList{"bin/data/miasta.gd", "bin/miasta.gd"} << "bin/data";
        QTest::newRow("folder without the list") << QStringList{"share/grodomat/inne.gd"} << "";
        // makeFile creates miasta.gd as a folder here, to hold x, so a lookup that accepted
        // folders too would wrongly return bin/data.
        QTest::newRow("a folder named like the list") << QStringList{"bin/data/miasta.gd/x"} << "";
        QTest::newRow("nothing") << QStringList{} << "";
    }

    void findsTheListBesideTheProgram()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, expected);
        QTemporaryDir root;
        QVERIFY(root.isValid());
        // Rows such as "nothing" put no file under bin, yet the program's folder has to exist in
        // each of them.
        QVERIFY(QDir(root.path()).mkpath("bin"));
        for (const QString &file : files)
            makeFile(root.filePath(file));
        const QString found = sampleListFolder(root.filePath("bin"));
        // The paths are compared as text, so the result must be in clean form: root/share/grodomat
        // passes, root/bin/../share/grodomat does not.
        QCOMPARE(found, expected.isEmpty() ? QString() : QDir::cleanPath(root.filePath(expected)));
    }
};

QTEST_GUILESS_MAIN(SampleFolderTest)
#include "SampleFolderTest.moc"
