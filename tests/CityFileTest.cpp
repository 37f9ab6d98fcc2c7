// SPDX-License-Identifier: GPL-3.0-or-later
#include "CityFile.h"
#include "CityBytes.h"
#include "FileBytes.h"
#include "FileErrors.h"
#include "FileHeldOpen.h"
#include "PlatformFile.h"
#include "RunInChild.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <future>
#include <set>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace grodomat;

namespace {

// Exercises saving a city table to a file and loading it back, and checks which code and text each
// failure shows. Each fixture test starts with a table of three records and a byte snapshot of its
// slots, so that a refused load can be shown to have changed nothing. Tests reach failures either
// through an exception's own members or through helpers that reduce a call to its numeric code, 0
// meaning success. The SystemErrors tests need no files: they feed raw system error numbers,
// paired with the step that failed, to the platform's translation and compare the resulting texts.
// Cases that one platform cannot set up are skipped there.
class CityFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The third record has an empty name, so a zero length byte goes through the save and load
        // paths beside names with Polish letters.
        const std::vector<TCity> records = {dirtyCity(1, "Kędzierzyn-Koźle", "świętokrzyskie"),
                                            dirtyCity(2, "Zielona Góra", "świętokrzyskie"),
                                            dirtyCity(3, "", "świętokrzyskie")};
        table.loadRecords(records);
        // The snapshot must follow the load above, since expectTableUnchanged() compares against
        // it byte for byte.
        tableBefore = slotBytes(table);
    }

    // Loads into the shared table, so a call that succeeds replaces the records and
    // expectTableUnchanged() no longer has its starting point.
    int loadError(const std::filesystem::path &path)
    {
        return inOutErrorCode([&] { LoadCityFile(table, path); });
    }

    // Returns 0 when the save succeeds, which the device name test relies on for ordinary names.
    int saveError(const std::filesystem::path &path)
    {
        return inOutErrorCode([&] { SaveCityFile(table, path); });
    }

    // Means something only while the test has not itself loaded a file into the table
    // successfully. It compares slot bytes rather than the count, so a partial overwrite shows as
    // well.
    void expectTableUnchanged() { EXPECT_EQ(slotBytes(table), tableBefore); }

    // GoogleTest builds a new fixture for every test, so each one has its own folder object and
    // entry counts cover just the files that test made.
    TemporaryFolder folder;
    CityTable table;
    std::string tableBefore;
};

} // namespace

TEST_F(CityFileTest, SavingAndLoadingKeepsEveryByte)
{
    const auto path = folder.file("miasta.gd");
    SaveCityFile(table, path);
    // The file is exactly the serialized records, with no header or trailer, which is why the size
    // below is a plain multiple of the record size.
    EXPECT_EQ(readBytes(path), serializeCityRecords(table.records()));
    EXPECT_EQ(readBytes(path).size(), 3 * CityRecordSize);

    CityTable loaded;
    LoadCityFile(loaded, path);
    // An assertion that stops the test, because the slots compared below mean nothing if fewer
    // records were loaded.
    ASSERT_EQ(loaded.CityCount(), 3);
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(sameBytes(loaded.city(n), table.city(n))) << n;
    // Literal names are checked besides the bytes, so the decoded text is tested too and not just
    // that two tables agree.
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
    // A copy taken before the load, so it stays comparable whatever happens to the slot.
    const TCity first = table.city(1);
    LoadCityFile(table, path);
    EXPECT_EQ(table.CityCount(), 0);
    // Loading no records sets the count to 0 but leaves the old bytes in slot 1. Code that reads
    // slots must therefore go by the count.
    EXPECT_TRUE(sameBytes(table.city(1), first));
}

TEST_F(CityFileTest, ATailShorterThanARecordIsIgnored)
{
    const auto path = folder.file("ogon.gd");
    // 100 bytes hold one whole record and the start of a second: the highest offset used in these
    // tests is 87, so a record takes at least 88 bytes. Only the whole one counts.
    writeBytes(path, serializeCityRecords(table.records()).substr(0, 100));
    CityTable loaded;
    LoadCityFile(loaded, path);
    EXPECT_EQ(loaded.CityCount(), 1);
    EXPECT_EQ(loaded.cityName(1), "Kędzierzyn-Koźle");
}

