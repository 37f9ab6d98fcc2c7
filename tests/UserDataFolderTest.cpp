// SPDX-License-Identifier: GPL-3.0-or-later
// Where the user's application data goes, by each system's rules, whatever the
// environment holds.
#include "UserDataFolder.h"

#ifndef _WIN32
#include "RunInChild.h"
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>

using namespace grodomat;

namespace {

using Variables = std::map<std::string, std::string>;

// Tests the choice of the data folder on made-up environments and then on a real one.
// environmentOf turns a map into the lookup function that posixUserDataFolder and
// windowsUserDataFolder take, so the rules of both systems are tested on either. Each FolderCase
// is one environment with the folder expected, where no folder is a proper result. The last test,
// built for POSIX only, calls userDataFolder in a child process whose variables it sets.
Environment environmentOf(const Variables &variables)
{
    // The map is captured by value, so the lookup stays valid after the caller's temporary map is
    // gone.
    return [variables](std::string_view name) -> std::optional<std::string> {
        const auto found = variables.find(std::string(name));
        // A missing name gives nullopt and an empty value an empty string, which keeps "unset" and
        // "set to nothing" apart for the rules under test.
        return found == variables.end() ? std::nullopt : std::optional(found->second);
    };
}

// One row of either table. GoogleTest also uses what as part of the test's name, so it must be
// unique in its table and hold only letters and digits.
struct FolderCase
{
    const char *what;
    Variables variables;
    std::optional<std::string> passwordHome; // POSIX only
    std::optional<std::string> folder;
};

// GoogleTest finds this by the type of its argument and prints the row's name on a failure instead
// of the raw bytes of the struct.
void PrintTo(const FolderCase &tried, std::ostream *out)
{
    *out << tried.what;
}

// Adds nothing to its base; a type of its own keeps the POSIX rows away from the Windows test.
class PosixUserDataFolderTest : public testing::TestWithParam<FolderCase>
{
};

TEST_P(PosixUserDataFolderTest, FollowsTheXdgRulesAndNeverARelativePath)
{
    const auto &tried = GetParam();
    EXPECT_EQ(posixUserDataFolder(environmentOf(tried.variables), tried.passwordHome),
              tried.folder);
}

// Means no password entry as an input and no folder as a result.
const std::optional<std::string> Nothing;

// The order is XDG_DATA_HOME as it stands, then HOME, then the password home, the last two with
// "/.local/share" added. Whatever is not absolute is passed over: in "homeRelative" both "dane"
// and "ola" are, which leaves "/home/p/.local/share". A home ending in a slash gets no second one,
// so "/" gives "/.local/share".
INSTANTIATE_TEST_SUITE_P(
    Environments, PosixUserDataFolderTest,
    testing::Values(
        FolderCase{
            "xdgDataHome", {{"XDG_DATA_HOME", "/dane"}, {"HOME", "/home/ola"}}, "/home/p", "/dane"},
        FolderCase{"xdgDataHomeWithoutHome", {{"XDG_DATA_HOME", "/dane"}}, Nothing, "/dane"},
        FolderCase{"relativeXdgDataHomeIgnored",
                   {{"XDG_DATA_HOME", "dane"}, {"HOME", "/home/ola"}},
                   "/home/p",
                   "/home/ola/.local/share"},
        FolderCase{"dotXdgDataHomeIgnored",
                   {{"XDG_DATA_HOME", "./dane"}, {"HOME", "/home/ola"}},
                   Nothing,
                   "/home/ola/.local/share"},
        FolderCase{"emptyXdgDataHomeIgnored",
                   {{"XDG_DATA_HOME", ""}, {"HOME", "/home/ola"}},
                   Nothing,
                   "/home/ola/.local/share"},
        FolderCase{"home", {{"HOME", "/home/ola"}}, "/home/p", "/home/ola/.local/share"},
        FolderCase{
            "homeEndingInASlash", {{"HOME", "/home/ola/"}}, Nothing, "/home/ola/.local/share"},
        FolderCase{"homeTheRoot", {{"HOME", "/"}}, Nothing, "/.local/share"},
        FolderCase{"homeUnset", {}, "/home/p", "/home/p/.local/share"},
        FolderCase{"homeEmpty", {{"HOME", ""}}, "/home/p", "/home/p/.local/share"},
        FolderCase{"homeRelative",
                   {{"HOME", "ola"}, {"XDG_DATA_HOME", "dane"}},
                   "/home/p",
                   "/home/p/.local/share"},
        FolderCase{"nothingAbsolute", {{"HOME", "ola"}}, "p", Nothing},
        FolderCase{"nothingAtAll", {}, Nothing, Nothing}),
    [](const auto &info) { return std::string(info.param.what); });

class WindowsUserDataFolderTest : public testing::TestWithParam<FolderCase>
{
};

TEST_P(WindowsUserDataFolderTest, TakesAnAbsoluteAppDataOrTheProfilesRoamingFolder)
{
    EXPECT_EQ(windowsUserDataFolder(environmentOf(GetParam().variables)), GetParam().folder);
}

// A path counts as absolute with a drive, a colon and a slash of either kind, or when it names a
// network share. "\Users\Ola" has no drive and "C:Dane" depends on that drive's current folder, so
// both give way to USERPROFILE with "\AppData\Roaming" added. "D:\" already ends in a backslash
// and gets no second one.
INSTANTIATE_TEST_SUITE_P(
    Environments, WindowsUserDataFolderTest,
    testing::Values(
        FolderCase{
            "appData",
            {{"APPDATA", "C:\\Users\\Ola\\AppData\\Roaming"}, {"USERPROFILE", "C:\\Users\\Ola"}},
            Nothing,
            "C:\\Users\\Ola\\AppData\\Roaming"},
        FolderCase{"appDataOnANetworkShare",
                   {{"APPDATA", "\\\\serwer\\profile\\Ola"}},
                   Nothing,
                   "\\\\serwer\\profile\\Ola"},
        FolderCase{"appDataWithForwardSlashes", {{"APPDATA", "d:/Dane"}}, Nothing, "d:/Dane"},
        FolderCase{"relativeAppDataIgnored",
                   {{"APPDATA", "AppData"}, {"USERPROFILE", "C:\\Users\\Ola"}},
                   Nothing,
                   "C:\\Users\\Ola\\AppData\\Roaming"},
        FolderCase{"appDataWithoutADriveIgnored",
                   {{"APPDATA", "\\Users\\Ola"}, {"USERPROFILE", "C:\\Users\\Ola\\"}},
                   Nothing,
                   "C:\\Users\\Ola\\AppData\\Roaming"},
        FolderCase{"appDataOnADrivesCurrentFolderIgnored",
                   {{"APPDATA", "C:Dane"}, {"USERPROFILE", "D:\\"}},
                   Nothing,
                   "D:\\AppData\\Roaming"},
        FolderCase{"appDataUnset",
                   {{"USERPROFILE", "C:\\Users\\Ola"}},
                   Nothing,
                   "C:\\Users\\Ola\\AppData\\Roaming"},
        FolderCase{"nothingAbsolute", {{"APPDATA", ""}, {"USERPROFILE", "Ola"}}, Nothing, Nothing},
        FolderCase{"nothingAtAll", {}, Nothing, Nothing}),
    [](const auto &info) { return std::string(info.param.what); });

#ifndef _WIN32
// The process's own folder, from its real environment and password database:
// in a child, whose environment can change without touching the test's.
TEST(UserDataFolderTest, ThisProcessReadsItsEnvironmentThenThePasswordDatabase)
{
    const passwd *user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    // getpwuid returns storage that a later call may overwrite, so the folder is copied at once.
    const std::string passwordHome = user->pw_dir;
    // The last two cases expect a folder under this one, which the rules would pass over if it
    // were relative.
    ASSERT_TRUE(passwordHome.starts_with('/'));
    struct Case
    {
        const char *dataHome;
        const char *home; // nullptr: unset
        std::string folder;
    };
    for (const Case &tried :
         {Case{"/dane", nullptr, "/dane"}, Case{"dane", "/home/ola", "/home/ola/.local/share"},
          Case{"", nullptr, passwordHome + "/.local/share"},
          Case{"dane", "ola", passwordHome + "/.local/share"}}) {
        // Only a small number comes back from the child, so the folders are compared there and the
        // outcome is packed into 0, 1 or 2.
        const int found = runInChild([&] {
            ::setenv("XDG_DATA_HOME", tried.dataHome, 1);
            if (tried.home)
                ::setenv("HOME", tried.home, 1);
            else
                ::unsetenv("HOME");
            const auto folder = userDataFolder();
            return !folder ? 2 : *folder == tried.folder ? 0 : 1;
        });
        EXPECT_EQ(found, 0) << tried.dataHome << ", " << (tried.home ? tried.home : "no HOME")
                            << ": 1 another folder, 2 none";
    }
}
#endif

} // namespace
