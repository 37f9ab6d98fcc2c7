// SPDX-License-Identifier: GPL-3.0-or-later
// "Drukuj arkusz…": the towns and sheets the dialog is set to, the buttons it
// leaves usable, and the PDF it saves.
#include "WorksheetDialog.h"
#include "CityFixtures.h"
#include "FileBytes.h"
#include "GrodomatUnit1.h"
#include "ModalAnswerer.h"
#include "OrdinaryUser.h"
#include "TemporaryFolder.h"
#include "TownChoice.h"
#include "WorksheetPages.h"
#include "WorksheetPrinter.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include <filesystem>
#include <memory>

using namespace grodomat;

namespace {

template <typename Control> Control *part(const QWidget &dialog, const char *name)
{
    auto *control = dialog.findChild<Control *>(QString::fromLatin1(name));
    if (!control)
        qFatal("no %s in the dialog", name);
    return control;
}

std::vector<TestCity> numberedTowns(int count)
{
    std::vector<TestCity> towns;
    for (int n = 1; n <= count; ++n)
        towns.push_back({"Miasto " + std::to_string(n),
                         std::string(Voivodeships[std::size_t(n % 16)]),
                         {n % FeatureCount + 1}});
    return towns;
}

// The pages a PDF file says it has.
int pageCount(const std::string &pdf)
{
    const std::size_t at = pdf.find("/Count ");
    return at == std::string::npos ? -1 : std::stoi(pdf.substr(at + 7));
}

#ifdef Q_OS_LINUX
// Whether a library whose file name holds this is loaded in the test's process.
bool loaded(const char *name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains(name);
}
#endif

std::vector<int> citiesOf(const Worksheet &sheet)
{
    std::vector<int> cities;
    for (const WorksheetTown &town : sheet.towns)
        cities.push_back(town.city);
    return cities;
}

} // namespace

class WorksheetDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { useTestDialogs(); }
    void makesTheSheetOfEveryTownOrOfThoseTheSeedDraws();
    void theKeyboardStartsOnTheChoiceMade();
    void savingAndPrintingAreRefusedUntilTheSheetCanBeMade();
    void savesThePdfBesideTheList();
    void aFailedSaveIsToldAndWritesNothing();
    void theEditingPageOpensIt();
    void printingLoadsItsModuleWhenFirstAskedAndPrintsEveryPage();
    void aMissingPrintingModuleIsTold();
};

void WorksheetDialogTest::makesTheSheetOfEveryTownOrOfThoseTheSeedDraws()
{
    const CityTable list = tableOf(numberedTowns(12));
    WorksheetDialog dialog(list, QStringLiteral("/lekcje/klasa 2b.gd"), nullptr);
    // Up to 20 towns, the default is every one of them.
    QVERIFY(part<QRadioButton>(dialog, "allTowns")->isChecked());
    QCOMPARE(part<QRadioButton>(dialog, "allTowns")->text(), QStringLiteral("&Wszystkie (12)"));
    QVERIFY(!part<QSpinBox>(dialog, "townCount")->isEnabled());
    Worksheet sheet = dialog.worksheet();
    QCOMPARE(citiesOf(sheet), chooseTowns(12, TownChoice{}));
    QCOMPARE(sheet.listName, std::string("klasa 2b.gd"));
    QVERIFY(!sheet.seed);

    part<QRadioButton>(dialog, "drawnTowns")->setChecked(true);
    QVERIFY(part<QSpinBox>(dialog, "townCount")->isEnabled());
    QCOMPARE(part<QSpinBox>(dialog, "townCount")->maximum(), 12);
    part<QSpinBox>(dialog, "townCount")->setValue(5);
    part<QLineEdit>(dialog, "seedEdit")->setText(QStringLiteral("4000000000"));
    sheet = dialog.worksheet();
    QCOMPARE(citiesOf(sheet), chooseTowns(12, TownChoice{5, 4000000000u}));
    QCOMPARE(sheet.seed, std::optional<std::uint32_t>(4000000000u));

    part<QCheckBox>(dialog, "mapBox")->setChecked(false);
    const WorksheetParts parts = dialog.parts();
    QVERIFY(parts.tasks && !parts.map && parts.key);

    // A new seed is one the sheet had not.
    const QString seed = part<QLineEdit>(dialog, "seedEdit")->text();
    part<QPushButton>(dialog, "newSeedButton")->click();
    QVERIFY(part<QLineEdit>(dialog, "seedEdit")->text() != seed);
}