TEST_F(CityFileTest, AThousandRecordsLoadAndOneMoreIsRefused)
{
    // One valid record is cut out and repeated, so the count is the only thing that can make the
    // longer file unacceptable.
    const std::string record = serializeCityRecords(table.records()).substr(0, CityRecordSize);
    std::string thousand;
    for (int i = 0; i < MaxCities; ++i)
        thousand += record;

    const auto full = folder.file("pelny.gd");
    // The tail is one byte short of a 1001st record. It is the longest file that must still load,
    // and its leftover bytes are dropped rather than counted against the limit.
    writeBytes(full, thousand + std::string(CityRecordSize - 1, '\x01'));
    CityTable loaded;
    LoadCityFile(loaded, full);
    EXPECT_EQ(loaded.CityCount(), MaxCities);

    const auto tooLong = folder.file("za-duzy.gd");
    writeBytes(tooLong, thousand + record);
    try {
        // Loads into the fixture's table, not the local one, because only the fixture's has a
        // snapshot to compare with after the refusal.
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
    // The offsets follow from the layout: a length byte and 30 characters fill 0 to 30, the second
    // such field fills 31 to 61, and 26 feature bytes fill 62 to 87. The value 31 is the first
    // length past the limit, and the cases touch both the first and the last feature.
    const Case cases[] = {
        {1, 0, 31},    // name length
        {2, 31, 255},  // voivodeship length
        {3, 62, 2},    // feature 1
        {3, 87, 0xFF}, // feature 26
    };
    for (const auto &c : cases) {
        // Serialized anew on each pass, so every file has exactly one bad byte and the record
        // number in the message can come from nowhere else.
        std::string bytes = serializeCityRecords(table.records());
        // Record numbers start at 1 but bytes at 0: record 2 with offset 31 changes the byte at 1
        // * CityRecordSize + 31.
        bytes[std::size_t(c.record - 1) * CityRecordSize + c.offset] = char(c.value);
        const auto path = folder.file("zly.gd");
        writeBytes(path, bytes);
        try {
            LoadCityFile(table, path);
            // Unlike FAIL(), this records the failure without leaving the test, so the remaining
            // cases still run.
            ADD_FAILURE() << "loaded a bad byte at " << c.offset;
        } catch (const CityFileFormatError &error) {
            EXPECT_EQ(std::string(error.what()),
                      "Nieprawidłowy plik miast (rekord nr " + std::to_string(c.record) + ").");
        }
        // Matters most for the bad bytes in record 3: records 1 and 2 are valid by then, yet
        // neither may have reached the table.
        expectTableUnchanged();
    }
}

TEST_F(CityFileTest, ThirtyIsAValidLength)
{
    std::string bytes = serializeCityRecords(table.records());
    // Only the two length bytes change. 30 is the full width of the field, the upper neighbour of
    // the refused 31, so together the two tests pin the limit from both sides.
    bytes[0] = 30;
    bytes[31] = 30;
    const auto path = folder.file("trzydziesci.gd");
    writeBytes(path, bytes);
    LoadCityFile(table, path);
    EXPECT_EQ(table.city(1).Name.Length, 30);
}

TEST_F(CityFileTest, FailuresCarryTheirCodeAndText)
{
    // The folder has to exist before the cases run, or its path would give code 2 for a missing
    // file instead of 5.
    std::filesystem::create_directory(folder.file("katalog"));
    struct Case
    {
        std::filesystem::path path;
        int code;
        const char *text;
    };
    // A missing file and a missing parent folder share code 2. The long name has 303 characters,
    // above the 255 that common file systems allow for one name.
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
    // The refused save must not have replaced the folder with a file.
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("katalog")));
}

TEST(InOutErrorText, CodesWithoutTextOfTheirOwnShowTheNumber)
{
    EXPECT_EQ(inOutErrorText(32), "I/O error 32");
    EXPECT_EQ(polishInOutErrorText(101), "brak miejsca na dysku");
    EXPECT_EQ(polishInOutErrorText(32), "błąd wejścia/wyjścia nr 32");
}

