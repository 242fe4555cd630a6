/*
 * Builds in code the engine, room templates and scenes that run tests play through.
 * RegisterRoomTemplate stores a recipe under a name, and a level later refers to its rooms by
 * those names in its tier and boss lists. BuildLevelScene first creates the objects and
 * components, then ties them together through the provider's pointers, and hands back borrowed
 * pointers in a LevelScene. Its helpers find rooms by number, report enemies dead and move the
 * hero to gates. BuildMenuScene does the same for the progress managers. Both scene loaders point
 * at the DataTransfer given by the caller, which is how a run's result can reach the menu.
 */
#include "tests/game/run/run_fixture.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "engine/fx/camera.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/ui/canvas_group.h"
#include "game/enemies/enemy_base.h"
#include "game/hero/char_base.h"
#include "game/hero/char_battle.h"
#include "game/hero/joystick_handler.h"
#include "game/progress/economy_manager.h"
#include "game/progress/inventory_manager.h"
#include "game/progress/level_manager.h"
#include "game/progress/menu_manager_provider.h"
#include "game/progress/save_manager.h"
#include "game/run/chest_room.h"
#include "game/run/coridor.h"
#include "game/run/fence_gate.h"
#include "game/run/final_gate.h"
#include "game/run/game_manager.h"
#include "game/run/gate.h"
#include "game/run/level.h"
#include "game/run/room.h"
#include "game/run/tutorial_level.h"
#include "game/run/tutorial_room.h"
#include "game/run/world_manager.h"
#include "game/run_ui/in_game_panel.h"
#include "game/run_ui/ui_manager.h"
#include "game/services/camera_service.h"
#include "game/services/manager_provider.h"
#include "game/services/scene_loader.h"
#include "game/skills/skill_manager.h"

namespace runtest {

namespace {

// The static local is built on the first call and shared by every gate after that. It declares the
// Open parameter but adds no transition that uses it, and its single state loops.
std::shared_ptr<const engine::AnimatorController> GateController() {
    static const auto controller = [] {
        engine::AnimatorControllerBuilder b("Gate");
        b.Bool("Open");
        b.State("Closed", "Closed", 1.0f).Loop();
        return b.Build().controller;
    }();
    return controller;
}

// Built once and shared like the gate's controller, but with a trigger in place of the bool.
std::shared_ptr<const engine::AnimatorController> ChestController() {
    static const auto controller = [] {
        engine::AnimatorControllerBuilder b("Chest");
        b.Trigger("OpenChest");
        b.State("Shut", "Shut", 1.0f).Loop();
        return b.Build().controller;
    }();
    return controller;
}

// Returns the new component as the base type, so the caller can fill the common fields without
// knowing the kind. Each enum value returns from the switch, and only a value outside the enum
// reaches the null at the end.
game::RoomBase* AddRoom(engine::GameObject& root, const RoomRecipe& recipe) {
    switch (recipe.kind) {
        case RoomKind::Room:
            return root.AddComponent<game::Room>();
        case RoomKind::Coridor:
            return root.AddComponent<game::Coridor>();
        case RoomKind::Tutorial: {
            auto* room = root.AddComponent<game::TutorialRoom>();
            // The pointer is borrowed from the recipe, so the preferences must outlive the rooms
            // made from it.
            room->preferences = recipe.preferences;
            return room;
        }
        case RoomKind::Chest:
            return root.AddComponent<game::ChestRoom>();
    }
    return nullptr;
}

// Each kind of gate gets the same box, but it plays a different part: Gate and Final hold it as
// their obstacle, while a fence turns it into a trigger and is not given a pointer to it.
game::GateBase* AddGate(engine::GameObject& gateObject, GateKind kind) {
    auto* bar = gateObject.AddComponent<engine::BoxCollider>(engine::Vec3(4.0f, 3.0f, 1.0f),
                                                             engine::Vec3(0.0f, 1.5f, 0.0f));
    switch (kind) {
        case GateKind::Gate: {
            auto* gate = gateObject.AddComponent<game::Gate>();
            gate->obstacle = bar;
            return gate;
        }
        case GateKind::Final: {
            auto* gate = gateObject.AddComponent<game::FinalGate>();
            gate->obstacle = bar;
            return gate;
        }
        case GateKind::Fence:
            bar->SetTrigger(true);
            return gateObject.AddComponent<game::FenceGate>();
    }
    return nullptr;
}

}  // namespace

// Fixed steps keep the runs repeatable: 60 frames add up to one second of frame time however long
// they really take. A count of zero or less runs nothing.
void RunFrames(engine::Engine& e, int frames) {
    for (int i = 0; i < frames; ++i) {
        e.Frame(kFrame);
    }
}

// Capturing starts before any scene exists, so messages from start-up can be searched by the tests
// as well.
std::unique_ptr<engine::Engine> MakeEngine() {
    auto e = std::make_unique<engine::Engine>();
    e->GetLog().SetEcho(false);
    e->GetLog().StartCapture();
    return e;
}

void RegisterRoomTemplate(engine::Engine& e, const std::string& name, const RoomRecipe& recipe) {
    // The recipe is captured by value because the builder can run long after the caller's recipe
    // is gone. The engine is captured by reference and has to outlive its registered templates.
    e.Templates().Register(name, [&e, recipe](engine::GameObject& root) {
        game::RoomBase* room = AddRoom(root, recipe);
        for (int i = 0; i < recipe.enemies; ++i) {
            engine::GameObject* enemyObject =
                e.CreateObject("Enemy" + std::to_string(i), &root.GetTransform());
            // Positions are local to the room's root, so the row moves with the room. Three
            // enemies stand at x = 0, 2 and 4.
            enemyObject->GetTransform().SetLocalPosition(
                engine::Vec3(2.0f * static_cast<float>(i), 0.0f, 10.0f));
            auto* enemy = enemyObject->AddComponent<game::EnemyBase>();
            enemy->killReward.gold = recipe.goldPerEnemy;
            enemy->killReward.exp = recipe.expPerEnemy;
            enemyObject->AddComponent<CountingAttack>();
            enemyObject->AddComponent<CountingMovement>();
            // Being a child of the root does not enter an enemy in this list, which is what
            // LevelScene::Enemy and ClearRoom go by.
            room->enemyList->emplace_back(enemy);
        }
        for (int i = 0; i < recipe.spawnPoints; ++i) {
            engine::GameObject* point =
                e.CreateObject("SpawnPoint" + std::to_string(i), &root.GetTransform());
            // Points are spaced wider than enemies: three of them lie at x = 0, 3 and 6.
            point->GetTransform().SetLocalPosition(
                engine::Vec3(3.0f * static_cast<float>(i), 0.0f, 5.0f));
            room->spawnPoints->emplace_back(point);
        }
        engine::GameObject* gateObject = e.CreateObject("Gate", &root.GetTransform());
        gateObject->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 0.0f, 20.0f));
        game::GateBase* gate = AddGate(*gateObject, recipe.gate);
        gate->gateAnimator = gateObject->AddComponent<engine::Animator>(GateController());
        auto* particle = gateObject->AddComponent<engine::ParticleSystem>();
        // The gate holds the particle system, and the effect must not start by itself when the
        // room appears.
        particle->playOnAwake = false;
        gate->gateParticle = particle;
        room->roomGate = gate;
        if (recipe.kind == RoomKind::Chest) {
            engine::GameObject* chest = e.CreateObject("Chest", &root.GetTransform());
            // The cast is valid because AddRoom created a ChestRoom for exactly this kind.
            static_cast<game::ChestRoom*>(room)->chestAnimator =
                chest->AddComponent<engine::Animator>(ChestController());
        }
    });
}

