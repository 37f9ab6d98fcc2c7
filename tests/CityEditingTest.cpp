// SPDX-License-Identifier: GPL-3.0-or-later
#include "CityBytes.h"
#include "CityFile.h"
#include "CityFixtures.h"
#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "GrodomatUnit1.h"
#include "GrodomatUnit2.h"
#include "ModalAnswerer.h"
#include "TComboBox.h"
#include "TLabeledEdit.h"
#include "TSpinEdit.h"
#include "TemporaryFolder.h"
#include "WindowControls.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#ifndef _WIN32
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

using namespace grodomat;

namespace {

// Cities named "Miasto 1", "Miasto 2", ... in slot order; city n has feature n (cycling).
int featureOfCity(int n)
{
    // Cities 1 to 26 get features 1 to 26 and city 27 starts again at 1. City 1000 has feature 12,
    // as 999 leaves 11 when divided by 26.
    return 1 + (n - 1) % FeatureCount;
}

std::vector<TestCity> numberedCities(int count)
{
    std::vector<TestCity> cities;
    for (int n = 1; n <= count; ++n)
        cities.push_back({"Miasto " + std::to_string(n), "opolskie", {featureOfCity(n)}});
    return cities;
}

// Chooses a row of the dropped-down list with the mouse, as the learner does.
void chooseFromList(TComboBox *box, int row)
{
    // Rows count from 0. The macros below wait for the popup to open and close; when one fails it
    // leaves this helper, while the test that called it goes on.
    box->showPopup();
    QAbstractItemView *list = box->view();
    QTRY_VERIFY(list->isVisible());
    const QPoint place = list->visualRect(list->model()->index(row, 0)).center();
    // The click goes to the viewport because visualRect gives its places in the viewport's
    // coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place);
    QTRY_VERIFY(!list->isVisible());
}

// Loads a city file the way a user would. The answer is registered before the click, because
// click() does not return until the button's work, the dialog included, is done.
void loadThroughDialog(ModalAnswerer &answerer, const WindowControls &window, const QString &path)
{
    answerer.chooseFile(path);
    window.Button1->click();
}

// The counterpart of loadThroughDialog, with the same order: first the answer, then the click. The
// path may lack its suffix, as the "polskie" and "nowe" saves do.
void saveThroughDialog(ModalAnswerer &answerer, const WindowControls &window, const QString &path)
{
    answerer.chooseFile(path);
    window.Button2->click();
}

#ifndef _WIN32
// Makes a folder refuse new files while it lives. Write permission binds an
// ordinary user; the superuser also needs the folder made immutable.
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(std::filesystem::path path) : folder(std::move(path))
    {
        using std::filesystem::perms;
        // Takes the write permission from owner, group and others alike and leaves the remaining
        // permissions as they are.
        std::filesystem::permissions(folder,
                                     perms::owner_write | perms::group_write | perms::others_write,
                                     std::filesystem::perm_options::remove);
        // The flag is tried for the superuser alone, and the result is kept: the destructor must
        // undo just what was really set, and binds() reports it.
        immutable = ::geteuid() == 0 && setImmutable(true);
    }
    ~ReadOnlyFolder()
    {
        // The flag has to go first, because the permissions of an immutable folder cannot be
        // changed. Afterwards the owner can write again, so the folder and its files can be
        // deleted.
        if (immutable)
            setImmutable(false);
        std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
    }
    // A copy's destructor would unlock the folder while the original still counts on it being
    // locked.
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    // False when the superuser could not set the flag. The folder would then accept new files and
    // a test of a refused save would prove nothing, so the caller has to ask before it relies on
    // the lock.
    bool binds() const { return ::geteuid() != 0 || immutable; }

private:
    // Needs the capability to change the attribute, which a container may withhold.
    bool setImmutable(bool on)
    {
        // A folder is opened for reading just to have a descriptor for the ioctl calls;
        // O_DIRECTORY makes the call fail for anything else.
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        // The present flags are read first, because the second call writes the whole set and would
        // otherwise clear the others. If reading fails, nothing is written.
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    std::filesystem::path folder;
    // True only when this object set the flag, and so has to clear it.
    bool immutable = false;
};
#endif

} // namespace

// Works the form's real controls and checks the table, the saved files and the shown texts against
// each other. Qt Test runs the private slots in the order of their declaration; a slot whose name
// ends in _data is not a test but supplies the rows for the test of that name. The tests build
// their own form and table, so none depends on what an earlier one left. ModalAnswerer answers the
// dialogs and records them, and a test usually ends by checking that no unexpected message was
// among them.
class CityEditingTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void addsCitiesUpToTheLimit();
    void deletesTheShownCity_data();
    void deletesTheShownCity();
    void selectorListsNamesAndShowsTheFirstCityOfAName();
    void typingWithNoCityShownChangesNothing();
    void longNameIsStoredCutAndComesBackCut();
    void polishLettersSurviveSaveAndLoad();
    void fileNamesInAnyScriptSaveAndLoad_data();
    void fileNamesInAnyScriptSaveAndLoad();
    void showingCitiesChangesNoByte();
    void failedSaveKeepsTableFieldAndOldFile_data();
    void failedSaveKeepsTableFieldAndOldFile();
    void editsDoNotTouchTheRunningLesson();
    void wheelOverAnUnfocusedBoxChangesNothing_data();
    void wheelOverAnUnfocusedBoxChangesNothing();
    void currentEntryFollowsTheShownText();
    void selectorOpensAtTheShownCityAndKeepsTheTypedText();
    void turningPagesGivesTheFocusToThePageControl_data();
    void turningPagesGivesTheFocusToThePageControl();
    void learnEditSaveAndLoadAgain();
};