namespace {

// One system error after one step of file work, and what it shows.
struct SystemErrorCase
{
    int error;
    platform::FileOperation operation;
    const char *english;
    const char *polish;
};

// Lets the shared checks below take plain int error numbers on both platforms; the Windows
// translation takes an unsigned long, hence the cast.
int codeForSystemError(int error, platform::FileOperation operation)
{
#ifdef _WIN32
    return platform::codeForError(static_cast<unsigned long>(error), operation);
#else
    return platform::codeForErrno(error, operation);
#endif
}

// Follows one error all the way: system number to code, then code to the English text, the Polish
// text and the exception's message. The row label tells which table entry failed, since the
// callers loop.
void expectShown(const SystemErrorCase &c)
{
    const int code = codeForSystemError(c.error, c.operation);
    const auto row =
        "error " + std::to_string(c.error) + " after step " + std::to_string(int(c.operation));
    EXPECT_EQ(inOutErrorText(code), c.english) << row;
    EXPECT_EQ(polishInOutErrorText(code), c.polish) << row;
    EXPECT_STREQ(InOutError(code).what(), c.english) << row;
}

// The sweep below visits just the steps listed here, so a step added to the enumeration has to be
// added here too.
constexpr platform::FileOperation AllOperations[] = {
    platform::FileOperation::Open,  platform::FileOperation::Create, platform::FileOperation::Read,
    platform::FileOperation::Write, platform::FileOperation::Sync,   platform::FileOperation::Close,
    platform::FileOperation::Link,  platform::FileOperation::Rename};

// These four steps are given a path, so an error about a name can be about the user's file. The
// others work on a file already open, where blaming its name would mislead.
bool namesAFile(platform::FileOperation operation)
{
    using enum platform::FileOperation;
    return operation == Open || operation == Create || operation == Link || operation == Rename;
}

// Every error number below 200 after every step: a runtime text shows exactly for
// the given counterparts, a text about the file's name only after a step that names
// it, and none for the errors that say a file cannot be synced.
void expectOnlyCounterpartsShowText(const std::set<int> &counterparts,
                                    const std::set<int> &nameErrors,
                                    const std::set<int> &cannotSync = {})
{
    // 199 error numbers after 8 steps make 1592 combinations, so a wrong mapping shows up even for
    // errors that no table names.
    for (int error = 1; error < 200; ++error) {
        for (const auto operation : AllOperations) {
            const int code = codeForSystemError(error, operation);
            const bool aboutTheName =
                code == InOutCode::FileNotFound || code == InOutCode::InvalidFilename;
            // All three conditions must hold. On POSIX, EINVAL after Open shows a text, but after
            // Read it does not, being a name error after a step without a name. EROFS shows one
            // after Close but not after Sync, where the third set rules it out.
            const bool expected =
                counterparts.contains(error) &&
                (namesAFile(operation) || !nameErrors.contains(error)) &&
                (operation != platform::FileOperation::Sync || !cannotSync.contains(error));
            EXPECT_EQ(hasTextOfItsOwn(code), expected)
                << "error " << error << " after step " << int(operation) << " shows "
                << inOutErrorText(code);
            // Reads as "if the text is about the name, the step names a file". It catches what the
            // check above lets through, such as an access error after Write that is translated to
            // "File not found".
            EXPECT_TRUE(!aboutTheName || namesAFile(operation))
                << "error " << error << " after step " << int(operation) << " blames the name";
        }
    }
}

} // namespace

