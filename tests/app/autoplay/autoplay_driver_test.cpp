/*
 * Compares the text FormatRun makes from a run's number, record and scene name with the whole
 * expected line, so wording, order and rounding are all fixed.
 */
#include "app/autoplay/autoplay_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

// An empty scene leaves out the bracketed name after the run number.
struct RunLineCase {
    int number;
    int runs;
    RunRecord record;
    std::string scene;
    std::string line;
};

// Every form of a run's line, exactly as the reports carry it.
TEST(AutoplayDriverTest, RunLinesReadAsTheReportsHaveThem) {
    // Seconds keep one decimal and damage none: 42.26 reads 42.3, 7.96 reads 8.0, and damage of
    // 12.4 and 99.6 reads 12 and 100.
    const std::vector<RunLineCase> cases = {
        {1,
         3,
         {true, false, 42.26, 4, 17, 230, 12.4f},
         "",
         "run 1/3: won in 42.3 s; rooms cleared 4, kills 17, gold 230, damage taken 12"},
        {2,
         2,
         {false, true, 600.0, 1, 3, 0, 99.6f},
         "",
         "run 2/2: lost at the time cap (600.0 s); rooms cleared 1, kills 3, gold 0, damage "
         "taken 100"},
        {10,
         12,
         {false, false, 7.96, 0, 0, -5, 0.0f},
         "Level3",
         "run 10/12 (Level3): lost in 8.0 s; rooms cleared 0, kills 0, gold -5, damage taken 0"},
    };
    for (const RunLineCase& c : cases) {
        EXPECT_EQ(AutoplayDriver::FormatRun(c.number, c.runs, c.record, c.scene), c.line);
    }
}

}  // namespace
}  // namespace app
