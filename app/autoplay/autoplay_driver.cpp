/*
 * Drives an autoplay session as a state machine that advances around each frame. BeforeFrame
 * handles the menu or lets the bot look and act, and it ends a run on the result button or the
 * frame cap. AfterFrame notices that a level has been built, starts the tally and counts the
 * played frames. A counter raised by the scene-loaded event tells a fresh load from the scene that
 * was already active, so it is noted before each request that may load a level. Started on a
 * level, the driver reloads that level between runs; started on a menu, it returns there, waits
 * for energy if needed and plays again.
 */
#include "app/autoplay/autoplay_driver.h"

#include <utility>

#include <map>
#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"
#include "game/progress/energy_manager.h"
#include "game/progress/level_manager.h"
#include "game/progress/menu_manager_provider.h"

namespace app {

namespace {

// Rounds to the given number of decimals, so 12.34 with one decimal gives "12.3". The size bound
// cuts off text that would not fit the buffer.
std::string Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// h:mm:ss
std::string ClockText(double seconds) {
    // Adding a half before truncating rounds to the nearest second: 3725.4 becomes 3725, which
    // prints as "1:02:05".
    const long total = static_cast<long>(seconds + 0.5);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60,
                  total % 60);
    return buffer;
}

// A run's line, piece by piece to `put`, so the driver can write it out without building it.
template <typename Put>
void EmitRun(int number, int runs, const RunRecord& r, const std::string& scene, Put&& put) {
    // A won run in a named scene reads like "run 2/5 (Name): won in 83.4 s; rooms cleared 4, kills
    // 12, gold 30, damage taken 85". The bracketed scene is left out when the name is empty.
    put("run ");
    put(std::to_string(number));
    put("/");
    put(std::to_string(runs));
    if (!scene.empty()) {
        put(" (");
        put(scene);
        put(")");
    }
    put(": ");
    if (r.won) {
        put("won in ");
        put(Fixed(r.gameSeconds, 1));
        put(" s");
    } else if (r.timedOut) {
        put("lost at the time cap (");
        put(Fixed(r.gameSeconds, 1));
        put(" s)");
    } else {
        put("lost in ");
        put(Fixed(r.gameSeconds, 1));
        put(" s");
    }
    put("; rooms cleared ");
    put(std::to_string(r.roomsCleared));
    put(", kills ");
    put(std::to_string(r.kills));
    put(", gold ");
    put(std::to_string(r.gold));
    put(", damage taken ");
    put(Fixed(r.damageTaken, 0));
}

// What a play costs and the energy manager holding it, read off the menu's game state (the
// bot itself only taps what is on the screen).
constexpr int32_t kPlayCost = 5;

// Null when the provider or its manager is absent, so callers must check. It is looked up on each
// call, which keeps no pointer across a reload of the menu.
game::EnergyManager* MenuEnergy(engine::Engine& engine) {
    game::MenuManagerProvider* menu = engine.Instances().Get<game::MenuManagerProvider>();
    return menu != nullptr ? menu->energyManager.Get() : nullptr;
}

game::LevelManager* MenuLevels(engine::Engine& engine) {
    game::MenuManagerProvider* menu = engine.Instances().Get<game::MenuManagerProvider>();
    return menu != nullptr ? menu->levelManager.Get() : nullptr;
}

}  // namespace

AutoplayDriver::AutoplayDriver(engine::Engine& engine, std::string level, int runs, int frameCap,
                               std::FILE* out, uint32_t seed, ClockRest rest)
    : engine_(engine),
      level_(std::move(level)),
      runs_(runs),
      frameCap_(frameCap > 0 ? frameCap : kDefaultFrameCap),
      out_(out),
      view_(engine),
      bot_(engine, view_, seed),
      tally_(engine),
      rest_(std::move(rest)) {
    // Counts scene loads. The listener captures this driver, so the destructor has to remove it.
    loadedToken_ = engine_.Scenes().SceneLoaded().Add(
        [this](engine::Scene&, engine::LoadSceneMode) { ++loads_; });
    records_.reserve(static_cast<size_t>(runs_));
    runScenes_.reserve(static_cast<size_t>(runs_));
    viaMenu_ = IsMenu(level_);
    // Otherwise the phase stays Loading until a load is counted, so a level played directly must
    // finish loading after this constructor has subscribed.
    if (viaMenu_) {
        phase_ = Phase::Menu;
    }
}

