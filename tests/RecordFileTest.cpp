// SPDX-License-Identifier: GPL-3.0-or-later
// The learning record's file: read in pieces, in brief or entry by entry, and
// every place that cannot hold a record refused with its true reason, never
// waited for.
#include "CityBytes.h"
#include "FileBytes.h"
#include "FileErrors.h"
#include "LearningRecord.h"
#include "RecordLine.h"
#include "RecordSummary.h"
#include "TemporaryFolder.h"

#ifndef _WIN32
#include "RunInChild.h"
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace grodomat;
using namespace grodomat::record;

namespace {

// Midnight of a day counted in seconds from 1970. The product is worked out in int before it
// widens: 1,765,756,800 still fits below 2,147,483,647, while a day number above 24855 would not.
constexpr std::int64_t Monday = 20437 * 86400; // 2025-12-15

// The nth of many answers: cities, days, verdicts, mistakes and confusions vary.
AnswerEntry answer(int n)
{
    // Verdict and mistakes hang together by divisibility: multiples of 3 are wrong, and multiples
    // of 6 and of 9, being multiples of 3, are wrong too. So answer(18) is a wrong answer for
    // "Miasto 18" with "opolskie" given, feature 19 missed and feature 26 wrongly ticked, while
    // answer(3) is wrong with the voivodeship right.
    AnswerEntry made;
    // Half an hour older for each step of n, so 48 answers fall on a full day and no two share a
    // time.
    made.when = {Monday - std::int64_t(n) * 1800, 60};
    made.list = "miasta.gd";
    made.city = "Miasto " + std::to_string(n % 37);
    made.voivodeship = "śląskie";
    made.correct = n % 3 != 0;
    made.answeredVoivodeship = n % 6 == 0 ? "opolskie" : "śląskie";
    if (!made.correct)
        made.missedFeatures = {1 + n % 26};
    if (n % 9 == 0)
        made.wrongFeatures = {26};
    return made;
}

// Everything a summary holds, as text, so that two summaries compare whole.
std::string described(const RecordSummary &summary)
{
    // Copied into a sorted map, so that the text does not depend on the order in which the summary
    // happens to give its cities.
    const std::map<std::string, CitySummary> cities(summary.cities().begin(),
                                                    summary.cities().end());
    std::ostringstream text;
    for (const auto &[name, city] : cities) {
        text << name << ":";
        city.days.forEach([&](std::int64_t day, const Tally &tally) {
            text << " " << day << "=" << tally.right << "/" << tally.answers;
        });
        // The last answer's time is part of the text, so two summaries with equal tallies but a
        // different latest answer still compare unequal.
        text << " last " << (city.lastAnswered ? city.lastAnswered->text() : "-");
        for (const auto &feature : city.features)
            text << " " << feature.missed << "," << feature.wronglyTicked;
        for (const auto &[voivodeships, count] : city.confusions)
            text << " " << voivodeships.first << ">" << voivodeships.second << "×" << count;
        text << "\n";
    }
    return text.str();
}

// ---- The brief, whatever order the answers come in ----

TEST(RecordSummaryOrderTest, AnswersOutOfTimeOrderCountAsTheSameDays)
{
    std::vector<AnswerEntry> inOrder;
    // Counts down, so the oldest answer comes first; 3000 half hours spread the answers over about
    // two months.
    for (int n = 3000; n > 0; --n)
        inOrder.push_back(answer(n)); // answer(n) is older the larger n is
    // The days counted plainly, each city's ascending.
    std::map<std::string, std::map<std::int64_t, std::pair<int, int>>> expected;
    for (const auto &entry : inOrder) {
        auto &day = expected[entry.city][entry.when.day()];
        // The pair holds right answers first, then all answers, matching the pair built from a
        // Tally below.
        day.first += entry.correct ? 1 : 0;
        ++day.second;
    }
    std::vector<AnswerEntry> backwards(inOrder.rbegin(), inOrder.rend());
    std::vector<AnswerEntry> shuffled = inOrder;
    // A fixed seed gives the same shuffle on each run with the same library, so a failure can be
    // repeated.
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
    // The clock put back a day in the middle, then on again.
    std::vector<AnswerEntry> clockPutBack = inOrder;
    // The block at 2000–2999 moves ahead of the one at 1000–1999. Time still rises within each
    // block, and steps back at one place: from the entry once at 2999 to the one once at 1000.
    std::rotate(clockPutBack.begin() + 1000, clockPutBack.begin() + 2000, clockPutBack.end());
    for (const auto &entries : {inOrder, backwards, shuffled, clockPutBack}) {
        const RecordSummary summary(entries);
        ASSERT_EQ(summary.cities().size(), expected.size());
        for (const auto &[name, days] : expected) {
            std::map<std::int64_t, std::pair<int, int>> counted;
            // The lowest value there is, so that the first day passes the check for ascending
            // order.
            std::int64_t previous = std::numeric_limits<std::int64_t>::min();
            const auto &city = summary.cities().find(name)->second;
            city.days.forEach([&](std::int64_t day, const Tally &tally) {
                // Strictly greater, because a day given twice would otherwise be hidden: the map
                // below would simply overwrite its first tally.
                EXPECT_GT(day, previous) << name << ": the days ascend, each once";
                previous = day;
                counted[day] = {tally.right, tally.answers};
            });
            EXPECT_EQ(counted, days) << name;
            EXPECT_EQ(city.days.size(), days.size());
        }
        // The days are checked by now; this also compares the last answers, features and
        // confusions, which must not depend on the order of the entries either.
        EXPECT_EQ(described(summary), described(RecordSummary(inOrder)));
    }
}

// ---- Reading in pieces ----

// A record of several pieces, its lines falling across the pieces' edges: some
// end in CRLF, some are torn, and the last has no line end.
class RecordReadingTest : public testing::Test
{
protected:
    // Enough lines to pass the 4 MiB that SetUp asserts, and so to need more than four pieces.
    static constexpr int Answers = 70000;
    // Declared before the record, whose path is made from it: members are initialised in the order
    // of declaration and destroyed in reverse.
    TemporaryFolder folder;
    const LearningRecord record{folder.file("postepy.txt")};
    std::vector<AnswerEntry> written; // the entries whole in the file
    int tornLines = 0;
    std::string text;

