#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace game {
class DataTransfer;
}

namespace content {

// "AttackPreview": a walled yard with the hero and one enemy of each line and area attack (the
// laser flyer, the wretched dasher, the area mage, the artillery shaman), awake from the first
// frame and fighting the hero, who shoots back. The enemies are made sturdy and the hero
// tough, so the fight goes on for minutes without a death.
class AttackPreview {
public:
    static constexpr const char* kName = "AttackPreview";
    static constexpr float kHeroStartZ = -4.0f;
    static constexpr float kHeroHealth = 5000.0f;
    static constexpr float kEnemyHealth = 100000.0f;

    static void Register(engine::Engine& engine);
    static void Build(engine::Engine& engine, engine::Scene& scene);
    // The preview is not reached from the menu, so it keeps its own transfer record with the
    // hero's equipment totals.
    static game::DataTransfer& Transfer();
};

}  // namespace content