// Every town for a short list, some drawn for a long one: the keyboard starts
// on the one chosen, which a screen reader then reads first.
void WorksheetDialogTest::theKeyboardStartsOnTheChoiceMade()
{
    for (const auto &[count, choice] : {std::pair{20, "allTowns"}, std::pair{21, "drawnTowns"}}) {
        const CityTable list = tableOf(numberedTowns(count));
        WorksheetDialog dialog(list, QString(), nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto *chosen = part<QRadioButton>(dialog, choice);
        QVERIFY2(chosen->isChecked(), choice);
        QCOMPARE(QApplication::focusWidget(), chosen);
    }
}

void WorksheetDialogTest::savingAndPrintingAreRefusedUntilTheSheetCanBeMade()
{
    const CityTable list = tableOf(numberedTowns(3));
    WorksheetDialog dialog(list, QString(), nullptr);
    auto *save = part<QPushButton>(dialog, "saveButton");
    auto *print = part<QPushButton>(dialog, "printButton");
    // Saving and printing make the same sheet: both are offered, or neither.
    const auto offered = [&] { return save->isEnabled() && print->isEnabled(); };
    const auto refused = [&] { return !save->isEnabled() && !print->isEnabled(); };
    QVERIFY(offered());
    for (const char *box : {"tasksBox", "mapBox", "keyBox"})
        part<QCheckBox>(dialog, box)->setChecked(false);
    QVERIFY(refused());
    // Said as well as shown: the buttons' being unavailable says nothing of why.
    for (const QString &told : {part<QLabel>(dialog, "statusLabel")->text(),
                                part<QLabel>(dialog, "statusLabel")->accessibleDescription()})
        QCOMPARE(told, QStringLiteral("Zaznacz co najmniej jeden arkusz."));
    part<QCheckBox>(dialog, "keyBox")->setChecked(true);
    QVERIFY(offered());

    // An empty or too big seed draws nothing; with every town it does not matter.
    part<QRadioButton>(dialog, "drawnTowns")->setChecked(true);
    for (const char *seed : {"", "4294967296", "9999999999"}) {
        part<QLineEdit>(dialog, "seedEdit")->setText(QString::fromLatin1(seed));
        QVERIFY2(refused(), seed);
    }
    part<QLineEdit>(dialog, "seedEdit")->setText(QStringLiteral("4294967295"));
    QVERIFY(offered());
    part<QLineEdit>(dialog, "seedEdit")->setText(QString());
    part<QRadioButton>(dialog, "allTowns")->setChecked(true);
    QVERIFY(offered());

    const CityTable empty;
    WorksheetDialog none(empty, QString(), nullptr);
    QVERIFY(!part<QPushButton>(none, "saveButton")->isEnabled());
    QVERIFY(!part<QPushButton>(none, "printButton")->isEnabled());
}

void WorksheetDialogTest::savesThePdfBesideTheList()
{
    ModalAnswerer answerer;
    TemporaryFolder folder;
    const CityTable list = tableOf(numberedTowns(4));
    WorksheetDialog dialog(list, qtPath(folder.file("lista.gd")), nullptr);
    dialog.show();

    answerer.chooseFile(qtPath(folder.file("arkusz.pdf")));
    part<QPushButton>(dialog, "saveButton")->click();
    const std::string pdf = readBytes(folder.file("arkusz.pdf"));
    QVERIFY(pdf.starts_with("%PDF-"));
    QVERIFY(pdf.find("%%EOF") != std::string::npos);
    QCOMPARE(folder.entryCount(), 1u); // nothing left beside it
    QVERIFY(dialog.isVisible());       // for one more sheet
    for (const QString &told : {part<QLabel>(dialog, "statusLabel")->text(),
                                part<QLabel>(dialog, "statusLabel")->accessibleDescription()})
        QCOMPARE(told, QStringLiteral("Zapisano arkusz w pliku arkusz.pdf."));
    const QList<ShownModal> shown = answerer.takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.front().preselectedFiles.size(), 1);
    QVERIFY(shown.front().preselectedFiles.front().endsWith(QStringLiteral("lista-arkusz.pdf")));
}