// Qt Test calls this once, before the first test, so the dialogs are prepared before a form is
// built.
void CityEditingTest::initTestCase()
{
    useTestDialogs();
}

void CityEditingTest::addsCitiesUpToTheLimit()
{
    TForm1 form;
    WindowControls window(form);
    ModalAnswerer answerer;
    loadCities(form, tableOf(numberedCities(MaxCities)));
    form.ShowCity(MaxCities);
    // Brings the count down to 999, so that the next addition takes the last slot.
    window.Button4->click(); // slot 1000 keeps the deleted city's bytes

    window.Button3->click();
    QCOMPARE(form.cities().CityCount(), MaxCities);
    QCOMPARE(window.Label13->text(), QString("1000"));
    // The label's right edge must stay at 585 when the number becomes wider.
    QCOMPARE(window.Label13->x() + window.Label13->width(), 585);
    QCOMPARE(form.editIndex(), MaxCities);
    // The new city must come up blank. The slot was last used by "Miasto 1000" with feature 12, so
    // anything left of it would show in the name, the voivodeship or that box.
    QCOMPARE(window.Frame11->LabeledEdit1->text(), QString());
    QCOMPARE(window.Frame11->ComboBox1->currentText(), QString());
    QVERIFY(!window.Frame11->CheckBox(featureOfCity(MaxCities))->isChecked());
    QCOMPARE(answerer.takeMessages(), QStringList());

    // One city more is refused with a message, and the cities must be the same, byte for byte, as
    // before the click.
    const std::string before = recordBytes(form.cities());
    window.Button3->click();
    QCOMPARE(answerer.takeMessages(), QStringList{"Osiągnięto już maksymalną ilość miast (1000)."});
    QCOMPARE(form.cities().CityCount(), MaxCities);
    QCOMPARE(recordBytes(form.cities()), before);
}

// After a deletion the next city moves into the freed slot and is shown, so the number stays. When
// the last city goes, the one before it is shown: 5 becomes 4. Zero means that no city is shown.
void CityEditingTest::deletesTheShownCity_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("shownAfter");
    QTest::addColumn<QString>("nameAfter");
    QTest::newRow("first of 5") << 5 << 1 << 1 << "Miasto 2";
    QTest::newRow("middle of 5") << 5 << 2 << 2 << "Miasto 3";
    QTest::newRow("last of 5") << 5 << 5 << 4 << "Miasto 4";
    QTest::newRow("the only one") << 1 << 1 << 0 << "";
}

void CityEditingTest::deletesTheShownCity()
{
    QFETCH(int, count);
    QFETCH(int, shown);
    QFETCH(int, shownAfter);
    QFETCH(QString, nameAfter);

    TForm1 form;
    WindowControls window(form);
    ModalAnswerer answerer;
    loadCities(form, tableOf(numberedCities(count)));
    form.ShowCity(shown);
    window.Button4->click();

    QCOMPARE(form.cities().CityCount(), count - 1);
    QCOMPARE(window.Label13->text(), QString::number(count - 1));
    QCOMPARE(form.editIndex(), shownAfter);
    QCOMPARE(window.Frame11->LabeledEdit1->text(), nameAfter);
    QCOMPARE(window.ComboBox1->currentText(), nameAfter);
    if (shownAfter == 0) {
        window.Button4->click(); // nothing left to delete
        QCOMPARE(form.cities().CityCount(), 0);
        QCOMPARE(window.Label13->text(), QString("0"));
    }
    // Looks at everything shown, not just at messages: deleting asks no question, and pressing the
    // button with an empty table is silent.
    QCOMPARE(answerer.takeShown().size(), 0);
}

