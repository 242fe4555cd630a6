/*
 * Checks that a folder can be locked by one holder at a time, that the lock goes away on release
 * or when the holding process is killed, and that a refusal gives a usable message. Two lock
 * objects in one process cover the first part; a forked child covers the second. Each test works
 * in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/storage/folder_lock.h"

namespace {

namespace fs = std::filesystem;

class FolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "onethumb_lock_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(FolderLockTest, OneHolderAtATimeAndFreeAgainOnRelease) {
    engine::FolderLock first;
    engine::FolderLock second;
    std::string error;
    ASSERT_TRUE(first.Acquire(dir_.string(), error)) << error;
    // Refused although both objects live in the same process, so the lock belongs to the object
    // and not to the process.
    EXPECT_FALSE(second.Acquire(dir_.string(), error));
    EXPECT_NE(error.find("is in use by another running copy of the game"), std::string::npos)
        << error;
    EXPECT_NE(error.find(dir_.string()), std::string::npos);
    EXPECT_FALSE(second.Held());

    first.Release();
    EXPECT_TRUE(second.Acquire(dir_.string(), error)) << error;
}

TEST_F(FolderLockTest, AKilledHolderLeavesTheFolderFree) {
    // The child leaves through _exit, so it does not run the exit handlers inherited from the test
    // program.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::FolderLock lock;
        std::string error;
        if (!lock.Acquire(dir_.string(), error)) {
            ::_exit(3);
        }
        ::pause();
        ::_exit(0);
    }
    // Wait until the child holds the folder.
    engine::FolderLock probe;
    std::string error;
    bool heldByChild = false;
    // At most 500 tries with 2 ms pauses, about one second. A probe that succeeds is released at
    // once to leave the folder to the child.
    for (int i = 0; i < 500 && !heldByChild; ++i) {
        if (probe.Acquire(dir_.string(), error)) {
            probe.Release();
            ::usleep(2000);
        } else {
            heldByChild = true;
        }
    }
    ::kill(child, SIGKILL);
    // Waiting for the child ensures it has ended before the folder is tried again.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(heldByChild);
    EXPECT_TRUE(probe.Acquire(dir_.string(), error)) << error;
}

TEST_F(FolderLockTest, AFolderThatCannotHoldTheLockFileSaysWhy) {
    engine::FolderLock lock;
    std::string error;
    EXPECT_FALSE(lock.Acquire((dir_ / "missing").string(), error));
    EXPECT_NE(error.find("cannot lock the data folder"), std::string::npos) << error;
}

}  // namespace
