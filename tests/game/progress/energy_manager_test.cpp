#include <gtest/gtest.h>

#include <string>

#include "engine/core/date_binary.h"
#include "game/progress/energy_manager.h"
#include "tests/game/progress/progress_menu.h"

namespace {

using progress_test::kNewYear2024;
using progress_test::ProgressMenu;

constexpr int64_t kSecond = 1000;

std::string EnergyFile(int energy, int64_t unixMillis) {
    const engine::ManualClock utc(unixMillis);
    const int64_t value = engine::DateBinary::ToBinary(utc.Now(), utc);
    return "{\"currEnergy\":" + std::to_string(energy) + ",\"lastFillDateBinaryString\":\"" +
           engine::DateBinary::ToText(value) + "\"}";
}

struct CatchUp {
    const char* name;
    int stored;
    int64_t secondsAgo;  // negative: the stored date lies ahead of the clock
    int energy;
    int count;
    bool filled;
    bool fileRewritten;
    bool dateIsNow;
};

class EnergyCatchUp : public ::testing::TestWithParam<CatchUp> {};

// Loading counts the periods that passed while the menu was closed (cap 20, period 300 s).
TEST_P(EnergyCatchUp, CountsThePeriodsSinceTheLastFill) {
    const CatchUp& c = GetParam();
    ProgressMenu menu;
    const int64_t now = kNewYear2024;
    const std::string stored = EnergyFile(c.stored, now - c.secondsAgo * kSecond);
    menu.folder.Write("/EnergyManager", stored);
    menu.Open();
    game::EnergyManager* energy = menu.Energy();
    EXPECT_EQ(energy->currEnergy, c.energy);
    EXPECT_EQ(energy->count, c.count);
    EXPECT_EQ(energy->isEnergyFilled, c.filled);
    EXPECT_EQ(menu.folder.Read("/EnergyManager") != stored, c.fileRewritten);
    const engine::ManualClock utc(now);
    EXPECT_EQ(energy->lastFillDate == utc.Now(), c.dateIsNow);
    EXPECT_EQ(menu.Warnings(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EnergyCatchUp,
    ::testing::Values(
        // 1,000 s: three periods and 100 s into the fourth; nothing written yet.
        CatchUp{"ThreePeriods", 10, 1000, 13, 100, false, false, false},
        CatchUp{"Capped", 10, 100000, 20, 0, true, true, true},
        CatchUp{"AlreadyFull", 20, 5000, 20, 0, true, false, false},
        // The device clock went back: nothing is lost and the period restarts now.
        CatchUp{"FutureDate", 10, -4000, 10, 0, false, false, true},
        // Decades ago: the seconds saturate instead of wrapping round to a negative count.
        CatchUp{"DecadesAgo", 0, int64_t{80} * 365 * 24 * 3600, 20, 0, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Spending from full starts the refill and resets the last fill; from 3 it stops at 0 and the
// period in progress goes on.
TEST(EnergyManager, SpendingFromFullAndFromLittle) {
    ProgressMenu menu;
    menu.Open();
    game::EnergyManager* energy = menu.Energy();
    ASSERT_TRUE(energy->isEnergyFilled);
    menu.Clock().Advance(90 * kSecond);
    energy->SpendEnergy(5);
    EXPECT_EQ(energy->currEnergy, 15);
    EXPECT_FALSE(energy->isEnergyFilled);
    EXPECT_EQ(energy->lastFillDate, menu.Clock().Now());
    EXPECT_EQ(menu.folder.Read("/EnergyManager"), EnergyFile(15, menu.Clock().NowUnixMillis()));

    energy->SpendEnergy(12);
    energy->count = 42;
    const engine::LocalDateTime fill = energy->lastFillDate;
    menu.Clock().Advance(5 * kSecond);
    energy->SpendEnergy(5);
    EXPECT_EQ(energy->currEnergy, 0);
    EXPECT_EQ(energy->count, 42);
    EXPECT_EQ(energy->lastFillDate, fill);
}

// The menu's tick: one unit per completed period of game time, written with its date.
TEST(EnergyManager, ACompletedPeriodAddsOneUnitAndWritesTheDate) {
    ProgressMenu menu;
    menu.folder.Write("/EnergyManager", EnergyFile(18, kNewYear2024 - 290 * kSecond));
    menu.Open();
    game::EnergyManager* energy = menu.Energy();
    ASSERT_EQ(energy->currEnergy, 18);
    ASSERT_EQ(energy->count, 290);
    // Twelve seconds, a physics step per frame at 50 frames a second and the clock along: each
    // tick waits for the physics step after its second, so ten ticks take a little longer.
    for (int i = 0; i < 12 * 50; ++i) {
        menu.Clock().Advance(20);
        menu.Frames(1);
    }
    EXPECT_EQ(energy->currEnergy, 19);
    EXPECT_LE(energy->count, 2);
    EXPECT_FALSE(energy->isEnergyFilled);
    const std::string file = menu.folder.Read("/EnergyManager");
    EXPECT_NE(file.find("\"currEnergy\":19"), std::string::npos);
    EXPECT_NE(file, EnergyFile(18, kNewYear2024 - 290 * kSecond));
}

// A countdown that reaches full stops: the last unit fills, the manager turns to Full and the
// second already running does not count on into a new period.
TEST(EnergyManager, FillingUpStopsTheCountdown) {
    ProgressMenu menu;
    menu.folder.Write("/EnergyManager", EnergyFile(19, kNewYear2024 - 298 * kSecond));
    menu.Open();
    game::EnergyManager* energy = menu.Energy();
    for (int i = 0; i < 6 * 50; ++i) {
        menu.Clock().Advance(20);
        menu.Frames(1);
    }
    EXPECT_EQ(energy->currEnergy, 20);
    EXPECT_TRUE(energy->isEnergyFilled);
    EXPECT_EQ(energy->count, 0);
    EXPECT_FALSE(energy->isCounting);
}

}  // namespace
