#include "app/autoplay/autoplay_driver.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/ui/ui_system.h"

namespace app {

namespace {

std::string Fixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

}  // namespace

AutoplayDriver::AutoplayDriver(engine::Engine& engine, std::string level, int runs, int frameCap,
                               std::FILE* out, uint32_t seed)
    : engine_(engine),
      level_(std::move(level)),
      runs_(runs),
      frameCap_(frameCap > 0 ? frameCap : kDefaultFrameCap),
      out_(out),
      view_(engine),
      bot_(engine, view_, seed),
      tally_(engine) {
    loadedToken_ = engine_.Scenes().SceneLoaded().Add(
        [this](engine::Scene&, engine::LoadSceneMode) { ++loads_; });
    records_.reserve(static_cast<size_t>(runs_));
    viaMenu_ = level_ == kMenuScene;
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
    view_.Look();
    // Only on the frame of the tap, so other frames add no listener.
    uint32_t nextToken = 0;
    int countBefore = 0;
    if (bot_.ResultTapDue()) {
        auto& loaded = engine_.Scenes().SceneLoaded();
        const auto probe = loaded.Add([](engine::Scene&, engine::LoadSceneMode) {});
        loaded.Remove(probe);
        nextToken = probe + 1;
        countBefore = loaded.Count();
    }
    bot_.Act();
    if (bot_.PressedResultButton()) {
        if (!viaMenu_) {
            DropMenuHandOver(nextToken, countBefore);
        }
        EndRun(false);
    } else if (runFrames_ >= frameCap_) {
        EndRun(true);
    }
    return phase_ != Phase::Done;
}

void AutoplayDriver::DropMenuHandOver(uint32_t before, int countBefore) {
    auto& loaded = engine_.Scenes().SceneLoaded();
    // Exactly one listener joined during the click: the hand-over.
    if (before != 0 && loaded.Count() == countBefore + 1) {
        loaded.Remove(before);
    }
}

void AutoplayDriver::MenuFrame() {
    if (!finishing_ && menuFrames_ >= kMenuSettleFrames && loads_ > loadsAtRequest_) {
        // The tap started a level.
        phase_ = Phase::Loading;
        return;
    }
    if (engine_.Scenes().ActiveSceneName() != kMenuScene) {
        return;
    }
    ++menuFrames_;
    if (finishing_) {
        // The menu has been built and started: the reward is credited and saved.
        if (menuFrames_ >= 2) {
            phase_ = Phase::Done;
        }
        return;
    }
    if (menuFrames_ == kMenuSettleFrames) {
        loadsAtRequest_ = loads_;
        engine_.GetSystem<engine::UISystem>().ClickByName("PlayButton");
    } else if (menuFrames_ >= kMenuSettleFrames + kMenuStartFrames) {
        std::fprintf(out_, "the menu started no level (too little energy?)\n");
        phase_ = Phase::Done;
    }
}

bool AutoplayDriver::InRun() const {
    const std::string& active = engine_.Scenes().ActiveSceneName();
    return viaMenu_ ? active != kMenuScene : active == level_;
}

void AutoplayDriver::AfterFrame() {
    if (phase_ == Phase::Loading) {
        if (loads_ > loadsAtRequest_ && InRun()) {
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
    std::fprintf(out_, "%s\n", FormatRun(static_cast<int>(records_.size()), runs_, record).c_str());
    std::fflush(out_);
    bot_.Reset();
    if (viaMenu_) {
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

void AutoplayDriver::SessionEnded() {
    if (summaryPrinted_) {
        return;
    }
    summaryPrinted_ = true;
    std::fprintf(out_, "%s\n", FormatSummary(level_, records_).c_str());
    std::fflush(out_);
}

std::string AutoplayDriver::FormatRun(int number, int runs, const RunRecord& r) {
    std::string line = "run " + std::to_string(number) + "/" + std::to_string(runs) + ": ";
    if (r.won) {
        line += "won in " + Fixed(r.gameSeconds, 1) + " s";
    } else if (r.timedOut) {
        line += "lost at the time cap (" + Fixed(r.gameSeconds, 1) + " s)";
    } else {
        line += "lost in " + Fixed(r.gameSeconds, 1) + " s";
    }
    line += "; rooms cleared " + std::to_string(r.roomsCleared) + ", kills " +
            std::to_string(r.kills) + ", gold " + std::to_string(r.gold) + ", damage taken " +
            Fixed(r.damageTaken, 0);
    return line;
}

std::string AutoplayDriver::FormatSummary(const std::string& level,
                                          const std::vector<RunRecord>& records) {
    const size_t n = records.size();
    int won = 0;
    int capped = 0;
    double seconds = 0.0;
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
    if (n == 0) {
        return line;
    }
    const double count = static_cast<double>(n);
    line += " (" + Fixed(100.0 * won / count, 1) + " %), " +
            std::to_string(static_cast<int>(n) - won) + " lost (" + std::to_string(capped) +
            " at the time cap); per run: " + Fixed(seconds / count, 1) + " s, " +
            Fixed(rooms / count, 1) + " rooms cleared, " + Fixed(kills / count, 1) + " kills, " +
            Fixed(gold / count, 1) + " gold, " + Fixed(damage / count, 1) + " damage taken";
    return line;
}

}  // namespace app
