#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Engine;
}

namespace game {

// The menu's touch state, one per engine. It only holds what a touch started with; the map
// and the scroll areas read their own pointer events.
class MenuInputManager : public engine::Component {
public:
    ONETHUMB_COMPONENT(MenuInputManager)

    engine::Vec3 firstPosition{0.0f};
    engine::Vec3 secondPosition{0.0f};
    engine::Vec2 normalizedDiff{0.0f};
    engine::Vec2 lastDiff{0.0f};
    bool isTouchStart = true;

    // The live one, or none.
    static MenuInputManager* Instance(engine::Engine& engine);

    engine::Vec2 GetNormalizedDiff() const { return normalizedDiff; }
    engine::Vec3 GetFirstPosition() const { return firstPosition; }
    bool GetIsTouchStart() const { return isTouchStart; }

    // A second one removes its own object; the first stays.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;
};

}  // namespace game
