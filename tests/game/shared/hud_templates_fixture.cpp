/*
 * Registers object templates under a name the caller picks, so a test can have HUD pieces built
 * without the game's content. Each builder receives the root object, adds the behaviour to it,
 * creates the child widgets under its transform and stores their pointers in the behaviour's
 * fields.
 */
#include "tests/game/shared/hud_templates.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/hero/char_h_bar.h"
#include "game/hero/floating_text.h"

namespace gametest {

void RegisterHeroBarTemplate(engine::Engine& e, const char* name) {
    // The builder captures nothing and reaches the engine through the root, so it keeps no
    // reference to this function's arguments.
    e.Templates().Register(name, [](engine::GameObject& root) {
        auto* bar = root.AddComponent<game::CharHBar>();
        engine::GameObject* filler = root.GetEngine().CreateObject("Filler", &root.GetTransform());
        bar->barFiller = filler->AddComponent<engine::Image>();
        engine::GameObject* count = root.GetEngine().CreateObject("Count", &root.GetTransform());
        bar->healtCount = count->AddComponent<engine::Label>();
    });
}

void RegisterDamageTextTemplate(engine::Engine& e, const char* name) {
    e.Templates().Register(name, [](engine::GameObject& root) {
        auto* text = root.AddComponent<game::FloatingText>();
        text->canvasGroup = root.AddComponent<engine::CanvasGroup>();
        engine::GameObject* label = root.GetEngine().CreateObject("Text", &root.GetTransform());
        text->floatingText = label->AddComponent<engine::Label>();
    });
}

}  // namespace gametest
