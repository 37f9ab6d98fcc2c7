// SPDX-License-Identifier: GPL-3.0-or-later
#include "CityFile.h"
#include "CityBytes.h"
#include "FileErrors.h"
#include "PlatformFile.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <future>
#include <set>

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace grodomat;

namespace {

class CityFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::vector<TCity> records = {dirtyCity(1, "Kędzierzyn-Koźle", "świętokrzyskie"),
                                            dirtyCity(2, "Zielona Góra", "świętokrzyskie"),
                                            dirtyCity(3, "", "świętokrzyskie")};
        table.loadRecords(records);
        tableBefore = slotBytes(table);
    }

    int loadError(const std::filesystem::path &path)
    {
        return inOutErrorCode([&] { LoadCityFile(table, path); });
    }

    int saveError(const std::filesystem::path &path)
    {
        return inOutErrorCode([&] { SaveCityFile(table, path); });
    }

    void expectTableUnchanged() { EXPECT_EQ(slotBytes(table), tableBefore); }

    TemporaryFolder folder;
    CityTable table;
    std::string tableBefore;
};

} // namespace

TEST_F(CityFileTest, SavingAndLoadingKeepsEveryByte)
{
    const auto path = folder.file("miasta.gd");
    SaveCityFile(table, path);
    EXPECT_EQ(readBytes(path), serializeCityRecords(table.records()));
    EXPECT_EQ(readBytes(path).size(), 3 * CityRecordSize);

    CityTable loaded;
    LoadCityFile(loaded, path);
    ASSERT_EQ(loaded.CityCount(), 3);
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(sameBytes(loaded.city(n), table.city(n))) << n;
    EXPECT_EQ(loaded.cityName(1), "Kędzierzyn-Koźle");
    EXPECT_EQ(loaded.cityName(3), "");
}

TEST_F(CityFileTest, AnEmptyTableSavesAnEmptyFile)
{
    CityTable empty;
    const auto path = folder.file("pusty.gd");
    SaveCityFile(empty, path);
    EXPECT_EQ(readBytes(path), "");
}

TEST_F(CityFileTest, AnEmptyFileEmptiesTheTableButKeepsItsSlots)
{
    const auto path = folder.file("pusty.gd");
    writeBytes(path, "");
    const TCity first = table.city(1);
    LoadCityFile(table, path);
    EXPECT_EQ(table.CityCount(), 0);
    EXPECT_TRUE(sameBytes(table.city(1), first));
}

TEST_F(CityFileTest, ATailShorterThanARecordIsIgnored)
{
    const auto path = folder.file("ogon.gd");
    writeBytes(path, serializeCityRecords(table.records()).substr(0, 100));
    CityTable loaded;
    LoadCityFile(loaded, path);
    EXPECT_EQ(loaded.CityCount(), 1);
    EXPECT_EQ(loaded.cityName(1), "Kędzierzyn-Koźle");
}

TEST_F(CityFileTest, AThousandRecordsLoadAndOneMoreIsRefused)
{
    const std::string record = serializeCityRecords(table.records()).substr(0, CityRecordSize);
    std::string thousand;
    for (int i = 0; i < MaxCities; ++i)
        thousand += record;

    const auto full = folder.file("pelny.gd");
    writeBytes(full, thousand + std::string(CityRecordSize - 1, '\x01'));
    CityTable loaded;
    LoadCityFile(loaded, full);
    EXPECT_EQ(loaded.CityCount(), MaxCities);

    const auto tooLong = folder.file("za-duzy.gd");
    writeBytes(tooLong, thousand + record);
    try {
        LoadCityFile(table, tooLong);
        FAIL() << "a file of 1001 cities loaded";
    } catch (const CityFileFormatError &error) {
        EXPECT_STREQ(error.what(), "Plik zawiera więcej niż 1000 miast.");
    }
    expectTableUnchanged();
}