void CityEditingTest::selectorListsNamesAndShowsTheFirstCityOfAName()
{
    TForm1 form;
    WindowControls window(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    window.PageControl1->setCurrentWidget(window.TabSheet2);
    // "Nowa Wieś" stands in slots 2 and 4, with different voivodeships, so the frame tells which
    // of the two is shown. Żory comes first in the table but last in the list, which separates
    // slot order from list order.
    loadCities(form, tableOf({{"Żory", "śląskie", {1}},
                              {"Nowa Wieś", "lubuskie", {2}},
                              {"Lublin", "lubelskie", {3}},
                              {"Nowa Wieś", "podlaskie", {4}},
                              {"Łódź", "łódzkie", {24}},
                              {"Zabrze", "śląskie", {1}}}));
    // City 6 is shown first, so that a selection made by mistake would change the index.
    form.ShowCity(6);
    TComboBox *selector = window.ComboBox1;

    // Before the first drop-down the list is empty and typing completes nothing.
    selector->setEditText(QString());
    typeText(selector, "Ł");
    QCOMPARE(selector->currentText(), QString("Ł"));
    QCOMPARE(form.editIndex(), 6);

    chooseFromList(selector, 3); // the second "Nowa Wieś"
    QStringList listed;
    for (int i = 0; i < selector->count(); ++i)
        listed << selector->itemText(i);
    // The names are in Polish order: Ł follows L and Ż follows Z. Both entries of the repeated
    // name are listed.
    QCOMPARE(listed, QStringList({"Lublin", "Łódź", "Nowa Wieś", "Nowa Wieś", "Zabrze", "Żory"}));
    // Row 3 belongs to the second of the two, but a city is looked up by its name, and slot 2 is
    // the first to have it.
    QCOMPARE(form.editIndex(), 2);
    QCOMPARE(window.Frame11->ComboBox1->currentText(), QString("lubuskie"));

    // Dropping down keeps what has been typed.
    selector->setEditText("Zab");
    selector->showPopup();
    QCOMPARE(selector->currentText(), QString("Zab"));
    selector->hidePopup();

    // A completion that lands on an entry chooses it; the city shows if the case matches.
    selector->setEditText(QString());
    typeText(selector, "ł");
    // The typed small letter stays and the rest is filled in. The result differs from "Łódź" in
    // its case, so no city is found and number 2 stays on show.
    QCOMPARE(selector->currentText(), QString("łódź"));
    QCOMPARE(form.editIndex(), 2);
    selector->setEditText(QString());
    typeText(selector, "Zo"); // "Z" lands on "Zabrze"; no entry begins with "Zo"
    // "Z" alone had already chosen Zabrze, city 6. The "o" then leads to no entry and does not
    // take that choice back.
    QCOMPARE(form.editIndex(), 6);
    QCOMPARE(window.Frame11->LabeledEdit1->text(), QString("Zabrze"));
}

// The controls still accept input when the table is empty, but there is no record to put it in.
void CityEditingTest::typingWithNoCityShownChangesNothing()
{
    TForm1 form;
    WindowControls window(form);
    typeText(window.Frame11->LabeledEdit1, "Gdańsk");
    typeText(window.Frame11->ComboBox1, "pom");
    window.Frame11->CheckBox(9)->setChecked(true);
    window.Frame11->ComboBox1->setCurrentIndex(2);

    // Shows that the box itself did change, so the untouched table below is not just the result of
    // input that never arrived.
    QCOMPARE(window.Frame11->ComboBox1->currentText(), QString("lubelskie"));
    QCOMPARE(form.cities().CityCount(), 0);
    const TCity untouched{};
    // Reads slot 1 although the count is 0: a write into the unused slot would not show in the
    // count.
    QVERIFY(sameBytes(form.cities().city(1), untouched));
}

void CityEditingTest::longNameIsStoredCutAndComesBackCut()
{
    TemporaryFolder folder;
    TForm1 form;
    WindowControls window(form);
    ModalAnswerer answerer;
    window.Button3->click();
    const QString longName = "Konstantynów Łódzki Przedmieście"; // 32 characters
    const QString longerName = longName + "ABC";
    typeText(window.Frame11->LabeledEdit1, longerName);

    // The field keeps the 35 characters as typed while the table holds the first 30. Rewriting the
    // field during typing would disturb the learner; the cut appears when the text is read back
    // from the table.
    QCOMPARE(window.Frame11->LabeledEdit1->text(), longerName);
    QCOMPARE(QString::fromStdString(form.cities().cityName(1)), longerName.left(NameLength));

    saveThroughDialog(answerer, window, qtPath(folder.file("dlugie.gd")));
    loadThroughDialog(answerer, window, qtPath(folder.file("dlugie.gd")));
    // After loading, the field can show no more than the file holds: the name ends in
    // "Przedmieśc".
    QCOMPARE(window.Frame11->LabeledEdit1->text(), longerName.left(NameLength));
    QCOMPARE(answerer.takeMessages(), QStringList());
}

void CityEditingTest::polishLettersSurviveSaveAndLoad()
{
    TemporaryFolder folder;
    TForm1 form;
    WindowControls window(form);
    ModalAnswerer answerer;
    window.Button3->click();
    typeText(window.Frame11->LabeledEdit1, "Źdźbło Łąka");
    typeText(window.Frame11->ComboBox1, "Św"); // completed from the list as typed
    // The capital "Ś" was typed and stays, although the list has the name in small letters; the
    // completion adds only the missing rest.
    QCOMPARE(window.Frame11->ComboBox1->currentText(), QString("Świętokrzyskie"));
    saveThroughDialog(answerer, window, qtPath(folder.file("polskie")));

    // The default suffix was added, and the texts are Windows-1250.
    const std::string bytes = readBytes(folder.file("polskie.gd"));
    // One city makes one record, and the file has nothing before or after it.
    QCOMPARE(bytes.size(), CityRecordSize);
    // The first byte is the length: 0x0B for the 11 letters and blanks of the name, 0x0E for the
    // 14 letters of the voivodeship. One byte for each character follows.
    const std::string name = "\x0B\x8F\x64\x9F\x62\xB3\x6F\x20\xA3\xB9\x6B\x61";
    const std::string voivodeship = "\x0E\x8Cwi\xEAtokrzyskie";
    QCOMPARE(bytes.substr(0, name.size()), name);
    // The name takes bytes 0 to 30, its length and 30 characters, so the voivodeship begins at 31
    // even after a short name.
    QCOMPARE(bytes.substr(31, voivodeship.size()), voivodeship);
    QCOMPARE(window.LabeledEdit1->text(), qtPath(folder.file("polskie.gd")));

    window.Button4->click(); // the texts shown next come from the file alone
    QCOMPARE(form.cities().CityCount(), 0);
    loadThroughDialog(answerer, window, qtPath(folder.file("polskie.gd")));
    QCOMPARE(window.Frame11->LabeledEdit1->text(), QString("Źdźbło Łąka"));
    QCOMPARE(window.Frame11->ComboBox1->currentText(), QString("Świętokrzyskie"));
    QCOMPARE(answerer.takeMessages(), QStringList());
}

void CityEditingTest::fileNamesInAnyScriptSaveAndLoad_data()
{
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<QString>("fileName");
    // Polish letters lie outside a Western ANSI code page, the others outside any
    // Polish one: a name passed through a code page would lose them.
    QTest::newRow("Polish") << "Województwa"
                            << "Łódź i Żółkiewka.gd";
    QTest::newRow("Greek") << "Χάρτες"
                           << "Πόλεις.gd";
    QTest::newRow("Cyrillic and Chinese") << "Города"
                                          << "城市 Ёлки.gd";
}

void CityEditingTest::fileNamesInAnyScriptSaveAndLoad()
{
    QFETCH(QString, folderName);
    QFETCH(QString, fileName);
    TemporaryFolder folder;
    const auto subfolder = folder.path() / fsPath(folderName);
    std::filesystem::create_directory(subfolder);
    const auto path = subfolder / fsPath(fileName);
    const QString shownName = qtPath(path);
    // Checks the conversion between Qt's text and the file system's path before the form is
    // involved, so that a failure further down belongs to the program.
    QVERIFY(shownName.endsWith(folderName + "/" + fileName));

    TForm1 form;
    WindowControls window(form);
    ModalAnswerer answerer;
    loadCities(form, tableOf(numberedCities(3)));
    saveThroughDialog(answerer, window, shownName);
    QCOMPARE(answerer.takeMessages(), QStringList());
    QVERIFY(std::filesystem::is_regular_file(path));
    // Reads the file through the test's own path, which shows that it was written under the exact
    // name and not under a similar one.
    QVERIFY(readBytes(path) == recordBytes(form.cities()));
    QCOMPARE(window.LabeledEdit1->text(), shownName);

    // Puts a single city in the table, so that the three found after loading must have come from
    // the file.
    loadCities(form, tableOf(numberedCities(1)));
    loadThroughDialog(answerer, window, shownName);
    QCOMPARE(answerer.takeMessages(), QStringList());
    QCOMPARE(form.cities().CityCount(), 3);
    QCOMPARE(window.LabeledEdit1->text(), shownName);
    QCOMPARE(window.Label13->text(), QString("3"));
}

void CityEditingTest::showingCitiesChangesNoByte()
{
    // Texts an edit could easily alter: edge spaces, no-break spaces, NUL and other
    // control characters, code positions Windows-1250 leaves undefined, and stray
    // bytes after each text's end.
    const std::pair<std::string, std::string> texts[] = {
        {" Stare Miasto  ", "\xA0opolskie\xA0"},
        {std::string("A\0B\tC\nD\r", 8), "\x01\x1F\x7F"},
        {"\x81\x83\x88\x90\x98", "\x80\x85\x9F\xFF"},
    };
    std::string bytes;
    for (const auto &[name, voivodeship] : texts) {
        // Builds the record by hand: the name's length at byte 0, the voivodeship's at 31, the
        // features from 62 to 87. What the texts do not cover stays 0xEE, so cleared or rewritten
        // leftovers would show in the copy.
        std::string record(CityRecordSize, '\xEE');
        record[0] = char(name.size());
        record.replace(1, name.size(), name);
        record[31] = char(voivodeship.size());
        record.replace(32, voivodeship.size(), voivodeship);
        for (std::size_t f = 0; f < std::size_t(FeatureCount); ++f)
            record[62 + f] = char(f % 3 == 0 ? 1 : 0);
        bytes += record;
    }
    TemporaryFolder folder;
    writeBytes(folder.file("dziwne.gd"), bytes);

    TForm1 form;
    WindowControls window(form);
    ModalAnswerer answerer;
    loadThroughDialog(answerer, window, qtPath(folder.file("dziwne.gd")));
    window.PageControl1->setCurrentWidget(window.TabSheet2);
    // Showing a city fills the controls, and their change signals must not write the texts back: a
    // control could alter them, for example by dropping a NUL or a line end.
    for (int n = 1; n <= 3; ++n)
        form.ShowCity(n);
    // Opens and uses the selector as well, and the page change after it covers leaving the edit
    // page; neither may store anything.
    chooseFromList(window.ComboBox1, 0);
    window.PageControl1->setCurrentWidget(window.TabSheet1);
    saveThroughDialog(answerer, window, qtPath(folder.file("kopia.gd")));

    QCOMPARE(answerer.takeMessages(), QStringList());
    // Compares the whole files, with the leftover bytes and the undefined characters in them.
    QVERIFY(readBytes(folder.file("kopia.gd")) == bytes);
}

// The target is relative to the temporary folder, the fault says what gets in the way of the save,
// and the error is the exact text expected in the message box. An empty fault means that the
// target's folder simply does not exist.
void CityEditingTest::failedSaveKeepsTableFieldAndOldFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("error");
    QTest::newRow("missing folder") << "brak/miasta.gd"
                                    << ""
                                    << "File not found.";
    QTest::newRow("file cut short") << "stary.gd"
                                    << "file size limit"
                                    << "Disk full.";
    QTest::newRow("read-only folder") << "tylko-odczyt/stary.gd"
                                      << "read-only folder"
                                      << "File access denied.";
    QTest::newRow("folder removed after choosing") << "usunięty/stary.gd"
                                                   << "folder removed"
                                                   << "File not found.";
}

