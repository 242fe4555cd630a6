#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Label;
}  // namespace engine

namespace game {

class EnemyBase;

// The boss fight's screen: while the active room's boss is awake its health runs across the
// top of the screen under its title, and when it wakes a banner with the title shows for a
// moment. It only reads the run; nothing in the run depends on it.
class BossBar : public engine::Component {
public:
    ONETHUMB_COMPONENT(BossBar)

    // Scene data. The bar's object is shown and hidden as a whole.
    engine::Ref<engine::GameObject> bar;
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Label> title;
    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::Label> bannerTitle;
    engine::Ref<engine::CanvasGroup> bannerGroup;
    float bannerSeconds = 2.4f;  // unscaled seconds, the last third fading

    void Start() override;
    void Update() override;
    void Describe(nlohmann::json& out) const override;

private:
    // The active room's boss, awake or not; none when the room has none left.
    EnemyBase* FindBoss() const;
    void Show(bool shown);

    engine::Ref<EnemyBase> boss;
    bool shown = false;
    float bannerLeft = 0.0f;
};

}  // namespace game