    void SetUp() override
    {
        text = recordHeader();
        for (int n = 0; n < Answers; ++n) {
            // The line comes with its line end, which the tearing and the CRLF step below both
            // count on.
            std::string line = formatRecordLine(answer(n));
            if (n % 997 == 5) {
                line = line.substr(0, line.size() / 2) + "\n";
                ++tornLines;
            } else {
                written.push_back(answer(n));
            }
            if (n % 5 == 0)
                line.insert(line.size() - 1, "\r");
            text += line;
        }
        // Takes off the last newline alone: answer 69999 is neither torn nor ended in CRLF. It
        // stays in the written entries, so a whole last line without its end must still count.
        text.pop_back();
        writeBytes(record.path(), text);
        // With pieces of at most a MiB, this makes sure that lines really cross edges. A fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_GT(text.size(), 4u << 20);
    }
};

TEST_F(RecordReadingTest, TheBriefHoldsWhatEveryEntryTells)
{
    std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
    const auto reading = record.readSummary([&](std::uint64_t bytesRead, std::uint64_t bytesInAll) {
        progress.emplace_back(bytesRead, bytesInAll);
    });
    EXPECT_EQ(reading.entries, std::int64_t(written.size()));
    EXPECT_EQ(reading.skippedLines, tornLines);
    // The summary gathered while reading must equal the one built from the entries in memory,
    // which never went through a file.
    EXPECT_EQ(described(reading.summary), described(RecordSummary(written)));

    // Told after each piece, a piece at most a MiB, up to the whole file.
    ASSERT_GE(progress.size(), 4u);
    std::uint64_t before = 0;
    for (const auto &[bytesRead, bytesInAll] : progress) {
        EXPECT_EQ(bytesInAll, text.size());
        // Strict growth means progress is not told twice for the same place, nor for a piece that
        // brought nothing.
        EXPECT_GT(bytesRead, before);
        EXPECT_LE(bytesRead - before, 1u << 20);
        before = bytesRead;
    }
    EXPECT_EQ(progress.back().first, text.size());
}

TEST_F(RecordReadingTest, EveryEntryIsVisitedInTheRecordsOrder)
{
    std::vector<AnswerEntry> visited;
    const int skipped =
        record.forEachEntry([&](const AnswerEntry &entry) { visited.push_back(entry); });
    EXPECT_EQ(skipped, tornLines);
    EXPECT_TRUE(visited == written);
    // Reading the whole record at once must agree with visiting it, in entries, order and skipped
    // lines.
    const auto contents = record.read();
    EXPECT_TRUE(contents.entries == written);
    EXPECT_EQ(contents.skippedLines, tornLines);
}

TEST_F(RecordReadingTest, ReadUpToASizeIsTheRecordAsItWasWhenThatLong)
{
    // Taken before the appends, so it marks the end of the old record inside the longer file.
    const std::uint64_t size = text.size();
    // The file ends without a newline here. The count of two more entries below holds only if this
    // append does not run on into the unfinished last line.
    record.append(answer(Answers));
    record.append(answer(Answers + 1));
    std::vector<AnswerEntry> visited;
    std::uint64_t toldSize = 0;
    const auto visit = [&](const AnswerView &answer) { visited.push_back(entryOf(answer)); };
    const int skipped = record.forEachAnswer(
        visit, [&](std::uint64_t, std::uint64_t bytesInAll) { toldSize = bytesInAll; }, size);
    EXPECT_EQ(skipped, tornLines);
    EXPECT_TRUE(visited == written);
    // The total told to progress is the size asked for, not the file's present length, so a
    // progress display can still reach its end.
    EXPECT_EQ(toldSize, size);

    visited.clear();
    // Without a size the same visitor goes on to the file's end and meets both appended answers.
    record.forEachAnswer(visit);
    // Fatal on failure, so back() below is not reached with a wrong count, such as an empty
    // vector.
    ASSERT_EQ(visited.size(), written.size() + 2);
    EXPECT_EQ(visited.back(), answer(Answers + 1));
}

TEST_F(RecordReadingTest, AProgressThatThrowsStopsTheReadingThere)
{
    // A type of the test's own, unrelated to std::exception, so it arrives only if the reading
    // lets a caller's exception through unchanged.
    struct Stopped
    {
    };
    int told = 0;
    const auto stop = [&](std::uint64_t, std::uint64_t) {
        ++told;
        throw Stopped();
    };
    EXPECT_THROW(record.readSummary(stop), Stopped);
    EXPECT_EQ(told, 1);
    // The entries of a piece are visited before its progress is told, so some are seen before the
    // throw. One piece is at most a MiB of more than four, hence fewer than half of the entries.
    std::size_t visited = 0;
    EXPECT_THROW(record.forEachEntry([&](const AnswerEntry &) { ++visited; }, stop), Stopped);
    // The counter runs on from the first reading: one call more, so this reading also stopped at
    // its first report.
    EXPECT_EQ(told, 2);
    EXPECT_GT(visited, 0u);
    EXPECT_LT(visited, written.size() / 2);
}

TEST(RecordPiecesTest, ALineLongerThanAnyEntryIsOneSkippedLine)
{
    TemporaryFolder folder;
    const LearningRecord record(folder.file("postepy.txt"));
    const std::string line = formatRecordLine(answer(1));
    // Three lines are no entries: 3 MiB of x, 2 MiB of y and the five z without a line end. The
    // long ones span several pieces and must still count once each, and the entry straight after
    // each must not be lost.
    const std::string text = recordHeader() + std::string(3u << 20, 'x') + "\n" + line +
                             std::string(2u << 20, 'y') + "\n" + line + std::string(5, 'z');
    writeBytes(record.path(), text);
    const auto reading = record.readSummary();
    EXPECT_EQ(reading.entries, 2);
    EXPECT_EQ(reading.skippedLines, 3);
    // The same text parsed in memory must give the same counts, so the pieces leave no trace in
    // the result.
    const auto contents = parseRecord(text);
    EXPECT_EQ(contents.entries.size(), 2u);
    EXPECT_EQ(contents.skippedLines, 3);
}

TEST(RecordPiecesTest, NoRecordYetReadsAsNoAnswers)
{
    TemporaryFolder folder;
    // Two ways of having no record: the file is missing from an existing folder, or its folder is
    // missing too.
    for (const auto &path :
         {folder.file("postepy.txt"), folder.path() / "Grodomat" / "postepy.txt"}) {
        const LearningRecord record(path);
        int told = 0;
        const auto reading = record.readSummary([&](std::uint64_t, std::uint64_t) { ++told; });
        EXPECT_EQ(reading.entries, 0);
        EXPECT_EQ(reading.skippedLines, 0);
        EXPECT_TRUE(reading.summary.cities().empty());
        // Nothing is read, so progress is not told even once, not even as 0 of 0.
        EXPECT_EQ(told, 0);
        EXPECT_TRUE(record.read().entries.empty());
    }
}

// ---- Leftovers of a clearing killed part way ----

// The first reading or writing of a run removes the old leftovers of the
// record's own safe save, and only those.
class StaleSaveTest : public testing::TestWithParam<const char *>
{
protected:
    TemporaryFolder folder;
    const std::filesystem::path recordPath = folder.file("postepy.txt");