AutoplayDriver::~AutoplayDriver() {
    engine_.Scenes().SceneLoaded().Remove(loadedToken_);
}

bool AutoplayDriver::BeforeFrame(float) {
    if (phase_ == Phase::Done) {
        return false;
    }
    if (phase_ == Phase::Menu) {
        MenuFrame();
        return phase_ != Phase::Done;
    }
    if (phase_ != Phase::Playing) {
        return true;
    }
    // The view has to be refreshed before the bot acts, or the bot would decide on the last
    // frame's picture.
    view_.Look();
    // Only on the frame of the tap, so other frames add no listener.
    uint32_t nextToken = 0;
    int countBefore = 0;
    if (bot_.ResultTapDue()) {
        // A listener that does nothing is added and removed just to learn its token. Tokens are
        // taken to run in sequence: if the probe got 7, the next listener gets 8. The count is
        // read after the removal, so the probe is not in it.
        auto& loaded = engine_.Scenes().SceneLoaded();
        const auto probe = loaded.Add([](engine::Scene&, engine::LoadSceneMode) {});
        loaded.Remove(probe);
        nextToken = probe + 1;
        countBefore = loaded.Count();
    }
    bot_.Act();
    if (bot_.PressedResultButton()) {
        // On the way through the menu the hand-over stays in place, because the menu really is
        // visited and takes the reward.
        if (!viaMenu_) {
            DropMenuHandOver(nextToken, countBefore);
        }
        // The button is checked before the cap, so a run finished on the very frame the cap is
        // reached still counts as finished.
        EndRun(false);
    } else if (runFrames_ >= frameCap_) {
        EndRun(true);
    }
    return phase_ != Phase::Done;
}

// With a probe token of 7 and three listeners before the click, `before` is 8 and a count of four
// removes listener 8. A `before` of 0 means no probe was made on this frame, and any other count
// leaves the event alone.
void AutoplayDriver::DropMenuHandOver(uint32_t before, int countBefore) {
    auto& loaded = engine_.Scenes().SceneLoaded();
    // Exactly one listener joined during the click: the hand-over.
    if (before != 0 && loaded.Count() == countBefore + 1) {
        loaded.Remove(before);
    }
}

void AutoplayDriver::MenuFrame() {
    if (!finishing_ && playRequested_ && loads_ > loadsAtRequest_) {
        // The press started a level.
        playRequested_ = false;
        phase_ = Phase::Loading;
        return;
    }
    if (!IsMenu(engine_.Scenes().ActiveSceneName())) {
        return;
    }
    // Only frames with a menu active are counted, so after a run the count stays at 0 until the
    // way home is complete.
    ++menuFrames_;
    if (finishing_) {
        // The menu has been built and started: the reward is credited and saved.
        if (menuFrames_ >= 2) {
            NoteReached(false);
            phase_ = Phase::Done;
        }
        return;
    }
    if (menuFrames_ == 1) {
        // The starting level is noted once, before any run or energy wait; later visits update
        // only the last level.
        NoteReached(records_.empty() && energyWaits_ == 0);
        waitingForEnergy_ = false;
    }
    // The steps compare for equality with the frame count, so each tap happens once per visit:
    // first the level marker, then, kDetailFrames later, the play button.
    if (menuFrames_ == kMenuSettleFrames) {
        // The reached level is the highlighted marker on the map.
        game::LevelManager* levels = MenuLevels(engine_);
        const int reached = levels != nullptr ? levels->level : 1;
        engine_.GetSystem<engine::UISystem>().ClickByName("LevelButton" + std::to_string(reached));
    } else if (menuFrames_ == kMenuSettleFrames + kDetailFrames) {
        TryPlay();
    } else if (waitingForEnergy_) {
        const game::EnergyManager* energy = MenuEnergy(engine_);
        if (energy != nullptr && energy->currEnergy >= kPlayCost) {
            waitingForEnergy_ = false;
            TryPlay();
        }
    } else if (playRequested_ && menuFrames_ >= playFrame_ + kMenuStartFrames) {
        std::fprintf(out_, "the menu started no level\n");
        phase_ = Phase::Done;
    }
}

