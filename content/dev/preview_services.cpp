/*
 * Assembles the objects a preview scene needs around its hero or panels, and wires them into a
 * ManagerProvider. Playable scenes call BuildPlay, which makes the canvas and stick and passes the
 * stick on to BuildPlayServices. Panel previews instead call three smaller steps, carrying the
 * managers from the first and the skill manager from the second into the provider made by the
 * third. In both paths the scene loader points at the caller's transfer record, so the hero's
 * totals travel through that one object.
 */
#include "content/dev/preview_services.h"

#include "content/kit/skill_list.h"
#include "content/kit/skill_list_loader.h"
#include "content/kit/ui_builder.h"
#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "game/hero/char_base.h"
#include "game/hero/joystick_handler.h"
#include "game/run/game_manager.h"
#include "game/run/world_manager.h"
#include "game/run_ui/in_game_panel.h"
#include "game/run_ui/ui_manager.h"
#include "game/services/camera_service.h"
#include "game/services/data_transfer.h"
#include "game/services/manager_provider.h"
#include "game/services/scene_loader.h"
#include "game/skills/skill_manager.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// The panel's picture of the stick, shown while the thumb is off the screen.
void BuildInGamePanel(engine::Engine& e, GameObject& canvas, const PreviewServices::Stick& stick) {
    // Anchors from corner to corner with no offset and no extra size stretch the panel over the
    // whole canvas, whatever the screen's shape.
    GameObject* panelObject = UiBuilder::Element(e, canvas, "InGamePanel", Vec2(0.0f), Vec2(1.0f),
                                                 Vec2(0.0f), Vec2(0.0f));
    auto* panel = panelObject->AddComponent<game::InGamePanel>();
    panel->panelName = "ingamepanel";
    panel->canvasGroup = panelObject->AddComponent<engine::CanvasGroup>();
    // Anchored at the bottom centre and raised by the lift, the picture sits at the centre of the
    // stick zone built below, at the same size as the real base.
    GameObject* dummy =
        UiBuilder::Element(e, *panelObject, "DummyJoystick", Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f),
                           Vec2(0.0f, stick.lift), Vec2(stick.baseSize));
    UiBuilder::AddImage(*dummy, "joystick_base", Color{1.0f, 1.0f, 1.0f, stick.restingAlpha});
    panel->dummyJoystick = dummy;
}

// A floating stick over the lower part of the screen, with the direction cursor on its base.
game::JoystickHandler* BuildJoystick(engine::Engine& e, GameObject& canvas,
                                     const PreviewServices::Stick& stick) {
    // Anchored across the full width and centred at the lift with twice that height, the zone
    // reaches down to the screen's bottom edge: a lift of 330 makes it cover 0 to 660.
    GameObject* zone = UiBuilder::Element(e, canvas, "Joystick", Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f),
                                          Vec2(0.0f, stick.lift), Vec2(0.0f, 2.0f * stick.lift));
    // The handle and the cursor are children of the base, so they move along with it when the
    // floating stick is moved.
    GameObject* base = UiBuilder::Element(e, *zone, "Background", Vec2(0.5f), Vec2(0.5f),
                                          Vec2(0.0f), Vec2(stick.baseSize));
    UiBuilder::AddImage(*base, "joystick_base", Color::kWhite);
    GameObject* handle = UiBuilder::Element(e, *base, "Handle", Vec2(0.5f), Vec2(0.5f), Vec2(0.0f),
                                            Vec2(stick.handleSize));
    UiBuilder::AddImage(*handle, "joystick_handle", Color::kWhite);
    GameObject* cursor = UiBuilder::Element(e, *base, "DirectionCursor", Vec2(0.5f), Vec2(0.5f),
                                            Vec2(0.0f), Vec2(stick.baseSize));
    UiBuilder::AddImage(*cursor, "arrow", Color{1.0f, 1.0f, 1.0f, 0.8f});

    auto* joystick = zone->AddComponent<engine::Joystick>();
    joystick->mode = engine::Joystick::Mode::Floating;
    joystick->deadZone = 0.1f;
    // The handler sits on the same object as the engine's joystick, and it is the handler, not the
    // joystick, that callers pass on to the provider.
    auto* handler = zone->AddComponent<game::JoystickHandler>();
    handler->joystickCursor = cursor;
    return handler;
}

}  // namespace