TEST_F(CityFileTest, ARecordWithAnImpossibleByteMakesTheFileInvalid)
{
    struct Case
    {
        int record;         // 1-based
        std::size_t offset; // within the record
        std::uint8_t value;
    };
    const Case cases[] = {
        {1, 0, 31},    // name length
        {2, 31, 255},  // voivodeship length
        {3, 62, 2},    // feature 1
        {3, 87, 0xFF}, // feature 26
    };
    for (const auto &c : cases) {
        std::string bytes = serializeCityRecords(table.records());
        bytes[std::size_t(c.record - 1) * CityRecordSize + c.offset] = char(c.value);
        const auto path = folder.file("zly.gd");
        writeBytes(path, bytes);
        try {
            LoadCityFile(table, path);
            ADD_FAILURE() << "loaded a bad byte at " << c.offset;
        } catch (const CityFileFormatError &error) {
            EXPECT_EQ(std::string(error.what()),
                      "Nieprawidłowy plik miast (rekord nr " + std::to_string(c.record) + ").");
        }
        expectTableUnchanged();
    }
}

TEST_F(CityFileTest, ThirtyIsAValidLength)
{
    std::string bytes = serializeCityRecords(table.records());
    bytes[0] = 30;
    bytes[31] = 30;
    const auto path = folder.file("trzydziesci.gd");
    writeBytes(path, bytes);
    LoadCityFile(table, path);
    EXPECT_EQ(table.city(1).Name.Length, 30);
}

TEST_F(CityFileTest, FailuresCarryTheirCodeAndText)
{
    std::filesystem::create_directory(folder.file("katalog"));
    struct Case
    {
        std::filesystem::path path;
        int code;
        const char *text;
    };
    const Case loadCases[] = {
        {folder.file("brak.gd"), 2, "File not found"},
        {folder.file("brak") / "miasta.gd", 2, "File not found"},
        {folder.file("katalog"), 5, "File access denied"},
        {folder.file(std::string(300, 'n') + ".gd"), 3, "Invalid filename"},
        {"", 3, "Invalid filename"},
    };
    for (const auto &c : loadCases) {
        try {
            LoadCityFile(table, c.path);
            ADD_FAILURE() << "loaded " << c.path;
        } catch (const InOutError &error) {
            EXPECT_EQ(error.code(), c.code) << c.path;
            EXPECT_STREQ(error.what(), c.text) << c.path;
        }
        expectTableUnchanged();
    }
    const Case saveCases[] = {
        {folder.file("brak") / "miasta.gd", 2, "File not found"},
        {folder.file("katalog"), 5, "File access denied"},
        {folder.file(std::string(300, 'n') + ".gd"), 3, "Invalid filename"},
    };
    for (const auto &c : saveCases)
        EXPECT_EQ(saveError(c.path), c.code) << c.path;
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("katalog")));
}

TEST(InOutErrorText, CodesWithoutTextOfTheirOwnShowTheNumber)
{
    EXPECT_EQ(inOutErrorText(32), "I/O error 32");
    EXPECT_EQ(polishInOutErrorText(101), "brak miejsca na dysku");
    EXPECT_EQ(polishInOutErrorText(32), "błąd wejścia/wyjścia nr 32");
}