#ifndef _WIN32
TEST(SystemErrors, ShowTheirOwnTextOrANumberWithoutOne)
{
    using enum platform::FileOperation;
    // The step matters as much as the number: ENOENT is "File not found" after Open but a plain
    // write fault, 29, after Write.
    const SystemErrorCase cases[] = {
        {ENOENT, Open, "File not found", "nie ma takiego pliku"},
        {ENOENT, Rename, "File not found", "nie ma takiego pliku"},
        {ELOOP, Open, "Invalid filename", "nieprawidłowa nazwa pliku"},
        {ENAMETOOLONG, Link, "Invalid filename", "nieprawidłowa nazwa pliku"},
        {EMFILE, Create, "Too many open files", "za dużo otwartych plików"},
        {EACCES, Create, "File access denied", "brak dostępu do pliku"},
        {EROFS, Create, "File access denied", "brak dostępu do pliku"},
        {ENOSPC, Write, "Disk full", "brak miejsca na dysku"},
        {EFBIG, Write, "Disk full", "brak miejsca na dysku"},
        {EDQUOT, Close, "Disk full", "brak miejsca na dysku"},
        // A failing USB stick or network drive: the device faults Windows reports.
        {EIO, Read, "I/O error 30", "błąd wejścia/wyjścia nr 30"},
        {EIO, Sync, "I/O error 29", "błąd wejścia/wyjścia nr 29"},
        {EIO, Close, "I/O error 29", "błąd wejścia/wyjścia nr 29"},
        // A file that cannot be synced is no fault of its name nor of access to it.
        {EINVAL, Sync, "I/O error 29", "błąd wejścia/wyjścia nr 29"},
        {EROFS, Sync, "I/O error 29", "błąd wejścia/wyjścia nr 29"},
        {EINVAL, Read, "I/O error 30", "błąd wejścia/wyjścia nr 30"},
        {ENOENT, Write, "I/O error 29", "błąd wejścia/wyjścia nr 29"},
        {ENETDOWN, Read, "I/O error 59", "błąd wejścia/wyjścia nr 59"},
        {ENETUNREACH, Write, "I/O error 59", "błąd wejścia/wyjścia nr 59"},
        // Retried on reads and writes; what still ends a call was aborted.
        {EINTR, Write, "I/O error 995", "błąd wejścia/wyjścia nr 995"},
        // Numbers of their own that no runtime text claims are shown as they are.
        {ESPIPE, Read, "I/O error 29", "błąd wejścia/wyjścia nr 29"},
        {EEXIST, Link, "I/O error 17", "błąd wejścia/wyjścia nr 17"},
        // One that a runtime text claims (ESRCH is 3) is a general failure instead.
        {ESRCH, Read, "I/O error 31", "błąd wejścia/wyjścia nr 31"},
    };
    for (const auto &c : cases)
        expectShown(c);
}

TEST(SystemErrors, OnlyTheirTrueCounterpartsShowARuntimeText)
{
    const std::set<int> nameErrors = {ENOENT, ENAMETOOLONG, ENOTDIR, EINVAL, EILSEQ, ELOOP};
    std::set<int> counterparts = {EMFILE, ENFILE,  EACCES, EPERM, EROFS,
                                  EISDIR, ETXTBSY, ENOSPC, EFBIG, EDQUOT};
    // Name errors are counterparts as well. Left out of this set, they would be expected to show
    // no text even after Open.
    counterparts.insert(nameErrors.begin(), nameErrors.end());
    // EINVAL is already ruled out after Sync as a name error, because Sync names no file. EROFS is
    // not a name error, so it depends on this third set.
    expectOnlyCounterpartsShowText(counterparts, nameErrors, {EINVAL, EROFS});
}
#else
TEST(SystemErrors, ShowTheirOwnTextOrANumberWithoutOne)
{
    using enum platform::FileOperation;
    const SystemErrorCase cases[] = {
        {ERROR_FILE_NOT_FOUND, Open, "File not found", "nie ma takiego pliku"},
        {ERROR_PATH_NOT_FOUND, Create, "File not found", "nie ma takiego pliku"},
        {ERROR_BAD_NETPATH, Open, "File not found", "nie ma takiego pliku"},
        {ERROR_INVALID_NAME, Open, "Invalid filename", "nieprawidłowa nazwa pliku"},
        {ERROR_FILENAME_EXCED_RANGE, Rename, "Invalid filename", "nieprawidłowa nazwa pliku"},
        {ERROR_TOO_MANY_OPEN_FILES, Open, "Too many open files", "za dużo otwartych plików"},
        {ERROR_ACCESS_DENIED, Rename, "File access denied", "brak dostępu do pliku"},
        {ERROR_SHARING_VIOLATION, Open, "File access denied", "brak dostępu do pliku"},
        {ERROR_WRITE_PROTECT, Create, "File access denied", "brak dostępu do pliku"},
        {ERROR_HANDLE_EOF, Read, "Read beyond end of file", "odczyt poza końcem pliku"},
        {ERROR_DISK_FULL, Write, "Disk full", "brak miejsca na dysku"},
        {ERROR_HANDLE_DISK_FULL, Sync, "Disk full", "brak miejsca na dysku"},
        {ERROR_READ_FAULT, Read, "I/O error 30", "błąd wejścia/wyjścia nr 30"},
        {ERROR_WRITE_FAULT, Write, "I/O error 29", "błąd wejścia/wyjścia nr 29"},
        // After a step that names no file, a name error is the device's fault.
        {ERROR_INVALID_NAME, Sync, "I/O error 29", "błąd wejścia/wyjścia nr 29"},
        {ERROR_FILE_NOT_FOUND, Read, "I/O error 30", "błąd wejścia/wyjścia nr 30"},
        // Numbers of their own that no runtime text claims are shown as they are.
        {ERROR_NOT_READY, Open, "I/O error 21", "błąd wejścia/wyjścia nr 21"},
        {ERROR_NETNAME_DELETED, Write, "I/O error 64", "błąd wejścia/wyjścia nr 64"},
        // One that a runtime text claims (100 is "Read beyond end of file") is a
        // general failure instead.
        {ERROR_TOO_MANY_SEMAPHORES, Write, "I/O error 31", "błąd wejścia/wyjścia nr 31"},
    };
    for (const auto &c : cases)
        expectShown(c);
}

