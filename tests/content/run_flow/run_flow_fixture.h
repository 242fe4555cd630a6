#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/kit/enemy_def.h"
#include "content/templates/run_panels.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "game/progress/item_base.h"
#include "game/progress/item_repo.h"
#include "game/services/data_transfer.h"

namespace engine {
class GameObject;
}

namespace game {
class CharBase;
class EnemyBase;
class Gate;
class InGamePanel;
class JoystickHandler;
class Level;
class RoomBase;
class SkillManager;
class SkillPanel;
class WorldManager;
}  // namespace game

namespace run_flow_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// One enemy of the fight room: the real enemy template built from `def`, standing at `at`
// (room x, z) and facing the hero.
struct FoeSpot {
    content::EnemyDef def;
    engine::Vec2 at{0.0f};
};

// What the menu would hand the run, and the room's tuning.
struct RunFlowSetup {
    float heroHealth = 500.0f;
    float heroDamage = 10.0f;
    std::vector<FoeSpot> foes;
    // The in-game panel's points per level.
    int32_t experiencePerLevel = 10;
    // The local clock: the level layout and the skill draw reseed from its millisecond.
    int64_t clockMillis = 0;
};

// A small level scene wired like the shipped ones (locator with all nine references, game
// manager, scene loader on a transfer record, world manager, level, hero, camera, run panels
// with the skill choice, skill manager on the shipped skill list, floating joystick), laid out
// as two rooms: a walled fight room with the given foes and a gate, then a chest room. A
// stand-in "MainMenu" scene takes the way back. Played only through the joystick's touch zone
// and clicks on buttons.
class RunFlowFixture {
public:
    static constexpr const char* kLevelScene = "RunFlowLevel";
    static constexpr const char* kMenuScene = "MainMenu";
    static constexpr const char* kFightRoom = "RunFlowFightRoom";
    static constexpr const char* kChestRoom = "RunFlowChestRoom";
    static constexpr int32_t kLevelNo = 1;
    static constexpr float kHeroStartZ = -6.0f;
    static constexpr float kGateZ = 10.25f;
    // Thumb travel for a full push: the stick's base radius, in screen pixels.
    static constexpr float kPush = 150.0f;

    explicit RunFlowFixture(RunFlowSetup runSetup);
    RunFlowFixture(const RunFlowFixture&) = delete;
    RunFlowFixture& operator=(const RunFlowFixture&) = delete;

    void Run(int frames);
    void RunSeconds(float seconds);
    // Frames until `done` holds or `seconds` of frames have passed; true when it held.
    template <typename Done>
    bool RunUntil(Done done, float seconds) {
        const int frames = static_cast<int>(seconds / kFrame);
        for (int i = 0; i < frames; ++i) {
            if (done()) {
                return true;
            }
            e.Frame(kFrame);
        }
        return done();
    }

    // The thumb on the joystick's touch zone; `direction` is on the ground plane (x, z) and
    // is pushed to full deflection.
    void ThumbDown();
    void Steer(engine::Vec2 direction);
    void Lift();
    // Holds the stick towards a ground point until `done` holds or time runs out, then lifts.
    bool WalkTowards(engine::Vec3 point, const std::function<bool()>& done, float seconds);

    game::CharBase* Hero() const;
    game::Level* Level() const;
    game::RoomBase* Room(int number) const;
    game::WorldManager* World() const;
    game::SkillManager* Skills() const;
    game::JoystickHandler* Joystick() const;
    game::Gate* GateOf(game::RoomBase& room) const;
    // Logged warnings, one per line, for failure messages.
    std::string Warnings();

    // Destroyed after the engine: the loader and the menu hand-over point at it.
    game::DataTransfer transfer;
    engine::Engine e;
    content::RunCanvas run;

private:
    void RegisterTemplates();
    void BuildLevelScene();
    void BuildFightRoom(engine::GameObject& root);
    static void BuildChestRoom(engine::GameObject& root);

    RunFlowSetup setup;
    game::ItemBase dropItem{"RunFlow_Ring"};
    game::ItemRepo items;
    engine::Vec2 thumb{0.0f};
    engine::Vec2 thumbAt{0.0f};
    engine::Ref<game::CharBase> hero;
    engine::Ref<game::Level> level;
    engine::Ref<game::WorldManager> world;
    engine::Ref<game::SkillManager> skills;
    engine::Ref<game::JoystickHandler> joystick;
};

// The millisecond whose reseed makes a uniform draw from [0, size) give `index` first.
int64_t ClockForFirstDraw(int index, int size);

}  // namespace run_flow_test