void CityEditingTest::failedSaveKeepsTableFieldAndOldFile()
{
    QFETCH(QString, target);
    QFETCH(QString, fault);
    QFETCH(QString, error);
#ifdef _WIN32
    if (fault == "file size limit")
        QSKIP("Windows has no file size limit to stand in for a full disk");
    if (fault == "read-only folder")
        QSKIP("Windows has no permission bits that forbid writing into a folder");
#endif
    TemporaryFolder folder;
    // Eight cities are loaded and later saved, while the file already at the target holds one. A
    // partial or a completed write could therefore not pass for the old file.
    writeCityFile(folder.file("miasta.gd"), numberedCities(8));
    const auto targetPath = folder.path() / fsPath(target);
    const auto targetFolder = targetPath.parent_path();
    // For "missing folder" nothing is created here, so brak stays absent and no old file is
    // written below.
    if (fault == "read-only folder" || fault == "folder removed")
        std::filesystem::create_directory(targetFolder);
    if (std::filesystem::exists(targetFolder))
        writeCityFile(targetPath, numberedCities(1));
    const std::string oldFile = std::filesystem::exists(targetPath) ? readBytes(targetPath) : "";

    TForm1 form;
    WindowControls window(form);
    ModalAnswerer answerer;
    loadThroughDialog(answerer, window, qtPath(folder.file("miasta.gd")));
    const std::string table = recordBytes(form.cities());
    // Forgets the dialog of the loading, so that the count further down covers the save alone.
    answerer.takeShown();
    {
#ifndef _WIN32
        // Both obstacles live only in this block. They are lifted at its end, before the checks
        // read the files and before the temporary folder is removed.
        std::optional<FileSizeLimit> limit;
        std::optional<ReadOnlyFolder> readOnly;
        if (fault == "file size limit")
            limit.emplace(long(2 * CityRecordSize));
        if (fault == "read-only folder") {
            readOnly.emplace(targetFolder);
            // Without a binding lock the save would succeed and the test would fail for a reason
            // that lies in the surroundings.
            if (!readOnly->binds())
                QSKIP("this superuser may not make a folder immutable, and writes into any other");
        }
#endif
        // The learner has chosen the name; the folder goes before the file is written.
        QObject removing;
        if (fault == "folder removed") {
            window.Button2->click(); // the save dialog is built at its first use; cancelled
            answerer.takeShown();
            const auto *saveDialog = form.findChild<QFileDialog *>("SaveDialog1");
            QVERIFY(saveDialog);
            // The accepted signal comes once the name has been chosen, so the folder still exists
            // while the dialog is in use and is gone for the write.
            connect(saveDialog, &QDialog::accepted, &removing,
                    [&] { std::filesystem::remove_all(targetFolder); });
        }
        saveThroughDialog(answerer, window, qtPath(targetPath));
    }

    const auto shown = answerer.takeShown();
    QCOMPARE(shown.size(), 2); // the dialog, then the error
    QCOMPARE(shown[1].icon, QMessageBox::Critical);
    QCOMPARE(shown[1].text, error);
    // The field still names the file that was loaded, since the failed target did not become the
    // current one.
    QCOMPARE(window.LabeledEdit1->text(), qtPath(folder.file("miasta.gd")));
    QVERIFY(recordBytes(form.cities()) == table);
    if (fault == "folder removed" || !std::filesystem::exists(targetFolder)) {
        QVERIFY(!std::filesystem::exists(targetFolder)); // nothing was made in its place
    } else {
        QVERIFY(readBytes(targetPath) == oldFile);
        // In the temporary folder itself these are miasta.gd and stary.gd; a folder of its own
        // holds just stary.gd. A further entry would be left from the attempt to save.
        QCOMPARE(TemporaryFolder::entryCountOf(targetFolder),
                 std::size_t(targetFolder == folder.path() ? 2 : 1)); // no temporary file left
    }
}