TEST(SystemErrors, OnlyTheirTrueCounterpartsShowARuntimeText)
{
    const std::set<int> nameErrors = {
        ERROR_FILE_NOT_FOUND,       ERROR_PATH_NOT_FOUND, ERROR_INVALID_DRIVE,
        ERROR_BAD_NETPATH,          ERROR_BAD_NET_NAME,   ERROR_INVALID_NAME,
        ERROR_FILENAME_EXCED_RANGE, ERROR_BAD_PATHNAME,   ERROR_DIRECTORY};
    std::set<int> counterparts = {ERROR_TOO_MANY_OPEN_FILES, ERROR_ACCESS_DENIED,
                                  ERROR_SHARING_VIOLATION,   ERROR_LOCK_VIOLATION,
                                  ERROR_WRITE_PROTECT,       ERROR_HANDLE_EOF,
                                  ERROR_DISK_FULL,           ERROR_HANDLE_DISK_FULL};
    counterparts.insert(nameErrors.begin(), nameErrors.end());
    // No set of sync errors is passed, so here an access error such as ERROR_ACCESS_DENIED is
    // expected to show its text after Sync too.
    expectOnlyCounterpartsShowText(counterparts, nameErrors);
}
#endif

TEST_F(CityFileTest, AReadOnlyFileLoads)
{
    const auto path = folder.file("tylko-do-odczytu.gd");
    SaveCityFile(table, path);
    // Replaces all permission bits, leaving the owner only read access. A load that also asked for
    // write access would be refused here.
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
    // On POSIX, renaming over a file needs write access to its folder, not to the file. A save
    // that relied on the rename to fail would replace this one.
    EXPECT_EQ(saveError(path), 5);
    EXPECT_EQ(readBytes(path), "stara zawartość");
}

TEST_F(CityFileTest, SavingReplacesAnExistingFileWhole)
{
    const auto path = folder.file("miasta.gd");
    // Ten records' worth of old bytes against three new ones: if the save wrote over the start
    // without cutting the rest, the old tail would remain and the comparison would fail.
    writeBytes(path, std::string(10 * CityRecordSize, 'x'));
    SaveCityFile(table, path);
    EXPECT_EQ(readBytes(path), serializeCityRecords(table.records()));
    EXPECT_EQ(folder.entryCount(), 1u) << "a temporary file was left behind";
}

