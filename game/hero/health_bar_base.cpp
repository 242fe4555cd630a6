/*
 * Keeps a health bar above its body and tilted to the camera, and fills its image by the share of
 * health left. Setup gives the bar its body, height and camera; UpdateBar changes the fill, while
 * Update places the bar again on each call. Placing remembers what it read and wrote in placed_,
 * so a bar whose inputs have not changed repeats its last writes instead of computing them.
 */
#include "game/hero/health_bar_base.h"

#include <algorithm>
#include <cstring>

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

// Zero or negative health is settled before the division, so 0 of 0 gives an empty bar and not
// NaN. Otherwise the fill is the clamped share: 30 of 120 gives 0.25, and 150 of 120 gives 1.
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

namespace {

// Compares bytes rather than values: 0.0 and -0.0 count as different, and a NaN equals an
// identical NaN. A false difference costs just a fresh placing.
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void HealthBarBase::UpdatePosition() {
    engine::Transform& self = GetGameObject().GetTransform();
    engine::GameObject* body = parent.Get();
    CameraService* service = cameraService.Get();
    const engine::Vec3 bodyPosition =
        body != nullptr ? body->GetTransform().Position() : engine::Vec3(0.0f);
    const engine::Vec3 camera = service != nullptr
                                    ? service->GetGameObject().GetTransform().Position()
                                    : engine::Vec3(0.0f);
    Placed& last = placed_;
    // An absent body or camera reads as the zero vector, the same as one standing at the origin,
    // so the two flags are compared as well as the positions.
    if (last.valid && last.hadBody == (body != nullptr) && last.hadCamera == (service != nullptr) &&
        SameBits(last.body, bodyPosition) && SameBits(last.camera, camera) &&
        SameBits(last.heightOffset, heightOffset) && self.PoseUnchangedSince(last.at)) {
        // The same writes, in the same order, so watchers hear of them as before.
        if (last.hadBody) {
            self.SetLocalPosition(last.localPosition);
        }
        if (last.turned) {
            self.SetLocalRotation(last.localRotation);
        }
        // The stamp is taken after the writes above, so that the next call does not mistake them
        // for a move made by someone else.
        last.at = self.Clock();
        return;
    }
    // The position comes first because the look-at below uses the bar's own x, which must already
    // be the new one.
    if (body != nullptr) {
        self.SetPosition(bodyPosition + engine::Vec3(0.0f, heightOffset, 0.0f));
    }
    // Comparing the clock before and after LookAt tells whether it wrote a rotation; the shortcut
    // above repeats a rotation write just in that case.
    const uint64_t beforeTurn = self.Clock();
    engine::Vec3 aimedAt(0.0f);
    if (service != nullptr) {
        // Aim at the camera's height and depth but our own x: the bar tilts, never turns aside.
        aimedAt = service->GetGameObject().GetTransform().Position();
        self.LookAt(engine::Vec3(self.Position().x, aimedAt.y, aimedAt.z));
    }
    last.valid = true;
    last.hadBody = body != nullptr;
    last.hadCamera = service != nullptr;
    last.turned = self.Clock() != beforeTurn;
    last.heightOffset = heightOffset;
    last.body = bodyPosition;
    last.camera = aimedAt;
    last.localPosition = self.LocalPosition();
    last.localRotation = self.LocalRotation();
    last.at = self.Clock();
}

void HealthBarBase::Describe(nlohmann::json& out) const {
    const engine::GameObject* body = parent.Get();
    out["parent"] = body != nullptr ? body->Name() : "";
    out["heightOffset"] = heightOffset;
    const engine::Image* filler = barFiller.Get();
    out["fillAmount"] = filler != nullptr ? filler->fillAmount : 0.0f;
}

}  // namespace game
