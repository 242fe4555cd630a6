/*
 * Builds a run's record by comparing the game's state from one frame to the next. Begin must come
 * first, on the built level, because it clears the previous run's baselines; Observe then updates
 * the record, and Finish adds the outcome to a copy.
 */
#include "app/autoplay/run_tally.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "game/hero/char_base.h"
#include "game/run/game_manager.h"
#include "game/run/world_manager.h"

namespace app {

void RunTally::Begin() {
    hero_.Reset();
    world_.Reset();
    gameManager_.Reset();
    roomEnemies_.reset();
    lastEnemyCount_ = 0;
    healthKnown_ = false;
    record_ = RunRecord{};
    startTime_ = engine_.GetTime().time;
    FindParts();
}

// Searches only for parts not held yet, so one that appears later is still picked up.
void RunTally::FindParts() {
    if (!hero_) {
        hero_ = engine_.FindObjectOfType<game::CharBase>();
    }
    if (!world_) {
        world_ = engine_.FindObjectOfType<game::WorldManager>();
    }
    if (!gameManager_) {
        gameManager_ = engine_.FindObjectOfType<game::GameManager>();
    }
}

void RunTally::Observe() {
    FindParts();
    if (game::CharBase* hero = hero_.Get()) {
        const float health = hero->GetCharStats().currentHealth;
        // Only drops count: health going 100, 80, 90, 70 adds 20 and 20. The first reading is just
        // a baseline.
        if (healthKnown_ && health < lastHealth_) {
            record_.damageTaken += lastHealth_ - health;
        }
        lastHealth_ = health;
        healthKnown_ = true;
        // The hero's list is the active room's: it shrinks by one per kill, and a new room
        // brings a new list.
        if (hero->enemyList != roomEnemies_) {
            roomEnemies_ = hero->enemyList;
            lastEnemyCount_ = roomEnemies_ != nullptr ? roomEnemies_->size() : 0;
        } else if (roomEnemies_ != nullptr) {
            const size_t count = roomEnemies_->size();
            // A list shrinking from 5 to 3 adds two kills; growth only moves the baseline.
            if (count < lastEnemyCount_) {
                record_.kills += static_cast<int>(lastEnemyCount_ - count);
            }
            lastEnemyCount_ = count;
        }
    }
    if (game::WorldManager* world = world_.Get()) {
        record_.gold = world->earnedReward.gold;
        // Being in room 3 means two rooms are cleared.
        record_.roomsCleared = std::max(0, world->GetActiveRoomUnit().roomNo - 1);
    }
    record_.gameSeconds = engine_.GetTime().time - startTime_;
}

RunRecord RunTally::Finish(bool timedOut) {
    RunRecord r = record_;
    r.timedOut = timedOut;
    const game::GameManager* manager = gameManager_.Get();
    // The cap overrides a completed level.
    r.won = !timedOut && manager != nullptr && manager->IsLevelCompleted();
    if (r.won) {
        // The last room was cleared too, though no gate led out of it.
        ++r.roomsCleared;
    }
    return r;
}

}  // namespace app
