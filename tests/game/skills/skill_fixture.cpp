/*
 * Builds a small game scene for skill tests and carries out the actions they take on it.
 * BuildSkillScene creates the objects between BeginBuild and EndBuild, links them by raw pointers
 * and runs one frame before handing the scene over. The SkillScene owns the engine and the data
 * transfer; its other pointers refer to things the engine holds, so they are good only while it
 * lives. DrawAndDiscard and LevelUp both start from the skill manager's draw, and Buttons reads
 * the offers back from the panel's children.
 */
#include "tests/game/skills/skill_fixture.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "engine/core/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/hero/char_battle.h"
#include "game/hero/char_h_bar.h"
#include "game/hero/joystick_handler.h"
#include "game/hero/pistol.h"
#include "game/hero/tolmi_char.h"
#include "game/run/game_manager.h"
#include "game/run_ui/in_game_panel.h"
#include "game/run_ui/ui_manager.h"
#include "game/services/data_transfer.h"
#include "game/services/manager_provider.h"
#include "game/services/scene_loader.h"
#include "game/skills/attack_damage_upgrade.h"
#include "game/skills/attack_speed_upgrade.h"
#include "game/skills/current_health_upgrade.h"
#include "game/skills/diagonal_shot_upgrade.h"
#include "game/skills/front_shot_upgrade.h"
#include "game/skills/max_health_upgrade.h"
#include "game/skills/multi_shot_upgrade.h"
#include "game/skills/skill_button.h"
#include "game/skills/skill_manager.h"
#include "game/skills/skill_panel.h"