// The transfer and the item repo are kept by address, so both must outlive the scene. The returned
// pointers own nothing.
LevelScene BuildLevelScene(engine::Engine& e, game::DataTransfer& transfer,
                           const LevelRecipe& recipe) {
    LevelScene s;
    // Built in the order least favourable to the start-up: the level and the skill manager
    // first, the locator last. Only execution orders can make this work.
    engine::GameObject* levelObject = e.CreateObject("Level");
    if (recipe.tutorial) {
        s.level = levelObject->AddComponent<game::TutorialLevel>();
    } else {
        s.level = levelObject->AddComponent<game::Level>();
    }
    // The lists hold names given to RegisterRoomTemplate, so a recipe and its registrations must
    // spell them alike.
    s.level->tier1Rooms = recipe.tier1;
    s.level->tier2Rooms = recipe.tier2;
    s.level->tier3Rooms = recipe.tier3;
    s.level->bossRooms = recipe.boss;
    s.level->tier1RoomNumbers = recipe.tier1Number;
    s.level->tier2RoomNumbers = recipe.tier2Number;
    s.level->tier3RoomNumbers = recipe.tier3Number;
    s.level->itemRepo = recipe.itemRepo;

    s.skills = e.CreateObject("SkillManager")->AddComponent<game::SkillManager>();

    engine::GameObject* heroObject = e.CreateObject("Hero");
    s.hero = heroObject->AddComponent<game::CharBase>();
    // Its Update does nothing, so isWalking keeps whatever value a test writes to it.
    s.control = heroObject->AddComponent<SteeredControl>();
    s.battle = heroObject->AddComponent<game::CharBattle>();
    s.control->controller = heroObject->AddComponent<engine::CharacterController>(
        0.5f, 2.0f, engine::Vec3(0.0f, 1.0f, 0.0f));
    // As a child of the hero, the target follows it, including the jump made by PassGate.
    engine::GameObject* camTarget = e.CreateObject("CamTarget", &heroObject->GetTransform());
    s.hero->camTarget = camTarget;

    engine::GameObject* cameraObject = e.CreateObject("Camera");
    cameraObject->GetTransform().SetPosition(engine::Vec3(0.0f, 10.0f, -10.0f));
    cameraObject->AddComponent<engine::Camera>();
    s.camera = cameraObject->AddComponent<game::CameraService>();
    // The limits are far wider than a room, whose gate lies 20 units from its origin.
    s.camera->minZPoint = -1000.0f;
    s.camera->maxZPoint = 1000.0f;

    s.joystick = e.CreateObject("Joystick")->AddComponent<game::JoystickHandler>();

    engine::GameObject* inGame = e.CreateObject("InGamePanel");
    s.inGamePanel = inGame->AddComponent<game::InGamePanel>();
    s.inGamePanel->panelName = "ingamepanel";
    s.inGamePanel->canvasGroup = inGame->AddComponent<engine::CanvasGroup>();
    // Both result panels are recorders, so a test can read how often each was shown and with which
    // reward.
    s.failPanel = e.CreateObject("FailPanel")->AddComponent<RecordingPanel>();
    s.failPanel->panelName = "failpanel";
    s.successPanel = e.CreateObject("SuccessPanel")->AddComponent<RecordingPanel>();
    s.successPanel->panelName = "successpanel";
    s.fade = e.CreateObject("Fade");
    s.fade->SetActive(false);

    engine::GameObject* services = e.CreateObject("Services");
    s.gameManager = services->AddComponent<game::GameManager>();
    s.world = services->AddComponent<game::WorldManager>();
    s.loader = services->AddComponent<game::SceneLoader>();
    s.loader->dataTransfer = &transfer;
    s.ui = services->AddComponent<game::UIManager>();
    s.ui->fadeCanvas = s.fade;

    s.provider = e.CreateObject("ManagerProvider")->AddComponent<game::ManagerProvider>();
    s.provider->joystick = s.joystick;
    s.provider->cameraService = s.camera;
    s.provider->mainCharacter = s.hero;
    s.provider->worldManager = s.world;
    s.provider->gameManager = s.gameManager;
    s.provider->uIManager = s.ui;
    s.provider->sceneLoader = s.loader;
    s.provider->skillManager = s.skills;
    // The cast gives null for a level that is not a game::Level, so a tutorial scene runs with no
    // current level in the provider.
    s.provider->currentLevel = dynamic_cast<game::Level*>(s.level);
    return s;
}

