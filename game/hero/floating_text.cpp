/*
 * Shows a damage number over a hit body and removes it after a second of game time. Spawn clones
 * the template, picks a spot beside the body and calls UpdateText, which fills in the text and
 * starts the LiftUp routine. From then on two parts share the transform: Update ties x and z to
 * the body and copies the camera's rotation, while LiftUp raises the text and fades it frame by
 * frame until it destroys the object.
 */
#include "game/hero/floating_text.h"

#include <array>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/hero/whole_number_text.h"
#include "game/services/camera_service.h"
#include "game/services/manager_provider.h"

namespace game {

namespace {

constexpr double kLifeSeconds = 1.0;
// Per frame, not per second: the text keeps drifting on paused frames.
constexpr float kRisePerFrame = 0.03f;
// Sixty frames take off 0.9, so at 60 frames a second the text is down to about 0.1 when its
// second ends; at higher rates it has faded out before that.
constexpr float kFadePerFrame = 0.015f;

}  // namespace

void FloatingText::UpdateText(engine::GameObject* parent, float value) {
    parentObj = parent;
    if (engine::Label* label = floatingText.Get()) {
        // The minus sign is put on here, so callers pass damage as a positive number: 12 shows as
        // -12.
        label->text = "-" + WholeNumberText(value);
    } else {
        GetLog().Warning("Floating text '" + GetGameObject().Name() +
                         "' has no floatingText label");
    }
    if (ManagerProvider* provider = ManagerProvider::Instance(GetEngine())) {
        cameraService = provider->GetCameraService();
    }
    // LiftUp subtracts from whatever alpha the group holds, so it has to start from full.
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->SetAlpha(1.0f);
    }
    StartRoutine("LiftUp", LiftUp());
}

FloatingText* FloatingText::Spawn(engine::Engine& engine, const std::string& templateName,
                                  const engine::Vec3& at, engine::GameObject& body, float value,
                                  const FloatingText* previous) {
    if (templateName.empty()) {
        return nullptr;
    }
    engine::GameObject* clone = engine.Instantiate(templateName, at);
    if (clone == nullptr) {
        return nullptr;
    }
    FloatingText* text = clone->GetComponent<FloatingText>();
    if (text == nullptr) {
        engine.GetLog().Warning("Floating text template '" + templateName + "' of '" + body.Name() +
                                "' carries no FloatingText");
        return nullptr;
    }
    // `previous` is dereferenced here, so it must be null or still exist. It counts just while it
    // is active and belongs to the same body; otherwise the number starts again at the first spot.
    // With four spots, a stagger of 3 is followed by (3 + 1) % 4 = 0.
    const bool stillShowing = previous != nullptr && previous != text &&
                              previous->GetGameObject().ActiveSelf() &&
                              previous->parentObj.Get() == &body;
    text->stagger = stillShowing ? (previous->stagger + 1) % kStaggerSpots : 0;
    // The label moves inside the text's own canvas: the text itself keeps to the body.
    static constexpr std::array<engine::Vec2, kStaggerSpots> kSpots{
        engine::Vec2(0.0f, 0.0f), engine::Vec2(38.0f, 30.0f), engine::Vec2(-38.0f, 56.0f),
        engine::Vec2(20.0f, 86.0f)};
    if (engine::Label* label = text->floatingText.Get()) {
        if (auto* rect = label->GetGameObject().GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition(kSpots[static_cast<size_t>(text->stagger)]);
        }
    }
    text->UpdateText(&body, value);
    return text;
}

void FloatingText::Update() {
    engine::Transform& self = GetTransform();
    if (engine::GameObject* body = parentObj.Get()) {
        const engine::Vec3 bodyPosition = body->GetTransform().Position();
        // The height stays the text's own; taking the body's y as well would undo the rise made by
        // LiftUp. Once the body is gone the text is no longer held in x and z.
        self.SetPosition(engine::Vec3(bodyPosition.x, self.Position().y, bodyPosition.z));
    }
    if (CameraService* service = cameraService.Get()) {
        self.SetRotation(service->GetTransform().Rotation());
    }
}

engine::Routine FloatingText::LiftUp() {
    // The end is set in game time, so a pause holds back the removal even though the loop body
    // still runs on each frame.
    const double end = GetTime().time + kLifeSeconds;
    while (GetTime().time < end) {
        engine::Transform& self = GetTransform();
        self.Translate(self.Up() * kRisePerFrame);
        if (engine::CanvasGroup* group = canvasGroup.Get()) {
            group->SetAlpha(group->Alpha() - kFadePerFrame);
        }
        co_await engine::NextFrame();
    }
    GetEngine().Destroy(&GetGameObject());
}

void FloatingText::Describe(nlohmann::json& out) const {
    const engine::Label* label = floatingText.Get();
    out["text"] = label != nullptr ? label->text : "";
    const engine::CanvasGroup* group = canvasGroup.Get();
    out["alpha"] = group != nullptr ? group->Alpha() : 0.0f;
    const engine::GameObject* body = parentObj.Get();
    out["parentObj"] = body != nullptr ? body->Name() : "";
}

}  // namespace game
