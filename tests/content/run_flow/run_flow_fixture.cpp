/*
 * Builds a small level in code, one fight room and one chest room, and plays it through queued
 * touches and fixed frames. The constructor fills the transfer record, registers the templates and
 * loads the level scene; the scene's builder then creates the level, services, hero, camera,
 * panels and stick, and wires them into the manager provider last. Tests steer with a thumb whose
 * events are only queued, so they take effect in the frames run afterwards. The accessors read
 * handles that the scene builder set, and callers must expect null from them.
 */
#include "tests/content/run_flow/run_flow_fixture.h"

#include <cmath>
#include <memory>
#include <set>
#include <utility>

#include "content/kit/skill_list.h"
#include "content/kit/skill_list_loader.h"
#include "content/templates/bar_templates.h"
#include "content/templates/enemy_templates.h"
#include "content/templates/hero_template.h"
#include "content/templates/projectile_templates.h"
#include "content/templates/skill_templates.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/fx/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/enemies/enemy_base.h"
#include "game/hero/char_base.h"
#include "game/hero/joystick_handler.h"
#include "game/run/chest_room.h"
#include "game/run/frame_rate_fixer.h"
#include "game/run/game_manager.h"
#include "game/run/gate.h"
#include "game/run/level.h"
#include "game/run/room.h"
#include "game/run/world_manager.h"
#include "game/run_ui/in_game_panel.h"
#include "game/run_ui/ui_manager.h"
#include "game/services/camera_service.h"
#include "game/services/manager_provider.h"
#include "game/services/scene_loader.h"
#include "game/skills/skill_manager.h"
#include "game/skills/skill_panel.h"

