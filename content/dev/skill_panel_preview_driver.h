#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace game {
class JoystickHandler;
class SkillManager;
}  // namespace game

namespace content {

// Plays the level-up of the preview scene the way the in-game panel does: the joystick goes,
// the skills are drawn, the panel shows. It opens the next choice `reopenDelay` seconds after
// a pick.
class SkillPanelPreviewDriver : public engine::Component {
public:
    ONETHUMB_COMPONENT(SkillPanelPreviewDriver)

    engine::Ref<game::SkillManager> skillManager;
    engine::Ref<game::JoystickHandler> joystick;
    engine::Ref<engine::GameObject> skillPanel;
    float reopenDelay = 1.0f;  // seconds

    // After the skill manager's start step, which fills its maps.
    int ExecutionOrder() const override { return 100; }
    void Start() override;
    void Update() override;

private:
    void LevelUp();

    float closedFor = 0.0f;
    bool listUsedUp = false;
};

}  // namespace content
