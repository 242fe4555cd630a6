#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class CanvasGroup;
class Engine;
class GameObject;
class Label;
}  // namespace engine

namespace game {

class CameraService;

// A damage number that rises and fades above the body that was hit, then removes itself.
class FloatingText : public engine::Component {
public:
    ONETHUMB_COMPONENT(FloatingText)

    // Tuning data of the template.
    engine::Ref<engine::Label> floatingText;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // The body that was hit.
    engine::Ref<engine::GameObject> parentObj;
    engine::Ref<CameraService> cameraService;

    // Which of a few spots beside the body the number shows at: quick hits on one body take
    // the next spot, so their numbers do not stack on one another.
    int32_t stagger = 0;
    static constexpr int32_t kStaggerSpots = 4;

    void UpdateText(engine::GameObject* parent, float value);
    // Clones `templateName` at `at` and shows `value` over `body`; none (logged when the
    // template carries no FloatingText) when it cannot. `previous`, the body's last number,
    // moves this one to the next spot while it is still showing.
    static FloatingText* Spawn(engine::Engine& engine, const std::string& templateName,
                               const engine::Vec3& at, engine::GameObject& body, float value,
                               const FloatingText* previous = nullptr);

    void Update() override;
    void Describe(nlohmann::json& out) const override;

private:
    // Rise, fade and vanish about one second of game time after the hit.
    engine::Routine LiftUp();
};

}  // namespace game