    std::filesystem::path plant(const std::string &name, const std::string &bytes,
                                std::chrono::minutes age)
    {
        const auto path = folder.file(name);
        writeBytes(path, bytes);
        // Set after the bytes are written, because writing would bring the time back to now.
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - age);
        return path;
    }

    void useFirst(const LearningRecord &record)
    {
        // Made a string so that == compares the text; two const char pointers would compare
        // addresses.
        const std::string first = GetParam();
        if (first == "read")
            record.readSummary();
        else if (first == "append")
            record.append(answer(1));
        else
            record.clear();
    }
};

TEST_P(StaleSaveTest, TheRecordsOwnOldOnesGoOnceARun)
{
    using std::chrono::minutes;
    writeBytes(recordPath, recordHeader() + formatRecordLine(answer(2)));
    // Together with the fresh file of 50 minutes, this one of 61 pins the age limit between the
    // two.
    const auto old = plant(".grodomat-save-1234", recordHeader(), minutes(61));
    // The header carries another version number, yet still marks the leftover as the record's.
    const auto laterVersion =
        plant(".grodomat-save-XyZ9aB", "Grodomat: zapis postępów\t2\n", minutes(24 * 60));
    const auto fresh = plant(".grodomat-save-5678", recordHeader(), minutes(50));
    // Old enough and rightly named, so its contents alone must spare it. The copy below is the
    // opposite case: a record's contents, but not a leftover's name.
    const auto anotherFiles = plant(".grodomat-save-9012", std::string(88, 'x'), minutes(120));
    const auto notALeftover = plant("postepy-kopia.txt", recordHeader(), minutes(120));

    const LearningRecord record(recordPath);
    useFirst(record);
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_FALSE(std::filesystem::exists(laterVersion));
    EXPECT_TRUE(std::filesystem::exists(fresh)) << "another program may be saving it now";
    EXPECT_TRUE(std::filesystem::exists(anotherFiles)) << "another file's save";
    EXPECT_TRUE(std::filesystem::exists(notALeftover));
    // This holds for clearing as well: it leaves a file in the record's place.
    EXPECT_TRUE(std::filesystem::exists(recordPath));

    // Not again in the same run, not even through a copy of the record.
    const auto later = plant(".grodomat-save-3456", recordHeader(), minutes(90));
    // The copy must share with its original the knowledge that the looking is done. A record built
    // afresh from the path, as below, starts without it and so stands for a new run.
    const LearningRecord copy = record;
    copy.append(answer(3));
    record.readSummary();
    record.append(answer(4));
    EXPECT_TRUE(std::filesystem::exists(later));
    // The next run.
    LearningRecord(recordPath).readSummary();
    EXPECT_FALSE(std::filesystem::exists(later));
    EXPECT_TRUE(std::filesystem::exists(fresh));
}

