#include "content/content_registry.h"

#include "content/sandbox/sandbox_scene.h"
#include "content/scenes/hero_arena_scene.h"
#include "content/templates/enemy_templates.h"
#include "content/templates/hero_template.h"
#include "content/scenes/skill_panel_preview.h"
#include "content/templates/skill_templates.h"

namespace content {

void RegisterContent(engine::Engine& engine) {
    SandboxScene::Register(engine);
    HeroTemplate::Register(engine);
    HeroArenaScene::Register(engine);
    SkillTemplates::Register(engine);
    SkillPanelPreview::Register(engine);
    EnemyTemplates::Register(engine);
}

}  // namespace content
