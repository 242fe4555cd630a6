#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class CanvasGroup;
class Image;
class Label;
}  // namespace engine

namespace content {

// Keeps the sandbox's HUD moving: the experience bar fills, the skill cooldown sweeps, the
// floating number rises and fades, and the tap button counts.
class SandboxHud : public engine::Component {
public:
    ONETHUMB_COMPONENT(SandboxHud)

    engine::Ref<engine::Image> xpFill;
    engine::Ref<engine::Image> cooldownFill;
    engine::Ref<engine::Label> tapsLabel;
    engine::Ref<engine::Label> floatingText;
    engine::Ref<engine::CanvasGroup> floatingGroup;
    float cooldownSeconds = 3.0f;
    float floatSeconds = 1.4f;

    void OnTap();
    int Taps() const { return taps_; }

    void Update() override;
    void Describe(nlohmann::json& out) const override;

private:
    int taps_ = 0;
    float floatBaseY_ = -1.0f;
};

}  // namespace content