namespace run_flow_test {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// The fight room, in room units: a floor with walls round it and a gap in the far wall that
// the gate closes.
constexpr float kHalfWidth = 6.0f;
constexpr float kHalfDepth = 10.0f;
constexpr float kWallHeight = 2.0f;
constexpr float kWallThickness = 0.5f;
// The gap is 3 units of the 12-unit far wall, which leaves 4.5 units of wall on each side.
constexpr float kGapHalfWidth = 1.5f;
// Taller than every muzzle, so a closed gate stops every shot.
constexpr float kGateHeight = 3.0f;

std::shared_ptr<const engine::AnimatorController> Controller(
    const engine::AnimatorControllerBuilder& builder) {
    engine::AnimatorControllerResult result = builder.Build();
    return result.controller;
}

// The bool drives the gate both ways, so clearing it leads back to the closed state; both states
// loop, so either lasts until the bool changes.
std::shared_ptr<const engine::AnimatorController> GateController() {
    engine::AnimatorControllerBuilder b("RunFlowGate");
    b.Bool("Open");
    b.State("Closed", "GateClosed", 1.0f).Loop();
    b.State("Opened", "GateOpened", 1.0f).Loop();
    b.Transition("Closed", "Opened").WhenTrue("Open");
    b.Transition("Opened", "Closed").WhenFalse("Open");
    return Controller(b);
}

// Opening is one-way: a trigger leads from Shut to Open and no transition leads back.
std::shared_ptr<const engine::AnimatorController> ChestController() {
    engine::AnimatorControllerBuilder b("RunFlowChest");
    b.Trigger("OpenChest");
    b.State("Shut", "ChestShut", 1.0f).Loop();
    b.State("Open", "ChestOpen", 1.0f);
    b.Transition("Shut", "Open").OnTrigger("OpenChest");
    return Controller(b);
}

// Makes an invisible solid box: a collider and no picture. The position is the box's centre in the
// parent's space, so the block moves with its room.
GameObject* Block(GameObject& parent, const char* name, const Vec3& position, const Vec3& size,
                  int layer) {
    GameObject* block = parent.GetEngine().CreateObject(name, &parent.GetTransform());
    block->GetTransform().SetLocalPosition(position);
    block->SetLayer(layer);
    block->AddComponent<engine::BoxCollider>(size);
    return block;
}

void Floor(GameObject& root) {
    // Half a unit thick and centred 0.25 below zero, the floor has its top at y = 0, the height at
    // which the hero and the foes are placed.
    Block(root, "Floor", Vec3(0.0f, -0.25f, 0.0f), Vec3(2.0f * kHalfWidth, 0.5f, 2.0f * kHalfDepth),
          content::HeroTemplate::kGroundLayer);
}

void Walls(GameObject& root) {
    const float y = 0.5f * kWallHeight;
    // The side walls are one wall thickness longer than the floor, 21 units against 20, so they
    // reach the outer faces of the near and far walls and leave no open corners. All walls sit
    // half a thickness outside the floor's edge, which keeps the full floor free to walk on.
    const float side = 2.0f * kHalfDepth + 2.0f * kWallThickness;
    const float x = kHalfWidth + 0.5f * kWallThickness;
    const float z = kHalfDepth + 0.5f * kWallThickness;
    Block(root, "WallLeft", Vec3(-x, y, 0.0f), Vec3(kWallThickness, kWallHeight, side), 0);
    Block(root, "WallRight", Vec3(x, y, 0.0f), Vec3(kWallThickness, kWallHeight, side), 0);
    Block(root, "WallNear", Vec3(0.0f, y, -z), Vec3(2.0f * kHalfWidth, kWallHeight, kWallThickness),
          0);
    // Each far piece fills the wall from the gap to the corner: 6 - 1.5 = 4.5 wide, centred at 1.5
    // + 2.25 = 3.75, so it spans 1.5 to 6.
    const float segment = kHalfWidth - kGapHalfWidth;
    const float segmentX = kGapHalfWidth + 0.5f * segment;
    Block(root, "WallFarLeft", Vec3(-segmentX, y, z), Vec3(segment, kWallHeight, kWallThickness),
          0);
    Block(root, "WallFarRight", Vec3(segmentX, y, z), Vec3(segment, kWallHeight, kWallThickness),
          0);
}

game::Gate* BuildGate(GameObject& root) {
    GameObject* object = root.GetEngine().CreateObject("Gate", &root.GetTransform());
    object->GetTransform().SetLocalPosition(Vec3(0.0f, 0.0f, RunFlowFixture::kGateZ));
    auto* animator = object->AddComponent<engine::Animator>(GateController());
    // The bar is exactly as wide as the gap. Its centre is raised by half its height because the
    // gate object itself stands on the floor.
    auto* bar = object->AddComponent<engine::BoxCollider>(
        Vec3(2.0f * kGapHalfWidth, kGateHeight, kWallThickness),
        Vec3(0.0f, 0.5f * kGateHeight, 0.0f));
    auto* gate = object->AddComponent<game::Gate>();
    gate->obstacle = bar;
    gate->gateAnimator = animator;
    return gate;
}

// The floating stick over the lower part of the screen, as the level scenes lay it out.
game::JoystickHandler* BuildJoystick(engine::Engine& e, GameObject& layer) {
    GameObject* zone = e.CreateObject("Joystick", &layer.GetTransform());
    auto* rect = zone->AddComponent<engine::RectTransform>();
    // The anchors stretch the zone across the full width of the bottom edge, so the size delta
    // adds nothing to the width and gives only the height.
    rect->SetAnchors(Vec2(0.0f), Vec2(1.0f, 0.0f));
    rect->SetPivot(Vec2(0.5f, 0.0f));
    rect->SetSizeDelta(Vec2(0.0f, 820.0f));
    auto part = [&e](GameObject& parent, const char* name, float size) {
        GameObject* go = e.CreateObject(name, &parent.GetTransform());
        go->AddComponent<engine::RectTransform>()->SetSizeDelta(Vec2(size));
        // The pictures let presses through to the zone, which carries the stick; otherwise they
        // could catch a press meant for it.
        go->AddComponent<engine::Image>()->raycastTarget = false;
        return go;
    };
    GameObject* base = part(*zone, "Background", 300.0f);
    part(*base, "Handle", 135.0f);
    GameObject* cursor = part(*base, "DirectionCursor", 300.0f);
    auto* stick = zone->AddComponent<engine::Joystick>();
    stick->mode = engine::Joystick::Mode::Floating;
    stick->deadZone = 0.1f;
    auto* handler = zone->AddComponent<game::JoystickHandler>();
    handler->joystickCursor = cursor;
    return handler;
}

// The camera aims 6 units ahead of the hero's start and stands 16 behind that aim, so 10 behind
// the hero. It must be placed before LookAt, which turns it from where it stands. The z limits
// begin at this position and leave 4 units of travel.
game::CameraService* BuildCamera(engine::Engine& e) {
    GameObject* object = e.CreateObject("Main Camera");
    const Vec3 target(0.0f, 0.0f, RunFlowFixture::kHeroStartZ + 6.0f);
    const Vec3 position = target + Vec3(0.0f, 19.0f, -16.0f);
    object->GetTransform().SetPosition(position);
    object->GetTransform().LookAt(target);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 12.0f;
    auto* service = object->AddComponent<game::CameraService>();
    service->minZPoint = position.z;
    service->maxZPoint = position.z + 4.0f;
    return service;
}

}  // namespace