// The repo may be null, which is its default. The transfer must be the one the level scene used if
// a run is to be credited here.
MenuScene BuildMenuScene(engine::Engine& e, game::DataTransfer& transfer, game::ItemRepo* repo) {
    MenuScene m;
    engine::GameObject* managers = e.CreateObject("Managers");
    m.levelManager = managers->AddComponent<game::LevelManager>();
    m.economy = managers->AddComponent<game::EconomyManager>();
    m.inventory = managers->AddComponent<game::InventoryManager>();
    m.inventory->itemRepo = repo;
    auto* loader = managers->AddComponent<game::SceneLoader>();
    loader->dataTransfer = &transfer;
    auto* provider =
        e.CreateObject("MenuManagerProvider")->AddComponent<game::MenuManagerProvider>();
    provider->levelManager = m.levelManager;
    provider->sceneLoader = loader;
    // The provider owns the save manager, unlike the other managers, which are components on a
    // scene object.
    provider->saveManager = std::make_unique<game::SaveManager>(e.GetLog());
    provider->economyManager = m.economy;
    provider->inventoryManager = m.inventory;
    return m;
}

// Searches the level's list by room number, not by position. The result is null for a number that
// has not been laid out, so a null can also mean the level has not filled its list yet.
game::RoomBase* LevelScene::Room(int roomNo) const {
    for (const game::RoomUnit& unit : level->roomlist) {
        if (unit.roomNo == roomNo) {
            return unit.room.Get();
        }
    }
    return nullptr;
}

game::GateBase* LevelScene::Gate(int roomNo) const {
    game::RoomBase* room = Room(roomNo);
    return room != nullptr ? room->roomGate.Get() : nullptr;
}

// The index counts from zero in the room's current list. An index past the end gives null.
game::EnemyBase* LevelScene::Enemy(int roomNo, int index) const {
    game::RoomBase* room = Room(roomNo);
    if (room == nullptr || index >= static_cast<int>(room->enemyList->size())) {
        return nullptr;
    }
    return (*room->enemyList)[static_cast<size_t>(index)].Get();
}

void LevelScene::ClearRoom(int roomNo) const {
    game::RoomBase* room = Room(roomNo);
    // The loop walks a copy, so it visits each enemy once even if EnemyDied changes the room's own
    // list.
    const game::EnemyList enemies = *room->enemyList;
    for (const auto& ref : enemies) {
        game::EnemyBase* enemy = ref.Get();
        // The world hears of the death first, so whatever the room does on its last enemy finds
        // the world already up to date.
        world->UnRegisterEnemy(enemy);
        room->EnemyDied(enemy);
    }
}

void LevelScene::PassGate(engine::Engine& e, int roomNo) const {
    // The hero is placed straight on the gate without walking there. The room must exist and have
    // a gate. The 60 frames that follow give the passage one second.
    hero->GetTransform().SetPosition(Gate(roomNo)->GetTransform().Position());
    RunFrames(e, 60);
}

}  // namespace runtest
