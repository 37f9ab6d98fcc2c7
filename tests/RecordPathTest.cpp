// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window keeps the learning record, whatever the environment holds:
// under the user's data folder, never relative to the working folder.
#include "AnswerRecorder.h"
#include "RunInChild.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace {

struct PathCase
{
    const char *what;
    const char *dataHome; // nullptr: unset
    const char *home;     // nullptr: unset
    std::string expected; // "~" stands for the password database's home
};

void PrintTo(const PathCase &tried, std::ostream *out)
{
    *out << tried.what;
}

class RecordPathTest : public testing::TestWithParam<PathCase>
{
};

void setOrUnset(const char *name, const char *value)
{
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
}

TEST_P(RecordPathTest, LiesUnderTheUsersDataFolder)
{
    const auto &tried = GetParam();
    const passwd *user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    std::string expected = tried.expected;
    if (expected.starts_with('~'))
        expected = user->pw_dir + expected.substr(1);
    // In a child, whose environment can change without touching the test's.
    const int outcome = runInChild([&] {
        setOrUnset("XDG_DATA_HOME", tried.dataHome);
        setOrUnset("HOME", tried.home);
        const QString path = AnswerRecorder::defaultRecordPath();
        std::printf("%s\n", qPrintable(path));
        std::fflush(stdout);
        return path.toStdString() == expected ? 0 : 1;
    });
    EXPECT_EQ(outcome, 0) << "expected " << expected << ", printed above";
}

INSTANTIATE_TEST_SUITE_P(
    Environments, RecordPathTest,
    testing::Values(
        PathCase{"dataHome", "/dane", "/home/ola", "/dane/Grodomat/postepy.txt"},
        PathCase{"home", nullptr, "/home/ola", "/home/ola/.local/share/Grodomat/postepy.txt"},
        PathCase{"relativeDataHomeIgnored", "dane", "/home/ola",
                 "/home/ola/.local/share/Grodomat/postepy.txt"},
        PathCase{"homeUnset", nullptr, nullptr, "~/.local/share/Grodomat/postepy.txt"},
        PathCase{"relativeHomeIgnored", "", "ola", "~/.local/share/Grodomat/postepy.txt"}),
    [](const auto &info) { return std::string(info.param.what); });

} // namespace
