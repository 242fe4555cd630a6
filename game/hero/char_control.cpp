/*
 * Moves the hero each frame from the stick: ground test, then level movement and turning, then
 * gravity. Pressing and lifting the thumb set the animator's flags and are passed on to
 * CharBattle, which calls back to turn the hero and choose the idle or attack animation. Setup has
 * to run before any of this, because it fills the parameter hashes and connects the joystick. Room
 * changes work from a stored starting spot, not from where the hero stands.
 */
#include "game/hero/char_control.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "game/hero/char_battle.h"
#include "game/hero/joystick_handler.h"
#include "game/services/camera_service.h"
#include "game/services/manager_provider.h"

namespace game {

namespace {

// Vectors no longer than this give no dependable direction, so both turning methods ignore them
// and keep the old facing.
constexpr float kMinForwardLength = 0.00001f;

}  // namespace

void CharControl::Setup(CharBattle* battle) {
    charBattle = battle;
    SetupJoystick();
    SetupAnimatorParameters();
    // GoToNewRoom counts on from this point, so Setup must run while the hero stands at its
    // starting spot.
    firstCharPosition = GetTransform().Position();
    if (!controller) {
        GetLog().Warning("Hero " + GetGameObject().Name() + " has no character controller");
    }
    if (!animator) {
        GetLog().Warning("Hero " + GetGameObject().Name() + " has no animator");
    }
}

void CharControl::SetupJoystick() {
    ManagerProvider* provider = ManagerProvider::Instance(GetEngine());
    // Without a joystick the input stays zero, but gravity still acts.
    joystick = provider != nullptr ? provider->GetJoystick() : nullptr;
    if (JoystickHandler* handler = joystick.Get()) {
        handler->SetupChar(this);
    }
}

void CharControl::SetupAnimatorParameters() {
    // These names must match the parameters in the animator.
    runHash = engine::Animator::StringToHash("isRunning");
    shootHash = engine::Animator::StringToHash("isShooting");
    idleHash = engine::Animator::StringToHash("isIdle");
    dieHash = engine::Animator::StringToHash("Die");
}

void CharControl::Update() {
    Move();
}

void CharControl::Move() {
    // Runs first so that a landing clears the old fall speed before this frame's gravity is added.
    CheckGrounded();
    Translate();
    AddGravity();
}

void CharControl::CheckGrounded() {
    auto& physics = GetEngine().GetSystem<engine::PhysicsWorld>();
    isGrounded = physics.CheckSphere(GetTransform().Position(), groundDistance, ground,
                                     engine::QueryTriggers::Ignore);
    // Only downward speed is cleared; an upward one is kept.
    if (isGrounded && verticalVelocity.y < 0.0f) {
        verticalVelocity.y = 0.0f;
    }
}

void CharControl::Translate() {
    engine::Vec2 input(0.0f);
    JoystickHandler* handler = joystick.Get();
    // Disable() hides the handler's object but leaves the component enabled, so it still reads.
    if (handler != nullptr && handler->Enabled()) {
        input = handler->GetInput();
    }
    const engine::Vec3 raw(input.x, 0.0f, input.y);
    const float length = glm::length(raw);
    // Normalising makes speed independent of deflection: input (0.3, 0.4) has length 0.5 and
    // becomes (0.6, 0, 0.8), a full 4 units per second at the default speed.
    moveVec = length > kMinInputLength ? raw / length : engine::Vec3(0.0f);

    // Each axis is tested alone, and this affects the effects and isWalking, not the movement,
    // which needs only a length above kMinInputLength.
    const bool walking = std::abs(input.y) > kWalkThreshold || std::abs(input.x) > kWalkThreshold;
    SetShown(runParticle.Get(), walking);
    SetShown(joystickCursorObject.Get(), walking);
    isWalking = walking;
    if (walking) {
        if (engine::GameObject* cursor = joystickCursorObject.Get()) {
            const engine::Vec3 p = GetTransform().Position();
            // The raw input, so the cursor's distance follows the deflection.
            cursor->GetTransform().SetPosition(
                engine::Vec3(p.x + input.x * maxCursorObjectDistance, p.y,
                             p.z + input.y * maxCursorObjectDistance));
        }
    }

    const float dt = GetTime().deltaTime;
    if (engine::CharacterController* mover = controller.Get()) {
        mover->Move(moveVec * dt * movementSpeed);
    }
    // With no input the facing is left alone, so a turn made by FaceToDirection lasts while the
    // hero stands still.
    if (moveVec != engine::Vec3(0.0f)) {
        RotateToDirection(moveVec);
    }
}

void CharControl::AddGravity() {
    const float dt = GetTime().deltaTime;
    const float gravityY = GetEngine().GetSystem<engine::PhysicsWorld>().gravity.y;
    // With a world gravity of -10 the hero gains -0.1 units per second each second. On the ground
    // the speed restarts from zero each frame, so the mover still gets a tiny push down.
    verticalVelocity.y += dt * (gravityY * kGravityScale);
    if (engine::CharacterController* mover = controller.Get()) {
        mover->Move(verticalVelocity * dt);
    }
}

void CharControl::RotateToDirection(const engine::Vec3& direction) {
    // The clamp prevents overshooting: at rate 12 a frame of 0.02 seconds blends 0.24 of the turn,
    // while one of 0.1 would give 1.2 and is held at 1.
    const float t = std::clamp(rotationSpeed * GetTime().deltaTime, 0.0f, 1.0f);
    const engine::Vec3 forward = GetTransform().Forward();
    // A plain blend of the two vectors: an exactly opposite direction only shortens the old
    // forward, so the hero does not turn until the input has some sideways part.
    const engine::Vec3 blended = forward + (direction - forward) * t;
    // Opposite directions blended at exactly one half cancel out to zero, and the old facing then
    // stays.
    if (glm::length(blended) > kMinForwardLength) {
        GetTransform().SetForward(blended);
    }
}

void CharControl::FaceToDirection(const engine::Vec3& direction) {
    if (glm::length(direction) > kMinForwardLength) {
        GetTransform().SetForward(direction);
    }
}

void CharControl::PointerDown() {
    if (engine::Animator* a = animator.Get()) {
        a->SetBool(runHash, true);
        a->SetBool(idleHash, false);
        a->SetBool(shootHash, false);
    }
    if (CharBattle* battle = charBattle.Get()) {
        battle->JoystickPressed();
    }
}

// Clears only the run flag. The battle's check then sets idle when there are no enemies, or
// shooting when attack is allowed; otherwise both flags stay as they are.
void CharControl::PointerUp() {
    if (engine::Animator* a = animator.Get()) {
        a->SetBool(runHash, false);
    }
    if (CharBattle* battle = charBattle.Get()) {
        battle->JoystickReleased();
    }
}

void CharControl::StartIdleAnim() {
    if (engine::Animator* a = animator.Get()) {
        a->SetBool(idleHash, true);
        a->SetBool(shootHash, false);
    }
}

void CharControl::StartAttackAnim() {
    if (engine::Animator* a = animator.Get()) {
        a->SetBool(idleHash, false);
        a->SetBool(shootHash, true);
    }
}

void CharControl::Killed() {
    if (engine::Animator* a = animator.Get()) {
        a->SetBool(shootHash, false);
        a->SetTrigger(dieHash);
    }
}

// Nothing drives these flags once the component is gone, so the animator is left in idle, after a
// win as after a death.
void CharControl::OnDestroy() {
    if (engine::Animator* a = animator.Get()) {
        a->SetBool(runHash, false);
        a->SetBool(idleHash, true);
        a->SetBool(shootHash, false);
    }
}

void CharControl::GoToNewRoom() {
    engine::CharacterController* mover = controller.Get();
    // Off while teleporting, so the jump is not a move that collides on the way.
    if (mover != nullptr) {
        mover->SetEnabled(false);
    }
    // Steps from the stored spot, so wandering inside a room does not add up: a start at x 0 gives
    // 250, then 500, with the same y and z.
    firstCharPosition.x += kRoomStep;
    GetTransform().SetPosition(firstCharPosition);
    if (ManagerProvider* provider = ManagerProvider::Instance(GetEngine())) {
        if (CameraService* camera = provider->GetCameraService()) {
            camera->GetTransform().SetPosition(firstCharPosition + camera->offset);
        }
    }
    if (mover != nullptr) {
        mover->SetEnabled(true);
    }
}

// Translate calls this every frame, so SetActive is reached only on a change. A null object is
// accepted, which makes the effect and the cursor optional.
void CharControl::SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr && object->ActiveSelf() != shown) {
        object->SetActive(shown);
    }
}

void CharControl::Describe(nlohmann::json& out) const {
    out["isWalking"] = isWalking;
    out["isGrounded"] = isGrounded;
    out["movementSpeed"] = movementSpeed;
    out["rotationSpeed"] = rotationSpeed;
    out["moveVec"] = {moveVec.x, moveVec.y, moveVec.z};
    out["verticalVelocity"] = verticalVelocity.y;
    out["firstCharPosition"] = {firstCharPosition.x, firstCharPosition.y, firstCharPosition.z};
}

}  // namespace game