void CityEditingTest::editsDoNotTouchTheRunningLesson()
{
    TForm1 form;
    WindowControls window(form);
    ModalAnswerer answerer;
    loadCities(form, tableOf(numberedCities(3)));
    window.PageControl1->setCurrentWidget(window.TabSheet2);
    form.ShowCity(1);
    window.PageControl1->setCurrentWidget(window.TabSheet1);
    // Remembers what the lesson asks before the table is edited.
    const int question = form.lesson().QuestionIndex();
    const QString asked = window.TFrame11->LabeledEdit1->text();

    window.PageControl1->setCurrentWidget(window.TabSheet2);
    window.Button3->click();
    typeText(window.Frame11->LabeledEdit1, "Nowe");
    window.Frame11->CheckBox(20)->setChecked(true);
    // Deletes the very city that the lesson is asking about. The question and its shown name must
    // survive, although the table no longer has that city in its place.
    form.ShowCity(question);
    window.Button4->click();

    QCOMPARE(form.lesson().QuestionIndex(), question);
    QCOMPARE(window.TFrame11->LabeledEdit1->text(), asked);
    QCOMPARE(window.Label9->text(), QString("3"));
    QCOMPARE(answerer.takeMessages(), QStringList());
}

void CityEditingTest::wheelOverAnUnfocusedBoxChangesNothing_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("Frame11's voivodeship") << "Frame11.ComboBox1";
    QTest::newRow("the city selector") << "ComboBox1";
    QTest::newRow("TFrame11's voivodeship") << "TFrame11.ComboBox1";
    QTest::newRow("the intensity") << "SpinEdit1";
}

