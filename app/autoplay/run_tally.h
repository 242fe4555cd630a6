#pragma once

#include <memory>

#include "app/autoplay/run_record.h"
#include "engine/core/object.h"
#include "game/hero/enemy_list.h"

namespace engine {
class Engine;
}

namespace game {
class CharBase;
class GameManager;
class WorldManager;
}  // namespace game

namespace app {

// Keeps the score of an autoplay run for its report line. Unlike the bot it reads the game's
// own state (the hero's health, the room's enemy list, the run's reward), which is fine for
// a scoreboard and is never shown to the bot.
class RunTally {
public:
    explicit RunTally(engine::Engine& engine) : engine_(engine) {}

    // A run starts on the freshly built level.
    void Begin();
    // After every frame of the run.
    void Observe();
    // The run's record as it stands; the outcome comes from the game manager.
    RunRecord Finish(bool timedOut);

private:
    void FindParts();

    engine::Engine& engine_;
    engine::Ref<game::CharBase> hero_;
    engine::Ref<game::WorldManager> world_;
    engine::Ref<game::GameManager> gameManager_;
    double startTime_ = 0.0;
    float lastHealth_ = 0.0f;
    bool healthKnown_ = false;
    std::shared_ptr<game::EnemyList> roomEnemies_;
    size_t lastEnemyCount_ = 0;
    RunRecord record_;
};

}  // namespace app
