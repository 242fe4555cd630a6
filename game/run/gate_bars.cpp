/*
 * Reads the animator's "Open" bool every frame and makes the glow and the bars' height follow it.
 * Progress lives in the bars' own local position, so a change of the bool halfway reverses them
 * from where they are.
 */
#include "game/run/gate_bars.h"

#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

namespace {

constexpr uint32_t kOpenId = engine::Animator::StringToHash("Open");

}  // namespace

bool GateBars::IsOpen() const {
    const engine::Animator* a = animator.Get();
    // A missing animator counts as closed.
    return a != nullptr && a->GetBool(kOpenId);
}

void GateBars::Start() {
    if (engine::GameObject* g = glow.Get()) {
        g->SetActive(IsOpen());
    }
}

void GateBars::Update() {
    const bool open = IsOpen();
    if (engine::GameObject* g = glow.Get(); g != nullptr && g->ActiveSelf() != open) {
        g->SetActive(open);
    }
    engine::GameObject* b = bars.Get();
    if (b == nullptr) {
        return;
    }
    engine::Transform& t = b->GetTransform();
    engine::Vec3 p = t.LocalPosition();
    const float target = open ? openY : closedY;
    const float step = speed * GetTime().deltaTime;
    if (p.y == target) {
        return;
    }
    // Clamping from either side makes the height hit the target exactly, which the equality test
    // above relies on: from -1.95 a step of 0.08 gives -2, not -2.03.
    p.y = p.y < target ? std::min(p.y + step, target) : std::max(p.y - step, target);
    t.SetLocalPosition(p);
}

void GateBars::Describe(nlohmann::json& out) const {
    out["open"] = IsOpen();
    const engine::GameObject* b = bars.Get();
    out["barsY"] = b != nullptr ? b->GetTransform().LocalPosition().y : 0.0f;
}

}  // namespace game
