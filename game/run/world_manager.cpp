/*
 * Links the active room, the hero, the enemies and the game over. Kill rewards are summed in
 * earnedReward, shown when a room is cleared and handed to the game manager when the hero dies or
 * the level ends. A beaming enemy is hidden, waits in a routine here and comes back at a point
 * drawn from the pool. The active room and the pool are set by separate calls, and GetSP needs
 * both: it tests the pool's points against the enemies of the active room.
 */
#include "game/run/world_manager.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "game/enemies/enemy_base.h"
#include "game/hero/char_base.h"
#include "game/run/game_manager.h"
#include "game/run/room_base.h"
#include "game/run_ui/ui_manager.h"
#include "game/services/camera_service.h"
#include "game/services/manager_provider.h"

namespace game {

namespace {

constexpr float kOccupiedRadius = 0.5f;

// Height is left out, so an enemy above or below a point still counts as standing on it.
float HorizontalDistance(const engine::Vec3& a, const engine::Vec3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

}  // namespace

WorldManager::WorldManager() {
    enemyList.reserve(32);
    candidates.reserve(16);
}

void WorldManager::Awake() {
    // Registered before the locator is looked up, so enemies can find their world even when the
    // early return below is taken.
    GetEngine().Instances().Set<EnemyWorldBase>(this);
    GetEngine().GetTime().targetFrameRate = 60;
    earnedReward.itemRewards = std::make_shared<ItemRewardMap>();
    // Every item of the content fits, so a kill that brings a new kind allocates nothing.
    earnedReward.itemRewards->Reserve(kEarnedItemKinds);
    ManagerProvider* provider = ManagerProvider::Instance(GetEngine());
    if (provider == nullptr) {
        return;
    }
    // These references are fetched once, so the locator and its partners must be in place by now;
    // later uses check for null.
    cameraService = provider->GetCameraService();
    gameManager = provider->GetGM();
    uIManager = provider->GetUIM();
}

void WorldManager::Start() {
    ManagerProvider* provider = ManagerProvider::Instance(GetEngine());
    if (provider != nullptr) {
        // Set up before the kill listener and the camera are attached; with no hero all three are
        // skipped, and the level number is still read.
        mainChar = provider->GetCharacter();
    }
    if (CharBase* hero = mainChar.Get()) {
        hero->Setup();
        engine::Ref<WorldManager> self = this;
        heroKilledToken = hero->OnKilled.Add([self] {
            if (WorldManager* wm = self.Get()) {
                wm->CharacterKilled();
            }
        });
        if (CameraService* camera = cameraService.Get()) {
            camera->StartFollow(hero->camTarget.Get());
        }
    }
    if (GameManager* gm = gameManager.Get()) {
        currentLevelNo = gm->currentLevelNo;
    }
}

void WorldManager::OnDestroy() {
    GetEngine().Instances().Clear<EnemyWorldBase>(this);
    // A hero outliving its world dies without one, and says so.
    if (CharBase* hero = mainChar.Get(); hero != nullptr && heroKilledToken != 0) {
        hero->OnKilled.Remove(heroKilledToken);
    }
    heroKilledToken = 0;
}

void WorldManager::SetActiveRoom(const RoomUnit& unit) {
    // Stored before the checks, so that a room without enemies still becomes the one that
    // CharacterKilled and GetSP refer to.
    activeRoomUnit = unit;
    RoomBase* room = unit.room.Get();
    if (room == nullptr || room->enemyList == nullptr || room->enemyList->empty()) {
        // A room without enemies leaves the hero's targets as they were.
        return;
    }
    if (CharBase* hero = mainChar.Get()) {
        hero->SetEnemies(room->enemyList);
    }
}

// Collects the free points, falls back to every present point when there are none, then draws one
// at random and takes it out of the pool. The caller has to give it back through AddToSP when it
// is done with it.
engine::GameObject* WorldManager::GetSP() {
    candidates.clear();
    RoomBase* room = activeRoomUnit.room.Get();
    const EnemyList* roomEnemies = room != nullptr ? room->enemyList.get() : nullptr;
    if (spawnPoints != nullptr && roomEnemies != nullptr) {
        for (const auto& pointRef : *spawnPoints) {
            engine::GameObject* point = pointRef.Get();
            if (point == nullptr) {
                continue;
            }
            const engine::Vec3 at = point->GetTransform().Position();
            // A point becomes a candidate at the first enemy that is far enough away and is
            // dropped if a later one is near. With enemies at 2.0 and 0.3, the first adds the
            // point and the second removes it; a distance of exactly 0.5 counts as free. If no
            // enemy is present, nothing is added and the fallback below decides.
            for (const auto& enemyRef : *roomEnemies) {
                EnemyBase* enemy = enemyRef.Get();
                if (enemy == nullptr) {
                    continue;
                }
                auto listed = std::find(candidates.begin(), candidates.end(), point);
                if (HorizontalDistance(enemy->GetTransform().Position(), at) < kOccupiedRadius) {
                    // Once occupied, no later enemy can free the point again.
                    if (listed != candidates.end()) {
                        candidates.erase(listed);
                    }
                    break;
                }
                if (listed == candidates.end()) {
                    candidates.push_back(point);
                }
            }
        }
    }
    if (candidates.empty() && spawnPoints != nullptr) {
        // Every point taken (or nobody to take them): any present point will do.
        for (const auto& pointRef : *spawnPoints) {
            if (engine::GameObject* point = pointRef.Get()) {
                candidates.push_back(point);
            }
        }
    }
    if (candidates.empty()) {
        GetLog().Warning("There is no spawn point in the pool!!!!");
        return nullptr;
    }
    // The size is passed as the upper bound, so this relies on Range excluding it: three
    // candidates must give an index from 0 to 2.
    engine::GameObject* chosen = candidates[static_cast<size_t>(
        GetRandom().Range(0, static_cast<int32_t>(candidates.size())))];
    // Taken out at once, so that another beam cannot draw the same point while this one is in use.
    RemoveFromSP(chosen);
    return chosen;
}

void WorldManager::AddToSP(engine::GameObject* point) {
    if (point == nullptr) {
        return;
    }
    if (spawnPoints == nullptr) {
        spawnPoints = std::make_shared<SpawnPointList>();
    }
    // Each point is listed once, because RemoveFromSP erases a single entry and a second one would
    // let a taken point be drawn again.
    for (const auto& p : *spawnPoints) {
        if (p.Get() == point) {
            return;
        }
    }
    spawnPoints->emplace_back(point);
}

void WorldManager::RemoveFromSP(engine::GameObject* point) {
    if (spawnPoints == nullptr || point == nullptr) {
        return;
    }
    auto it = std::find_if(
        spawnPoints->begin(), spawnPoints->end(),
        [point](const engine::Ref<engine::GameObject>& p) { return p.Get() == point; });
    if (it != spawnPoints->end()) {
        spawnPoints->erase(it);
    }
}

void WorldManager::RegisterEnemy(EnemyBase* enemy) {
    if (enemy == nullptr) {
        return;
    }
    // Nothing checks for duplicates, and UnRegisterEnemy erases one entry per call, so the two
    // calls must be paired.
    enemyList.emplace_back(enemy);
    enemy->SetupEnemy();
}

// An enemy that is not listed is passed over, so a repeated call after one registration changes
// nothing.
void WorldManager::UnRegisterEnemy(EnemyBase* enemy) {
    auto it = std::find_if(enemyList.begin(), enemyList.end(),
                           [enemy](const engine::Ref<EnemyBase>& e) { return e.Get() == enemy; });
    if (it != enemyList.end()) {
        enemyList.erase(it);
    }
}

void WorldManager::enemyBeamHandler(EnemyBase* enemy) {
    if (enemy == nullptr) {
        return;
    }
    enemy->GetGameObject().SetActive(false);
    // Started here, not on the enemy: routines on a hidden object do not run.
    StartRoutine("BeamEnemy", BeamEnemy(enemy));
}

// The parameter is a reference held by value, because the enemy may be destroyed during the wait
// and is resolved only afterwards.
engine::Routine WorldManager::BeamEnemy(engine::Ref<EnemyBase> enemy) {
    co_await engine::WaitSeconds(beamDelay);
    EnemyBase* e = enemy.Get();
    if (e == nullptr) {
        co_return;
    }
    // Without a free point the enemy reappears where it vanished and keeps its point.
    if (engine::GameObject* point = GetSP()) {
        // The new point is drawn before the old one returns to the pool; the other way round, the
        // enemy could be given the place it just left. AddToSP ignores a null old point.
        e->GetTransform().SetPosition(point->GetTransform().Position());
        AddToSP(e->spawnedPoint.Get());
        e->spawnedPoint = point;
    }
    // Shown only after the move, so the enemy does not flash up at its old place, and the callback
    // finds it active.
    e->GetGameObject().SetActive(true);
    e->BeamCallback();
}

void WorldManager::CharacterKilled() {
    // The room disarms its enemies before the game over is reported.
    if (RoomBase* room = activeRoomUnit.room.Get()) {
        room->CharKilled();
    }
    if (GameManager* gm = gameManager.Get()) {
        gm->GameOverFail(earnedReward);
    } else {
        GetLog().Warning("Attach game manager to Manager Provider!!!!");
    }
}

void WorldManager::RoomCompleted() {
    if (UIManager* ui = uIManager.Get()) {
        ui->UpdateGoldValue(earnedReward.gold);
        ui->UpdateExperienceValue(earnedReward.exp);
    } else {
        GetLog().Warning("Attach UI manager to Manager Provider!!!!");
    }
    // Experience starts again from zero for the next room, while gold keeps adding up. Rooms worth
    // 30 gold and 20 experience, then 10 and 5, show 30 and 20, then 40 and 5. The reset also
    // happens when no UI is attached.
    earnedReward.exp = 0;
}

void WorldManager::LevelCompleted() {
    if (CharBase* hero = mainChar.Get()) {
        hero->Win();
    }
    if (GameManager* gm = gameManager.Get()) {
        gm->GameOverSuccess(earnedReward);
    } else {
        GetLog().Warning("Attach game manager to Manager Provider!!!!");
    }
}

void WorldManager::UpdateEarnedReward(const Reward& reward) {
    if (reward.itemRewards == nullptr) {
        GetLog().Warning("A kill reward without an item map reached the world manager");
    }
    // The sum is made even after the warning, so a missing item map does not stop the reward from
    // being added.
    earnedReward += reward;
}

void WorldManager::Describe(nlohmann::json& out) const {
    out["gold"] = earnedReward.gold;
    out["exp"] = earnedReward.exp;
    out["weaponScroll"] = earnedReward.weaponScroll;
    out["helmetScroll"] = earnedReward.helmetScroll;
    out["ringScroll"] = earnedReward.ringScroll;
    out["beltScroll"] = earnedReward.beltScroll;
    out["registeredEnemies"] = enemyList.size();
    // The pool is null until a list is handed over or a point is added, and is then reported as 0.
    out["spawnPoints"] = spawnPoints != nullptr ? spawnPoints->size() : 0;
    out["activeRoom"] = activeRoomUnit.roomNo;
    out["currentLevelNo"] = currentLevelNo;
}

}  // namespace game
