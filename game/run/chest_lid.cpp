/*
 * Polls the chest's animator until layer 0 has left "Closed", then shows the treasure and plays
 * the burst once, and from that same frame turns the lid towards its open angle. `opened` is
 * latched, so a later return to "Closed" undoes nothing.
 */
#include "game/run/chest_lid.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/fx/particle_system.h"

namespace game {

void ChestLid::Start() {
    if (engine::GameObject* t = treasure.Get()) {
        t->SetActive(false);
    }
}

void ChestLid::Update() {
    if (!opened) {
        const engine::Animator* a = animator.Get();
        if (a == nullptr || a->GetCurrentAnimatorStateInfo(0).IsName("Closed")) {
            return;
        }
        opened = true;
        if (engine::GameObject* t = treasure.Get()) {
            t->SetActive(true);
        }
        if (engine::ParticleSystem* p = burst.Get()) {
            p->Play();
        }
    }
    if (angle >= openAngle) {
        return;
    }
    // Clamped so the last step lands exactly on openAngle: at 220 degrees per second and 0.1 s
    // frames the lid goes from 88 to 105, not 110.
    angle = std::min(openAngle, angle + speed * GetTime().deltaTime);
    if (engine::GameObject* l = lid.Get()) {
        l->GetTransform().SetLocalRotation(engine::Euler(angle, 0.0f, 0.0f));
    }
}

void ChestLid::Describe(nlohmann::json& out) const {
    out["opened"] = opened;
    out["angle"] = angle;
}

}  // namespace game
