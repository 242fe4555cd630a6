/*
 * Starts GameSession headless and checks which clock it runs on and how a failed start is
 * reported. With a seed, the clock begins at a time worked out from the seed and moves only with
 * the frames; without one it follows the system. Start returns false with a message, and
 * BrokenGameData then tells bad data files from bad options.
 */
#include "app/cli/game_session.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/cli/app_options.h"
#include "content/kit/data_loader.h"
#include "content/kit/game_assets.h"
#include "engine/core/engine.h"

namespace app {
namespace {

// Leaves the seed unset. Each caller passes its own folder name, so the sessions do not share a
// data folder.
AppOptions Headless(const char* folder) {
    AppOptions o;
    o.headless = true;
    o.scene = "Sandbox";
    o.dataDir = (std::filesystem::temp_directory_path() / folder).string();
    return o;
}

TEST(GameSessionTest, ASeedRunsTheLocalClockWithTheFrames) {
    AppOptions o = Headless("onethumb-session-seeded");
    o.seedSet = true;
    o.seed = 5;
    GameSession session(o);
    session.GetEngine().GetLog().SetEcho(false);
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    const engine::Clock& clock = session.GetEngine().GetClock();
    EXPECT_EQ(clock.NowUnixMillis(), GameSession::SeededClockStart(5));
    // 1/60 s frames add up to whole seconds without drifting.
    for (int i = 0; i < 600; ++i) {
        // 600 frames make 10 s. Cutting each frame to 16 ms would give only 9600, so the fraction
        // has to be carried along.
        session.Frame(1.0f / 60.0f);
    }
    EXPECT_EQ(clock.NowUnixMillis(), GameSession::SeededClockStart(5) + 10000);
    session.Frame(1.0f / 60.0f);
    // 601 / 60 s is 10016.67 ms, rounded to 10017.
    EXPECT_EQ(clock.NowUnixMillis(), GameSession::SeededClockStart(5) + 10017);
}

TEST(GameSessionTest, NeighbouringSeedsStartOnDifferentMilliseconds) {
    // The values cross zero and a full thousand, where the remainder below could wrap or change
    // sign.
    for (int32_t seed : {0, 1, 2, -1, 998, 999}) {
        const int64_t a = GameSession::SeededClockStart(seed);
        const int64_t b = GameSession::SeededClockStart(seed + 1);
        EXPECT_NE(a % 1000, b % 1000) << seed;
        EXPECT_EQ(a, GameSession::SeededClockStart(seed)) << seed;
    }
}

TEST(GameSessionTest, WithoutASeedTheClockIsTheSystems) {
    GameSession session(Headless("onethumb-session-unseeded"));
    session.GetEngine().GetLog().SetEcho(false);
    std::string error;
    ASSERT_TRUE(session.Start(error)) << error;
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    // A minute of tolerance leaves room for a slow start between the two readings.
    EXPECT_NEAR(static_cast<double>(session.GetEngine().GetClock().NowUnixMillis()),
                static_cast<double>(now), 60000.0);
}

// Broken tuning data is the game's fault, not the caller's: the start stops with the loader's
// message and says so, which the command line turns into "cannot start" rather than "bad flags".
TEST(GameSessionTest, BrokenGameDataStopsTheStartAndIsToldApartFromBadFlags) {
    namespace fs = std::filesystem;
    const fs::path broken = fs::temp_directory_path() / "onethumb-session-broken-data";
    // Clears what an aborted run may have left, since the copy does not overwrite existing files.
    fs::remove_all(broken);
    fs::copy(content::DataLoader::DefaultDir(), broken, fs::copy_options::recursive);
    // Valid JSON of the wrong shape: a number under "enemies". The temporary stream closes at the
    // end of the statement, so the file is complete before it is loaded.
    std::ofstream((broken / "enemies.json").string(), std::ios::trunc) << R"({"enemies": 3})";

    GameSession session(Headless("onethumb-session-broken"));
    session.GetEngine().GetLog().SetEcho(false);
    // Loaded before Start, which then has to stop on the broken data.
    session.GetEngine().GetSystem<content::GameAssets>().Load(broken.string());
    std::string error;
    EXPECT_FALSE(session.Start(error));
    EXPECT_TRUE(session.BrokenGameData());
    EXPECT_NE(error.find("enemies.json"), std::string::npos) << error;

    AppOptions unknown = Headless("onethumb-session-unknown-scene");
    unknown.scene = "NoSuchScene";
    GameSession badFlags(unknown);
    badFlags.GetEngine().GetLog().SetEcho(false);
    // This start fails too, but because of an option, so the flag must stay false.
    EXPECT_FALSE(badFlags.Start(error));
    EXPECT_FALSE(badFlags.BrokenGameData());
    EXPECT_NE(error.find("NoSuchScene"), std::string::npos) << error;
    fs::remove_all(broken);
}

}  // namespace
}  // namespace app