namespace skilltest {

namespace {

using engine::GameObject;
using engine::Vec2;

// The default anchors meet at the parent's centre, so the size delta is the whole size. Callers
// that spread the anchors pass a zero delta instead, and the rect then fills the span between
// them.
engine::RectTransform* Rect(GameObject& go, Vec2 size, Vec2 anchorMin = Vec2(0.5f),
                            Vec2 anchorMax = Vec2(0.5f)) {
    auto* rect = go.AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(size);
    return rect;
}

void BuildButton(GameObject& root) {
    Rect(root, Vec2(200.0f, 200.0f));
    root.AddComponent<engine::Image>();
    root.AddComponent<engine::Button>();
    GameObject* text = root.GetEngine().CreateObject("Text", &root.GetTransform());
    Rect(*text, Vec2(260.0f, 80.0f))->SetAnchoredPosition(Vec2(0.0f, -160.0f));
    text->AddComponent<engine::Label>();
    GameObject* line = root.GetEngine().CreateObject("Description", &root.GetTransform());
    Rect(*line, Vec2(260.0f, 60.0f))->SetAnchoredPosition(Vec2(0.0f, -230.0f));
    line->AddComponent<engine::Label>();
    // The text and description fields take the child objects, not the labels on them.
    auto* button = root.AddComponent<game::SkillButton>();
    button->text = text;
    button->description = line;
}

// The Shoot state takes its speed from the AttackSpeed parameter, which starts at the recipe's
// value. That parameter is what the speed upgrade is measured by: from 1.0 it reads 1.1 after one
// take.
std::shared_ptr<const engine::AnimatorController> HeroController(float attackSpeed) {
    engine::AnimatorControllerBuilder b("Hero");
    b.Float("AttackSpeed", attackSpeed);
    b.State("Shoot", "Shoot", 0.6f).Loop().SpeedParameter("AttackSpeed");
    return b.Build().controller;
}

}  // namespace

std::vector<game::UpgadeNamePair> SevenSkills(int count) {
    // The name is copied, not moved, because the picture and description are built from it
    // afterwards; "Heal" gives "pic_Heal" and "does Heal". The upgrade is used once, so it can be
    // moved.
    auto pair = [count](std::string name, std::shared_ptr<game::UpgradeBase> upgrade) {
        return game::UpgadeNamePair{.name = name,
                                    .upgrade = std::move(upgrade),
                                    .count = count,
                                    .skillImage = "pic_" + name,
                                    .description = "does " + name};
    };
    // Tests index into this order, with Damage at 0 and Speed at 1, so keep those places when
    // adding a skill.
    return {
        pair("Damage", std::make_shared<game::AttackDamageUpgrade>()),
        pair("Speed", std::make_shared<game::AttackSpeedUpgrade>()),
        pair("Heal", std::make_shared<game::CurrentHealthUpgrade>()),
        pair("MaxHealth", std::make_shared<game::MaxHealthUpgrade>()),
        pair("Diagonal", std::make_shared<game::DiagonalShotUpgrade>()),
        pair("Front", std::make_shared<game::FrontShotUpgrade>()),
        pair("Multi", std::make_shared<game::MultiShotUpgrade>()),
    };
}

SkillScene BuildSkillScene(const SceneRecipe& recipe) {
    SkillScene s;
    // The scene loader keeps a raw pointer to this. SkillScene declares it before the engine, so
    // on destruction the engine goes first and the pointer outlives its user.
    s.transfer = std::make_unique<game::DataTransfer>();
    s.engine = std::make_unique<engine::Engine>();
    engine::Engine& e = *s.engine;
    e.GetLog().SetEcho(false);
    // Capturing starts before anything is built, so warnings raised while the scene comes up, such
    // as the one for a repeated skill name, can be counted by tests.
    e.GetLog().StartCapture();
    auto clock = std::make_unique<engine::ManualClock>(1'700'000'000'000);
    // The raw pointer is taken before ownership moves to the engine, since the local is null after
    // that. The start time is a multiple of 1000, which lets SetMillisecond choose the millisecond
    // part directly.
    s.clock = clock.get();
    e.SetClock(std::move(clock));
    // The panel is given the same template name further down; the two must match for a draw to
    // build these buttons.
    e.Templates().Register(kButtonTemplate, BuildButton);

    e.BeginBuild();
    GameObject* heroObject = e.CreateObject("Hero");
    s.hero = heroObject->AddComponent<game::TolmiChar>();
    s.battle = heroObject->AddComponent<game::CharBattle>();
    s.hero->battle = s.battle;
    s.hero->charStats.damage = recipe.heroDamage;
    s.hero->charStats.maxHealth = recipe.heroMaxHealth;
    s.hero->charStats.currentHealth = recipe.heroMaxHealth;
    // The battle has charStats of its own, so the hero's numbers must be complete before they are
    // handed over. Passed on earlier, they would leave the battle without the recipe's damage.
    s.battle->UpdateCharStats(s.hero->charStats);
    GameObject* model = e.CreateObject("Model", &heroObject->GetTransform());
    s.animator = model->AddComponent<engine::Animator>(HeroController(recipe.attackSpeed));
    GameObject* weapon = e.CreateObject("Weapon", &model->GetTransform());
    s.pistol = weapon->AddComponent<game::Pistol>();
    s.battle->weapon = s.pistol;

    GameObject* barObject = e.CreateObject("HeroBar");
    s.healthBar = barObject->AddComponent<game::CharHBar>();
    s.healthFill =
        e.CreateObject("Fill", &barObject->GetTransform())->AddComponent<engine::Image>();
    s.healthFill->fillMethod = engine::Image::FillMethod::Horizontal;
    s.healthBar->barFiller = s.healthFill;
    s.healthCount =
        e.CreateObject("Count", &barObject->GetTransform())->AddComponent<engine::Label>();
    s.healthBar->healtCount = s.healthCount;
    s.hero->healthBarScript = s.healthBar;

    GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();

    GameObject* handlerObject = e.CreateObject("JoystickHandler", &canvas->GetTransform());
    // Anchors from (0, 0) to (1, 0.5) with no extra size cover the lower half of the canvas.
    Rect(*handlerObject, Vec2(0.0f), Vec2(0.0f), Vec2(1.0f, 0.5f));
    s.joystick = handlerObject->AddComponent<game::JoystickHandler>();
    GameObject* stickObject = e.CreateObject("Joystick", &handlerObject->GetTransform());
    Rect(*stickObject, Vec2(0.0f), Vec2(0.0f), Vec2(1.0f));
    GameObject* base = e.CreateObject("Background", &stickObject->GetTransform());
    Rect(*base, Vec2(300.0f, 300.0f));
    Rect(*e.CreateObject("Handle", &base->GetTransform()), Vec2(100.0f, 100.0f));
    stickObject->AddComponent<engine::Joystick>();

    GameObject* inGame = e.CreateObject("InGamePanel", &canvas->GetTransform());
    Rect(*inGame, Vec2(0.0f), Vec2(0.0f), Vec2(1.0f));
    s.inGamePanel = inGame->AddComponent<game::InGamePanel>();
    s.inGamePanel->panelName = "ingamepanel";
    GameObject* xpBar = e.CreateObject("ExperienceBar", &inGame->GetTransform());
    Rect(*xpBar, Vec2(700.0f, 40.0f));
    xpBar->AddComponent<engine::Image>()->fillAmount = 0.0f;
    s.inGamePanel->experienceBar = xpBar;

    GameObject* panelObject = e.CreateObject("SkillPanel", &canvas->GetTransform());
    Rect(*panelObject, Vec2(1040.0f, 700.0f));
    s.panel = panelObject->AddComponent<game::SkillPanel>();
    s.panel->panelName = "skillpanel";
    s.panel->button = kButtonTemplate;
    // Starts hidden; LevelUp is what shows it.
    panelObject->SetActive(false);
    s.inGamePanel->skillPanel = panelObject;

    s.skills = e.CreateObject("SkillManager")->AddComponent<game::SkillManager>();
    s.skills->upgradeList = recipe.skills;
    s.skills->sceneSkillNumber = recipe.sceneSkillNumber;
    s.skills->skillPanel = s.panel;

    GameObject* services = e.CreateObject("Services");
    auto* loader = services->AddComponent<game::SceneLoader>();
    loader->dataTransfer = s.transfer.get();
    auto* gameManager = services->AddComponent<game::GameManager>();
    auto* ui = services->AddComponent<game::UIManager>();

    s.provider = e.CreateObject("ManagerProvider")->AddComponent<game::ManagerProvider>();
    s.provider->joystick = s.joystick;
    s.provider->mainCharacter = s.hero;
    s.provider->skillManager = s.skills;
    s.provider->sceneLoader = loader;
    s.provider->gameManager = gameManager;
    s.provider->uIManager = ui;
    // The links between objects and the provider's fields are set before this point, so nothing
    // that runs in the frame below finds them empty.
    e.EndBuild();
    s.RunFrames(1);
    // The engine and its objects live on the heap, so the raw pointers stay good when the scene is
    // moved out to the caller.
    return s;
}

void SkillScene::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine->Frame(kFrame);
    }
}

