/*
 * Checks how DataFolder joins a folder with a file name, or refuses the name and logs a warning. A
 * table of cases drives Resolve through both outcomes, and two further tests cover the stored path
 * and the text of the warning. The log is captured before Resolve is called, because its messages
 * are part of what is compared.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/data_folder.h"

namespace {

using namespace std::string_literals;

struct ResolveCase {
    std::string folder;
    std::string name;
    std::optional<std::string> expected;  // nothing = refused

    // GoogleTest finds this by argument-dependent lookup and uses it to describe a failing case;
    // without it the parameter would be shown as raw bytes.
    friend void PrintTo(const ResolveCase& c, std::ostream* os) {
        *os << "folder '" << c.folder << "', name '" << c.name << "'";
    }
};

class DataFolderResolve : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(DataFolderResolve, JoinsWithOneSeparatorOrRefuses) {
    const ResolveCase& c = GetParam();
    engine::Log log;
    log.SetEcho(false);
    log.StartCapture();
    const engine::DataFolder folder(log, c.folder);

    EXPECT_EQ(folder.Resolve(c.name), c.expected);
    if (c.expected) {
        EXPECT_TRUE(log.Captured().empty());
    } else {
        // Stops the test unless there is exactly one message, so the index on the next line is
        // valid.
        ASSERT_EQ(log.Captured().size(), 1u);
        EXPECT_EQ(log.Captured()[0].level, engine::LogLevel::Warning);
        EXPECT_TRUE(log.Contains("refused file name"));
    }
}

// Once the folder and leading separators are taken off, one plain name has to remain.
// "/data/application/x" shares only letters with "/data/app", so it does not count as already
// joined, and "..file" is an ordinary name although it begins with dots. The s suffix keeps the
// characters after the null byte; as a plain literal that name would end at "Economy" and be
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Names, DataFolderResolve,
    ::testing::Values(
        ResolveCase{"/data/app", "/EconomyManager", "/data/app/EconomyManager"},
        ResolveCase{"/data/app/", "/EconomyManager", "/data/app/EconomyManager"},
        ResolveCase{"/data/app//", "EconomyManager", "/data/app/EconomyManager"},
        ResolveCase{"/data/app", "//preferences.json", "/data/app/preferences.json"},
        // The game may hand over a path it has already joined.
        ResolveCase{"/data/app", "/data/app/LevelManager", "/data/app/LevelManager"},
        ResolveCase{"/data/app/", "/data/app//LevelManager", "/data/app/LevelManager"},
        ResolveCase{"/", "/EnergyManager", "/EnergyManager"},
        ResolveCase{"/data/app", "..file", "/data/app/..file"},
        ResolveCase{"/data/app", "..", std::nullopt}, ResolveCase{"/data/app", "/..", std::nullopt},
        ResolveCase{"/data/app", ".", std::nullopt},
        ResolveCase{"/data/app", "../EconomyManager", std::nullopt},
        ResolveCase{"/data/app", "/sub/../../x", std::nullopt},
        ResolveCase{"/data/app", "/etc/passwd", std::nullopt},
        ResolveCase{"/data/app", "/data/application/x", std::nullopt},
        ResolveCase{"/data/app", "/data/app/", std::nullopt},
        ResolveCase{"/data/app", "..\\x", std::nullopt},
        ResolveCase{"/data/app", "Economy\0Manager"s, std::nullopt},
        ResolveCase{"/data/app", "", std::nullopt}, ResolveCase{"/data/app", "///", std::nullopt},
        ResolveCase{"", "/EconomyManager", std::nullopt}));

TEST(DataFolder, PathDropsTrailingSeparatorsSoPlainConcatenationStaysClean) {
    engine::Log log;
    engine::DataFolder folder(log);
    EXPECT_FALSE(folder.IsSet());
    folder.SetPath("/data/app//");
    EXPECT_EQ(folder.Path() + "/EconomyManager", "/data/app/EconomyManager");
    folder.SetPath("/");
    // The root keeps its separator, since dropping it would leave an empty path, against which
    // Resolve refuses names.
    EXPECT_EQ(folder.Path(), "/");
}

TEST(DataFolder, RefusalLogLineShowsControlBytesEscaped) {
    engine::Log log;
    log.SetEcho(false);
    log.StartCapture();
    const engine::DataFolder folder(log, "/data/app");
    EXPECT_FALSE(folder.Resolve("a\0b"s));
    ASSERT_EQ(log.Captured().size(), 1u);
    // The null byte itself must not reach the log line, where it could cut the text short for code
    // that reads it as a C string.
    EXPECT_EQ(log.Captured()[0].text.find('\0'), std::string::npos);
    // The doubled backslash makes this the six visible characters a, \, x, 0, 0 and b, not an
    // escape for a byte.
    EXPECT_TRUE(log.Contains("a\\x00b"));
}

}  // namespace