void AutoplayDriver::TryPlay() {
    const game::EnergyManager* energy = MenuEnergy(engine_);
    const bool enough = energy != nullptr && energy->currEnergy >= kPlayCost;
    // Noted before the press, so that even a load completed during the click counts as newer.
    loadsAtRequest_ = loads_;
    // Pressed either way: with too little energy the detail shows why.
    engine_.GetSystem<engine::UISystem>().ClickByName("PlayButton");
    if (enough) {
        playRequested_ = true;
        playFrame_ = menuFrames_;
        return;
    }
    if (energy == nullptr) {
        std::fprintf(out_, "the menu has no energy manager\n");
        phase_ = Phase::Done;
        return;
    }
    const double period = energy->periodTimeSeconds;
    // One second over: the menu's own tick runs on game time, a shade behind the clock.
    const double seconds = (period - energy->count) +
                           period * static_cast<double>(kPlayCost - 1 - energy->currEnergy) + 1.0;
    // Without a rest callback, or when it returns false, control falls through to waiting in the
    // menu.
    if (rest_ && rest_(seconds)) {
        // The phone put down until the next play: the menu catches up when it opens again.
        ++energyWaits_;
        restedSeconds_ += seconds;
        std::fprintf(out_, "energy %d/%d: resting %s on the clock\n", energy->currEnergy, kPlayCost,
                     ClockText(seconds).c_str());
        engine_.Scenes().LoadScene(kMenuScene);
        menuFrames_ = 0;
        return;
    }
    // The real clock: wait in the menu while the energy ticks up.
    if (!waitingForEnergy_) {
        ++energyWaits_;
        restedSeconds_ += seconds;
    }
    waitingForEnergy_ = true;
}

void AutoplayDriver::NoteReached(bool first) {
    if (const game::LevelManager* levels = MenuLevels(engine_)) {
        if (first) {
            firstReached_ = levels->level;
        }
        lastReached_ = levels->level;
    }
}

bool AutoplayDriver::IsMenu(const std::string& scene) {
    return scene == kMenuScene || scene == kTutorialMenuScene;
}

// The menu decides which level starts, so there any scene other than a menu counts as the run.
bool AutoplayDriver::InRun() const {
    const std::string& active = engine_.Scenes().ActiveSceneName();
    return viaMenu_ ? !IsMenu(active) : active == level_;
}

void AutoplayDriver::AfterFrame() {
    if (phase_ == Phase::Loading) {
        // The scene name alone is not enough: when a level is replayed, the old one is still
        // active under the same name until the new load arrives.
        if (loads_ > loadsAtRequest_ && InRun()) {
            if (viaMenu_) {
                runScenes_.push_back(engine_.Scenes().ActiveSceneName());
            }
            tally_.Begin();
            bot_.Reset();
            runFrames_ = 0;
            phase_ = Phase::Playing;
        }
        return;
    }
    if (phase_ == Phase::Playing) {
        tally_.Observe();
        ++runFrames_;
    }
}

void AutoplayDriver::EndRun(bool timedOut) {
    const RunRecord record = tally_.Finish(timedOut);
    records_.push_back(record);
    // One scene is pushed as each menu run starts, so the last entry belongs to the run now
    // ending.
    const std::string scene = viaMenu_ && !runScenes_.empty() ? runScenes_.back() : std::string();
    // Written piece by piece: the run's end is a frame like any other.
    EmitRun(static_cast<int>(records_.size()), runs_, record, scene,
            [this](std::string_view piece) { std::fwrite(piece.data(), 1, piece.size(), out_); });
    std::fputc('\n', out_);
    std::fflush(out_);
    bot_.Reset();
    if (viaMenu_) {
        // At the cap no result button was pressed, so nothing else leads home and the driver loads
        // the menu itself.
        if (timedOut) {
            engine_.Scenes().LoadScene(kMenuScene);
        }
        menuFrames_ = 0;
        // The last run's way home still has to happen, for its reward to be saved.
        phase_ = Phase::Menu;
        if (static_cast<int>(records_.size()) >= runs_) {
            finishing_ = true;
        }
        return;
    }
    if (static_cast<int>(records_.size()) >= runs_) {
        phase_ = Phase::Done;
        return;
    }
    LoadLevel();
}

