/*
 * Runs FirstFrameMark against real descriptors whose number is passed in an environment variable.
 * A pipe arms the mark, the first Mark writes one line with the monotonic time and closes the
 * descriptor, and later calls do nothing. Other values must leave it unarmed and the descriptor
 * untouched.
 */
#include "app/cli/first_frame_mark.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <string>

namespace app {
namespace {

// Sets ONETHUMB_FIRST_FRAME_FD for one test.
class MarkEnv {
public:
    explicit MarkEnv(const std::string& value) {
        // The 1 replaces a value that is already set; the destructor removes it so the next test
        // starts without one.
        setenv("ONETHUMB_FIRST_FRAME_FD", value.c_str(), 1);
    }
    ~MarkEnv() { unsetenv("ONETHUMB_FIRST_FRAME_FD"); }
};

// Nanoseconds on the monotonic clock, the one the written time is compared with.
long long NowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

TEST(FirstFrameMarkTest, WritesTheTimeOnceToAnInheritedPipeAndClosesIt) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const long long before = NowNs();
    {
        MarkEnv env(std::to_string(fds[1]));
        FirstFrameMark mark = FirstFrameMark::FromEnvironment();
        ASSERT_TRUE(mark.Armed());
        mark.Mark();
        EXPECT_FALSE(mark.Armed());
        // A second line from this call would show up in the last read below.
        mark.Mark();
    }
    // One byte stays zero, so the text is terminated for strtoll.
    char text[64] = {};
    const ssize_t n = read(fds[0], text, sizeof(text) - 1);
    ASSERT_GT(n, 1);
    EXPECT_EQ(text[n - 1], '\n');
    const long long at = std::strtoll(text, nullptr, 10);
    EXPECT_GE(at, before);
    EXPECT_LE(at, NowNs());
    // Closed after the one line: the reader sees the end.
    EXPECT_EQ(read(fds[0], text, sizeof(text)), 0);
    close(fds[0]);
}

TEST(FirstFrameMarkTest, IgnoresAnythingButAPipe) {
    // A regular file the process has open (such as a data folder's lock) is never written.
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    const int fileFd = fileno(file);
    for (const std::string& value :
         {std::to_string(fileFd), std::string("1"), std::string("2"), std::string("-4"),
          std::string("12x"), std::string(""), std::string("99999")}) {
        MarkEnv env(value);
        FirstFrameMark mark = FirstFrameMark::FromEnvironment();
        EXPECT_FALSE(mark.Armed()) << value;
        mark.Mark();
    }
    // A write through the descriptor would move the offset it shares with the stream.
    EXPECT_EQ(std::ftell(file), 0);
    EXPECT_NE(write(fileFd, "x", 1), -1) << "the file must still be open";
    std::fclose(file);
}

TEST(FirstFrameMarkTest, AReaderThatWentAwayDoesNotEndTheProcess) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // With no reader left, a write to the pipe raises SIGPIPE, which by default ends the process.
    close(fds[0]);
    MarkEnv env(std::to_string(fds[1]));
    FirstFrameMark mark = FirstFrameMark::FromEnvironment();
    ASSERT_TRUE(mark.Armed());
    mark.Mark();
    EXPECT_FALSE(mark.Armed());
}

}  // namespace
}  // namespace app
