#include "game/hero/health_bar_base.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "game/services/camera_service.h"
#include "game/services/manager_provider.h"

namespace game {

void HealthBarBase::Setup(engine::GameObject* parentObject, float offset) {
    parent = parentObject;
    heightOffset = offset;
    if (ManagerProvider* provider = ManagerProvider::Instance(GetEngine())) {
        cameraService = provider->GetCameraService();
    }
}

void HealthBarBase::UpdateBar(float maxHealth, float currentHealth) {
    engine::Image* filler = barFiller.Get();
    if (filler == nullptr) {
        GetLog().Warning("Health bar '" + GetGameObject().Name() + "' has no barFiller");
        return;
    }
    // The image never shows more than a full bar, so a heal above the maximum reads full.
    filler->fillAmount =
        currentHealth <= 0.0f ? 0.0f : std::clamp(currentHealth / maxHealth, 0.0f, 1.0f);
}

void HealthBarBase::Destroy() {
    GetEngine().Destroy(&GetGameObject());
}

void HealthBarBase::Update() {
    UpdatePosition();
}

void HealthBarBase::UpdatePosition() {
    engine::Transform& self = GetTransform();
    if (engine::GameObject* body = parent.Get()) {
        self.SetPosition(body->GetTransform().Position() + engine::Vec3(0.0f, heightOffset, 0.0f));
    }
    if (CameraService* service = cameraService.Get()) {
        // Aim at the camera's height and depth but our own x: the bar tilts, never turns aside.
        const engine::Vec3 camera = service->GetTransform().Position();
        self.LookAt(engine::Vec3(self.Position().x, camera.y, camera.z));
    }
}

void HealthBarBase::Describe(nlohmann::json& out) const {
    const engine::GameObject* body = parent.Get();
    out["parent"] = body != nullptr ? body->Name() : "";
    out["heightOffset"] = heightOffset;
    const engine::Image* filler = barFiller.Get();
    out["fillAmount"] = filler != nullptr ? filler->fillAmount : 0.0f;
}

}  // namespace game
