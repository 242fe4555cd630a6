#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/physics_types.h"

namespace engine {
class Animator;
class CharacterController;
class GameObject;
}  // namespace engine

namespace game {

class CharBattle;
class JoystickHandler;

// The hero's movement: the stick's direction at a constant speed through the character mover,
// a smooth turn towards the direction of travel, a weak gravity, the run effect and ground
// cursor while walking, the animator's parameters, and the passage into the next room.
class CharControl : public engine::Component {
public:
    ONETHUMB_COMPONENT(CharControl)

    // Rooms stand this far apart along x.
    static constexpr float kRoomStep = 250.0f;
    // Stick deflection past which the hero counts as walking.
    static constexpr float kWalkThreshold = 0.05f;
    // Only this share of the world's gravity pulls the hero.
    static constexpr float kGravityScale = 0.01f;
    // Shorter inputs count as none.
    static constexpr float kMinInputLength = 0.00001f;

    engine::Ref<JoystickHandler> joystick;
    // Tuning data: the hero's character mover.
    engine::Ref<engine::CharacterController> controller;
    engine::Ref<CharBattle> charBattle;
    float movementSpeed = 4.0f;   // units per second
    float rotationSpeed = 12.0f;  // per second; the share of the turn blended in each frame
    // This frame's unit direction on the ground plane, or zero.
    engine::Vec3 moveVec{0.0f};
    engine::Vec3 verticalVelocity{0.0f};  // units per second; only y changes
    bool isGrounded = false;
    float groundDistance = 1.0f;  // radius of the ground test, units
    // Tuning data: the layers that count as ground.
    engine::LayerMask ground = 0;
    // Tuning data: the model's animator.
    engine::Ref<engine::Animator> animator;
    uint32_t runHash = 0;
    uint32_t shootHash = 0;
    uint32_t idleHash = 0;
    uint32_t dieHash = 0;
    // Tuning data: shown in front of the hero while walking.
    engine::Ref<engine::GameObject> joystickCursorObject;
    // Ground cursor distance at full deflection, units.
    float maxCursorObjectDistance = 2.5f;
    // The hero's position at set-up, advanced by a room step at each room change.
    engine::Vec3 firstCharPosition{0.0f};
    // Tuning data: shown while walking.
    engine::Ref<engine::GameObject> runParticle;
    // True while the stick is pushed past the walking threshold; rooms poll it.
    bool isWalking = false;

    void Setup(CharBattle* battle);
    // The thumb went down: run, and hide the aim markers.
    void PointerDown();
    // The thumb lifted: stop running and look for a target.
    void PointerUp();
    // Turns the hero to the direction at once.
    void FaceToDirection(const engine::Vec3& direction);
    void StartIdleAnim();
    void StartAttackAnim();
    void Killed();
    // Places the hero at its starting spot of the next room and the camera with it.
    void GoToNewRoom();

    void Update() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

private:
    void Move();
    void Translate();
    void CheckGrounded();
    void AddGravity();
    void RotateToDirection(const engine::Vec3& direction);
    void SetupJoystick();
    void SetupAnimatorParameters();
    static void SetShown(engine::GameObject* object, bool shown);
};

}  // namespace game
