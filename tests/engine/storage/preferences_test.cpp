/*
 * Checks that preferences survive restarts, damaged files and failed writes. A set updates the
 * value in memory and writes the file at once, so tests look at the stored state by building a
 * second instance on the same folder. Loading is where recovery happens: an unusable file is moved
 * aside under a ".bad" name and the spare copy from the last write is used if there is one. The
 * fixture supplies the folder and captures the log, whose text is the only sign of some of these
 * outcomes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>
#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/file_store.h"
#include "engine/storage/preferences.h"

namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "onethumb_prefs_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Must come before a test builds its Preferences, which find their file through this
        // folder.
        folder_.SetPath(dir_.string());
        log_.SetEcho(false);
        log_.StartCapture();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string FilePath() const { return (dir_ / "preferences.json").string(); }
    void PutFile(const std::string& text) const { std::ofstream(FilePath()) << text; }

    fs::path dir_;
    engine::Log log_;
    // Built from log_, so it has to stay declared after it: members are initialised in the order
    // of declaration.
    engine::DataFolder folder_{log_};
};

TEST_F(PreferencesTest, ValuesPersistAcrossInstances) {
    {
        engine::Preferences prefs(folder_, log_);
        EXPECT_FALSE(prefs.HasKey("InGameTutoPassed"));
        prefs.SetString("InGameTutoPassed", "");
        prefs.SetFloat("PlayBtn", 1.0f);
        prefs.SetFloat("volume", 0.1f);
        prefs.SetString("name", "caf\xc3\xa9 \"quoted\"");
    }
    // The first instance is gone, so these values can come from the disk alone. The empty string
    // must come back as a present key, because the flags carry their meaning by existing.
    const engine::Preferences again(folder_, log_);
    EXPECT_TRUE(again.HasKey("InGameTutoPassed"));
    EXPECT_EQ(again.GetString("InGameTutoPassed"), "");
    EXPECT_EQ(again.GetFloat("PlayBtn"), 1.0f);
    EXPECT_EQ(again.GetFloat("volume"), 0.1f);
    EXPECT_EQ(again.GetString("name"), "caf\xc3\xa9 \"quoted\"");
    EXPECT_FALSE(again.HasKey("TutorialCompleted"));
    EXPECT_TRUE(log_.Captured().empty());
}

TEST_F(PreferencesTest, EachSetIsOnDiskAtOnceAndALaterSetReplacesTheKind) {
    engine::Preferences prefs(folder_, log_);
    prefs.SetFloat("ItemBtn", 1.0f);
    EXPECT_EQ(engine::Preferences(folder_, log_).GetFloat("ItemBtn"), 1.0f);

    // A key holds one value of one kind, so setting text removes the float, both in memory and in
    // the file.
    prefs.SetString("ItemBtn", "");
    const engine::Preferences reread(folder_, log_);
    EXPECT_EQ(reread.GetString("ItemBtn"), "");
    EXPECT_EQ(reread.GetFloat("ItemBtn"), std::nullopt);
    EXPECT_EQ(prefs.GetFloat("ItemBtn"), std::nullopt);
}

size_t Warnings(const engine::Log& log) {
    size_t n = 0;
    for (const auto& line : log.Captured()) {
        // Counts warnings alone, so lines of other levels do not disturb the checks for exactly
        // one.
        n += line.level == engine::LogLevel::Warning ? 1 : 0;
    }
    return n;
}

// One bad byte, a truncation or a file too large to read must cost none of the stored flags:
// the bad file is moved aside untouched, the copy kept by the last write comes back, one
// warning says why, and later sets never overwrite the kept file.
TEST_F(PreferencesTest, AnUnusableFileIsKeptAsideAndThePreviousCopyRestored) {
    struct Case {
        const char* name;
        // Damages the file at the given path, which is a valid one when this is called.
        std::function<void(const std::string&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"truncated",
         [](const std::string& path) { fs::resize_file(path, fs::file_size(path) / 2); },
         "not valid JSON"},
        {"one bad byte",
         [](const std::string& path) {
             // Opening for both reading and writing keeps the existing content, so only the first
             // byte changes.
             std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(0);
             f.put('\x01');
         },
         "not valid JSON"},
        {"200 GB sparse",
         [](const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), 200LL << 30), 0); },
         "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty folder at the same path; a ".bad" file or spare copy from
        // the case before would change the outcome.
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        {
            engine::Preferences prefs(folder_, log_);
            prefs.SetString("InGameTutoPassed", "");
            prefs.SetFloat("volume", 0.25f);
            // The last set before the damage. Its key is expected back below, so the spare copy
            // has to include the latest write and not lag one behind.
            prefs.SetString("PlayBtn", "");
        }
        const std::string good = *engine::FileStore::ReadText(FilePath());
        c.spoil(FilePath());
        // Reading is capped at 1048576 bytes. The sparse file is over that and gives "?", which
        // marks content that cannot be compared later.
        const std::string spoiled =
            engine::FileStore::ReadText(FilePath(), nullptr, 1u << 20).value_or("?");
        log_.ClearCaptured();

        engine::Preferences prefs(folder_, log_);
        EXPECT_TRUE(prefs.HasKey("InGameTutoPassed"));
        EXPECT_EQ(prefs.GetFloat("volume"), 0.25f);
        EXPECT_TRUE(prefs.HasKey("PlayBtn"));
        EXPECT_EQ(Warnings(log_), 1u);
        EXPECT_TRUE(log_.Contains(c.reason));
        EXPECT_TRUE(log_.Contains("kept as 'preferences.json.bad'"));
        EXPECT_TRUE(log_.Contains("previous copy is restored"));
        ASSERT_TRUE(fs::exists(FilePath() + ".bad"));
        if (spoiled != "?") {
            EXPECT_EQ(engine::FileStore::ReadText(FilePath() + ".bad"), spoiled);
        }

        // The first write after a recovery is the moment at which the kept file could be lost, so
        // it is checked again afterwards and must not hold the good text.
        prefs.SetString("ItemBtn", "");
        EXPECT_TRUE(fs::exists(FilePath() + ".bad"));
        EXPECT_NE(engine::FileStore::ReadText(FilePath() + ".bad", nullptr, 1u << 20), good);
        // Reads the disk again to show that the restored keys were saved along with the new one.
        const engine::Preferences reread(folder_, log_);
        EXPECT_TRUE(reread.HasKey("ItemBtn"));
        EXPECT_TRUE(reread.HasKey("InGameTutoPassed"));
    }
}

TEST_F(PreferencesTest, WithoutASpareCopyACorruptFileStartsEmptyButIsKept) {
    // Cut off after the comma. No set has run in this folder, so there is no spare copy to fall
    // back on.
    PutFile("{\"EquipBtn\": \"\",");
    engine::Preferences prefs(folder_, log_);
    EXPECT_FALSE(prefs.HasKey("EquipBtn"));
    EXPECT_TRUE(log_.Contains("preferences.json: not valid JSON"));
    EXPECT_TRUE(log_.Contains("starting empty"));
    prefs.SetString("UpgradeBtn", "");
    // A second corrupt file does not replace the first one kept.
    PutFile("{");
    // The name ".bad" is taken by now, so the second file goes to ".bad-2" and both contents
    // survive.
    const engine::Preferences again(folder_, log_);
    EXPECT_EQ(engine::FileStore::ReadText(FilePath() + ".bad"), "{\"EquipBtn\": \"\",");
    EXPECT_EQ(engine::FileStore::ReadText(FilePath() + ".bad-2"), "{");
    EXPECT_TRUE(again.HasKey("UpgradeBtn")) << "restored from the spare copy of the last set";
}

TEST_F(PreferencesTest, DeepNestingIsRefusedNotRecursedInto) {
    // 100000 levels of balanced brackets: valid JSON, refused for its depth alone and then moved
    // aside like other unusable files.
    PutFile("{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
    const engine::Preferences prefs(folder_, log_);
    EXPECT_TRUE(log_.Contains("nested deeper than"));
    EXPECT_TRUE(fs::exists(FilePath() + ".bad"));
}

TEST_F(PreferencesTest, EntriesOfOtherKindsAreKeptAndWrittenBack) {
    // The integer 2 can be read as a float. 1e300 is a valid number but does not fit 32 bits, so
    // it joins the boolean, the null and the object as an entry without a readable value.
    PutFile(R"({"a": "", "b": true, "c": 2, "d": 1e300, "e": null, "f": {"x": [1]}})");
    {
        engine::Preferences prefs(folder_, log_);
        EXPECT_TRUE(prefs.HasKey("a"));
        EXPECT_EQ(prefs.GetFloat("c"), 2.0f);
        for (const char* key : {"b", "d", "e", "f"}) {
            SCOPED_TRACE(key);
            EXPECT_TRUE(prefs.HasKey(key)) << "a kept entry still marks its step as done";
            EXPECT_EQ(prefs.GetString(key), std::nullopt);
            EXPECT_EQ(prefs.GetFloat(key), std::nullopt);
        }
        // One warning lists the four keys together instead of one warning for each.
        EXPECT_EQ(Warnings(log_), 1u);
        EXPECT_TRUE(log_.Contains("'b', 'd', 'e', 'f' hold neither text nor a 32-bit float"));
        // A set rewrites the file, so this is where the entries that could not be read would
        // vanish if they were not carried along.
        prefs.SetString("PlayBtn", "");
    }
    const std::string text = *engine::FileStore::ReadText(FilePath());
    // Compared as pieces of text because the layout changes on the way: 1e300 is written back as
    // 1e+300.
    for (const char* part :
         {"\"b\": true", "\"d\": 1e+300", "\"e\": null", "\"x\": [", "PlayBtn"}) {
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
    }
}

TEST_F(PreferencesTest, NonFiniteFloatIsRefusedAndKeepsTheOldValue) {
    engine::Preferences prefs(folder_, log_);
    prefs.SetFloat("volume", 0.5f);
    // JSON has no notation for NaN or infinity. The set is dropped before it changes anything, so
    // the old 0.5 stays in memory and on disk, and a key that did not exist is not created.
    prefs.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    prefs.SetFloat("other", std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs.GetFloat("volume"), 0.5f);
    EXPECT_FALSE(prefs.HasKey("other"));
    EXPECT_EQ(engine::Preferences(folder_, log_).GetFloat("volume"), 0.5f);
    EXPECT_TRUE(log_.Contains("non-finite value for key 'volume'"));
}

TEST_F(PreferencesTest, FailedWriteKeepsTheValueForTheSession) {
    // A folder in the file's place makes the write fail, since a file cannot be renamed over a
    // folder.
    fs::create_directory(dir_ / "preferences.json");
    engine::Preferences prefs(folder_, log_);
    prefs.SetString("PlayBtn", "");
    EXPECT_TRUE(prefs.HasKey("PlayBtn"));
    EXPECT_TRUE(log_.Contains("could not write"));
    // A new instance does not see the value, so it lasted in memory only.
    EXPECT_FALSE(engine::Preferences(folder_, log_).HasKey("PlayBtn"));
}

TEST(Preferences, WithoutADataFolderTheyLiveInMemory) {
    engine::Log log;
    log.SetEcho(false);
    log.StartCapture();
    // No path is set here, which is why this test does without the fixture. Sets still work in
    // memory, and the log says why nothing is stored.
    const engine::DataFolder unset(log);
    engine::Preferences prefs(unset, log);
    prefs.SetString("PlayBtn", "");
    EXPECT_TRUE(prefs.HasKey("PlayBtn"));
    EXPECT_TRUE(log.Contains("the data folder is not set"));
}

}  // namespace