// The parameter becomes the end of the test's name, so a failure tells which first use it came
// from.
INSTANTIATE_TEST_SUITE_P(FirstUse, StaleSaveTest, testing::Values("read", "append", "clear"),
                         [](const auto &info) { return std::string(info.param); });

TEST(StaleSaveBesideALinkTest, AreLookedForBesideTheFileTheRecordLinksTo)
{
#ifdef _WIN32
    GTEST_SKIP() << "the save replaces a link itself on Windows";
#else
    TemporaryFolder folder;
    std::filesystem::create_directory(folder.path() / "dane");
    writeBytes(folder.path() / "dane" / "postepy.txt", recordHeader());
    // A relative target is resolved from the folder holding the link, not from the working folder,
    // so it leads to the file in "dane".
    std::filesystem::create_symlink("dane/postepy.txt", folder.file("postepy.txt"));
    const auto leftover = folder.path() / "dane" / ".grodomat-save-77";
    writeBytes(leftover, recordHeader());
    std::filesystem::last_write_time(leftover, std::filesystem::file_time_type::clock::now() -
                                                   std::chrono::hours(2));
    LearningRecord(folder.file("postepy.txt")).readSummary();
    EXPECT_FALSE(std::filesystem::exists(leftover));
#endif
}

// ---- Places that cannot hold a record ----

