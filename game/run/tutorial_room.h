#pragma once

#include "game/run/room_base.h"

namespace engine {
class Preferences;
}

namespace game {

// The tutorial's room: leaving it marks the in-game tutorial as passed.
class TutorialRoom : public RoomBase {
public:
    ONETHUMB_COMPONENT(TutorialRoom)

    static constexpr const char* kTutorialPassedKey = "InGameTutoPassed";

    // Scene data: the application's stored preferences.
    engine::Preferences* preferences = nullptr;

    void Exit() override;
    void EnemyDied(EnemyBase* deadEnemy) override;
};

}  // namespace game
