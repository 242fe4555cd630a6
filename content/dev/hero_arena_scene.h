#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace game {
class DataTransfer;
}

namespace content {

// "HeroArena": a walled room with the hero, the run's services, a floating joystick on a
// screen canvas and three training dummies registered as the hero's enemies. A place to try
// the hero's walking, targeting and volleys without a level around it.
class HeroArenaScene {
public:
    static constexpr const char* kName = "HeroArena";
    // Where the hero starts and where the dummies stand, units.
    static constexpr float kHeroStartZ = -6.0f;
    static constexpr int kTargetCount = 3;

    static void Register(engine::Engine& engine);
    static void Build(engine::Engine& engine, engine::Scene& scene);
    // The arena is not reached from the menu, so it keeps its own transfer record with the
    // hero's equipment totals.
    static game::DataTransfer& Transfer();
};

}  // namespace content