void CityEditingTest::wheelOverAnUnfocusedBoxChangesNothing()
{
    QFETCH(QString, control);
    TForm1 form;
    WindowControls window(form);
    ModalAnswerer answerer;
    loadCities(form, tableOf(threeCities()));
    form.show();
    // Focus can be given only in an active window; being visible would not be enough.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.ComboBox1DropDown(); // the selector's list, as its first drop-down fills it

    // The box must lie on the page in front, or it could not receive the focus further down.
    const bool onEditPage = !control.startsWith("TFrame11") && control != "SpinEdit1";
    window.PageControl1->setCurrentWidget(onEditPage ? window.TabSheet2 : window.TabSheet1);
    form.ShowCity(2); // Bełchatów, łódzkie
    // The casts give the branches one common pointer type. The test for "Frame11" does not match
    // "TFrame11", which begins with another letter.
    QWidget *box = control == "ComboBox1"          ? static_cast<QWidget *>(window.ComboBox1)
                   : control == "SpinEdit1"        ? static_cast<QWidget *>(window.SpinEdit1)
                   : control.startsWith("Frame11") ? window.Frame11->ComboBox1
                                                   : window.TFrame11->ComboBox1;
    // The control is a combo box or a spin box, and the two have no common function for their
    // text.
    const auto shownText = [box] {
        if (auto *combo = qobject_cast<QComboBox *>(box))
            return combo->currentText();
        return qobject_cast<QSpinBox *>(box)->text();
    };
    // The focus is on a button, as after "Dodaj miasto" or "Akceptuj".
    QPushButton *button = onEditPage ? window.Button3 : window.Button5;
    button->setFocus();
    // Taken after the city is shown and before the wheel turns, so the comparison covers the wheel
    // alone.
    const std::string records = recordBytes(form.cities());
    const QString textBefore = shownText();

    turnWheel(box, -1);
    turnWheel(box, -1);
    QCOMPARE(shownText(), textBefore);
    QCOMPARE(form.editIndex(), 2);
    QVERIFY(recordBytes(form.cities()) == records);
    // The wheel must not pull the focus to the box either, because the next turn would then change
    // it.
    QCOMPARE(QApplication::focusWidget(), button);

    // With the focus on the box the wheel steps it: the learner chose that.
    box->setFocus();
    turnWheel(box, -1);
    // Proves that the wheel events do reach the box; without this the checks above would also hold
    // for a wheel that does nothing.
    QVERIFY(shownText() != textBefore);
    QCOMPARE(answerer.takeMessages(), QStringList());
}

