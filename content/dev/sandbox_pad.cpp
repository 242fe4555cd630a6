/*
 * Counts walker colliders entering and leaving a trigger and colours the pad by whether the count
 * is above zero. Colliders without a SandboxWalker on their object are ignored.
 */
#include "content/dev/sandbox_pad.h"

#include <nlohmann/json.hpp>

#include "content/dev/sandbox_walker.h"
#include "content/kit/palette.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/shape_renderer.h"
#include "engine/physics/collider.h"

namespace content {

void SandboxPad::OnTriggerEnter(engine::Collider& other) {
    if (other.GetGameObject().GetComponent<SandboxWalker>() == nullptr) {
        return;
    }
    // A count and not a flag: after two enters and one exit the pad stays lit.
    ++occupants_;
    ++visits_;
    if (auto* burst = GetGameObject().GetComponentInChildren<engine::ParticleSystem>()) {
        // Clearing first lets a quick return start the burst afresh.
        burst->Stop(engine::StopBehavior::StopEmittingAndClear);
        burst->Play();
    }
    if (auto* chime = GetGameObject().GetComponent<engine::AudioSource>()) {
        chime->Play();
    }
    Refresh();
}

void SandboxPad::OnTriggerExit(engine::Collider& other) {
    // The zero test keeps a stray exit from driving the count negative, which would leave the next
    // enter unlit.
    if (other.GetGameObject().GetComponent<SandboxWalker>() == nullptr || occupants_ == 0) {
        return;
    }
    --occupants_;
    Refresh();
}

void SandboxPad::Refresh() {
    if (auto* shape = GetGameObject().GetComponent<engine::ShapeRenderer>()) {
        shape->SetMaterialColor(Occupied() ? palette::kPadLit : palette::kPad);
    }
}

void SandboxPad::Describe(nlohmann::json& out) const {
    out["visits"] = visits_;
    out["occupied"] = Occupied();
}

}  // namespace content
