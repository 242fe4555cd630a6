#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

    prefs.SetString("ItemBtn", "");
    const engine::Preferences reread(folder_, log_);
    EXPECT_EQ(reread.GetString("ItemBtn"), "");
    EXPECT_EQ(reread.GetFloat("ItemBtn"), std::nullopt);
    EXPECT_EQ(prefs.GetFloat("ItemBtn"), std::nullopt);
}

TEST_F(PreferencesTest, CorruptFileReadsAsEmptyAndStaysUntilTheNextSet) {
    PutFile("{\"EquipBtn\": \"\",");
    engine::Preferences prefs(folder_, log_);
    EXPECT_FALSE(prefs.HasKey("EquipBtn"));
    EXPECT_TRUE(log_.Contains("preferences.json: not valid JSON"));
    EXPECT_EQ(engine::FileStore::ReadText(FilePath()), "{\"EquipBtn\": \"\",");

    prefs.SetString("UpgradeBtn", "");
    const engine::Preferences reread(folder_, log_);
    EXPECT_TRUE(reread.HasKey("UpgradeBtn"));
    EXPECT_FALSE(reread.HasKey("EquipBtn"));
}

TEST_F(PreferencesTest, EntriesOfOtherKindsAreSkippedOneByOne) {
    PutFile(R"({"a": "", "b": true, "c": 2, "d": 1e300, "e": null})");
    const engine::Preferences prefs(folder_, log_);
    EXPECT_TRUE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetFloat("c"), 2.0f);
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_FALSE(prefs.HasKey("d"));
    EXPECT_FALSE(prefs.HasKey("e"));
    EXPECT_TRUE(log_.Contains("key 'b' holds neither text nor a number"));
    EXPECT_TRUE(log_.Contains("key 'd' is out of the 32-bit float range"));
    EXPECT_TRUE(log_.Contains("key 'e' holds neither text nor a number"));
}

TEST_F(PreferencesTest, NonFiniteFloatIsRefusedAndKeepsTheOldValue) {
    engine::Preferences prefs(folder_, log_);
    prefs.SetFloat("volume", 0.5f);
    prefs.SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    prefs.SetFloat("other", std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs.GetFloat("volume"), 0.5f);
    EXPECT_FALSE(prefs.HasKey("other"));
    EXPECT_EQ(engine::Preferences(folder_, log_).GetFloat("volume"), 0.5f);
    EXPECT_TRUE(log_.Contains("non-finite value for key 'volume'"));
}

TEST_F(PreferencesTest, FailedWriteKeepsTheValueForTheSession) {
    fs::create_directory(dir_ / "preferences.json.tmp");
    engine::Preferences prefs(folder_, log_);
    prefs.SetString("PlayBtn", "");
    EXPECT_TRUE(prefs.HasKey("PlayBtn"));
    EXPECT_TRUE(log_.Contains("could not write"));
    EXPECT_FALSE(engine::Preferences(folder_, log_).HasKey("PlayBtn"));
}

TEST(Preferences, WithoutADataFolderTheyLiveInMemory) {
    engine::Log log;
    log.SetEcho(false);
    log.StartCapture();
    const engine::DataFolder unset(log);
    engine::Preferences prefs(unset, log);
    prefs.SetString("PlayBtn", "");
    EXPECT_TRUE(prefs.HasKey("PlayBtn"));
    EXPECT_TRUE(log.Contains("the data folder is not set"));
}

}  // namespace