TEST(RecordWithoutAPlaceTest, ReadsAsEmptyAndRefusesEveryWriteInsteadOfWritingHere)
{
#ifdef _WIN32
    GTEST_SKIP() << "the working folder of a child process is a POSIX test's";
#else
    TemporaryFolder folder;
    // The working folder belongs to the whole process, so it is changed in a child, where the
    // other tests do not feel it. The codes 100 to 102 tell which step went wrong.
    const int outcome = runInChild([&] {
        if (::chdir(folder.path().c_str()) != 0)
            return 100;
        const LearningRecord record{std::filesystem::path()};
        if (record.hasPlace() || !record.read().entries.empty() ||
            record.readSummary().entries != 0)
            return 101;
        const int appended = inOutErrorCode([&] { record.append(answer(1)); });
        const int cleared = inOutErrorCode([&] { record.clear(); });
        // Both writes must be refused alike. Had both gone through, the shared code would be 0 and
        // the check below would fail.
        return appended == cleared ? appended : 102;
    });
    EXPECT_EQ(outcome, InOutCode::InvalidFilename);
    // The child worked inside this folder, so a file started under a bare relative name would show
    // up here.
    EXPECT_EQ(folder.entryCount(), 0u) << "a record was started in the working folder";
#endif
}

#ifndef _WIN32
struct PlaceCase
{
    const char *what;
    // Makes the place in the folder and gives the record's path.
    std::function<std::filesystem::path(const std::filesystem::path &folder)> make;
    int readCode; // from every way of reading; 0: read as no record
    int appendCode;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const PlaceCase &tried, std::ostream *out)
{
    *out << tried.what;
}

