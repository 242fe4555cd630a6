#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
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
// Started on the menu ("MainMenu", or "MainMenuTutorial"), the bot goes the player's way instead:
// it taps the marker of the level reached on the map, presses play in the level detail (spending
// energy), plays the level, and the result panel takes it home, where the run's reward is credited
// and saved; then it plays again from the menu. A run cut off at the frame cap goes home without
// its reward. With too little energy the press shows the warning and the bot waits for the refill:
// on a simulated clock it puts the phone down (the clock jumps to the next playable moment and the
// menu opens again, catching up on the time away); on the real clock it waits in the menu. The
// lines name the level of each run; the summary adds the level reached before and after, the plays
// per level and the waits for energy.
class AutoplayDriver final : public FrameDriver {
public:
    // Ten minutes of play: far more than a level takes.
    static constexpr int kDefaultFrameCap = 36000;

    // `frameCap` < 1 takes the default. Lines go to `out`. `seed` feeds the bot's own
    // unsteadiness, so a seeded session repeats exactly.
    // Moves a simulated clock on by the seconds given; false when the clock is the real one.
    using ClockRest = std::function<bool(double seconds)>;

    AutoplayDriver(engine::Engine& engine, std::string level, int runs, int frameCap,
                   std::FILE* out, uint32_t seed, ClockRest rest = {});
    ~AutoplayDriver() override;
    AutoplayDriver(const AutoplayDriver&) = delete;
    AutoplayDriver& operator=(const AutoplayDriver&) = delete;

    bool BeforeFrame(float dt) override;
    void AfterFrame() override;
    void SessionEnded() override;
    int ExitStatus() const override { return 0; }

    const std::vector<RunRecord>& Records() const { return records_; }

    // `scene` names the level played when the runs come from the menu.
    static std::string FormatRun(int number, int runs, const RunRecord& record,
                                 const std::string& scene = {});
    static std::string FormatSummary(const std::string& level,
                                     const std::vector<RunRecord>& records);

private:
    enum class Phase { Menu, Loading, Playing, Done };
    static constexpr const char* kMenuScene = "MainMenu";
    // The tutorial's menu: its first play leads on to "MainMenu".
    static constexpr const char* kTutorialMenuScene = "MainMenuTutorial";
    static bool IsMenu(const std::string& scene);
    // Frames the bot looks at the map before it taps the level, at the detail before it
    // taps play, and waits for the level after.
    static constexpr int kMenuSettleFrames = 30;
    static constexpr int kDetailFrames = 20;
    static constexpr int kMenuStartFrames = 60;

    void EndRun(bool timedOut);
    void LoadLevel();
    bool InRun() const;
    void MenuFrame();
    // Presses play in the level detail; with too little energy, waits for it.
    void TryPlay();
    void NoteReached(bool first);
    std::string MenuSummary() const;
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
    ClockRest rest_;
    bool playRequested_ = false;
    int playFrame_ = 0;
    bool waitingForEnergy_ = false;
    int energyWaits_ = 0;
    double restedSeconds_ = 0.0;
    int firstReached_ = 0;
    int lastReached_ = 0;
    std::vector<std::string> runScenes_;
};

}  // namespace app
