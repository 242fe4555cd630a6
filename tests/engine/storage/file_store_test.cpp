/*
 * Runs the file store against a real temporary folder and checks what is left on disk, what is
 * returned and what is logged. The fixture makes a fresh folder per test and captures the log, so
 * a test can ask for silence or for one warning. Tests about order and failure pass a recording
 * layer into the atomic write; it forwards to the real system calls, notes them in sequence and
 * can break a chosen one. The write sequence pinned down here is temp file, flush, close, rename,
 * then a flush of the folder. Failures before the rename must leave the old content, while a
 * failure after it does not undo the write.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/file_store.h"
#include "engine/storage/file_system_calls.h"

namespace {

namespace fs = std::filesystem;

// Makes the real calls and writes each down as "<call> <name>", naming a descriptor by the
// last part of the path it was opened with; can make one call on one name fail with EIO.
class RecordingCalls final : public engine::FileSystemCalls {
public:
    // Filled in call order, including calls that were made to fail.
    std::vector<std::string> calls;
    std::string failCall;  // "open", "write", "fsync", "close" or "rename"
    // Compared with the shortened name, so a temp file is given as "X.tmp"; for a rename it is
    // both names joined by a space, such as "X.tmp X".
    std::string failName;

    int Open(const char* path, int flags, mode_t mode) override {
        // An injected failure returns before the real open, so no file is created and no
        // descriptor is remembered.
        if (Fails("open", NameOf(path))) {
            return -1;
        }
        const int fd = FileSystemCalls::Open(path, flags, mode);
        if (fd >= 0) {
            // Later calls get just the number, so the name has to be remembered here for the
            // record to be readable.
            names_[fd] = NameOf(path);
        }
        return fd;
    }
    ssize_t Write(int fd, const void* data, size_t size) override {
        // The failure replaces the real write, so the temp file exists at that point but receives
        // nothing from this call.
        return Fails("write", names_[fd]) ? -1 : FileSystemCalls::Write(fd, data, size);
    }
    int Fsync(int fd) override {
        return Fails("fsync", names_[fd]) ? -1 : FileSystemCalls::Fsync(fd);
    }
    int Close(int fd) override {
        // The name is copied out before the entry is erased because the failure check below still
        // needs it. Erasing matters since the system hands out the same descriptor number again
        // for a later open.
        const std::string name = names_[fd];
        names_.erase(fd);
        // A failed close still releases the descriptor, as the real one does.
        const int result = FileSystemCalls::Close(fd);
        // Checked after the real close, so that the EIO set by Fails is the errno the caller sees.
        return Fails("close", name) ? -1 : result;
    }
    int Rename(const char* from, const char* to) override {
        // Both names go into one record entry, so a test can tell which file replaced which.
        return Fails("rename", NameOf(from) + " " + NameOf(to)) ? -1
                                                                : FileSystemCalls::Rename(from, to);
    }
    int Unlink(const char* path) override {
        // Recorded but not breakable: the removal of a temp file goes to the real file system,
        // which is why TempLeft can check it on disk.
        calls.push_back("unlink " + NameOf(path));
        return FileSystemCalls::Unlink(path);
    }

    // Where a call stands in the record; the record's size when it is not there.
    size_t IndexOf(const std::string& call) const {
        // Gives the first match, so comparing two results compares the first time each call was
        // made. A missing call gives a position after all recorded ones.
        for (size_t i = 0; i < calls.size(); ++i) {
            if (calls[i] == call) {
                return i;
            }
        }
        return calls.size();
    }

private:
    // Each write's temp name is unique ("X.tmp.<process>.<count>"); the record calls it "X.tmp".
    static std::string NameOf(const char* path) {
        std::string name = fs::path(path).filename().string();
        if (engine::FileStore::IsTempName(name)) {
            // The 4 keeps ".tmp" and drops the dot after it. In "EconomyManager.tmp.123.4" the
            // match is at 14, so erasing from 18 leaves "EconomyManager.tmp". Without this a test
            // could not name the file beforehand, as process and count vary.
            name.erase(name.rfind(".tmp.") + 4);
        }
        return name;
    }
    bool Fails(const std::string& call, const std::string& name) {
        // Written down before the decision to fail, so a record entry means the call was
        // attempted, not that it succeeded.
        calls.push_back(call + " " + name);
        if (call == failCall && name == failName) {
            errno = EIO;
            return true;
        }
        return false;
    }

    // Descriptor to shortened name, for descriptors opened through Open and not yet closed.
    std::map<int, std::string> names_;
};

class FileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string, and
        // afterwards the string holds the path of the folder it made.
        std::string pattern = (fs::temp_directory_path() / "onethumb_file_store_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        log_.SetEcho(false);
        log_.StartCapture();
    }
    void TearDown() override {
        // The overload taking an error code does not throw on a file system error, so a failed
        // clean-up does not turn into a test failure.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }

    // Temp files of ours left anywhere below the test folder.
    bool TempLeft() const {
        for (const auto& item : fs::recursive_directory_iterator(dir_)) {
            if (engine::FileStore::IsTempName(item.path().filename().string())) {
                return true;
            }
        }
        return false;
    }

    // Arranges files without going through the store under test. The stream is a temporary, so it
    // is flushed and closed by the end of the statement and the next step sees the full content.
    static void Put(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path dir_;
    engine::Log log_;
};

TEST_F(FileStoreTest, WriteThenReadGivesBackTheExactBytes) {
    const std::string path = PathOf("EconomyManager");
    // The explicit length is needed because a plain C string would end at the embedded zero byte.
    // It covers 16 bytes up to the newline, the zero, "tail", the 0xFF byte and the literal's own
    // terminator: 16 + 1 + 4 + 1 + 1 = 23.
    const std::string text = std::string("{\"totalCoin\":5}\n\0tail\xff", 23);

    ASSERT_TRUE(engine::FileStore::WriteTextAtomic(path, text, log_));
    EXPECT_TRUE(engine::FileStore::Exists(path));
    EXPECT_EQ(engine::FileStore::ReadText(path), text);
    EXPECT_FALSE(TempLeft());
    EXPECT_TRUE(log_.Captured().empty());
}

TEST_F(FileStoreTest, ReplacesLongerContentWhole) {
    const std::string path = PathOf("LevelManager");
    // Overwriting in place without truncating would leave 9998 of these bytes behind the new two.
    Put(path, std::string(10000, 'x'));
    ASSERT_TRUE(engine::FileStore::WriteTextAtomic(path, "{}", log_));
    EXPECT_EQ(engine::FileStore::ReadText(path), "{}");
}

TEST_F(FileStoreTest, CreatesMissingFolders) {
    // Neither "a" nor "a/b" exists yet, so the write has to create two levels.
    const std::string path = PathOf("a/b/EnergyManager");
    ASSERT_TRUE(engine::FileStore::WriteTextAtomic(path, "x", log_));
    EXPECT_EQ(engine::FileStore::ReadText(path), "x");
}

TEST_F(FileStoreTest, EmptyFileReadsAsEmptyTextNotAsMissing) {
    const std::string path = PathOf("empty");
    Put(path, "");
    EXPECT_TRUE(engine::FileStore::Exists(path));
    // ReadText returns an optional: an empty file gives an empty string, while a missing one gives
    // nullopt. Callers can therefore tell the two apart.
    EXPECT_EQ(engine::FileStore::ReadText(path), "");
}

TEST_F(FileStoreTest, MissingFilesAndNonFilesReadAsNothing) {
    fs::create_directory(PathOf("folder"));
    // Opening a FIFO for reading normally blocks until a writer appears, so a store that did not
    // rule out this kind of file could hang the test here.
    ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0600), 0);
    for (const char* name : {"absent", "folder", "fifo"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(engine::FileStore::Exists(PathOf(name)));
        EXPECT_EQ(engine::FileStore::ReadText(PathOf(name)), std::nullopt);
    }
}

TEST_F(FileStoreTest, StaleTempFilesFromACrashDoNotStopAWrite) {
    const std::string path = PathOf("InventoryManager");
    // Two leftovers, one with a bare suffix and one in the full form with a process and a count.
    // Their 5000 bytes would show up in the result if old temp content leaked into it.
    Put(path + ".tmp", std::string(5000, 'z'));
    Put(path + ".tmp.1.1", std::string(5000, 'z'));
    ASSERT_TRUE(engine::FileStore::WriteTextAtomic(path, "new", log_));
    EXPECT_EQ(engine::FileStore::ReadText(path), "new");
}

TEST_F(FileStoreTest, EveryWriteGetsItsOwnTempName) {
    const std::string path = PathOf("EconomyManager");
    // Merely asking for a name uses it up: two calls in a row for the same target differ with no
    // write in between. The process id keeps two running processes apart.
    const std::string first = engine::FileStore::TempPathFor(path);
    const std::string second = engine::FileStore::TempPathFor(path);
    EXPECT_NE(first, second);
    EXPECT_NE(first.find(std::to_string(::getpid())), std::string::npos);
    EXPECT_TRUE(engine::FileStore::IsTempName(fs::path(first).filename().string()));
    // Near misses of the "X.tmp.<process>.<count>" form: no suffix, no numbers, one number, a
    // letter as a number, nothing before the suffix, and an empty count. A looser match would take
    // files that are not ours for temp files.
    for (const char* name : {"EconomyManager", "EconomyManager.tmp", "x.tmp.12", "x.tmp.a.1",
                             ".tmp.1.2", "x.tmp.1."}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(engine::FileStore::IsTempName(name));
    }
}

// Inputs are read whole into memory, so anything that is not a small regular file is refused
// with its cause instead of hanging or exhausting memory.
TEST_F(FileStoreTest, ReadsAreBoundedAndSayWhy) {
    // truncate needs an existing file, so an empty one is created first, in its own braces so that
    // the stream is closed by then. The size is 200 * 2^30 bytes, and the LL suffix keeps the
    // shift from overflowing an int.
    const std::string sparse = PathOf("preferences.json");
    { std::ofstream out(sparse, std::ios::binary); }
    // 200 GB of holes: instant to make, and it must not be loaded.
    ASSERT_EQ(::truncate(sparse.c_str(), 200LL << 30), 0);
    fs::create_directory(PathOf("folder"));
    ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0600), 0);
    Put(PathOf("big"), std::string(2000, 'x'));
    struct Case {
        std::string path;
        size_t limit;
        // Looked for as a part of the reported reason, so the wording around it is free to vary.
        const char* why;
    };
    // The 2000-byte file is refused under a limit of 1000, and its message has to quote that
    // limit. The device never reaches an end of file, so it must be turned down by its kind and
    // not by counting bytes.
    const Case cases[] = {
        {sparse, engine::FileStore::kMaxReadBytes, "larger than"},
        {PathOf("big"), 1000, "larger than 1000 bytes"},
        {PathOf("folder"), engine::FileStore::kMaxReadBytes, "it is a folder"},
        {PathOf("fifo"), engine::FileStore::kMaxReadBytes, "not a regular file"},
        {"/dev/zero", engine::FileStore::kMaxReadBytes, "not a regular file"},
        {PathOf("absent"), engine::FileStore::kMaxReadBytes, std::strerror(ENOENT)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string why;
        EXPECT_EQ(engine::FileStore::ReadText(c.path, &why, c.limit), std::nullopt);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
    }
    // The limit is inclusive: 2000 bytes pass under a limit of 2000. A null reason pointer is
    // accepted by callers that do not want the text.
    EXPECT_EQ(engine::FileStore::ReadText(PathOf("big"), nullptr, 2000), std::string(2000, 'x'));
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
    // The cases fail at opposite ends of a write. A regular file used as a parent stops it when
    // the folder is created; a folder standing at the target stops it at the rename, when the temp
    // file already exists and has to be removed again.
    const Case cases[] = {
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
        // The log is shared by the cases, so it is emptied for the check of exactly one line to
        // count this case alone.
        log_.ClearCaptured();
        c.arrange();

        EXPECT_FALSE(engine::FileStore::WriteTextAtomic(c.path, "new", log_));

        EXPECT_EQ(engine::FileStore::ReadText(c.kept), "old");
        EXPECT_EQ(TempLeft(), c.tempStays);
        ASSERT_EQ(log_.Captured().size(), 1u);
        EXPECT_EQ(log_.Captured()[0].level, engine::LogLevel::Warning);
        EXPECT_NE(log_.Captured()[0].text.find(c.path), std::string::npos);
        EXPECT_NE(log_.Captured()[0].text.find(c.cause), std::string::npos)
            << log_.Captured()[0].text;
    }
}

TEST_F(FileStoreTest, TheTempFileReachesTheDiskBeforeTheRenameAndTheFolderAfter) {
    const std::string path = PathOf("EconomyManager");
    // Opening the folder is recorded under the last part of its path, so its flush appears as
    // "fsync" followed by this name.
    const std::string folder = dir_.filename().string();
    Put(path, "old");
    RecordingCalls calls;

    ASSERT_TRUE(engine::FileStore::WriteTextAtomic(path, "new", log_, calls));

    // The order is what survives a crash. The data must be flushed before the rename makes it
    // visible, or the name could point at incomplete content, and flushing the folder afterwards
    // makes the rename itself last.
    const size_t write = calls.IndexOf("write EconomyManager.tmp");
    const size_t flush = calls.IndexOf("fsync EconomyManager.tmp");
    const size_t close = calls.IndexOf("close EconomyManager.tmp");
    const size_t rename = calls.IndexOf("rename EconomyManager.tmp EconomyManager");
    const size_t folderFlush = calls.IndexOf("fsync " + folder);
    const size_t end = calls.calls.size();
    // A missing call gives the same index as the record's size, which would satisfy a "comes
    // after" check, so presence is asserted first. The close needs no such check: if it were
    // missing, its index would not be below that of the rename.
    ASSERT_NE(write, end);
    ASSERT_NE(flush, end);
    ASSERT_NE(rename, end);
    ASSERT_NE(folderFlush, end);
    EXPECT_LT(write, flush);
    EXPECT_LT(flush, close);
    EXPECT_LT(close, rename);
    EXPECT_LT(rename, folderFlush);
    EXPECT_EQ(calls.IndexOf("close " + folder), end - 1) << "the folder is closed last";
    EXPECT_EQ(engine::FileStore::ReadText(path), "new");
    EXPECT_TRUE(log_.Captured().empty());
}

// A write whose temp file cannot be written, flushed, closed or renamed must fail before the
// old file is touched: the old content stays, the temp file goes, and a warning says why.
TEST_F(FileStoreTest, AFailedSystemCallLeavesTheOldFileAndNoTempFile) {
    struct Case {
        const char* call;
        const char* name;
        const char* cause;
    };
    // One case for each step up to the rename, in the order the write makes them.
    const Case cases[] = {
        {"open", "LevelManager.tmp", "creating the temporary file"},
        {"write", "LevelManager.tmp", "writing the temporary file failed"},
        {"fsync", "LevelManager.tmp", "flushing the temporary file failed"},
        {"close", "LevelManager.tmp", "closing the temporary file failed"},
        {"rename", "LevelManager.tmp LevelManager", "replacing the file failed"},
    };
    const std::string path = PathOf("LevelManager");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        log_.ClearCaptured();
        Put(path, "old");
        // A new recorder per case keeps the calls of earlier cases out of the index checks.
        RecordingCalls calls;
        calls.failCall = c.call;
        calls.failName = c.name;

        EXPECT_FALSE(engine::FileStore::WriteTextAtomic(path, "new", log_, calls));

        EXPECT_EQ(engine::FileStore::ReadText(path), "old");
        EXPECT_FALSE(TempLeft());
        // Attempts are recorded even when they fail, so the rename must be in the record in its
        // own case and absent from the other four.
        EXPECT_EQ(calls.IndexOf("rename LevelManager.tmp LevelManager") < calls.calls.size(),
                  std::string(c.call) == "rename")
            << "nothing is renamed over the old file once the temp file failed";
        ASSERT_EQ(log_.Captured().size(), 1u);
        EXPECT_EQ(log_.Captured()[0].level, engine::LogLevel::Warning);
        EXPECT_NE(log_.Captured()[0].text.find(path), std::string::npos);
        EXPECT_NE(log_.Captured()[0].text.find(c.cause), std::string::npos)
            << log_.Captured()[0].text;
        // The text must be that of the injected error, so its errno value has to outlast whatever
        // clean-up calls come before the message is built.
        EXPECT_NE(log_.Captured()[0].text.find(std::strerror(EIO)), std::string::npos);
    }
}

TEST_F(FileStoreTest, AFolderThatCannotBeFlushedIsReportedButTheWriteStands) {
    const std::string path = PathOf("EnergyManager");
    Put(path, "old");
    RecordingCalls calls;
    calls.failCall = "fsync";
    // Same call as the temp file's flush but a different name, so that earlier flush goes through
    // and the failure comes after the rename.
    calls.failName = dir_.filename().string();

    // By now the new content is in place under its final name, so the result is success and the
    // lost guarantee is only logged.
    EXPECT_TRUE(engine::FileStore::WriteTextAtomic(path, "new", log_, calls));

    EXPECT_EQ(engine::FileStore::ReadText(path), "new");
    EXPECT_FALSE(TempLeft());
    ASSERT_EQ(log_.Captured().size(), 1u);
    EXPECT_NE(log_.Captured()[0].text.find("could not flush its folder"), std::string::npos);
    EXPECT_EQ(calls.IndexOf("close " + calls.failName), calls.calls.size() - 1)
        << "the folder is still closed";
}

}  // namespace
