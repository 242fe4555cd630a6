#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/file_store.h"

namespace {

namespace fs = std::filesystem;

class FileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "onethumb_file_store_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        log_.SetEcho(false);
        log_.StartCapture();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    static void Put(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path dir_;
    engine::Log log_;
};

TEST_F(FileStoreTest, WriteThenReadGivesBackTheExactBytes) {
    const std::string path = PathOf("EconomyManager");
    const std::string text = std::string("{\"totalCoin\":5}\n\0tail\xff", 23);

    ASSERT_TRUE(engine::FileStore::WriteTextAtomic(path, text, log_));
    EXPECT_TRUE(engine::FileStore::Exists(path));
    EXPECT_EQ(engine::FileStore::ReadText(path), text);
    EXPECT_FALSE(fs::exists(engine::FileStore::TempPathFor(path)));
    EXPECT_TRUE(log_.Captured().empty());
}

TEST_F(FileStoreTest, ReplacesLongerContentWhole) {
    const std::string path = PathOf("LevelManager");
    Put(path, std::string(10000, 'x'));
    ASSERT_TRUE(engine::FileStore::WriteTextAtomic(path, "{}", log_));
    EXPECT_EQ(engine::FileStore::ReadText(path), "{}");
}

TEST_F(FileStoreTest, CreatesMissingFolders) {
    const std::string path = PathOf("a/b/EnergyManager");
    ASSERT_TRUE(engine::FileStore::WriteTextAtomic(path, "x", log_));
    EXPECT_EQ(engine::FileStore::ReadText(path), "x");
}

TEST_F(FileStoreTest, EmptyFileReadsAsEmptyTextNotAsMissing) {
    const std::string path = PathOf("empty");
    Put(path, "");
    EXPECT_TRUE(engine::FileStore::Exists(path));
    EXPECT_EQ(engine::FileStore::ReadText(path), "");
}

TEST_F(FileStoreTest, MissingFilesAndNonFilesReadAsNothing) {
    fs::create_directory(PathOf("folder"));
    ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0600), 0);
    for (const char* name : {"absent", "folder", "fifo"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(engine::FileStore::Exists(PathOf(name)));
        EXPECT_EQ(engine::FileStore::ReadText(PathOf(name)), std::nullopt);
    }
}

TEST_F(FileStoreTest, StaleTempFileFromACrashIsReplaced) {
    const std::string path = PathOf("InventoryManager");
    Put(engine::FileStore::TempPathFor(path), std::string(5000, 'z'));
    ASSERT_TRUE(engine::FileStore::WriteTextAtomic(path, "new", log_));
    EXPECT_EQ(engine::FileStore::ReadText(path), "new");
    EXPECT_FALSE(fs::exists(engine::FileStore::TempPathFor(path)));
}

TEST_F(FileStoreTest, TempFileIsNeverWrittenThroughALink) {
    const std::string path = PathOf("EconomyManager");
    const std::string victim = PathOf("victim");
    Put(victim, "keep");
    fs::create_symlink(victim, engine::FileStore::TempPathFor(path));
    ASSERT_TRUE(engine::FileStore::WriteTextAtomic(path, "new", log_));
    EXPECT_EQ(engine::FileStore::ReadText(victim), "keep");
    EXPECT_EQ(engine::FileStore::ReadText(path), "new");
}

// Each way a write can fail must leave the old file as it was, leave no temp file of ours, and
// say which file and why.
TEST_F(FileStoreTest, FailedWriteLeavesOldFileIntactAndNoTempBehind) {
    struct Case {
        const char* name;
        std::string path;
        std::function<void()> arrange;
        std::string kept;  // file whose content must survive
        bool tempStays;    // the temp path is occupied by something that is not ours
        const char* cause;
    };
    const std::string target = PathOf("EconomyManager");
    const std::string blocker = PathOf("plainfile");
    const std::string dirTarget = PathOf("LevelManager");
    const Case cases[] = {
        {"temp name occupied by a folder", target,
         [&] {
             Put(target, "old");
             fs::create_directories(engine::FileStore::TempPathFor(target) + "/inner");
         },
         target, true, "creating the temporary file"},
        {"parent is a regular file", blocker + "/EconomyManager", [&] { Put(blocker, "old"); },
         blocker, false, "creating the folder"},
        {"target is a folder", dirTarget,
         [&] {
             fs::create_directories(dirTarget + "/child");
             Put(dirTarget + "/child/data", "old");
         },
         dirTarget + "/child/data", false, "replacing the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.ClearCaptured();
        c.arrange();

        EXPECT_FALSE(engine::FileStore::WriteTextAtomic(c.path, "new", log_));

        EXPECT_EQ(engine::FileStore::ReadText(c.kept), "old");
        const bool tempLeft = fs::exists(engine::FileStore::TempPathFor(c.path));
        EXPECT_EQ(tempLeft, c.tempStays);
        ASSERT_EQ(log_.Captured().size(), 1u);
        EXPECT_EQ(log_.Captured()[0].level, engine::LogLevel::Warning);
        EXPECT_NE(log_.Captured()[0].text.find(c.path), std::string::npos);
        EXPECT_NE(log_.Captured()[0].text.find(c.cause), std::string::npos)
            << log_.Captured()[0].text;
    }
}

}  // namespace
