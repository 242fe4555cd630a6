/*
 * Runs a room from entry to exit. Enter starts a routine that polls the hero and wakes the enemies
 * at the first step; each death then comes in through EnemyDied, which shortens the enemy list and
 * checks whether it is empty. An empty list opens the gate and tells the world manager, and the
 * gate's exit event leads to Exit, which raises OnRoomCompleted. Setup has to supply the level
 * before the first death, or the kill is not passed on to it.
 */
#include "game/run/room_base.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "game/enemies/enemy_base.h"
#include "game/enemies/enemy_world_base.h"
#include "game/hero/char_base.h"
#include "game/hero/char_battle.h"
#include "game/hero/char_control.h"
#include "game/run/gate_base.h"
#include "game/run/level_base.h"
#include "game/run/world_manager.h"
#include "game/services/manager_provider.h"

namespace game {

namespace {

// How often a waiting room looks at the hero, in seconds of game time.
constexpr float kWalkCheckInterval = 0.01f;

// Gives null when the locator, the hero or its battle part is absent.
CharBattle* HeroBattle(engine::Engine& engine) {
    ManagerProvider* provider = ManagerProvider::Instance(engine);
    CharBase* hero = provider != nullptr ? provider->GetCharacter() : nullptr;
    return hero != nullptr ? hero->battle.Get() : nullptr;
}

}  // namespace

RoomBase::RoomBase()
    : enemyList(std::make_shared<EnemyList>()), spawnPoints(std::make_shared<SpawnPointList>()) {}

void RoomBase::Setup(LevelBase* level) {
    currentLevel = level;
}

void RoomBase::Awake() {
    SetupEnemies();
    if (GateBase* gate = roomGate.Get()) {
        // The listener holds a reference instead of a bare this, so a gate that fires after the
        // room is gone finds null and does nothing.
        engine::Ref<RoomBase> self = this;
        gateExitToken = gate->OnExit.Add([self] {
            if (RoomBase* room = self.Get()) {
                room->Exit();
            }
        });
    } else {
        GetLog().Warning("Attach gate to room " + GetGameObject().Name() + "!!!!");
    }
}

void RoomBase::OnDestroy() {
    // Token 0 stands for no subscription, as when Awake found no gate.
    if (GateBase* gate = roomGate.Get(); gate != nullptr && gateExitToken != 0) {
        gate->OnExit.Remove(gateExitToken);
    }
    gateExitToken = 0;
}

void RoomBase::SetupEnemies() {
    for (const auto& ref : *enemyList) {
        if (EnemyBase* enemy = ref.Get()) {
            enemy->SetRoom(this);
        }
    }
}

void RoomBase::Enter() {
    // Both steps run for a room without enemies too: its gate opens at once, while the routine
    // still waits for the hero's step to switch the attack on.
    StartRoutine("CheckCharWalking", CheckCharWalking());
    CheckRoomCompleted();
}

engine::Routine RoomBase::CheckCharWalking() {
    for (;;) {
        // The hero is looked up afresh on each pass, so one that appears after the room was
        // entered is still noticed.
        ManagerProvider* provider = ManagerProvider::Instance(GetEngine());
        CharBase* hero = provider != nullptr ? provider->GetCharacter() : nullptr;
        CharControl* control = hero != nullptr ? hero->control.Get() : nullptr;
        if (control != nullptr && control->isWalking) {
            ActivateEnemies();
            if (CharBattle* battle = hero->battle.Get()) {
                battle->ActivateEnemyAttack(true);
            }
            co_return;
        }
        co_await engine::WaitSeconds(kWalkCheckInterval);
    }
}

void RoomBase::ActivateEnemies() {
    for (const auto& ref : *enemyList) {
        if (EnemyBase* enemy = ref.Get()) {
            enemy->Activate();
        }
    }
}

void RoomBase::EnemyDied(EnemyBase* deadEnemy) {
    if (deadEnemy != nullptr) {
        if (EnemyWorldBase* world = deadEnemy->worldManager.Get()) {
            world->UnRegisterEnemy(deadEnemy);
        }
    }
    // A null argument would match an entry whose enemy is already gone, which is why the pointer
    // is tested again before erasing.
    auto it =
        std::find_if(enemyList->begin(), enemyList->end(),
                     [deadEnemy](const engine::Ref<EnemyBase>& e) { return e.Get() == deadEnemy; });
    if (deadEnemy != nullptr && it != enemyList->end()) {
        enemyList->erase(it);
        if (LevelBase* level = currentLevel.Get()) {
            level->EnemyKilled(deadEnemy);
        } else {
            GetLog().Warning("Room " + GetGameObject().Name() + " has no level");
        }
        // Destroyed last, because the level is handed the enemy just before and must still find it
        // whole.
        GetEngine().Destroy(&deadEnemy->GetGameObject());
    }
    CheckRoomCompleted();
}

void RoomBase::CheckRoomCompleted() {
    // Entries are counted, not living enemies, so an enemy has to leave through EnemyDied for the
    // gate to open.
    if (!enemyList->empty()) {
        return;
    }
    if (GateBase* gate = roomGate.Get()) {
        gate->OpenGate();
    }
    if (ManagerProvider* provider = ManagerProvider::Instance(GetEngine())) {
        if (WorldManager* wm = provider->GetWM()) {
            wm->RoomCompleted();
        }
    }
}

void RoomBase::CharKilled() {
    for (const auto& ref : *enemyList) {
        if (EnemyBase* enemy = ref.Get()) {
            enemy->UnArm();
        }
    }
}

void RoomBase::Exit() {
    // Without a listener the hero's attack setting is left as it is.
    if (!OnRoomCompleted.HasListeners()) {
        return;
    }
    // The hero holds its fire until the next room's enemies wake.
    if (CharBattle* battle = HeroBattle(GetEngine())) {
        battle->ActivateEnemyAttack(false);
    }
    OnRoomCompleted.Invoke();
}

void RoomBase::Describe(nlohmann::json& out) const {
    out["enemies"] = enemyList->size();
    out["spawnPoints"] = spawnPoints->size();
    out["waiting"] = IsRoutineRunning("CheckCharWalking");
}

}  // namespace game