// The order matters: the setup is moved in first because the scene and room builders read it
// later, and the record and templates must be ready before the scene loads.
RunFlowFixture::RunFlowFixture(RunFlowSetup runSetup) : setup(std::move(runSetup)) {
    e.GetLog().SetEcho(false);
    e.GetLog().StartCapture();
    e.SetClock(std::make_unique<engine::ManualClock>(setup.clockMillis));
    // A fixed seed makes the draws repeat from one test run to the next.
    e.GetRandom().InitState(11);
    items.items.push_back(&dropItem);

    // What the menu's level detail and inventory would have left in the record.
    transfer.currentLevel = kLevelNo;
    transfer.characterStats.attackDamage = setup.heroDamage;
    transfer.characterStats.charachterHP = setup.heroHealth;
    transfer.characterStats.characterDefense = 0.0f;

    RegisterTemplates();
    e.Scenes().Register(kLevelScene,
                        [this](engine::Engine&, engine::Scene&) { BuildLevelScene(); });
    e.Scenes().Register(kMenuScene, [](engine::Engine& engine, engine::Scene&) {
        engine.CreateObject("MenuStub");
    });
    e.Scenes().LoadScene(kLevelScene);
    Run(2);

    // The thumb's rest point is the stick's centre on screen, which can be asked for only once the
    // scene has been built. If there is no stick, the thumb keeps its initial value.
    if (game::JoystickHandler* handler = Joystick()) {
        e.GetSystem<engine::UISystem>().ScreenCenter(handler->GetGameObject(), thumb);
    }
    thumbAt = thumb;
}

void RunFlowFixture::RegisterTemplates() {
    engine::PhysicsWorld& physics = e.GetSystem<engine::PhysicsWorld>();
    physics.SetLayerName(content::HeroTemplate::kLayer, content::HeroTemplate::kLayerName);
    physics.SetLayerName(content::HeroTemplate::kGroundLayer,
                         content::HeroTemplate::kGroundLayerName);
    content::EnemyTemplates::EnsureLayers(physics);

    content::ProjectileTemplates::Register(e);
    content::RegisterBarTemplates(e);
    content::HeroTemplate::Register(e);
    content::SkillTemplates::Register(e);
    content::RunPanels::Register(e);

    std::vector<content::EnemyDef> defs;
    std::set<std::string> names;
    for (const FoeSpot& foe : setup.foes) {
        // Several spots may hold the same foe, but a template is registered once per name. Insert
        // reports true only for a new name, so spots A, A, B give the definitions A and B, with
        // the first A winning.
        if (names.insert(foe.def.name).second) {
            defs.push_back(foe.def);
        }
    }
    content::EnemyTemplates::Register(e, defs);

    // These builders run when a room is instantiated. The fight room needs the fixture for its
    // foes, while the chest room is the same for every setup and so uses a static function.
    e.Templates().Register(kFightRoom, [this](GameObject& root) { BuildFightRoom(root); });
    e.Templates().Register(kChestRoom, &RunFlowFixture::BuildChestRoom);
}

