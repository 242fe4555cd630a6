/*
 * Drives a gate's animator and effect, and takes the hero through it. OnTriggerEnter decides what
 * an entry means: beside a FinalGate it completes the level, otherwise it starts the EndRoom
 * routine. That routine fades the screen, speeds up the camera, moves the hero, restores the
 * camera, closes the gate and raises OnExit last.
 */
#include "game/run/gate_base.h"

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/collider.h"
#include "game/hero/char_base.h"
#include "game/hero/char_control.h"
#include "game/run/final_gate.h"
#include "game/run/level.h"
#include "game/run_ui/ui_manager.h"
#include "game/services/camera_service.h"
#include "game/services/manager_provider.h"

namespace game {

namespace {

constexpr uint32_t kOpenId = engine::Animator::StringToHash("Open");

}  // namespace

void GateBase::Awake() {
    if (ManagerProvider* provider = ManagerProvider::Instance(GetEngine())) {
        if (CharBase* hero = provider->GetCharacter()) {
            firstCharPosition = hero->GetTransform().Position();
        }
    }
}

void GateBase::OpenGate() {
    if (engine::Animator* animator = gateAnimator.Get()) {
        animator->SetBool(kOpenId, true);
    } else {
        GetLog().Warning("Attach gate animator to gate " + GetGameObject().Name() + "!!!!");
    }
    if (engine::ParticleSystem* particle = gateParticle.Get()) {
        particle->Play();
    }
}

void GateBase::CloseGate() {
    if (engine::Animator* animator = gateAnimator.Get()) {
        animator->SetBool(kOpenId, false);
    }
}

void GateBase::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& entering = other.GetGameObject();
    // The lookup is on the object that carries the collider; without a CharBase there, the entry
    // is ignored.
    if (entering.GetComponent<CharBase>() == nullptr) {
        return;
    }
    // Checked before the routine starts, so a final gate skips the passage altogether. Without a
    // Level in the provider the entry has no effect.
    if (GetGameObject().GetComponent<FinalGate>() != nullptr) {
        ManagerProvider* provider = ManagerProvider::Instance(GetEngine());
        if (Level* level = provider != nullptr ? provider->GetLevel() : nullptr) {
            level->LevelCompleted();
        }
        return;
    }
    // The hero's mover and its trigger volume both enter; one passage is enough.
    if (IsRoutineRunning("EndRoom")) {
        return;
    }
    StartRoutine("EndRoom", EndRoom(&entering));
}

engine::Routine GateBase::EndRoom(engine::Ref<engine::GameObject> other) {
    if (ManagerProvider* provider = ManagerProvider::Instance(GetEngine())) {
        if (UIManager* ui = provider->GetUIM()) {
            ui->ShowFadeCanvas();
        }
    }
    co_await engine::WaitSeconds(kFadeBeforeMove);

    bool lerpRemembered = false;
    float lerpTime = 0.0f;
    // The provider is looked up again after each wait and the hero is held as a Ref, since either
    // may have gone while the routine was suspended.
    if (ManagerProvider* provider = ManagerProvider::Instance(GetEngine())) {
        if (CameraService* camera = provider->GetCameraService()) {
            // The old rate is read before it is overwritten. The flag tells "no camera found"
            // apart from a remembered rate of 0, so the restore below cannot write a made-up
            // value.
            lerpTime = camera->GetLerpTime();
            lerpRemembered = true;
            camera->SetLerpTime(kSnapLerpTime);
        }
    }
    if (engine::GameObject* hero = other.Get()) {
        if (CharControl* control = hero->GetComponent<CharControl>()) {
            control->GoToNewRoom();
        }
    }
    co_await engine::WaitSeconds(kFadeAfterMove);

    ManagerProvider* provider = ManagerProvider::Instance(GetEngine());
    CameraService* camera = provider != nullptr ? provider->GetCameraService() : nullptr;
    if (camera != nullptr && lerpRemembered) {
        camera->SetLerpTime(lerpTime);
    }
    // A virtual call: for a Gate it also makes the bar solid again behind the hero.
    CloseGate();
    if (UIManager* ui = provider != nullptr ? provider->GetUIM() : nullptr) {
        ui->HideFadeCanvas();
    }
    // Raised about 0.7 s after the entry (0.2 before the move, 0.5 after), when the hero is
    // through and the gate is shut, so listeners can start the next room.
    if (OnExit.HasListeners()) {
        OnExit.Invoke();
    }
}

void GateBase::Describe(nlohmann::json& out) const {
    engine::Animator* animator = gateAnimator.Get();
    out["open"] = animator != nullptr && animator->GetBool(kOpenId);
    out["passing"] = IsRoutineRunning("EndRoom");
}

}  // namespace game
