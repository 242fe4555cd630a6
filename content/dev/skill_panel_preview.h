#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace content {

// "SkillPanelPreview": a cleared room with the hero, the run's top bar and the level-up skill
// choice open over it, drawn from the shipped skill list. A pick applies the skill and the
// next choice opens a moment later, until the list runs dry.
class SkillPanelPreview {
public:
    static constexpr const char* kName = "SkillPanelPreview";

    static void Register(engine::Engine& engine);
    static void Build(engine::Engine& engine, engine::Scene& scene);
};

}  // namespace content
