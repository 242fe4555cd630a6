/*
 * Checks the soldier enemies from their data file up to a full fight. The data tests parse
 * definitions and the messages for bad ones, the build test instantiates each shipped enemy and
 * looks at its wiring, and the fight test plays a minute of game time with nine enemies against
 * the real hero. For the fight, the fixture registers templates and rooms first, then loads a
 * scene whose builder creates the level, hero, camera, joystick and services. The test watches the
 * run from outside, through floating texts, positions and object references, and compares the
 * totals at the end.
 */
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/kit/enemies_file.h"
#include "content/templates/bar_templates.h"
#include "content/templates/enemy_templates.h"
#include "content/templates/hero_template.h"
#include "content/templates/projectile_templates.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_builder.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/fx/camera.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/shape_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/enemies/attacks/child_attack.h"
#include "game/enemies/attacks/single_projectile.h"
#include "game/enemies/attacks/triple_projectile.h"
#include "game/enemies/attacks/turret_projectile.h"
#include "game/enemies/movement/beam.h"
#include "game/enemies/movement/static.h"
#include "game/enemies/movement/walking.h"
#include "game/enemies/soldier_enemy.h"
#include "game/hero/char_base.h"
#include "game/hero/floating_text.h"
#include "game/hero/joystick_handler.h"
#include "game/progress/item_repo.h"
#include "game/projectiles/projectile_base.h"
#include "game/projectiles/projectile_spawner.h"
#include "game/run/game_manager.h"
#include "game/run/gate.h"
#include "game/run/level.h"
#include "game/run/room.h"
#include "game/run/world_manager.h"
#include "game/run_ui/in_game_panel.h"
#include "game/run_ui/ui_manager.h"
#include "game/services/camera_service.h"
#include "game/services/data_transfer.h"
#include "game/services/manager_provider.h"
#include "game/services/scene_loader.h"

