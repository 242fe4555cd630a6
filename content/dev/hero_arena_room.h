#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/hero/enemy_list.h"

namespace game {
class CharBase;
}

namespace content {

// The arena's stand-in for a room: hands its targets to the hero once the world manager has
// set the hero up, and lets the hero shoot from its first step on, as a room does.
class HeroArenaRoom : public engine::Component {
public:
    ONETHUMB_COMPONENT(HeroArenaRoom)

    HeroArenaRoom() : enemyList(std::make_shared<game::EnemyList>()) {}

    std::shared_ptr<game::EnemyList> enemyList;
    engine::Ref<game::CharBase> hero;
    // The hero has walked: its shooting is armed.
    bool armed = false;

    // The world manager's start step (hero set-up) comes first by execution order.
    void Start() override;
    void Update() override;
    void Describe(nlohmann::json& out) const override;
};

}  // namespace content
