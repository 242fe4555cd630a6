/*
 * Hands one engine to the registration call of each sound, template and scene module in turn. No
 * scene is built at this point: the dev scenes shown here store a build callback under their name,
 * which the engine runs later.
 */
#include "content/content_registry.h"

#include "content/dev/attack_preview.h"
#include "content/dev/hero_arena_scene.h"
#include "content/dev/item_sheet.h"
#include "content/dev/run_panels_preview.h"
#include "content/dev/sandbox_scene.h"
#include "content/dev/skill_panel_preview.h"
#include "content/levels/level_content.h"
#include "content/menu/main_menu_scene.h"
#include "content/sound/sound_bank.h"
#include "content/templates/area_attack_templates.h"
#include "content/templates/bar_templates.h"
#include "content/templates/enemy_templates.h"
#include "content/templates/hero_template.h"
#include "content/templates/projectile_templates.h"
#include "content/templates/run_panels.h"
#include "content/templates/skill_templates.h"

namespace content {

void RegisterContent(engine::Engine& engine) {
    // Costs nothing: each sound is made the first time a device plays it.
    SoundBank::RegisterAll(engine);
    SandboxScene::Register(engine);
    ProjectileTemplates::Register(engine);
    RegisterBarTemplates(engine);
    HeroTemplate::Register(engine);
    HeroArenaScene::Register(engine);
    SkillTemplates::Register(engine);
    SkillPanelPreview::Register(engine);
    EnemyTemplates::Register(engine);
    RunPanels::Register(engine);
    RunPanelsPreview::Register(engine);
    AreaAttackTemplates::Register(engine);
    // AttackPreview registers for itself whichever of the projectile, bar, enemy effect, hero and
    // area attack templates the registry still lacks. Coming after their own calls, it finds them
    // present; placed earlier, it would register them first and those calls would repeat the work.
    AttackPreview::Register(engine);
    LevelContent::Register(engine);
    MainMenuScene::Register(engine);
    ItemSheet::Register(engine);
}

}  // namespace content
