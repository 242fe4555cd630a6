#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace content {

// "ItemSheet": every item of the shipped data and the four rune materials side by side, each
// picture under its name, a row per group, to look the pictures over.
class ItemSheet {
public:
    static constexpr const char* kName = "ItemSheet";

    static void Register(engine::Engine& engine);
    static void Build(engine::Engine& engine, engine::Scene& scene);
};

}  // namespace content