void RunFlowFixture::BuildFightRoom(GameObject& root) {
    auto* room = root.AddComponent<game::Room>();
    Floor(root);
    Walls(root);
    room->roomGate = BuildGate(root);
    for (const FoeSpot& foe : setup.foes) {
        // A foe's spot is a point on the floor plan, so its y becomes the room's z. The half turn
        // about the vertical axis makes foes face the near end.
        GameObject* object = e.Instantiate(foe.def.name, Vec3(foe.at.x, 0.0f, foe.at.y),
                                           engine::Euler(0.0f, 180.0f, 0.0f), &root.GetTransform());
        game::EnemyBase* enemy =
            object != nullptr ? object->GetComponent<game::EnemyBase>() : nullptr;
        // Only objects with an enemy component join the room's list; a template that could not be
        // instantiated is passed over as well.
        if (enemy != nullptr) {
            room->enemyList->emplace_back(enemy);
        }
    }
}

// Unlike the fight room this one has no walls, foes or gate, just a floor and the chest.
void RunFlowFixture::BuildChestRoom(GameObject& root) {
    auto* room = root.AddComponent<game::ChestRoom>();
    Floor(root);
    GameObject* chest = root.GetEngine().CreateObject("Chest", &root.GetTransform());
    chest->GetTransform().SetLocalPosition(Vec3(0.0f, 0.0f, 4.0f));
    room->chestAnimator = chest->AddComponent<engine::Animator>(ChestController());
}

void RunFlowFixture::BuildLevelScene() {
    auto* levelComponent = e.CreateObject("Level")->AddComponent<game::Level>();
    // Each list names a single room, so a draw from it can give only that one.
    levelComponent->tier1Rooms = {kFightRoom};
    levelComponent->tier1RoomNumbers = 1;
    levelComponent->bossRooms = {kChestRoom};
    levelComponent->itemRepo = &items;
    level = levelComponent;

    GameObject* services = e.CreateObject("Services");
    auto* gameManager = services->AddComponent<game::GameManager>();
    auto* loader = services->AddComponent<game::SceneLoader>();
    loader->dataTransfer = &transfer;
    services->AddComponent<game::FrameRateFixer>();
    auto* ui = services->AddComponent<game::UIManager>();

    auto* worldManager = e.CreateObject("WorldManager")->AddComponent<game::WorldManager>();
    world = worldManager;

    GameObject* heroObject =
        e.Instantiate(content::HeroTemplate::kName, Vec3(0.0f, 0.0f, kHeroStartZ));
    // A hero that could not be instantiated leaves null here and in the provider, not a crash in
    // this builder.
    hero = heroObject != nullptr ? heroObject->GetComponent<game::CharBase>() : nullptr;

    game::CameraService* camera = BuildCamera(e);

    // The panels come before the stick and the skill manager, since they supply the layer the
    // stick lies on and the skill panel.
    run = content::RunPanels::Build(e, ui);
    if (run.inGamePanel != nullptr) {
        run.inGamePanel->baseExperiencePoint = setup.experiencePerLevel;
    }
    game::JoystickHandler* handler = BuildJoystick(e, *run.joystickLayer);
    joystick = handler;

    auto* skillManager = e.CreateObject("SkillManager")->AddComponent<game::SkillManager>();
    content::SkillListLoader::LoadDefault(e.GetLog()).ApplyTo(*skillManager);
    skillManager->skillPanel = run.skillPanel;
    skills = skillManager;

    // The provider comes last because it gathers pointers to everything built above.
    auto* provider = e.CreateObject("ManagerProvider")->AddComponent<game::ManagerProvider>();
    provider->joystick = handler;
    provider->cameraService = camera;
    provider->mainCharacter = hero;
    provider->worldManager = worldManager;
    provider->gameManager = gameManager;
    provider->uIManager = ui;
    provider->sceneLoader = loader;
    provider->skillManager = skillManager;
    provider->currentLevel = levelComponent;
}

void RunFlowFixture::Run(int frames) {
    for (int i = 0; i < frames; ++i) {
        e.Frame(kFrame);
    }
}

void RunFlowFixture::RunSeconds(float seconds) {
    // Rounding to the nearest frame keeps a quotient just under a whole number, such as 29.9999,
    // from losing a frame as a plain cast would.
    Run(static_cast<int>(std::lround(seconds / kFrame)));
}

