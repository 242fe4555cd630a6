/*
 * Assembles the objects of a playable level and wires them together. Build creates the level,
 * sound, services, world manager, hero, camera, run panels, joystick and skill manager, keeping a
 * pointer to the ones others need, and at the end hands those to the ManagerProvider. The room
 * definitions serve twice: as template names for the level to draw from, and as sizes that set the
 * camera's width and travel. Rooms themselves are not created here; the level gets only their
 * names.
 */
#include "content/levels/level_scene.h"

#include <algorithm>
#include <cmath>

#include "content/kit/game_assets.h"
#include "content/kit/skill_list.h"
#include "content/levels/room_template.h"
#include "content/sound/sound_kit.h"
#include "content/templates/enemy_templates.h"
#include "content/templates/hero_template.h"
#include "content/templates/run_panels.h"
#include "engine/core/engine.h"
#include "engine/fx/camera.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "game/hero/char_base.h"
#include "game/hero/hero_hit_feedback.h"
#include "game/hero/joystick_handler.h"
#include "game/run/frame_rate_fixer.h"
#include "game/run/game_manager.h"
#include "game/run/level.h"
#include "game/run/match_width.h"
#include "game/run/tutorial_level.h"
#include "game/run/world_manager.h"
#include "game/run_ui/ui_manager.h"
#include "game/services/camera_service.h"
#include "game/services/manager_provider.h"
#include "game/services/scene_loader.h"
#include "game/skills/skill_manager.h"
#include "game/skills/skill_panel.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Called first in Build, so the layers are named before the hero or anything else in the scene is
// created.
void NameLayers(engine::Engine& e) {
    auto& physics = e.GetSystem<engine::PhysicsWorld>();
    physics.SetLayerName(HeroTemplate::kLayer, HeroTemplate::kLayerName);
    physics.SetLayerName(HeroTemplate::kGroundLayer, HeroTemplate::kGroundLayerName);
    EnemyTemplates::EnsureLayers(physics);
}

// Keeps order, length and duplicates, so entry i here still belongs to entry i of the definition's
// list.
std::vector<std::string> TemplateNames(const LevelDef& level,
                                       const std::vector<std::string>& rooms) {
    std::vector<std::string> names;
    names.reserve(rooms.size());
    for (const std::string& room : rooms) {
        names.push_back(RoomTemplate::TemplateName(level.scene, room));
    }
    return names;
}

// Fills the fields through LevelBase, so the tutorial and the numbered levels share one path. The
// names must come from RoomTemplate::TemplateName with this level's scene, as that is how the
// templates were registered.
game::LevelBase* BuildLevel(engine::Engine& e, const LevelDef& def, GameAssets& assets) {
    GameObject* object = e.CreateObject("Level");
    game::LevelBase* level = nullptr;
    if (def.IsTutorial()) {
        level = object->AddComponent<game::TutorialLevel>();
    } else {
        level = object->AddComponent<game::Level>();
    }
    level->tier1Rooms = TemplateNames(def, def.tierRooms[0]);
    level->tier2Rooms = TemplateNames(def, def.tierRooms[1]);
    level->tier3Rooms = TemplateNames(def, def.tierRooms[2]);
    level->bossRooms = TemplateNames(def, def.bossRooms);
    level->tier1RoomNumbers = def.tierRoomNumbers[0];
    level->tier2RoomNumbers = def.tierRoomNumbers[1];
    level->tier3RoomNumbers = def.tierRoomNumbers[2];
    level->itemRepo = &assets.Items();
    return level;
}

// The deepest and the widest room the level may draw.
void RoomExtent(const LevelDef& level, const GameData& data, float& depth, float& width) {
    // Starting from the view depth keeps the result from falling below it, so the camera's travel
    // in BuildCamera is never negative. Rooms 18 and 30 deep give 30; a level with nothing deeper
    // than 18 gives 22. Names without a definition are ignored.
    depth = LevelScene::kViewDepth;
    width = 0.0f;
    auto take = [&](const std::vector<std::string>& rooms) {
        for (const std::string& name : rooms) {
            if (const RoomDef* room = data.FindRoom(name)) {
                depth = std::max(depth, room->depth);
                width = std::max(width, room->width);
            }
        }
    };
    for (const auto& tier : level.tierRooms) {
        take(tier);
    }
    take(level.bossRooms);
}

game::CameraService* BuildCamera(engine::Engine& e, const LevelDef& level, const GameData& data) {
    const ThemeDef* theme = data.FindTheme(level.theme);
    float depth = 0.0f;
    float width = 0.0f;
    RoomExtent(level, data, depth, width);

    GameObject* object = e.CreateObject("Main Camera");
    const float pitch = glm::radians(LevelScene::kCameraPitch);
    const Vec3 target(0.0f, 0.0f, RoomDef::kHeroStartZ + LevelScene::kCameraLookAhead);
    // Steps back from the target along the pitch: at 50 degrees and 30 units the camera sits about
    // 23.0 above the target and 19.3 behind it. LookAt then gives the tilt, so the angle is set in
    // one place.
    const Vec3 position =
        target + Vec3(0.0f, std::sin(pitch), -std::cos(pitch)) * LevelScene::kCameraDistance;
    object->GetTransform().SetPosition(position);
    object->GetTransform().LookAt(target);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->farClipPlane = 200.0f;
    if (theme != nullptr) {
        camera->backgroundColor = theme->background;
    }
    // Sized for the widest room of the level, so the setting holds whichever room is drawn: a
    // widest room of 14 gives 17.2 units across.
    object->AddComponent<game::MatchWidth>()->sceneWidth = width + LevelScene::kSceneMargin;
    auto* service = object->AddComponent<game::CameraService>();
    service->minZPoint = position.z;
    // The travel is the depth that does not fit the view. With a deepest room of 30 the camera may
    // move 8 units forward from its start; with 22 or less both limits are equal and it has no
    // travel along z.
    service->maxZPoint = position.z + (depth - LevelScene::kViewDepth);
    return service;
}