// A folder that takes no new file: the box names the file, the dialog stays
// for another try, and nothing is written.
void WorksheetDialogTest::aFailedSaveIsToldAndWritesNothing()
{
#ifdef _WIN32
    QSKIP("Windows has no permission bits that keep a folder from new files");
#else
    TemporaryFolder folder;
    const std::filesystem::path closed = folder.file("tylko do odczytu");
    std::filesystem::create_directory(closed);
    std::filesystem::permissions(closed, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    const CityTable list = tableOf(numberedTowns(4));
    WorksheetDialog dialog(list, qtPath(folder.file("lista.gd")), nullptr);
    dialog.show();
    {
        // The superuser writes into any folder: this save runs as an ordinary user.
        const OrdinaryUser ordinary;
        if (!ordinary.isOrdinary())
            QSKIP("the superuser cannot become an ordinary user here");
        ModalAnswerer answerer;
        answerer.chooseFile(qtPath(closed) + QStringLiteral("/arkusz.pdf"));
        part<QPushButton>(dialog, "saveButton")->click();
        const QStringList messages = answerer.takeMessages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(
            messages.front().startsWith(QStringLiteral("Nie można zapisać pliku „arkusz.pdf”")),
            qPrintable(messages.front()));
    }
    QVERIFY(dialog.isVisible());
    QVERIFY(!part<QLabel>(dialog, "statusLabel")->text().contains(QStringLiteral("Zapisano")));
    QVERIFY(std::filesystem::is_empty(closed));
    QCOMPARE(folder.entryCount(), 1u);
    std::filesystem::permissions(closed, std::filesystem::perms::owner_all);
#endif
}

void WorksheetDialogTest::theEditingPageOpensIt()
{
    ModalAnswerer answerer;
    TForm1 form;
    loadCities(form, tableOf(numberedTowns(2)));
    auto *button = form.findChild<QPushButton *>(QStringLiteral("Button8"));
    QVERIFY(button);
    // The answerer closes the dialog as it comes up, and tells what it was.
    button->click();
    const QList<ShownModal> shown = answerer.takeShown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.front().objectName, QStringLiteral("WorksheetDialog"));
    QCOMPARE(shown.front().title, QStringLiteral("Drukuj arkusz"));
}

// The printing module is read when printing is first asked for, never before
// (nothing of it at start-up), and its printer takes the pages the PDF has.
void WorksheetDialogTest::printingLoadsItsModuleWhenFirstAskedAndPrintsEveryPage()
{
#ifdef Q_OS_LINUX
    TForm1 window;
    window.show();
    const CityTable shown = tableOf(numberedTowns(2));
    WorksheetDialog dialog(shown, QString(), &window);
    dialog.show();
    QVERIFY(!loaded("libQt6PrintSupport"));
    QVERIFY(!loaded("grodomat-printing"));
#endif
    // Beside the tests on Windows; in the folder above them elsewhere.
    const QString tests = QCoreApplication::applicationDirPath();
    WorksheetPrinter printer({tests, tests + QStringLiteral("/..")});
    TemporaryFolder folder;
    const CityTable list = tableOf(numberedTowns(7));
    const ExerciseMap map = builtInWorksheetMap();
    const Worksheet sheet = makeWorksheet(list, map, TownChoice{}, "lista.gd", "2 stycznia 2027");
    QPagedPaintDevice *device = printer.newPdfPrinter(QStringLiteral("Arkusz: lista.gd"),
                                                      qtPath(folder.file("wydruk.pdf")));
    QVERIFY2(device, qPrintable(printer.error()));
#ifdef Q_OS_LINUX
    QVERIFY(loaded("libQt6PrintSupport"));
#endif
    paintWorksheet(*device, sheet, WorksheetParts{}, map.outlines());
    printer.deletePrinter(device);
    const std::string printed = readBytes(folder.file("wydruk.pdf"));
    const QByteArray saved = worksheetPdf(sheet, WorksheetParts{}, map.outlines());
    QVERIFY(printed.starts_with("%PDF-"));
    QVERIFY(pageCount(saved.toStdString()) >= 4); // two of towns, the map, the key's
    QCOMPARE(pageCount(printed), pageCount(saved.toStdString()));
}

void WorksheetDialogTest::aMissingPrintingModuleIsTold()
{
    TemporaryFolder empty;
    WorksheetPrinter printer({qtPath(empty.path())});
    QVERIFY(!printer.load());
    QVERIFY(!printer.error().isEmpty());
    QCOMPARE(printer.newPdfPrinter(QStringLiteral("Arkusz"), qtPath(empty.file("x.pdf"))), nullptr);
    QCOMPARE(empty.entryCount(), 0u);
}

QTEST_MAIN(WorksheetDialogTest)
#include "WorksheetDialogTest.moc"