// Each press starts from the stick's centre, wherever the last one ended.
void RunFlowFixture::ThumbDown() {
    thumbAt = thumb;
    e.QueuePointer({engine::PointerEvent::Kind::Down, 0, thumbAt});
}

// Only the heading counts: the direction is scaled to a push of fixed length, so (3, 4) and (6, 8)
// both give 0.6 and 0.8 of kPush. A direction of almost no length is dropped before the division,
// and the thumb stays where it was.
void RunFlowFixture::Steer(Vec2 direction) {
    const float length = std::hypot(direction.x, direction.y);
    if (length < 1e-4f) {
        return;
    }
    // Screen up is the room's far end: the camera looks along +z.
    thumbAt = thumb + direction * (kPush / length);
    e.QueuePointer({engine::PointerEvent::Kind::Move, 0, thumbAt});
}

// The release happens at the thumb's last position, so lifting adds no movement of its own.
void RunFlowFixture::Lift() {
    e.QueuePointer({engine::PointerEvent::Kind::Up, 0, thumbAt});
}

// Holds the stick towards a point until `done` is true or the time runs out, and returns which it
// was. The press gets a frame of its own before the first move, and the thumb is lifted in both
// cases, with one more frame to handle it.
bool RunFlowFixture::WalkTowards(Vec3 point, const std::function<bool()>& done, float seconds) {
    ThumbDown();
    Run(1);
    const bool reached = RunUntil(
        [&] {
            // The test comes before steering, so a condition that already holds queues no move.
            if (done()) {
                return true;
            }
            if (game::CharBase* body = Hero()) {
                const Vec3 at = body->GetTransform().Position();
                // The heading is taken again from where the hero now stands, so being pushed aside
                // is corrected. Only x and z count; the point's height is ignored.
                Steer(Vec2(point.x - at.x, point.z - at.z));
            }
            return false;
        },
        seconds);
    Lift();
    Run(1);
    return reached;
}

game::CharBase* RunFlowFixture::Hero() const {
    return hero.Get();
}

game::Level* RunFlowFixture::Level() const {
    return level.Get();
}

game::WorldManager* RunFlowFixture::World() const {
    return world.Get();
}

game::SkillManager* RunFlowFixture::Skills() const {
    return skills.Get();
}

game::JoystickHandler* RunFlowFixture::Joystick() const {
    return joystick.Get();
}

// Looks a room up by its own number, not its place in the list. Null means there is no level or no
// such number, or that the entry's room is gone.
game::RoomBase* RunFlowFixture::Room(int number) const {
    const game::Level* current = Level();
    if (current == nullptr) {
        return nullptr;
    }
    for (const game::RoomUnit& unit : current->roomlist) {
        if (unit.roomNo == number) {
            return unit.room.Get();
        }
    }
    return nullptr;
}

// Null when the room has no gate or its gate is of another type.
game::Gate* RunFlowFixture::GateOf(game::RoomBase& room) const {
    return dynamic_cast<game::Gate*>(room.roomGate.Get());
}

// Joins the captured warnings, one per line, leaving out other levels. An empty result means there
// were none, and a failed comparison prints their texts.
std::string RunFlowFixture::Warnings() {
    std::string out;
    for (const engine::LogEntry& line : e.GetLog().Captured()) {
        if (line.level == engine::LogLevel::Warning) {
            out += line.text;
            out += '\n';
        }
    }
    return out;
}

// Finds a clock time that, used as the random seed, makes the first draw from `size` choices give
// `index`. It tries the seeds 0 to 999 in order, each on a new generator so that earlier draws
// have no influence, and returns the first that fits.
int64_t ClockForFirstDraw(int index, int size) {
    for (int64_t ms = 0; ms < 1000; ++ms) {
        engine::Random random;
        random.InitState(static_cast<int32_t>(ms));
        if (random.Range(0, size) == index) {
            return ms;
        }
    }
    // Zero is also what comes back when no seed fits, for instance when the index lies outside the
    // range drawn from.
    return 0;
}

}  // namespace run_flow_test