class RecordPlaceTest : public testing::TestWithParam<PlaceCase>
{
protected:
    TemporaryFolder folder;
};

// What reading gives, the same whichever way the record is read.
int readCode(const LearningRecord &record)
{
    const int whole = inOutErrorCode([&] { record.read(); });
    const int brief = inOutErrorCode([&] { record.readSummary(); });
    const int each = inOutErrorCode([&] { record.forEachEntry([](const AnswerEntry &) {}); });
    // 200 stands for disagreement between the three ways and matches no expected code, so a
    // difference fails the test whatever the codes were.
    return whole == brief && brief == each ? whole : 200;
}

TEST_P(RecordPlaceTest, IsRefusedWithItsTrueReasonAndNeverWaitedFor)
{
    const auto &tried = GetParam();
    // The place is made here, in the parent with its own rights; the children then only try to use
    // it. Both try the same place, reading first.
    const LearningRecord record(tried.make(folder.path()));
    // As an ordinary user, so that permissions hold; a wait ends the child.
    const ChildOptions child{.unprivileged = true, .deadlineSeconds = 20};
    // Opening a named pipe to read normally waits for a writer, and none ever comes here. The
    // deadline turns such a wait into a failure instead of a test run that hangs.
    EXPECT_EQ(runInChild([&] { return readCode(record); }, child), tried.readCode)
        << "-1: it waited until the deadline";
    EXPECT_EQ(runInChild([&] { return inOutErrorCode([&] { record.append(answer(1)); }); }, child),
              tried.appendCode)
        << "-1: it waited until the deadline";
}

INSTANTIATE_TEST_SUITE_P(
    Places, RecordPlaceTest,
    testing::Values(PlaceCase{"folder",
                              [](const auto &folder) {
                                  // POSIX lets a folder be opened for reading and fails only at
                                  // the read itself, so a successful open alone does not prove a
                                  // file.
                                  std::filesystem::create_directory(folder / "postepy.txt");
                                  return folder / "postepy.txt";
                              },
                              InOutCode::FileAccessDenied, InOutCode::FileAccessDenied},
                    PlaceCase{"namedPipe",
                              [](const auto &folder) {
                                  ::mkfifo((folder / "postepy.txt").c_str(), 0666);
                                  // Writable by all, so that only its kind can refuse it.
                                  std::filesystem::permissions(folder / "postepy.txt",
                                                               std::filesystem::perms::all);
                                  return folder / "postepy.txt";
                              },
                              InOutCode::FileAccessDenied, InOutCode::FileAccessDenied},
                    PlaceCase{"unreadableFile",
                              [](const auto &folder) {
                                  // The contents are a valid empty record, so nothing but the
                                  // permissions can cause the refusal.
                                  writeBytes(folder / "postepy.txt", recordHeader());
                                  std::filesystem::permissions(folder / "postepy.txt",
                                                               std::filesystem::perms::none);
                                  return folder / "postepy.txt";
                              },
                              InOutCode::FileAccessDenied, InOutCode::FileAccessDenied},
                    PlaceCase{"folderThatCannotBeMade",
                              [](const auto &folder) {
                                  std::filesystem::create_directory(folder / "zamknięty");
                                  // Takes away the write bits and leaves the others; without the
                                  // remove option these bits would become the folder's whole
                                  // permissions. The folder can still be searched, so reading
                                  // finds no record and gives 0, while appending must first make
                                  // "Grodomat" in it and is refused.
                                  std::filesystem::permissions(
                                      folder / "zamknięty",
                                      std::filesystem::perms::owner_write |
                                          std::filesystem::perms::group_write |
                                          std::filesystem::perms::others_write,
                                      std::filesystem::perm_options::remove);
                                  return folder / "zamknięty" / "Grodomat" / "postepy.txt";
                              },
                              0, InOutCode::FileAccessDenied}),
    [](const auto &info) { return std::string(info.param.what); });
#endif

} // namespace
