#pragma once

#include <memory>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/enemies/enemy_room_base.h"
#include "game/hero/enemy_list.h"
#include "game/run/spawn_point_list.h"

namespace game {

class EnemyBase;
class GateBase;
class LevelBase;

// The root of a room template: its enemies, its spawn points and its exit gate. Once active
// it waits for the hero's first step, wakes its enemies, opens its gate when they are gone and
// hands over to the next room when the hero has passed the gate.
class RoomBase : public EnemyRoomBase {
public:
    ONETHUMB_COMPONENT(RoomBase)

    RoomBase();

    // Template data, never null. The hero's targets are this same list object.
    std::shared_ptr<EnemyList> enemyList;
    // Template data, never null. While the room is active, this list object is the world's pool.
    std::shared_ptr<SpawnPointList> spawnPoints;
    engine::Ref<GateBase> roomGate;
    // Raised when the hero has left through the gate; the level activates the next room.
    engine::Event OnRoomCompleted;

    void Setup(LevelBase* level);
    virtual void Enter();
    virtual void Exit();
    // A dying enemy's one call: off the world's registry, then (when listed here) off the list,
    // paid by the level and destroyed; then the completion check.
    void EnemyDied(EnemyBase* deadEnemy) override;
    // The hero died: disarm every enemy.
    void CharKilled();

    void Awake() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

protected:
    virtual void CheckRoomCompleted();

    engine::Ref<LevelBase> currentLevel;

private:
    void SetupEnemies();
    void ActivateEnemies();
    engine::Routine CheckCharWalking();

    engine::Event::Token gateExitToken = 0;
};

}  // namespace game
