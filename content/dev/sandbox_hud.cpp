/*
 * Animates the HUD from the clock, so each value follows from the current time and no timers are
 * kept. Unset references are skipped.
 */
#include "content/dev/sandbox_hud.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace content {

void SandboxHud::OnTap() {
    ++taps_;
    if (tapsLabel) {
        tapsLabel->text = "TAPS: " + std::to_string(taps_);
    }
}

void SandboxHud::Update() {
    const float t = static_cast<float>(GetTime().time);
    if (xpFill) {
        // Climbs from 0.55 towards 0.95 in six seconds, then jumps back.
        xpFill->fillAmount = 0.55f + 0.4f * (t / 6.0f - std::floor(t / 6.0f));
    }
    if (cooldownFill) {
        const float u = t / cooldownSeconds;
        // Falls from 0.8 to 0 over each cooldown.
        cooldownFill->fillAmount = 1.0f - 0.8f * (u - std::floor(u)) - 0.2f;
    }
    if (floatingText) {
        engine::Transform& ft = floatingText->GetTransform();
        // Negative means not read yet; the resting height must be taken before the first write
        // below.
        if (floatBaseY_ < 0.0f) {
            floatBaseY_ = ft.LocalPosition().y;
        }
        const float u = t / floatSeconds - std::floor(t / floatSeconds);
        engine::Vec3 p = ft.LocalPosition();
        p.y = floatBaseY_ + 0.9f * u;
        ft.SetLocalPosition(p);
        if (floatingGroup) {
            // Opaque for the first 60 percent; at u = 0.8 alpha is 0.5.
            floatingGroup->SetAlpha(u < 0.6f ? 1.0f : 1.0f - (u - 0.6f) / 0.4f);
        }
    }
}

void SandboxHud::Describe(nlohmann::json& out) const {
    out["taps"] = taps_;
}

}  // namespace content