// Writes only damage and health. Other stats in the record keep their values, so a scene that
// wants no defence clears it itself.
void PreviewServices::SetHeroTotals(game::DataTransfer& transfer, float damage, float health) {
    transfer.characterStats.attackDamage = damage;
    transfer.characterStats.charachterHP = health;
}

// Maximum and current health come from the same total, so the hero starts at full health. Call it
// after SetHeroTotals, or it copies whatever the record held before.
void PreviewServices::GiveHeroTotals(game::CharBase& hero, const game::DataTransfer& transfer) {
    const game::Stats& stats = transfer.characterStats;
    hero.charStats.damage = stats.attackDamage;
    hero.charStats.maxHealth = stats.charachterHP;
    hero.charStats.currentHealth = stats.charachterHP;
}

void PreviewServices::BuildPlay(engine::Engine& e, game::DataTransfer& transfer,
                                game::CharBase* hero, game::CameraService* camera,
                                const Stick& stick) {
    GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    BuildInGamePanel(e, *canvas, stick);
    game::JoystickHandler* joystick = BuildJoystick(e, *canvas, stick);
    BuildPlayServices(e, transfer, hero, camera, joystick);
}

void PreviewServices::BuildPlayServices(engine::Engine& e, game::DataTransfer& transfer,
                                        game::CharBase* hero, game::CameraService* camera,
                                        game::JoystickHandler* joystick) {
    GameObject* services = e.CreateObject("Services");
    auto* gameManager = services->AddComponent<game::GameManager>();
    auto* world = services->AddComponent<game::WorldManager>();
    auto* loader = services->AddComponent<game::SceneLoader>();
    // The loader refers to the caller's record instead of owning one, so the record must outlive
    // the scene. The hero arena meets this with a function-local static.
    loader->dataTransfer = &transfer;
    auto* ui = services->AddComponent<game::UIManager>();

    // Made last, once all the managers it refers to exist. This path leaves the skill manager
    // unset.
    auto* provider = e.CreateObject("ManagerProvider")->AddComponent<game::ManagerProvider>();
    provider->joystick = joystick;
    provider->cameraService = camera;
    provider->mainCharacter = hero;
    provider->worldManager = world;
    provider->gameManager = gameManager;
    provider->uIManager = ui;
    provider->sceneLoader = loader;
}

// Unlike BuildPlayServices, this adds no world manager, so nothing here sets the hero up;
// GiveHeroTotals can supply the numbers instead. The returned pointers refer to components on the
// "Services" object and own nothing.
PreviewServices::PanelManagers PreviewServices::BuildPanelManagers(engine::Engine& e,
                                                                   game::DataTransfer& transfer) {
    GameObject* services = e.CreateObject("Services");
    PanelManagers managers;
    managers.loader = services->AddComponent<game::SceneLoader>();
    managers.loader->dataTransfer = &transfer;
    managers.gameManager = services->AddComponent<game::GameManager>();
    managers.ui = services->AddComponent<game::UIManager>();
    return managers;
}

game::SkillManager* PreviewServices::BuildSkillManager(engine::Engine& e) {
    auto* skills = e.CreateObject("SkillManager")->AddComponent<game::SkillManager>();
    // The list is loaded into a temporary and applied at once, so the manager already has its
    // skills when the pointer is returned.
    SkillListLoader::LoadDefault(e.GetLog()).ApplyTo(*skills);
    return skills;
}

// Expects the results of the two steps before it. The camera service and world manager stay unset,
// so panels shown this way can't count on either.
void PreviewServices::BuildPanelProvider(engine::Engine& e, const PanelManagers& managers,
                                         game::JoystickHandler* joystick, game::CharBase* hero,
                                         game::SkillManager* skills) {
    auto* provider = e.CreateObject("ManagerProvider")->AddComponent<game::ManagerProvider>();
    provider->joystick = joystick;
    provider->mainCharacter = hero;
    provider->gameManager = managers.gameManager;
    provider->uIManager = managers.ui;
    provider->sceneLoader = managers.loader;
    provider->skillManager = skills;
}

}  // namespace content