void AutoplayDriver::LoadLevel() {
    loadsAtRequest_ = loads_;
    // Replaces the menu the result panel asked for.
    engine_.Scenes().LoadScene(level_);
    phase_ = Phase::Loading;
}

// Prints the summary once; further calls do nothing.
void AutoplayDriver::SessionEnded() {
    if (summaryPrinted_) {
        return;
    }
    summaryPrinted_ = true;
    std::string summary = FormatSummary(level_, records_);
    if (viaMenu_) {
        summary += MenuSummary();
    }
    std::fprintf(out_, "%s\n", summary.c_str());
    std::fflush(out_);
}

std::string AutoplayDriver::MenuSummary() const {
    std::string text = "; level reached " + std::to_string(firstReached_) + " -> " +
                       std::to_string(lastReached_) + ", played";
    // Groups the runs by scene, sorted by name and not by order of play: B, A, B gives "A x1, B
    // x2".
    std::map<std::string, int> plays;
    for (const std::string& scene : runScenes_) {
        ++plays[scene];
    }
    bool firstEntry = true;
    for (const auto& [scene, count] : plays) {
        text += (firstEntry ? " " : ", ") + scene + " x" + std::to_string(count);
        firstEntry = false;
    }
    if (plays.empty()) {
        text += " nothing";
    }
    text += "; " + std::to_string(energyWaits_) + " waits for energy (" +
            ClockText(restedSeconds_) + ")";
    return text;
}

// Shares EmitRun with the driver's own output, so the text matches the printed line without its
// newline.
std::string AutoplayDriver::FormatRun(int number, int runs, const RunRecord& r,
                                      const std::string& scene) {
    std::string line;
    EmitRun(number, runs, r, scene, [&line](std::string_view piece) { line += piece; });
    return line;
}

std::string AutoplayDriver::FormatSummary(const std::string& level,
                                          const std::vector<RunRecord>& records) {
    const size_t n = records.size();
    int won = 0;
    int capped = 0;
    double seconds = 0.0;
    // Whole-number counts are summed as doubles so the averages keep their fraction: 3 and 4 kills
    // give 3.5.
    double rooms = 0.0;
    double kills = 0.0;
    double gold = 0.0;
    double damage = 0.0;
    for (const RunRecord& r : records) {
        won += r.won ? 1 : 0;
        capped += r.timedOut ? 1 : 0;
        seconds += r.gameSeconds;
        rooms += r.roomsCleared;
        kills += r.kills;
        gold += r.gold;
        damage += r.damageTaken;
    }
    std::string line = level + ": " + std::to_string(n) + (n == 1 ? " run, " : " runs, ") +
                       std::to_string(won) + " won";
    // Returns before the averages, which would divide by zero.
    if (n == 0) {
        return line;
    }
    const double count = static_cast<double>(n);
    // Capped runs are included in the lost ones: four runs with three won and one capped give
    // "(75.0 %), 1 lost (1 at the time cap)".
    line += " (" + Fixed(100.0 * won / count, 1) + " %), " +
            std::to_string(static_cast<int>(n) - won) + " lost (" + std::to_string(capped) +
            " at the time cap); per run: " + Fixed(seconds / count, 1) + " s, " +
            Fixed(rooms / count, 1) + " rooms cleared, " + Fixed(kills / count, 1) + " kills, " +
            Fixed(gold / count, 1) + " gold, " + Fixed(damage / count, 1) + " damage taken";
    return line;
}

}  // namespace app