GameObject* UiElement(engine::Engine& e, GameObject& parent, const char* name, Vec2 size) {
    GameObject* element = e.CreateObject(name, &parent.GetTransform());
    element->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
    return element;
}

engine::Image* UiImage(GameObject& element, const char* sprite, const Color& color) {
    auto* image = element.AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    // The pictures opt out of being touch targets, so they do not take touches meant for the
    // stick's zone.
    image->raycastTarget = false;
    return image;
}

// A floating stick over the lower part of the screen: the base appears where the thumb
// lands, with the direction cursor turning on it.
game::JoystickHandler* BuildJoystick(engine::Engine& e, GameObject& layer) {
    GameObject* zone = e.CreateObject("Joystick", &layer.GetTransform());
    auto* rect = zone->AddComponent<engine::RectTransform>();
    // Anchored along the bottom edge with no extra width, the zone is as wide as its parent. The
    // pivot lies on that same edge, so all 820 units of height extend upwards.
    rect->SetAnchors(Vec2(0.0f), Vec2(1.0f, 0.0f));
    rect->SetPivot(Vec2(0.5f, 0.0f));
    rect->SetSizeDelta(Vec2(0.0f, 820.0f));
    GameObject* base = UiElement(e, *zone, "Background", Vec2(300.0f));
    UiImage(*base, "joystick_base", Color::kWhite);
    // Handle and cursor are children of the base, so both go along when the base moves to the
    // thumb.
    GameObject* handle = UiElement(e, *base, "Handle", Vec2(135.0f));
    UiImage(*handle, "joystick_handle", Color::kWhite);
    GameObject* cursor = UiElement(e, *base, "DirectionCursor", Vec2(300.0f));
    UiImage(*cursor, "arrow", Color(1.0f, 1.0f, 1.0f, 0.8f));
    auto* stick = zone->AddComponent<engine::Joystick>();
    stick->mode = engine::Joystick::Mode::Floating;
    stick->deadZone = 0.1f;
    auto* handler = zone->AddComponent<game::JoystickHandler>();
    handler->joystickCursor = cursor;
    return handler;
}

}  // namespace

// Objects are made before they are connected: the vignette, the joystick's layer and the skill
// panel come out of RunPanels::Build, so the steps that use them must follow it, and the provider
// is filled last, when each pointer it takes is known.
void LevelScene::Build(engine::Engine& e, const LevelDef& def, GameAssets& assets,
                       std::shared_ptr<const SkillList> skills) {
    NameLayers(e);
    game::LevelBase* level = BuildLevel(e, def, assets);

    SoundKit::AddAudioManager(e);
    SoundKit::AddSceneMusic(e, SoundKit::MusicForTheme(def.theme));

    GameObject* services = e.CreateObject("Services");
    auto* gameManager = services->AddComponent<game::GameManager>();
    auto* loader = services->AddComponent<game::SceneLoader>();
    loader->dataTransfer = &assets.Transfer();
    // The level number is the one the menu wrote into the transfer record (LevelStart names
    // it for a run started from the command line).
    services->AddComponent<game::FrameRateFixer>();
    auto* ui = services->AddComponent<game::UIManager>();
    SoundKit::PlayOnLevelUp(*ui);

    auto* world = e.CreateObject("WorldManager")->AddComponent<game::WorldManager>();

    // The same spot that the rooms mark with a start pad and that the camera's target is measured
    // from.
    GameObject* heroObject =
        e.Instantiate(HeroTemplate::kName, Vec3(0.0f, 0.0f, RoomDef::kHeroStartZ));
    // If the template yields no object, the hero stays null and the rest of the scene is still
    // built; the provider then receives a null main character.
    game::CharBase* hero =
        heroObject != nullptr ? heroObject->GetComponent<game::CharBase>() : nullptr;

    game::CameraService* camera = BuildCamera(e, def, assets.Data());

    RunCanvas run = RunPanels::Build(e, ui);
    if (game::HeroHitFeedback* feedback =
            heroObject != nullptr ? heroObject->GetComponent<game::HeroHitFeedback>() : nullptr) {
        feedback->vignette = run.lowHealthVignette;
    }
    game::JoystickHandler* joystick = BuildJoystick(e, *run.joystickLayer);

    auto* skillManager = e.CreateObject("SkillManager")->AddComponent<game::SkillManager>();
    // Without a list the skill manager simply keeps what it was created with.
    if (skills != nullptr) {
        skills->ApplyTo(*skillManager);
    }
    skillManager->skillPanel = run.skillPanel;

    auto* provider = e.CreateObject("ManagerProvider")->AddComponent<game::ManagerProvider>();
    provider->joystick = joystick;
    provider->cameraService = camera;
    provider->mainCharacter = hero;
    provider->worldManager = world;
    provider->gameManager = gameManager;
    provider->uIManager = ui;
    provider->sceneLoader = loader;
    provider->skillManager = skillManager;
    // `level` is held as a LevelBase, so the cast tells whether it really is a game::Level. If it
    // is not, currentLevel keeps its default.
    if (auto* numbered = dynamic_cast<game::Level*>(level)) {
        provider->currentLevel = numbered;
    }
}

}  // namespace content
