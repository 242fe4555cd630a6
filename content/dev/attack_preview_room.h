#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/hero/enemy_list.h"

namespace game {
class CharBase;
}

namespace content {

// The preview's stand-in for a room: once the world manager has set the hero up, it hands the
// enemies to the hero, wakes them and lets the hero shoot back, without waiting for a first
// step that a headless run never takes.
class AttackPreviewRoom : public engine::Component {
public:
    ONETHUMB_COMPONENT(AttackPreviewRoom)

    AttackPreviewRoom() : enemyList(std::make_shared<game::EnemyList>()) {}

    std::shared_ptr<game::EnemyList> enemyList;
    engine::Ref<game::CharBase> hero;
    bool awake = false;

    // The world manager's start step (hero set-up) comes first by execution order.
    void Start() override;
    void Describe(nlohmann::json& out) const override;
};

}  // namespace content
