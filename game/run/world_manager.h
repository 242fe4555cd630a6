#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/enemies/enemy_world_base.h"
#include "game/hero/enemy_list.h"
#include "game/run/room_unit.h"
#include "game/run/spawn_point_list.h"
#include "game/services/execution_order.h"
#include "game/services/reward.h"

namespace engine {
class GameObject;
}

namespace game {

class CameraService;
class CharBase;
class EnemyBase;
class GameManager;
class UIManager;

// The run's world: sets the hero and the camera up, keeps the registry of enabled enemies and
// the spawn-point pool, beams enemies, sums the run's reward and turns the hero's death or the
// level's completion into a game over. Enemies see it as their EnemyWorldBase, which it
// registers with its engine in its creation step.
class WorldManager : public EnemyWorldBase {
public:
    ONETHUMB_COMPONENT(WorldManager)

    // Item kinds the earned reward has room for from the start.
    static constexpr size_t kEarnedItemKinds = 64;

    WorldManager();

    // gold and the scrolls are run totals; exp only what was earned since the last cleared room.
    Reward earnedReward;
    // The active room's own list object, handed over by the level; none until a room with
    // spawn points has become active.
    std::shared_ptr<SpawnPointList> spawnPoints;
    int32_t currentLevelNo = 0;

    void SetActiveRoom(const RoomUnit& unit);
    void SetSpawnPoints(std::shared_ptr<SpawnPointList> points) { spawnPoints = std::move(points); }
    void SetEnemyList(const EnemyList& list) { enemyList = list; }
    // Takes a free point out of the pool: one no enemy of the active room stands within 0.5
    // of horizontally, else any point. None, with a warning, when the pool holds no present
    // point.
    engine::GameObject* GetSP() override;
    void AddToSP(engine::GameObject* point) override;
    void RemoveFromSP(engine::GameObject* point);
    void RegisterEnemy(EnemyBase* enemy) override;
    void UnRegisterEnemy(EnemyBase* enemy) override;
    void enemyBeamHandler(EnemyBase* enemy) override;
    void CharacterKilled();
    void RoomCompleted();
    void LevelCompleted();
    void UpdateEarnedReward(const Reward& reward);

    const EnemyList& GetEnemyList() const { return enemyList; }
    const RoomUnit& GetActiveRoomUnit() const { return activeRoomUnit; }

    int ExecutionOrder() const override { return execution_order::kWorldManager; }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

private:
    engine::Routine BeamEnemy(engine::Ref<EnemyBase> enemy);

    engine::Ref<CharBase> mainChar;
    engine::Event::Token heroKilledToken = 0;
    engine::Ref<CameraService> cameraService;
    engine::Ref<GameManager> gameManager;
    engine::Ref<UIManager> uIManager;
    EnemyList enemyList;
    RoomUnit activeRoomUnit;
    float beamDelay = 0.5f;
    // Reused by GetSP so a beam does not allocate.
    std::vector<engine::GameObject*> candidates;
};

}  // namespace game