void CityEditingTest::currentEntryFollowsTheShownText()
{
    TForm1 form;
    WindowControls window(form);
    ModalAnswerer answerer;
    // The four voivodeships differ in how they match the list: two are entries, "nadmorskie" is
    // none, and "MAZOWIECKIE" matches when case is ignored.
    loadCities(form, tableOf({{"Katowice", "śląskie", {}},
                              {"Płock", "mazowieckie", {}},
                              {"Nowe Miasto", "nadmorskie", {}},
                              {"Radom", "MAZOWIECKIE", {}}}));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    window.PageControl1->setCurrentWidget(window.TabSheet2);

    // "śląskie" chosen from the list for Katowice must not be where Płock's Down starts.
    TComboBox *voivodeship = window.Frame11->ComboBox1;
    form.ShowCity(1);
    chooseFromList(voivodeship, 11);
    QCOMPARE(voivodeship->currentText(), QString("śląskie"));
    form.ShowCity(2);
    voivodeship->setFocus();
    QTest::keyClick(voivodeship, Qt::Key_Down);
    // "opolskie" is the entry after "mazowieckie". Had the box kept the row chosen for Katowice,
    // Down would have gone on from "śląskie".
    QCOMPARE(voivodeship->currentText(), QString("opolskie"));
    QCOMPARE(form.cities().cityVoivodeship(2), "opolskie");
    // From a text no entry has, Down gives the first entry.
    form.ShowCity(3);
    QTest::keyClick(voivodeship, Qt::Key_Down);
    QCOMPARE(voivodeship->currentText(), QString("dolnośląskie"));
    // An entry in other letters is still that entry.
    form.ShowCity(4);
    QTest::keyClick(voivodeship, Qt::Key_Up);
    // The step up from "mazowieckie", and it is stored in the table as the list spells it.
    QCOMPARE(form.cities().cityVoivodeship(4), "małopolskie");

    // The city selector steps from the city shown.
    form.ComboBox1DropDown();
    form.ShowCity(1);
    window.ComboBox1->setFocus();
    QTest::keyClick(window.ComboBox1, Qt::Key_Down);
    // By name the list runs Katowice, Nowe Miasto, Płock, Radom. Down from Katowice therefore
    // reaches the city in slot 3, not the one in slot 2.
    QCOMPARE(window.ComboBox1->currentText(), QString("Nowe Miasto"));
    QCOMPARE(form.editIndex(), 3);

    // The Test page's box steps from the question's empty text and from a correction.
    window.PageControl1->setCurrentWidget(window.TabSheet1);
    TComboBox *answer = window.TFrame11->ComboBox1;
    // Leaves the box on row 11 first, so that a new question that cleared the text but kept the
    // row would be caught: Down must give the first entry.
    chooseFromList(answer, 11);
    form.showQuestion(2);
    answer->setFocus();
    QTest::keyClick(answer, Qt::Key_Down);
    QCOMPARE(answer->currentText(), QString("dolnośląskie"));
    Verdict verdict;
    verdict.correct = false;
    verdict.rightVoivodeship = "mazowieckie";
    // The correction writes "mazowieckie" into the box, and the next step has to start from there.
    form.showCorrections(verdict);
    QTest::keyClick(answer, Qt::Key_Down);
    QCOMPARE(answer->currentText(), QString("opolskie"));
    QCOMPARE(answerer.takeMessages(), QStringList());
}

void CityEditingTest::selectorOpensAtTheShownCityAndKeepsTheTypedText()
{
    TForm1 form;
    WindowControls window(form);
    // Forty names are more than the popup needs to show at once, so the right row also has to be
    // scrolled into view.
    loadCities(form, tableOf(numberedCities(40)));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    window.PageControl1->setCurrentWidget(window.TabSheet2);
    TComboBox *selector = window.ComboBox1;
    QAbstractItemView *list = selector->view();

    form.ShowCity(35);
    selector->showPopup();
    QTRY_VERIFY(list->isVisible());
    const QModelIndex shown = list->currentIndex();
    // The row is looked up because the list is sorted by name and its rows do not follow the
    // slots.
    QCOMPARE(shown.row(), selector->findText("Miasto 35"));
    QVERIFY(list->viewport()->rect().contains(list->visualRect(shown)));
    selector->hidePopup();

    // The completed rest of what was typed stays selected when the list is refilled.
    selector->setFocus();
    // With the whole text selected, typing replaces the name instead of adding to it.
    selector->lineEdit()->selectAll();
    typeText(selector, "Mias");
    // Four letters were typed and the box added "to 1". The added part is selected, so the next
    // key would replace it, and city 1 is already shown.
    QCOMPARE(selector->currentText(), QString("Miasto 1"));
    QCOMPARE(selector->lineEdit()->selectedText(), QString("to 1"));
    QCOMPARE(form.editIndex(), 1);
    selector->showPopup();
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(selector->currentText(), QString("Miasto 1"));
    QCOMPARE(selector->lineEdit()->selectedText(), QString("to 1"));
    // Opening the list fills it again, which could reset the edit line. The cursor must still
    // stand after the four typed letters.
    QCOMPARE(selector->lineEdit()->cursorPosition(), 4);
    QCOMPARE(list->currentIndex().row(), selector->findText("Miasto 1"));
    selector->hidePopup();
}

void CityEditingTest::turningPagesGivesTheFocusToThePageControl_data()
{
    QTest::addColumn<bool>("fromTestPage");
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("Test to Edycja, mouse") << true << false;
    QTest::newRow("Test to Edycja, Ctrl+Tab") << true << true;
    QTest::newRow("Edycja to Test and back, mouse") << false << false;
    QTest::newRow("Edycja to Test and back, Ctrl+Tab") << false << true;
}

