#pragma once

namespace engine {
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {
class SkillPanel;
}

namespace content {

// The level-up choice laid out for a portrait phone (1080 x 1920 canvas units): a dark band
// across the screen with a "LEVEL UP!" title, and one card per drawn skill (the skill's
// picture with its name on a plate beneath).
class SkillTemplates {
public:
    static constexpr const char* kSkillPanel = "SkillPanel";
    static constexpr const char* kSkillButton = "SkillButton";
    // The tag the panel registers under with the UI manager.
    static constexpr const char* kPanelName = "skillpanel";

    static void Register(engine::Engine& engine);

    // Hidden until a level-up shows it. Its children are the skill cards only: a pick
    // destroys every child, so the band and the title are drawn by the panel object itself.
    static void BuildSkillPanel(engine::GameObject& root);
    static void BuildSkillButton(engine::GameObject& root);

    // Clones the panel as the last child of a screen canvas (drawn over the rest of it).
    static game::SkillPanel* CreateSkillPanel(engine::Engine& engine, engine::Transform& canvas);
};

}  // namespace content