#ifndef _WIN32
TEST(SystemErrors, ShowTheirOwnTextOrANumberWithoutOne)
{
    struct Case
    {
        int error;
        platform::FileAccess access;
        const char *english;
        const char *polish;
    };
    using enum platform::FileAccess;
    const Case cases[] = {
        {ENOENT, Reading, "File not found", "nie ma takiego pliku"},
        {ELOOP, Reading, "Invalid filename", "nieprawidłowa nazwa pliku"},
        {EMFILE, Reading, "Too many open files", "za dużo otwartych plików"},
        {EACCES, Writing, "File access denied", "brak dostępu do pliku"},
        {ENOSPC, Writing, "Disk full", "brak miejsca na dysku"},
        // A failing USB stick or network drive: the device faults Windows reports.
        {EIO, Reading, "I/O error 30", "błąd wejścia/wyjścia nr 30"},
        {EIO, Writing, "I/O error 29", "błąd wejścia/wyjścia nr 29"},
        {ENETDOWN, Reading, "I/O error 59", "błąd wejścia/wyjścia nr 59"},
        {ENETUNREACH, Writing, "I/O error 59", "błąd wejścia/wyjścia nr 59"},
        // Retried on reads and writes; what still ends a call was aborted.
        {EINTR, Writing, "I/O error 995", "błąd wejścia/wyjścia nr 995"},
        // Numbers of their own that no runtime text claims are shown as they are.
        {ESPIPE, Reading, "I/O error 29", "błąd wejścia/wyjścia nr 29"},
        // One that a runtime text claims (ESRCH is 3) is a general failure instead.
        {ESRCH, Reading, "I/O error 31", "błąd wejścia/wyjścia nr 31"},
    };
    for (const auto &c : cases) {
        const int code = platform::codeForErrno(c.error, c.access);
        EXPECT_EQ(inOutErrorText(code), c.english) << "errno " << c.error;
        EXPECT_EQ(polishInOutErrorText(code), c.polish) << "errno " << c.error;
        EXPECT_STREQ(InOutError(code).what(), c.english) << "errno " << c.error;
    }
}

TEST(SystemErrors, OnlyTheirTrueCounterpartsShowARuntimeText)
{
    const std::set<int> counterparts = {ENOENT,  ENAMETOOLONG, ENOTDIR, EINVAL, EILSEQ, ELOOP,
                                        EMFILE,  ENFILE,       EACCES,  EPERM,  EROFS,  EISDIR,
                                        ETXTBSY, ENOSPC,       EFBIG,   EDQUOT};
    for (int error = 1; error < 200; ++error) {
        for (const auto access : {platform::FileAccess::Reading, platform::FileAccess::Writing}) {
            const int code = platform::codeForErrno(error, access);
            EXPECT_EQ(hasTextOfItsOwn(code), counterparts.contains(error))
                << "errno " << error << " shows " << inOutErrorText(code);
        }
    }
}
#endif

TEST_F(CityFileTest, AReadOnlyFileLoads)
{
    const auto path = folder.file("tylko-do-odczytu.gd");
    SaveCityFile(table, path);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    CityTable loaded;
    LoadCityFile(loaded, path);
    EXPECT_EQ(loaded.CityCount(), 3);
}

TEST_F(CityFileTest, SavingOverAReadOnlyFileIsRefusedAndKeepsIt)
{
    const auto path = folder.file("chroniony.gd");
    writeBytes(path, "stara zawartość");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read);
    EXPECT_EQ(saveError(path), 5);
    EXPECT_EQ(readBytes(path), "stara zawartość");
}

TEST_F(CityFileTest, SavingReplacesAnExistingFileWhole)
{
    const auto path = folder.file("miasta.gd");
    writeBytes(path, std::string(10 * CityRecordSize, 'x'));
    SaveCityFile(table, path);
    EXPECT_EQ(readBytes(path), serializeCityRecords(table.records()));
    EXPECT_EQ(folder.entryCount(), 1u) << "a temporary file was left behind";
}

TEST_F(CityFileTest, APolishFileNameSavesAndLoads)
{
    const auto path = folder.path() / u8"Łódź i Kędzierzyn-Koźle.gd";
    SaveCityFile(table, path);
    ASSERT_EQ(std::filesystem::directory_iterator(folder.path())->path().filename(),
              path.filename());
    CityTable loaded;
    LoadCityFile(loaded, path);
    EXPECT_EQ(loaded.cityName(1), "Kędzierzyn-Koźle");
}