void CityEditingTest::turningPagesGivesTheFocusToThePageControl()
{
    QFETCH(bool, fromTestPage);
    QFETCH(bool, byKeyboard);
    TForm1 form;
    WindowControls window(form);
    ModalAnswerer answerer;
    loadCities(form, tableOf(threeCities()));
    form.ShowCity(1);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTabBar *tabs = window.PageControl1->tabBar();
    // Turns the page by a click on its tab or by Ctrl+Tab sent to whatever has the focus. The key
    // names no page, so the comparison at the end confirms where it led. A failure there leaves
    // the lambda, not the test.
    const auto turnTo = [&](QWidget *page) {
        if (byKeyboard)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        else
            QTest::mouseClick(tabs, Qt::LeftButton, {},
                              tabs->tabRect(window.PageControl1->indexOf(page)).center());
        QCOMPARE(window.PageControl1->currentWidget(), page);
    };

    if (fromTestPage) {
        // Starts with the focus inside the page, on a control that is hidden when the page turns;
        // the focus must then go to the tabs and not to a control of the new page.
        window.TFrame11->CheckBox(3)->setFocus();
    } else {
        window.PageControl1->setCurrentWidget(window.TabSheet2);
        window.Button3->setFocus();
        // Leaves the edit page and comes back below, so that its button, which had the focus
        // before, has the chance to take it again.
        turnTo(window.TabSheet1);
        QCOMPARE(QApplication::focusWidget(), tabs);
    }
    turnTo(window.TabSheet2);
    QCOMPARE(QApplication::focusWidget(), tabs);

    // Typing and Enter then change no city.
    const std::string records = recordBytes(form.cities());
    // With the focus in the name field the "x" would change Katowice, and with it on a button
    // Enter could add or delete a city.
    QTest::keyClicks(QApplication::focusWidget(), "x");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(recordBytes(form.cities()) == records);
    QCOMPARE(window.Frame11->LabeledEdit1->text(), QString("Katowice"));
    QCOMPARE(answerer.takeMessages(), QStringList());
}

void CityEditingTest::learnEditSaveAndLoadAgain()
{
    TemporaryFolder folder;
    writeCityFile(folder.file("miasta.gd"), threeCities());
    TForm1 form;
    WindowControls window(form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ModalAnswerer answerer;
    loadThroughDialog(answerer, window, qtPath(folder.file("miasta.gd")));

    // One right answer, then one wrong.
    const int first = form.lesson().QuestionIndex();
    // Answers from the table itself, because the test does not know which city the lesson asks
    // about first.
    window.TFrame11->ComboBox1->setEditText(
        QString::fromStdString(form.cities().cityVoivodeship(first)));
    for (int n = 1; n <= FeatureCount; ++n) {
        // Ticks just the features the city has, with mouse clicks, as the boxes start empty for a
        // question.
        if (form.cities().cityFeature(first, n))
            QTest::mouseClick(window.TFrame11->CheckBox(n), Qt::LeftButton);
    }
    QTest::mouseClick(window.Button5, Qt::LeftButton);
    QCOMPARE(window.LabeledEdit2->text(), QString("Doskonale!"));
    QCOMPARE(form.lesson().progress(first), 1);
    QTest::mouseClick(window.Button5, Qt::LeftButton); // nothing ticked: wrong
    QCOMPARE(window.LabeledEdit2->text(), QString("Beznadziejnie..."));

    // Edit "Bełchatów": a new name, a voivodeship from the list, one more box.
    window.PageControl1->setCurrentWidget(window.TabSheet2);
    chooseFromList(window.ComboBox1, 0); // the list: Bełchatów, Katowice, Płock
    QCOMPARE(form.editIndex(), 2);
    window.Frame11->LabeledEdit1->selectAll();
    typeText(window.Frame11->LabeledEdit1, "Turek");
    chooseFromList(window.Frame11->ComboBox1, 14); // wielkopolskie
    QTest::mouseClick(window.Frame11->CheckBox(26), Qt::LeftButton);

    // Makes the expected table directly from CityTable's setters, without the form, so that an
    // error in the form's handling cannot appear on both sides of the comparison.
    CityTable expected = tableOf(threeCities());
    expected.SetCityName(2, "Turek");
    expected.SetCityVoivodeship(2, "wielkopolskie");
    expected.SetCityFeature(2, 26, true);

    saveThroughDialog(answerer, window, qtPath(folder.file("nowe")));
    QCOMPARE(window.LabeledEdit1->text(), qtPath(folder.file("nowe.gd")));
    QVERIFY(readBytes(folder.file("nowe.gd")) == recordBytes(expected));
    // The changed table was saved under a new name, so the file it was loaded from must still hold
    // the three original cities.
    QVERIFY(readBytes(folder.file("miasta.gd")) == recordBytes(tableOf(threeCities())));

    loadThroughDialog(answerer, window, qtPath(folder.file("nowe.gd")));
    form.ShowCity(2);
    QCOMPARE(window.Frame11->LabeledEdit1->text(), QString("Turek"));
    QCOMPARE(window.Frame11->ComboBox1->currentText(), QString("wielkopolskie"));
    QVERIFY(window.Frame11->CheckBox(26)->isChecked());
    // Loading must lose nothing: the table written out again gives the bytes of the file.
    QVERIFY(readBytes(folder.file("nowe.gd")) == recordBytes(form.cities()));
    QCOMPARE(answerer.takeMessages(), QStringList());
}

// Supplies main() with a QApplication and runs the slots. The .moc file included after it holds
// the code generated for Q_OBJECT, which has to be compiled here because the class is defined in a
// source file and not in a header.
QTEST_MAIN(CityEditingTest)
#include "CityEditingTest.moc"
