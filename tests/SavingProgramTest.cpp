// SPDX-License-Identifier: GPL-3.0-or-later
// grodomat-csv saving a city file, started as a user starts it: under a file-size
// limit, over files that are not regular, killed at random moments, and with the
// steps that make a save last recorded by a preloaded library.
#include "ChildProgram.h"
#include "CityBytes.h"
#include "CityCsv.h"
#include "CityFile.h"
#include "CsvTool.h"
#include "FileBytes.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace grodomat;

namespace {

constexpr const char *PendingPrefix = ".grodomat-save-";

std::vector<TCity> thousandCities(int seed)
{
    std::vector<TCity> cities;
    for (int n = 0; n < MaxCities; ++n)
        cities.push_back(dirtyCity(seed + n, "Miasto " + std::to_string(seed + n), "mazowieckie"));
    return cities;
}

std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Whether the file system under folder makes files without a name, so that a
// killed save can leave nothing behind.
bool makesUnnamedFiles(const std::filesystem::path &folder)
{
    const int fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

class SavingProgramTest : public ::testing::Test
{
protected:
    void SetUp() override { writeBytes(csv, formatCityCsv(thousandCities(1))); }

    ChildProgram importInto(const std::filesystem::path &target) const
    {
        ChildProgram child;
        child.program = GRODOMAT_CSV_TOOL;
        child.arguments = {"import", csv.string(), target.string()};
        return child;
    }

    // The same, with each step that makes the save last written to the steps file.
    ChildProgram recordedImportInto(const std::filesystem::path &target) const
    {
        auto child = importInto(target);
        child.environment = {{"LD_PRELOAD", GRODOMAT_FILE_STEP_RECORDER},
                             {"GRODOMAT_FILE_STEPS", steps.string()}};
        // Under AddressSanitizer the recorder is loaded before its runtime.
        if (const char *options = std::getenv("ASAN_OPTIONS"))
            child.environment["ASAN_OPTIONS"] = std::string(options) + ":verify_asan_link_order=0";
        return child;
    }

    std::vector<std::string> recordedSteps() const
    {
        return std::filesystem::exists(steps) ? linesOf(readBytes(steps))
                                              : std::vector<std::string>{};
    }

    // The temporary files a save left in the folder.
    std::vector<std::filesystem::path> leftovers() const
    {
        std::vector<std::filesystem::path> found;
        for (const auto &entry : std::filesystem::directory_iterator(folder.path())) {
            if (entry.path().filename().string().starts_with(PendingPrefix))
                found.push_back(entry.path());
        }
        return found;
    }

    static std::string cannotSave(const std::filesystem::path &target, const std::string &reason)
    {
        return "grodomat-csv: nie można zapisać pliku „" + target.string() + "”: " + reason + ".\n";
    }

    TemporaryFolder folder;
    TemporaryFolder stepsFolder; // outside the folder whose entries are counted
    std::filesystem::path csv = folder.file("miasta.csv");
    std::filesystem::path steps = stepsFolder.file("kroki.txt");
};

} // namespace

TEST_F(SavingProgramTest, AWritePastTheFileSizeLimitIsAFullDiskAndKeepsTheOldFile)
{
    const auto target = folder.file("miasta.gd");
    writeBytes(target, "stare miasta");
    auto child = importInto(target);
    child.fileSizeLimit = 5 * 1024; // ulimit -f 5; the new file has 88,000 bytes
    const auto end = runProgram(child);

    ASSERT_TRUE(end.exited) << "ended by signal " << end.signal;
    EXPECT_EQ(end.exitCode, CsvToolStatus::Failure);
    EXPECT_TRUE(end.err.ends_with(cannotSave(target, "brak miejsca na dysku"))) << end.err;
    EXPECT_EQ(readBytes(target), "stare miasta");
    EXPECT_EQ(folder.entryCount(), 2u) << "a temporary file was left behind";
}

TEST_F(SavingProgramTest, OnlyARegularFileIsReplaced)
{
    using std::filesystem::file_type;
    struct Case
    {
        const char *name;
        file_type type;
        // Makes the file; false where this system or user cannot.
        std::function<bool(const std::filesystem::path &)> make;
    };
    const Case cases[] = {
        {"katalog.gd", file_type::directory,
         [](const auto &path) { return std::filesystem::create_directory(path); }},
        {"potok.gd", file_type::fifo,
         [](const auto &path) { return mkfifo(path.c_str(), 0666) == 0; }},
        {"gniazdo.gd", file_type::socket,
         [](const auto &path) {
             const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
             const bool bound =
                 bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
             close(fd);
             return bound;
         }},
        // A copy of /dev/null's node: only the superuser may make one.
        {"urzadzenie.gd", file_type::character,
         [](const auto &path) { return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
    };
    for (const auto &c : cases) {
        const auto target = folder.file(c.name);
        if (!c.make(target)) {
            std::printf("not tried: %s cannot be made here (%s)\n", c.name, std::strerror(errno));
            continue;
        }
        for (const auto &path : {target, folder.file(std::string("link-") + c.name)}) {
            if (path != target)
                std::filesystem::create_symlink(target, path);
            const auto end = runProgram(importInto(path));
            EXPECT_EQ(end.exitCode, CsvToolStatus::Failure) << path;
            EXPECT_TRUE(end.err.ends_with(cannotSave(path, "brak dostępu do pliku"))) << end.err;
            EXPECT_EQ(std::filesystem::symlink_status(target).type(), c.type) << path;
            EXPECT_EQ(std::filesystem::symlink_status(path).type(),
                      path == target ? c.type : file_type::symlink);
        }
    }
    EXPECT_TRUE(leftovers().empty());

    // A link to a regular file is followed: its file gets the cities, the link stays.
    const auto regular = folder.file("prawdziwy.gd");
    const auto link = folder.file("skrot.gd");
    writeBytes(regular, "stare miasta");
    std::filesystem::create_symlink(regular, link);
    const auto end = runProgram(importInto(link));
    EXPECT_EQ(end.exitCode, CsvToolStatus::Success) << end.err;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readBytes(regular).size(), std::size_t(MaxCities) * CityRecordSize);
}

TEST_F(SavingProgramTest, TheDataIsSyncedBeforeItTakesTheTargetsPlaceAndTheFolderAfter)
{
    const auto target = folder.file("miasta.gd");
    writeBytes(target, "stare miasta");
    const auto end = runProgram(recordedImportInto(target));
    ASSERT_EQ(end.exitCode, CsvToolStatus::Success) << end.err;
    EXPECT_EQ(readBytes(target).size(), std::size_t(MaxCities) * CityRecordSize);

    // Where the file system makes unnamed files, the synced file is named first.
    std::vector<std::string> expected = {"sync file", "rename", "sync folder"};
    if (makesUnnamedFiles(folder.path()))
        expected.insert(expected.begin() + 1, "link");
    EXPECT_EQ(recordedSteps(), expected);
}

TEST_F(SavingProgramTest, AFailingSyncFailsTheSaveAndKeepsTheOldFile)
{
    struct Case
    {
        int error;
        const char *reason;
    };
    const Case cases[] = {
        {EIO, "błąd wejścia/wyjścia nr 29"},
        // A file system that cannot sync the file: no fault of its name.
        {EINVAL, "błąd wejścia/wyjścia nr 29"},
        {ENOSPC, "brak miejsca na dysku"},
    };
    const auto target = folder.file("miasta.gd");
    for (const auto &c : cases) {
        writeBytes(target, "stare miasta");
        std::filesystem::remove(steps);
        auto child = recordedImportInto(target);
        child.environment["GRODOMAT_FILE_SYNC_ERROR"] = std::to_string(c.error);
        const auto end = runProgram(child);
        EXPECT_EQ(end.exitCode, CsvToolStatus::Failure) << c.reason;
        EXPECT_TRUE(end.err.ends_with(cannotSave(target, c.reason))) << end.err;
        EXPECT_TRUE(readBytes(target) == "stare miasta") << "the old file was replaced";
        EXPECT_EQ(recordedSteps(), std::vector<std::string>{"sync file"}) << c.reason;
        EXPECT_EQ(folder.entryCount(), 2u) << "a temporary file was left behind";
    }
}

// A save of 1000 cities killed at random moments leaves the old file or the new
// one, and a temporary file only when killed between naming the finished file
// and renaming it.
TEST_F(SavingProgramTest, AKilledSaveLeavesTheOldFileOrTheNewOne)
{
    const auto target = folder.file("miasta.gd");
    const std::string oldBytes = serializeCityRecords(thousandCities(5000));

    // The new file, and how long a whole run usually takes here.
    auto child = recordedImportInto(target);
    std::vector<std::chrono::steady_clock::duration> runs;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(runProgram(child).exitCode, CsvToolStatus::Success);
        runs.push_back(std::chrono::steady_clock::now() - start);
    }
    std::ranges::sort(runs);
    const auto runUs = std::chrono::duration_cast<std::chrono::microseconds>(runs[2]).count();
    const std::string newBytes = readBytes(target);
    ASSERT_NE(newBytes, oldBytes);

    const bool unnamed = makesUnnamedFiles(folder.path());
    const char *seedText = std::getenv("GRODOMAT_KILL_SEED");
    const unsigned seed = seedText ? unsigned(std::strtoul(seedText, nullptr, 10)) : 17u;
    std::mt19937 random(seed);
    // Past the end now and then, so that some runs finish.
    std::uniform_int_distribution<long> delayUs(0, long(runUs) * 6 / 5);

    constexpr int Kills = 250;
    int keptOld = 0;
    int gotNew = 0;
    int leftoverCount = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        writeBytes(target, oldBytes);
        std::filesystem::remove(steps);
        const long delay = delayUs(random);
        const pid_t pid = startProgram(child);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        const std::string bytes = readBytes(target);
        const bool isOld = bytes == oldBytes;
        const bool isNew = bytes == newBytes;
        keptOld += isOld;
        gotNew += isNew;
        EXPECT_TRUE(isOld || isNew) << "kill " << kill << " after " << delay << " µs left "
                                    << bytes.size() << " bytes (seed " << seed << ")";
        for (const auto &leftover : leftovers()) {
            ++leftoverCount;
            const auto stepsDone = recordedSteps();
            // A step is recorded just before it is made, so a kill between
            // naming the file and renaming it may come after "rename" is written.
            if (unnamed) {
                const auto link = std::ranges::find(stepsDone, "link");
                EXPECT_TRUE(link != stepsDone.end()
                            && std::find(stepsDone.begin(), link, "sync file") != link)
                    << "kill " << kill << " after " << delay << " µs left " << leftover
                    << " before the file was whole and synced (seed " << seed << ")";
            }
            std::filesystem::remove(leftover);
        }
    }
    std::printf("%d kills at random moments (seed %u, a run takes %ld µs): %d left the old "
                "file, %d the new one, %d a temporary file%s\n",
                Kills, seed, long(runUs), keptOld, gotNew, leftoverCount,
                unnamed ? "" : " (this file system makes no unnamed files)");
}