namespace {

using content::EnemyDef;
using content::EnemyTemplates;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

// Distance on the ground plane; height is dropped, so (0, 5, 0) and (3, 0, 4) are 5 apart.
float Flat(const Vec3& a, const Vec3& b) {
    return glm::length(Vec3(a.x - b.x, 0.0f, a.z - b.z));
}

TEST(EnemyTemplatesData, TheShippedEnemiesReadCleanAndEachLooksItsOwn) {
    engine::Engine e;
    e.GetLog().SetEcho(false);
    e.GetLog().StartCapture();
    const std::vector<EnemyDef> defs = content::EnemiesFile::LoadDefault(e.GetLog());
    EXPECT_TRUE(e.GetLog().Captured().empty());
    std::set<std::string> names;
    // Collected into a set, so the order of the entries in the file does not matter to the
    // comparison below.
    for (const EnemyDef& d : defs) {
        names.insert(d.name);
    }
    EXPECT_EQ(names, (std::set<std::string>{
                         EnemyTemplates::kWalkerSingleShot, EnemyTemplates::kWalkerTripleShot,
                         EnemyTemplates::kTurretStatic, EnemyTemplates::kBeamerSingleShot}));
    for (size_t i = 0; i < defs.size(); ++i) {
        EXPECT_FALSE(EnemyTemplates::LoadController(defs[i].animator, e.GetLog()) == nullptr)
            << defs[i].name;
        // Starting at i + 1 compares each pair once and no entry with itself: four enemies make
        // six pairs. Sharing just one of shape, colour or size is enough to fail.
        for (size_t j = i + 1; j < defs.size(); ++j) {
            EXPECT_FALSE(defs[i].shape == defs[j].shape || defs[i].color == defs[j].color ||
                         defs[i].size == defs[j].size)
                << defs[i].name << " and " << defs[j].name << " share a shape, colour or size";
        }
    }
}

// One good entry followed by three bad ones, each bad in its own way: a repeated name, an unknown
// movement and a colour with two numbers. The bad ones must not cost the good one its place.
TEST(EnemyTemplatesData, BadEntriesAreLeftOutNamingTheFileAndTheEntry) {
    std::vector<std::string> errors;
    const std::vector<EnemyDef> defs = content::EnemiesFile::Parse(R"({"enemies": [
        {"name": "Good", "movement": "Static", "attack": "TurretProjectile", "maxHealth": 20,
         "color": [1, 0, 0, 1]},
        {"name": "Good", "movement": "Static", "attack": "TurretProjectile"},
        {"name": "Hopper", "movement": "Jumping", "attack": "SingleProjectile"},
        {"name": "Dim", "movement": "Beam", "attack": "SingleProjectile", "color": [1, 0]}
    ]})",
                                                                   "enemies.json", errors);
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0].maxHealth, 20.0f);
    EXPECT_EQ(defs[0].color, engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    // Looks for a whole message, not a part of one. The index in it is the entry's zero-based
    // place in the file's array and counts entries that were left out, so 'Dim' is enemies[3]
    // although only one definition survives.
    const auto has = [&errors](const std::string& text) {
        for (const std::string& error : errors) {
            if (error == text) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(
        has("enemies.json: enemies[1] 'Good': the name is already taken by an earlier enemy"));
    EXPECT_TRUE(has("enemies.json: enemies[2] 'Hopper': unknown movement 'Jumping'"));
    EXPECT_TRUE(has("enemies.json: enemies[3] 'Dim': color needs 4 numbers"));
    // A bad entry gives more than one message: the reason, and a closing one that says it was left
    // out.
    EXPECT_TRUE(has("enemies.json: enemies[3] 'Dim': left out"));
}

class EnemyTemplatesBuild : public ::testing::Test {
protected:
    EnemyTemplatesBuild() {
        e.GetLog().SetEcho(false);
        e.GetLog().StartCapture();
        content::ProjectileTemplates::Register(e);
        content::RegisterBarTemplates(e);
        EnemyTemplates::Register(e);
    }
    engine::Engine e;
};

TEST_F(EnemyTemplatesBuild, EveryEnemyIsWiredForItsMovementAndAttack) {
    // One row per shipped enemy. Each flag is compared with whether the component is present, so
    // an extra movement or attack component fails just as a missing one does.
    struct Expect {
        const char* name;
        bool walking, stat, beam, single, triple, turret, animatorOnChild;
    };
    const Expect expects[] = {
        {EnemyTemplates::kWalkerSingleShot, true, false, false, true, false, false, false},
        {EnemyTemplates::kWalkerTripleShot, true, false, false, false, true, false, false},
        {EnemyTemplates::kTurretStatic, false, true, false, false, false, true, false},
        {EnemyTemplates::kBeamerSingleShot, false, false, true, true, false, false, true},
    };
    const int enemyLayer = e.GetSystem<engine::PhysicsWorld>().NameToLayer("Enemy");
    for (const Expect& x : expects) {
        GameObject* root = e.Instantiate(x.name, Vec3(0.0f));
        ASSERT_NE(root, nullptr) << x.name;
        auto* enemy = root->GetComponent<game::SoldierEnemy>();
        ASSERT_NE(enemy, nullptr) << x.name;
        EXPECT_EQ(root->Layer(), enemyLayer) << x.name;
        EXPECT_GT(enemy->enemyStats.maxHealth, 0.0f) << x.name;
        EXPECT_EQ(enemy->enemyStats.currentHealth, enemy->enemyStats.maxHealth) << x.name;
        EXPECT_GT(enemy->killReward.gold, 0) << x.name;
        EXPECT_TRUE(enemy->enemyController) << x.name;
        EXPECT_TRUE(enemy->enemyMaterialObject && enemy->FeedbackObject &&
                    enemy->hapticFeedbackObject && enemy->aimedIndicator)
            << x.name;
        EXPECT_FALSE(enemy->aimedIndicator->ActiveSelf()) << x.name;
        EXPECT_EQ(root->GetComponent<game::Walking>() != nullptr, x.walking) << x.name;
        EXPECT_EQ(root->GetComponent<game::Static>() != nullptr, x.stat) << x.name;
        EXPECT_EQ(root->GetComponent<game::Beam>() != nullptr, x.beam) << x.name;
        EXPECT_EQ(root->GetComponent<game::SingleProjectile>() != nullptr, x.single) << x.name;
        EXPECT_EQ(root->GetComponent<game::TripleProjectile>() != nullptr, x.triple) << x.name;
        EXPECT_EQ(root->GetComponent<game::TurretProjectile>() != nullptr, x.turret) << x.name;
        ASSERT_TRUE(enemy->animator) << x.name;
        EXPECT_NE(enemy->animator->Controller(), nullptr) << x.name;
        // The beamer alone carries its animator on a child object. The relay beside that animator
        // must therefore point back to the attack component on the root; the other enemies have
        // the animator on the root itself.
        EXPECT_EQ(&enemy->animator->GetGameObject() != root, x.animatorOnChild) << x.name;
        if (x.animatorOnChild) {
            auto* relay = enemy->animator->GetGameObject().GetComponent<game::ChildAttack>();
            ASSERT_NE(relay, nullptr) << x.name;
            EXPECT_EQ(relay->parentEnemyAttackScript.Get(),
                      root->GetComponent<game::EnemyAttackBase>());
        }
        auto* spawner = root->GetComponentInChildren<game::ProjectileSpawner>();
        ASSERT_NE(spawner, nullptr) << x.name;
        // Every enemy must shoot the enemy projectile, whatever its attack pattern is.
        EXPECT_EQ(spawner->projectileTemplate, content::ProjectileTemplates::kEnemyProjectile);
    }
}

// The fight: a level whose first room holds one enemy of each movement with each projectile
// attack, and the real hero.
class EnemyFight : public ::testing::Test {
protected:
    static constexpr const char* kRoom = "EnemyFightRoom";
    static constexpr const char* kEnd = "EnemyFightEnd";
    // The three damage values differ on purpose of the test: the number in a floating text then
    // tells its source, 10 for a hero shot, 3 for an enemy shot and 5 for a touch. Making two of
    // them equal would blind the checks on who hurt whom.
    static constexpr float kHeroDamage = 10.0f;
    static constexpr float kEnemyDamage = 3.0f;
    static constexpr float kCollisionDamage = 5.0f;
    // Four hero hits use this up, 40 / 10 = 4, so kills can be expected within the minute.
    static constexpr float kEnemyHealth = 40.0f;

    void SetUp() override {
        e.GetLog().SetEcho(false);
        e.GetLog().StartCapture();
        // A manual clock keeps the wall clock of the machine out of the run; the fight advances by
        // the fixed step given to each Frame call.
        e.SetClock(std::make_unique<engine::ManualClock>(1'700'000'000'123));
        content::ProjectileTemplates::Register(e);
        content::RegisterBarTemplates(e);
        content::HeroTemplate::Register(e);
        EnemyTemplates::Register(e);
        RegisterRooms();
        transfer.characterStats.attackDamage = kHeroDamage;
        // Enough for the hero to outlast the minute: at 5 a hit it would take 20000 hits, more
        // than five in each of the 3600 frames.
        transfer.characterStats.charachterHP = 100000.0f;
        // The builder runs on the fixture through `this` and fills in `level`, `world` and `hero`,
        // which stay null until the scene has been built. The room templates are registered before
        // this because the level refers to them by name.
        e.Scenes().Register("Fight", [this](engine::Engine& en, engine::Scene&) { Build(en); });
        e.Scenes().LoadScene("Fight");
        e.Frame(kFrame);
    }

    // Crosses the three movements with the three attacks, nine enemies in all, ordered by movement
    // first. RegisterRooms relies on that order for its grid.
    static std::vector<EnemyDef> Roster() {
        std::vector<EnemyDef> roster;
        const char* movements[] = {"Walking", "Static", "Beam"};
        const char* attacks[] = {"SingleProjectile", "TripleProjectile", "TurretProjectile"};
        const char* animators[] = {"enemy_animator_walker.json", "enemy_animator_turret.json",
                                   "enemy_animator_beamer.json"};
        for (int m = 0; m < 3; ++m) {
            for (int a = 0; a < 3; ++a) {
                EnemyDef d;
                // The part before the underscore is read back by the fight test to learn the
                // movement, so "Beam_TripleProjectile" has to keep this form.
                d.name = std::string(movements[m]) + "_" + attacks[a];
                d.movement = movements[m];
                d.attack = attacks[a];
                d.animator = animators[m];
                d.animatorOnChild = m == 2;
                d.maxHealth = kEnemyHealth;
                d.damage = kEnemyDamage;
                // Gives each enemy its own reward from 1 to 9; m = 2 and a = 1 makes 1 + 6 + 1 =
                // 8. Since none is zero, a kill paid twice or not at all changes the sum. With exp
                // at 1 each, the exp total equals the number of kills.
                d.gold = 1 + 3 * m + a;
                d.exp = 1;
                d.collisionDamage = kCollisionDamage;
                roster.push_back(d);
            }
        }
        return roster;
    }

    void RegisterRooms() {
        std::map<std::string, std::shared_ptr<const engine::AnimatorController>> controllers;
        for (const EnemyDef& d : Roster()) {
            // Loads each controller file once, so the nine enemies share three controllers.
            if (!controllers.contains(d.animator)) {
                controllers[d.animator] = EnemyTemplates::LoadController(d.animator, e.GetLog());
            }
        }
        // The map is captured by value: the room is built after this function has returned, and
        // the copied shared pointers keep the controllers alive until then.
        e.Templates().Register(kRoom, [controllers](GameObject& root) {
            engine::Engine& en = root.GetEngine();
            auto* room = root.AddComponent<game::Room>();
            Arena(root, *room);
            const std::vector<EnemyDef> roster = Roster();
            for (size_t i = 0; i < roster.size(); ++i) {
                // A grid of three by three with a row per movement and a column per attack: i = 4
                // stands at x = -6 + 6 * 1 = 0 and z = 4 + 4 * 1 = 8, i = 8 at x = 6 and z = 12.
                const float x = -6.0f + 6.0f * static_cast<float>(i % 3);
                const float z = 4.0f + 4.0f * static_cast<float>(i / 3);
                GameObject* enemyObject = en.CreateObject(roster[i].name, &root.GetTransform());
                enemyObject->GetTransform().SetLocalPosition(Vec3(x, 0.08f, z));
                enemyObject->GetTransform().SetLocalRotation(engine::Euler(0.0f, 180.0f, 0.0f));
                EnemyTemplates::Build(*enemyObject, roster[i], controllers.at(roster[i].animator));
                // The room's list is what the fight test takes its enemies from, and it is
                // expected to shrink by one with each kill.
                room->enemyList->emplace_back(enemyObject->GetComponent<game::EnemyBase>());
            }
            // None of these points coincides with a place in the enemy grid, so a beamer standing
            // exactly on one must have moved there and cannot simply be at its start.
            const Vec3 points[] = {{-8.0f, 0.08f, 2.0f},  {8.0f, 0.08f, 2.0f},
                                   {-8.0f, 0.08f, 14.0f}, {8.0f, 0.08f, 14.0f},
                                   {0.0f, 0.08f, 16.0f},  {-3.0f, 0.08f, 10.0f}};
            for (const Vec3& p : points) {
                GameObject* point = en.CreateObject("SpawnPoint", &root.GetTransform());
                point->GetTransform().SetLocalPosition(p);
                room->spawnPoints->emplace_back(point);
            }
        });
        // The boss room that the level asks for: the same arena, but with no enemies and no spawn
        // points.
        e.Templates().Register(kEnd, [](GameObject& root) {
            auto* room = root.AddComponent<game::Room>();
            Arena(root, *room);
        });
    }

    // Floor, walls and a closed gate on the far side.
    static void Arena(GameObject& root, game::RoomBase& room) {
        engine::Engine& en = root.GetEngine();
        const auto block = [&](const char* name, Vec3 at, Vec3 size, int layer) {
            GameObject* b = en.CreateObject(name, &root.GetTransform());
            b->GetTransform().SetLocalPosition(at);
            b->SetLayer(layer);
            b->AddComponent<engine::BoxCollider>(size);
            return b;
        };
        // The floor is centred at -0.25 with a thickness of 0.5, which puts its top at 0, just
        // under the 0.08 at which the enemies are placed. The side walls' inner faces are at x =
        // -10.5 and 10.5, so all enemies and spawn points lie between them.
        block("Floor", Vec3(0.0f, -0.25f, 4.0f), Vec3(24.0f, 0.5f, 32.0f), 6);
        block("WallLeft", Vec3(-11.0f, 0.5f, 4.0f), Vec3(1.0f, 4.0f, 32.0f), 0);
        block("WallRight", Vec3(11.0f, 0.5f, 4.0f), Vec3(1.0f, 4.0f, 32.0f), 0);
        block("WallNear", Vec3(0.0f, 0.5f, -11.5f), Vec3(24.0f, 4.0f, 1.0f), 0);
        GameObject* gateObject = block("Gate", Vec3(0.0f, 0.5f, 19.5f), Vec3(24.0f, 4.0f, 1.0f), 0);
        auto* gate = gateObject->AddComponent<game::Gate>();
        gate->obstacle = gateObject->GetComponent<engine::BoxCollider>();
        // The controller has one looping state and no transition, so opening the gate changes
        // nothing but the "Open" parameter. That parameter is what the fight test reads at the
        // end.
        engine::AnimatorControllerBuilder b("Gate");
        b.Bool("Open");
        b.State("Closed", "Closed", 1.0f).Loop();
        gate->gateAnimator = gateObject->AddComponent<engine::Animator>(b.Build().controller);
        auto* particle = gateObject->AddComponent<engine::ParticleSystem>();
        particle->playOnAwake = false;
        gate->gateParticle = particle;
        room.roomGate = gate;
    }

    void Build(engine::Engine& en) {
        auto& physics = en.GetSystem<engine::PhysicsWorld>();
        // The layers get their names before the hero and the enemies are created, so that lookups
        // by name find them.
        physics.SetLayerName(content::HeroTemplate::kLayer, content::HeroTemplate::kLayerName);
        physics.SetLayerName(content::HeroTemplate::kGroundLayer,
                             content::HeroTemplate::kGroundLayerName);
        physics.SetLayerName(EnemyTemplates::kDefaultEnemyLayer, EnemyTemplates::kEnemyLayerName);

        level = en.CreateObject("Level")->AddComponent<game::Level>();
        // One ordinary room and one boss room, each with a single candidate, so there is nothing
        // to choose between and the first room is the one with the enemies.
        level->tier1Rooms = {kRoom};
        level->tier1RoomNumbers = 1;
        level->bossRooms = {kEnd};
        level->itemRepo = &items;

        hero = en.Instantiate(content::HeroTemplate::kName, Vec3(0.0f, 0.08f, -6.0f))
                   ->GetComponent<game::CharBase>();

        GameObject* cameraObject = en.CreateObject("Camera");
        cameraObject->GetTransform().SetPosition(Vec3(0.0f, 16.0f, -17.0f));
        cameraObject->AddComponent<engine::Camera>();
        auto* cameraService = cameraObject->AddComponent<game::CameraService>();
        // Limits far outside the arena, so they never hold the camera back during the fight.
        cameraService->minZPoint = -1000.0f;
        cameraService->maxZPoint = 1000.0f;

        GameObject* canvas = en.CreateObject("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        // The anchors stretch the zone over the full width at the bottom of the canvas; with a
        // centred pivot, a position of 330 and a height of 660 cover 0 to 660. The press in Steer,
        // at a height of 300, is meant to land in it.
        GameObject* zone = Ui(en, *canvas, "Joystick", Vec2(0.0f), Vec2(1.0f, 0.0f),
                              Vec2(0.0f, 330.0f), Vec2(0.0f, 660.0f));
        GameObject* base =
            Ui(en, *zone, "Background", Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), Vec2(300.0f));
        // Not a raycast target, so that the image does not take the press away from the joystick
        // zone beneath it.
        base->AddComponent<engine::Image>()->raycastTarget = false;
        GameObject* handle =
            Ui(en, *base, "Handle", Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), Vec2(130.0f));
        handle->AddComponent<engine::Image>()->raycastTarget = false;
        zone->AddComponent<engine::Joystick>()->mode = engine::Joystick::Mode::Floating;
        auto* joystick = zone->AddComponent<game::JoystickHandler>();
        GameObject* panelObject = en.CreateObject("InGamePanel", &canvas->GetTransform());
        auto* panel = panelObject->AddComponent<game::InGamePanel>();
        panel->panelName = "ingamepanel";
        panel->canvasGroup = panelObject->AddComponent<engine::CanvasGroup>();

        GameObject* services = en.CreateObject("Services");
        auto* gameManager = services->AddComponent<game::GameManager>();
        world = services->AddComponent<game::WorldManager>();
        auto* loader = services->AddComponent<game::SceneLoader>();
        // Hands over the address of the fixture's own data, in which SetUp has already set the
        // hero's damage and health.
        loader->dataTransfer = &transfer;
        auto* ui = services->AddComponent<game::UIManager>();

        // Comes last because it is given pointers to the joystick, camera, hero, level and
        // services, which all have to exist by now.
        auto* provider = en.CreateObject("ManagerProvider")->AddComponent<game::ManagerProvider>();
        provider->joystick = joystick;
        provider->cameraService = cameraService;
        provider->mainCharacter = hero;
        provider->worldManager = world;
        provider->gameManager = gameManager;
        provider->uIManager = ui;
        provider->sceneLoader = loader;
        provider->currentLevel = level;
    }

    static GameObject* Ui(engine::Engine& en, GameObject& parent, const char* name, Vec2 anchorMin,
                          Vec2 anchorMax, Vec2 position, Vec2 size) {
        GameObject* element = en.CreateObject(name, &parent.GetTransform());
        auto* rect = element->AddComponent<engine::RectTransform>();
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return element;
    }

    // Presses the stick, holds it along `direction` for `seconds`, lets go.
    void Steer(const Vec2& direction, float seconds) {
        // Down gets a frame of its own before the move, so the stick has taken hold at the press
        // point when the pointer leaves it. The move is 120 along the direction: steering by (0,
        // 1) drags from (540, 300) to (540, 420).
        const Vec2 press(540.0f, 300.0f);
        e.QueuePointer({.kind = engine::PointerEvent::Kind::Down, .position = press});
        e.Frame(kFrame);
        e.QueuePointer(
            {.kind = engine::PointerEvent::Kind::Move, .position = press + direction * 120.0f});
        // No further events are needed to hold the stick; the pointer stays where the move left
        // it. 0.3 seconds come to about 18 frames.
        for (float t = 0.0f; t < seconds; t += kFrame) {
            e.Frame(kFrame);
        }
        e.QueuePointer(
            {.kind = engine::PointerEvent::Kind::Up, .position = press + direction * 120.0f});
        e.Frame(kFrame);
    }

    // Needs a level that has already filled its room list, as it has after SetUp; on an empty list
    // front() would be undefined.
    game::RoomBase* FirstRoom() const { return level->roomlist.front().room.Get(); }

    engine::Engine e;
    game::DataTransfer transfer;
    game::ItemRepo items;
    game::Level* level = nullptr;
    game::WorldManager* world = nullptr;
    game::CharBase* hero = nullptr;
};

// What the fight test remembers about one enemy. The reference turns empty when the enemy is
// destroyed, so the reward and starting place are copied at the beginning, while they can still be
// read.
struct Watched {
    engine::Ref<game::EnemyBase> enemy;
    std::string movement;
    int32_t gold = 0;
    int32_t exp = 0;
    Vec3 start{0.0f};
    float farthest = 0.0f;
    int hits = 0;
    bool fired = false;
    // Seconds from the start of the watch to the first frame that finds the enemy gone; negative
    // as long as it is alive.
    double diedAt = -1.0;
    // Plain pointers to parts of the enemy, which do not notice its destruction. The loop reads
    // them only after `enemy` has proved to be non-null for that frame.
    game::ProjectileSpawner* spawner = nullptr;
    game::Beam* beam = nullptr;
    int beams = 0;
};

TEST_F(EnemyFight, EveryKindFightsTheHeroForAMinuteAndEachSideHurtsOnlyTheOther) {
    game::RoomBase* room = FirstRoom();
    ASSERT_NE(room, nullptr);
    ASSERT_EQ(room->enemyList->size(), 9u);
    std::vector<Watched> watched;
    for (const auto& ref : *room->enemyList) {
        Watched w;
        w.enemy = ref;
        w.movement = ref->GetGameObject().Name().substr(0, ref->GetGameObject().Name().find('_'));
        w.gold = ref->killReward.gold;
        w.exp = ref->killReward.exp;
        w.start = ref->GetTransform().Position();
        w.spawner = ref->GetGameObject().GetComponentInChildren<game::ProjectileSpawner>();
        w.beam = ref->GetGameObject().GetComponent<game::Beam>();
        watched.push_back(w);
    }
    // World positions are taken here, since the room's template sets the points relative to the
    // room.
    std::vector<Vec3> points;
    for (const auto& p : *room->spawnPoints) {
        points.push_back(p->GetTransform().Position());
    }
    const auto onPoint = [&points](const Vec3& at) {
        return std::find(points.begin(), points.end(), at) != points.end();
    };

    // The first step wakes the room; then the hero stands and shoots.
    Steer(Vec2(0.0f, 1.0f), 0.3f);
    // The minute is counted from here, so the steering before it does not belong to it.
    const double start = e.GetTime().time;
    const float heroFull = hero->charStats.currentHealth;

    std::vector<engine::Ref<game::FloatingText>> seenTexts;
    std::map<std::string, int> heroHitTexts;
    std::map<std::string, int> enemyHitTexts;
    while (e.GetTime().time < start + 60.0) {
        e.Frame(kFrame);
        // A text that has faded waits for reuse; once handed out again it is a new number.
        std::erase_if(seenTexts, [](const auto& r) { return !r || r->GetGameObject().IsParked(); });
        // The numbers that pop up are the only record of who was hit and how hard. Each text is a
        // root object of the scene, and `parentObj` names the body it belongs to.
        for (GameObject* root : e.ActiveScene().Roots()) {
            auto* text = root->GetComponent<game::FloatingText>();
            if (text == nullptr || root->IsDestroyPending()) {
                continue;
            }
            // A text stays up for many frames but stands for one hit. The list of texts already
            // seen makes it count once, until it is parked and handed out again.
            bool seen = false;
            for (const auto& r : seenTexts) {
                seen = seen || r.Get() == text;
            }
            if (seen) {
                continue;
            }
            seenTexts.emplace_back(text);
            GameObject* body = text->parentObj.Get();
            if (body == &hero->GetGameObject()) {
                ++heroHitTexts[text->floatingText->text];
            }
            for (Watched& w : watched) {
                if (w.enemy && body == &w.enemy->GetGameObject()) {
                    ++enemyHitTexts[text->floatingText->text];
                    // Counts the hits for this one enemy; the limit on how far a static enemy may
                    // be pushed is built from it.
                    ++w.hits;
                }
            }
        }
        for (Watched& w : watched) {
            game::EnemyBase* enemy = w.enemy.Get();
            if (enemy == nullptr) {
                // Only the first frame without the enemy sets the time; later frames must not
                // overwrite it.
                if (w.diedAt < 0.0) {
                    w.diedAt = e.GetTime().time - start;
                }
                continue;
            }
            w.farthest = std::max(w.farthest, Flat(enemy->GetTransform().Position(), w.start));
            // Goes by the projectile pool: an idle entry is taken as a shot that has come back.
            // The flag therefore trails the shot itself, and once true it stays true.
            w.fired = w.fired || w.spawner->projectilePool->CountInactive() > 0;
            // The position is checked in the frame in which the count rises, before the beamer can
            // move on, because `onPoint` accepts only an exact match.
            if (w.beam != nullptr && w.beam->BeamCount() > w.beams) {
                w.beams = w.beam->BeamCount();
                EXPECT_TRUE(onPoint(enemy->GetTransform().Position()))
                    << "a beamer reappears on a spawn point";
            }
        }
    }

    // Each side's shots hurt only the other side: the hero takes enemy bullets (3) and bodies
    // (5), never its own 10; the enemies take the hero's 10, never their own 3.
    for (const auto& [text, count] : heroHitTexts) {
        EXPECT_TRUE(text == "-3" || text == "-5")
            << "the hero took " << text << " " << count << " times";
    }
    // Indexing a map by a text that never appeared gives 0, so a hero who was not hit at all fails
    // here and not in the loop above.
    EXPECT_GT(heroHitTexts["-3"], 5);
    EXPECT_LT(hero->charStats.currentHealth, heroFull);
    EXPECT_GT(hero->charStats.currentHealth, 0.0f);
    for (const auto& [text, count] : enemyHitTexts) {
        EXPECT_EQ(text, "-10") << "an enemy took " << text << " " << count << " times";
    }
    EXPECT_GT(enemyHitTexts["-10"], 5);

    int kills = 0;
    int32_t killedGold = 0;
    int32_t killedExp = 0;
    for (const Watched& w : watched) {
        // An empty reference is the sign of a kill. The rewards come from the copies made at the
        // start, as the enemy can no longer be asked.
        const bool dead = !w.enemy;
        if (dead) {
            ++kills;
            killedGold += w.gold;
            killedExp += w.exp;
        }
        const double lived = dead ? w.diedAt : 60.0;
        // The behaviour checks ask for a minimum lifetime first. An enemy killed after 6 seconds
        // may not have fired yet and is let off, while a survivor counts as 60 seconds and must
        // have done so.
        if (lived > 10.0) {
            EXPECT_TRUE(w.fired) << w.movement << " enemy never fired";
        }
        if (w.movement == "Walking" && lived > 12.0) {
            EXPECT_GT(w.farthest, 2.5f) << "a walker never wandered";
        }
        // Each hit allows 0.4 of movement, plus a little for rounding: three hits give a limit of
        // 1.201, and an enemy that was never hit must stay in place.
        if (w.movement == "Static") {
            // Only the push-back of the hits moves a static enemy.
            EXPECT_LE(w.farthest, 0.4f * static_cast<float>(w.hits) + 1e-3f);
        }
        if (w.movement == "Beam" && lived > 8.0) {
            EXPECT_GE(w.beams, 1) << "a beamer never teleported";
        }
    }

    // Kills reached the room, the level (the reward got its item map) and the world's reward.
    ASSERT_GT(kills, 0);
    // Two kills, for example, must leave seven enemies in the room's list.
    EXPECT_EQ(room->enemyList->size(), 9u - static_cast<size_t>(kills));
    EXPECT_EQ(world->earnedReward.gold, killedGold);
    EXPECT_NE(world->earnedReward.itemRewards, nullptr);
    for (const auto& ref : world->GetEnemyList()) {
        EXPECT_TRUE(ref) << "a dead enemy is still registered";
    }
    // The room holds its gate by a more general type; the cast is valid because Arena put a
    // game::Gate there.
    auto* gate = static_cast<game::Gate*>(room->roomGate.Get());
    // The outcome depends on whether the room was cleared. With all nine dead the gate is open and
    // the earned exp is back at 0; with any enemy left the gate stays shut and the exp still
    // equals the sum of the kills. The gold keeps its sum in both cases.
    if (kills == 9) {
        EXPECT_TRUE(gate->gateAnimator->GetBool("Open"));
        EXPECT_EQ(world->earnedReward.exp, 0);
    } else {
        EXPECT_FALSE(gate->gateAnimator->GetBool("Open"));
        EXPECT_EQ(world->earnedReward.exp, killedExp);
    }
}

}  // namespace
