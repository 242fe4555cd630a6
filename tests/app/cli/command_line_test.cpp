/*
 * Checks how an argument list becomes AppOptions, by passing it to CommandLine::Parse and looking
 * at either the filled options or the error text. A parse that should succeed prints its error on
 * failure, so a broken case explains itself. Separate parses use separate AppOptions, which lets a
 * test tell a default from a value an earlier parse left behind. Times for --now are checked
 * through the command line once and then directly on ClockOption::Parse, whose empty result stands
 * for a refused time.
 */
#include "app/cli/command_line.h"
#include "app/cli/clock_option.h"
#include "engine/core/clock.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace app {
namespace {

// The vector parameter lets a test write its arguments as a braced list. The views point at string
// literals, so nothing dangles.
bool ParseArgs(std::vector<std::string_view> args, AppOptions& out, std::string& error) {
    return CommandLine::Parse(args, out, error);
}

TEST(CommandLineTest, ReadsEveryFlag) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(ParseArgs({"--headless", "--frames", "30", "--scene", "Level1", "--data-dir",
                           "/tmp/d", "--seed", "-12", "--dump", "d.json", "--size", "720x1280"},
                          o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.scene, "Level1");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_TRUE(o.seedSet);
    // A value may start with a dash: -12 is read as the seed, not as another flag.
    EXPECT_EQ(o.seed, -12);
    EXPECT_EQ(o.dump, "d.json");
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
}

TEST(CommandLineTest, ReadsTheDrivers) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(ParseArgs({"--headless", "--autoplay", "--runs", "50"}, o, error)) << error;
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.runs, 50);
    // Fresh options, so that autoplay being off and runs being 1 below are defaults and not
    // leftovers.
    AppOptions s;
    ASSERT_TRUE(ParseArgs({"--script", "session.json"}, s, error)) << error;
    EXPECT_EQ(s.script, "session.json");
    EXPECT_FALSE(s.autoplay);
    EXPECT_EQ(s.runs, 1);
}

TEST(CommandLineTest, ReadsTheGlContextFlags) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(ParseArgs({"--gles", "--gpu-rebuild", "12"}, o, error)) << error;
    EXPECT_TRUE(o.gles);
    EXPECT_EQ(o.gpuRebuildFrame, 12);
    AppOptions d;
    ASSERT_TRUE(ParseArgs({}, d, error));
    EXPECT_FALSE(d.gles);
    // -1 means no rebuild was asked for; frame 0 is refused in the table of bad cases.
    EXPECT_EQ(d.gpuRebuildFrame, -1);
}

TEST(CommandLineTest, DefaultsArePortraitAndEndless) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(ParseArgs({}, o, error));
    EXPECT_FALSE(o.headless);
    // -1 stands for running without a frame limit.
    EXPECT_EQ(o.frames, -1);
    EXPECT_FALSE(o.seedSet);
    EXPECT_EQ(o.windowWidth, 540);
    EXPECT_EQ(o.windowHeight, 960);
}

struct BadCase {
    std::vector<std::string_view> args;
    std::string_view mentions;  // the error names what was wrong
};

TEST(CommandLineTest, RejectsBadInputWithOneLineNamingIt) {
    // Some rows are well formed but out of range or out of place: 4294967296 is 2^32, one more
    // than 32 bits can hold, and --runs 3 fails for want of --autoplay.
    const std::vector<BadCase> cases = {
        {{"--nope"}, "--nope"},
        {{"--frames"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "12x"}, "12x"},
        {{"--frames", "-3"}, "-3"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--seed", ""}, "--seed"},
        {{"--scene", ""}, "--scene"},
        {{"--size", "100"}, "--size"},
        {{"--size", "10x10"}, "--size"},
        {{"--script", "s.json", "--autoplay"}, "--script"},
        {{"--runs", "3"}, "--runs"},
        {{"--autoplay", "--runs", "0"}, "--runs"},
        {{"--autoplay", "--runs", "many"}, "many"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot"},
        {{"--headless", "--gles"}, "--gles"},
        {{"--headless", "--gpu-rebuild", "5"}, "--gpu-rebuild"},
        {{"--gpu-rebuild", "0"}, "--gpu-rebuild"},
        {{"--gpu-rebuild"}, "--gpu-rebuild"},
        {{"--now", "2024-02-30T10:00:00"}, "2024-02-30T10:00:00"},
        {{"--now", "tomorrow"}, "--now"},
    };
    for (const BadCase& c : cases) {
        AppOptions o;
        std::string error;
        // The message takes the first argument, so a row must not have an empty list.
        EXPECT_FALSE(ParseArgs(c.args, o, error)) << c.args.front();
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(CommandLineTest, HelpListsEveryFlag) {
    const std::string help = CommandLine::HelpText();
    // The list is kept by hand: a new flag has to be added here to be covered.
    for (const char* flag : {"--help", "--headless", "--frames", "--scene", "--data-dir", "--seed",
                             "--screenshot", "--dump", "--script", "--size", "--autoplay", "--runs",
                             "--now", "--gles", "--gpu-rebuild"}) {
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
    }
}

// --now: a UTC instant with "Z", a time of the device's zone without; impossible dates refused.
TEST(CommandLineTest, NowTakesAnInstantToStartTheClockAt) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(ParseArgs({"--now", "2024-01-01T00:00:00Z"}, o, error)) << error;
    EXPECT_TRUE(o.nowSet);
    // 19723 days after 1970-01-01, times 86,400,000 ms.
    EXPECT_EQ(o.nowMillis, 1'704'067'200'000);
    // Leap day: 59 days and 45,015 s after the instant above. An empty result would compare
    // unequal and fail without being dereferenced.
    EXPECT_EQ(ClockOption::Parse("2024-02-29T12:30:15Z"), 1'709'209'815'000);
    const engine::SystemClock device;
    const std::optional<int64_t> local = ClockOption::Parse("2024-07-01T12:00:00");
    ASSERT_TRUE(local.has_value());
    // Holds in whatever zone the test runs. At UTC+2, local noon is 10:00Z, and adding the offset
    // of 7200 s gives 12:00Z. The offset is asked for at that instant because daylight saving can
    // change it.
    EXPECT_EQ(*local + device.UtcOffsetSeconds(*local) * 1000,
              *ClockOption::Parse("2024-07-01T12:00:00Z"));
    for (const char* bad : {"2023-02-29T00:00:00Z", "2024-01-01 00:00:00", "2024-13-01T00:00:00",
                            "2024-01-01T24:00:00", "2024-01-01T00:00:00ZZ", ""}) {
        EXPECT_FALSE(ClockOption::Parse(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace app
