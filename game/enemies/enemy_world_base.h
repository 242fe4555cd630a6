#pragma once

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

namespace game {

class EnemyBase;

// What an enemy knows of the run's world (WorldManager): the registry of enabled enemies, the
// spawn-point pool and the beam. The world manager registers this side of itself with its
// engine, where an enemy finds it without knowing the run.
class EnemyWorldBase : public engine::Component {
public:
    virtual void RegisterEnemy(EnemyBase* enemy) = 0;
    virtual void UnRegisterEnemy(EnemyBase* enemy) = 0;
    virtual engine::GameObject* GetSP() = 0;
    virtual void AddToSP(engine::GameObject* point) = 0;
    virtual void enemyBeamHandler(EnemyBase* enemy) = 0;
};

}  // namespace game
