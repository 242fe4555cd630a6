#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/autoplay/autoplay_bot.h"
#include "app/autoplay/run_record.h"
#include "app/autoplay/run_tally.h"
#include "app/autoplay/scene_view.h"
#include "app/cli/frame_driver.h"
#include "engine/core/scene_manager.h"

namespace engine {
class Engine;
}

namespace app {

// Lets the bot play a level run after run. A run starts when the level has been built and
// ends when the bot has pressed the result panel's button, or at the frame cap (lost, on the
// cap). Each run prints one line, the session a summary. The level then asks for the menu;
// the driver builds the level again instead, so every run starts from the same hero, and
// the reward that the level meant to hand the menu is dropped with the menu.
//
// Started on the menu ("MainMenu"), the bot goes the player's way instead: it taps the menu's
// play button (spending energy), plays the level the menu starts, and the result panel takes
// it home, where the run's reward is credited and saved; then it plays again from the menu.
// A run cut off at the frame cap goes home without its reward. When the menu starts no level
// (too little energy), the session ends.
class AutoplayDriver final : public FrameDriver {
public:
    // Ten minutes of play: far more than a level takes.
    static constexpr int kDefaultFrameCap = 36000;

    // `frameCap` < 1 takes the default. Lines go to `out`. `seed` feeds the bot's own
    // unsteadiness, so a seeded session repeats exactly.
    AutoplayDriver(engine::Engine& engine, std::string level, int runs, int frameCap,
                   std::FILE* out, uint32_t seed);
    ~AutoplayDriver() override;
    AutoplayDriver(const AutoplayDriver&) = delete;
    AutoplayDriver& operator=(const AutoplayDriver&) = delete;

    bool BeforeFrame(float dt) override;
    void AfterFrame() override;
    void SessionEnded() override;
    int ExitStatus() const override { return 0; }

    const std::vector<RunRecord>& Records() const { return records_; }

    static std::string FormatRun(int number, int runs, const RunRecord& record);
    static std::string FormatSummary(const std::string& level,
                                     const std::vector<RunRecord>& records);

private:
    enum class Phase { Menu, Loading, Playing, Done };
    static constexpr const char* kMenuScene = "MainMenu";
    // Frames the bot looks at the menu before it taps play, and waits for the level after.
    static constexpr int kMenuSettleFrames = 30;
    static constexpr int kMenuStartFrames = 60;

    void EndRun(bool timedOut);
    void LoadLevel();
    bool InRun() const;
    void MenuFrame();
    // The level's return to the menu leaves a one-time hand-over on the scene-loaded event;
    // with the menu skipped it would meet the level, so it goes. `before` is the first token
    // the event would have handed out after the click.
    void DropMenuHandOver(uint32_t before, int countBefore);

    engine::Engine& engine_;
    std::string level_;
    int runs_;
    int frameCap_;
    std::FILE* out_;
    SceneView view_;
    AutoplayBot bot_;
    RunTally tally_;
    Phase phase_ = Phase::Loading;
    engine::SceneManager::LoadedEvent::Token loadedToken_ = 0;
    int loads_ = 0;
    int loadsAtRequest_ = 0;
    int runFrames_ = 0;
    std::vector<RunRecord> records_;
    bool summaryPrinted_ = false;
    bool viaMenu_ = false;
    int menuFrames_ = 0;
    bool finishing_ = false;  // the last run is over; only its way home is left
};

}  // namespace app