TEST_F(CityFileTest, AFileHeldOpenByAnotherProgramIsDeniedAndKept)
{
#ifdef _WIN32
    const auto path = folder.file("otwarty.gd");
    writeBytes(path, "stare");
    {
        const FileHeldOpen elsewhere(path);
        EXPECT_EQ(loadError(path), 5);
        EXPECT_EQ(saveError(path), 5);
        expectTableUnchanged();
    }
    EXPECT_EQ(readBytes(path), "stare");
    EXPECT_EQ(folder.entryCount(), 1u) << "the temporary file was left behind";
#else
    GTEST_SKIP()
        << "POSIX files have no share modes: a file open elsewhere may be read and replaced";
#endif
}

TEST_F(CityFileTest, ANamedPipeIsDeniedWithoutWaitingForAWriter)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no named pipes among its files";
#else
    const auto path = folder.file("potok.gd");
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    auto loading = std::async(std::launch::async, [&] { return loadError(path); });
    if (loading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // A writer that comes and goes lets the blocked load finish, so the test ends.
        const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
        close(writer);
        loading.wait();
        FAIL() << "loading a named pipe waited for a writer";
    }
    EXPECT_EQ(loading.get(), 5);
    expectTableUnchanged();
#endif
}

TEST_F(CityFileTest, AFileWithoutReadPermissionIsDenied)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no permission bits that forbid reading a file";
#else
    const auto path = folder.file("zamkniety.gd");
    SaveCityFile(table, path);
    std::filesystem::permissions(path, std::filesystem::perms::none);
    const int code = runInChild([&] { return loadError(path); }, {.unprivileged = true});
    EXPECT_EQ(code, 5);
#endif
}

TEST_F(CityFileTest, AFullDiskFailsTheSaveAndKeepsTheOldFile)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no file size limit to stand in for a full disk";
#else
    const auto path = folder.file("miasta.gd");
    writeBytes(path, "stare miasta");
    const int code = runInChild([&] { return saveError(path); }, {.fileSizeLimit = 100});
    EXPECT_EQ(code, 101);
    EXPECT_EQ(inOutErrorText(code), "Disk full");
    EXPECT_EQ(readBytes(path), "stare miasta");
    EXPECT_EQ(folder.entryCount(), 1u) << "the temporary file was left behind";
#endif
}

TEST_F(CityFileTest, SavingThroughALinkWritesItsTargetAndKeepsTheLink)
{
#ifdef _WIN32
    GTEST_SKIP() << "saving replaces a symbolic link itself on Windows: links there need "
                    "administrator rights or developer mode, and Wine cannot make them to test";
#else
    const auto target = folder.file("prawdziwy.gd");
    const auto link = folder.file("skrot.gd");
    writeBytes(target, "");
    std::filesystem::create_symlink("prawdziwy.gd", link);
    SaveCityFile(table, link);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readBytes(target), serializeCityRecords(table.records()));
#endif
}

TEST_F(CityFileTest, AReplacedFileKeepsItsPermissionBits)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows files have access lists, not permission bits";
#else
    using std::filesystem::perms;
    const auto path = folder.file("miasta.gd");
    writeBytes(path, "");
    const auto mode = perms::owner_read | perms::owner_write | perms::group_read;
    std::filesystem::permissions(path, mode);
    SaveCityFile(table, path);
    EXPECT_EQ(std::filesystem::status(path).permissions(), mode);
#endif
}

TEST_F(CityFileTest, SavingIntoAFolderWithoutWriteAccessIsDenied)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no permission bits that forbid writing into a folder";
#else
    const auto path = folder.file("miasta.gd");
    writeBytes(path, "stare");
    if (geteuid() == 0) {
        ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0); // the file itself stays writable
    }
    std::filesystem::permissions(
        folder.path(), std::filesystem::perms::owner_write | std::filesystem::perms::others_write,
        std::filesystem::perm_options::remove);
    const int code = runInChild([&] { return saveError(path); }, {.unprivileged = true});
    EXPECT_EQ(code, 5);
    EXPECT_EQ(readBytes(path), "stare");
#endif
}