TEST_F(CityFileTest, APolishFileNameSavesAndLoads)
{
    // The u8 prefix makes the path read the literal as UTF-8 on every platform. A plain narrow
    // literal would be read in the system's code page on Windows.
    const auto path = folder.path() / u8"Łódź i Kędzierzyn-Koźle.gd";
    SaveCityFile(table, path);
    // The folder holds one entry, so the first one is the saved file. Its name is read back from
    // the disk because saving and loading under the same garbled name would otherwise pass.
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
        // The inner block ends this object's life before the file is read back below.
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
    // Mode 0644 lets the owner read the pipe, so the expected code 5 has to come from what the
    // file is and not from its permission bits.
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    // Opening a pipe for reading normally blocks until a writer appears, so the load runs on its
    // own thread. The future's destructor also waits for that thread, so a stuck load has to be
    // released before the test can end.
    auto loading = std::async(std::launch::async, [&] { return loadError(path); });
    if (loading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // A writer that comes and goes lets the blocked load finish, so the test ends.
        const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
        close(writer);
        loading.wait();
        FAIL() << "loading a named pipe waited for a writer";
    }
    // Fetching the result also waits for the other thread to finish with the table, so the
    // comparison after it does not race with the load.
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
    // Root ignores permission bits, so under root a direct call could read the file. The load
    // therefore runs unprivileged in a child, which leaves the rights of the test process alone.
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
    // Three records take at least 264 bytes, so the 100 byte limit stops the save partway.
    // Exceeding such a limit is reported as EFBIG, which the table of system errors above maps to
    // "Disk full". Set in the child, the limit does not affect later tests.
    const int code = runInChild([&] { return saveError(path); }, {.fileSizeLimit = 100});
    EXPECT_EQ(code, 101);
    EXPECT_EQ(inOutErrorText(code), "Disk full");
    // The old content can survive only if the new bytes were not written straight into this file.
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
    // The link's target is relative, so it is resolved from the link's own folder and not from the
    // working directory. A save that follows the link has to do the same.
    std::filesystem::create_symlink("prawdziwy.gd", link);
    SaveCityFile(table, link);
    // is_symlink looks at the link itself. A rename onto the link's path would have left a regular
    // file there.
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
    // Mode 0640 differs from the usual 0644 of a new file and the 0600 of a private temporary one,
    // so keeping either of those by accident would be noticed.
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
    // Under root the new file belongs to root, and the unprivileged child could not write it. Code
    // 5 would then say nothing about the folder, so the file is given away first.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0); // the file itself stays writable
    }
    // Only the write bits are taken away. The search permission stays, so the child can still
    // reach the old file and the refusal concerns adding or replacing entries.
    std::filesystem::permissions(
        folder.path(), std::filesystem::perms::owner_write | std::filesystem::perms::others_write,
        std::filesystem::perm_options::remove);
    const int code = runInChild([&] { return saveError(path); }, {.unprivileged = true});
    EXPECT_EQ(code, 5);
    EXPECT_EQ(readBytes(path), "stare");
#endif
}

TEST_F(CityFileTest, SavingToADeviceNameIsRefused)
{
#ifdef _WIN32
    // Windows gives these names to devices in every folder, whatever the extension.
    for (const char *device : {"NUL", "nul.gd", "Con.gd", "PRN", "aux.txt", "COM1.gd", "com9",
                               "LPT1", "lpt9.gd.bak", "NUL .gd"}) {
        // The comparison ignores letter case, an extension or several, and a space before the dot,
        // as the list shows.
        EXPECT_EQ(saveError(folder.file(device)), InOutCode::InvalidFilename) << device;
    }
    EXPECT_EQ(folder.entryCount(), 0u) << "a temporary file was left behind";
    // Names that only begin like one are files like any other.
    for (const char *file : {"COM10.gd", "nullen.gd", "conto.gd", "LPT.gd", "xNUL.gd"}) {
        EXPECT_EQ(saveError(folder.file(file)), 0) << file;
    }
    // Five ordinary names leave five entries, so each save made its own file and left nothing else
    // behind.
    EXPECT_EQ(folder.entryCount(), 5u);
#else
    GTEST_SKIP() << "POSIX systems keep devices in /dev, as files a save refuses to replace";
#endif
}
