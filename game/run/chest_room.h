#pragma once

#include "engine/core/object.h"
#include "game/run/room_base.h"

namespace engine {
class Animator;
}

namespace game {

// The treasure at the end of a level: the run is won the moment it becomes active.
class ChestRoom : public RoomBase {
public:
    ONETHUMB_COMPONENT(ChestRoom)

    engine::Ref<engine::Animator> chestAnimator;

    // Neither enemies nor a gate to bind.
    void Awake() override {}
    void Enter() override;
};

}  // namespace game