void SkillScene::SetMillisecond(int millisecond) {
    // Sets the time from the fixed base instead of adding to the current one: 417 gives the same
    // instant whatever was set before, and a smaller value turns the clock back.
    clock->Set(1'700'000'000'000 + millisecond);
}

std::vector<game::SkillButton*> SkillScene::Buttons() const {
    std::vector<game::SkillButton*> out;
    for (engine::Transform* child : panel->GetTransform().Children()) {
        // A discarded button can still hang under the panel while its destruction is pending, and
        // counting it would mix old offers with new ones.
        if (!child->GetGameObject().IsDestroyPending()) {
            out.push_back(child->GetGameObject().GetComponent<game::SkillButton>());
        }
    }
    return out;
}

std::vector<std::string> SkillScene::OfferedNames() const {
    std::vector<std::string> names;
    for (const game::SkillButton* button : Buttons()) {
        // A child without a SkillButton gets a marker instead of being dropped, so a wrongly built
        // button shows up in the compared names.
        names.push_back(button != nullptr ? button->GetSkillName() : "<no SkillButton>");
    }
    return names;
}

std::vector<std::string> SkillScene::DrawAndDiscard() {
    skills->ChooseSkills();
    // The names are copied out as strings before the buttons are destroyed. The frame that follows
    // lets the destruction go through, so the next draw starts from an empty panel.
    std::vector<std::string> names = OfferedNames();
    panel->DestroyChilds();
    RunFrames(1);
    return names;
}

void SkillScene::LevelUp() {
    joystick->Disable();
    joystick->SetLevelSelection(true);
    skills->ChooseSkills();
    // Shown last, so the panel appears with its buttons already drawn. Unlike DrawAndDiscard, this
    // leaves the offers in place to be clicked.
    panel->GetGameObject().SetActive(true);
}

bool SkillScene::Click(game::SkillButton& button) {
    return engine->GetSystem<engine::UISystem>().Click(button.GetGameObject());
}

}  // namespace skilltest
