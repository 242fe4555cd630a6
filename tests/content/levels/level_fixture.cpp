/*
 * Drives a level scene without a display, the way a player would, for the level tests. The
 * constructor fixes the sources of chance and loads the scene; after that, touches are only
 * queued, and game time moves when Run or RunUntil steps the engine by frames of a sixtieth of a
 * second. Step, ClearRoom and WalkIntoGate build whole gestures from these, and the remaining
 * methods look up scene objects or state.
 */
#include "tests/content/levels/level_fixture.h"

#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "content/content_registry.h"
#include "content/kit/game_assets.h"
#include "content/levels/level_start.h"
#include "engine/anim/animator.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "game/hero/char_base.h"
#include "game/run/gate_base.h"
#include "game/run/level_base.h"
#include "game/run/room_base.h"

namespace levels_test {

// Order matters: log capture starts before the content is registered, so Warnings also covers
// startup, and the clock and seed are set before the scene loads, so its draws repeat.
LevelRun::LevelRun(const std::string& scene, int64_t clockMillis) {
    e.GetLog().SetEcho(false);
    e.GetLog().StartCapture();
    e.SetClock(std::make_unique<engine::ManualClock>(clockMillis));
    e.GetRandom().InitState(7);
    content::RegisterContent(e);
    // Started by name, the way the app starts a scene given on its command line.
    content::LevelStart::NameLevel(e, scene);
    e.Scenes().LoadScene(scene);
    Run(2);
}

void LevelRun::Run(int frames) {
    for (int i = 0; i < frames; ++i) {
        e.Frame(kFrame);
    }
}

void LevelRun::TouchDown(engine::Vec2 at) {
    e.QueuePointer({engine::PointerEvent::Kind::Down, 0, at});
}

void LevelRun::Drag(engine::Vec2 to) {
    e.QueuePointer({engine::PointerEvent::Kind::Move, 0, to});
}

void LevelRun::Lift(engine::Vec2 at) {
    e.QueuePointer({engine::PointerEvent::Kind::Up, 0, at});
}

void LevelRun::Step(engine::Vec2 direction, int frames) {
    const engine::Vec2 thumb(kThumbX, kThumbY);
    const float length = glm::length(direction);
    // Scales any direction to a push of kPush pixels: (1, 0) drags from (540, 420) to (690, 420).
    // A zero direction leaves the thumb in place and avoids a division by zero.
    const engine::Vec2 to = length > 0.0f ? thumb + direction * (kPush / length) : thumb;
    TouchDown(thumb);
    // Gives the press a frame of its own before the drag.
    Run(1);
    Drag(to);
    Run(frames);
    Lift(to);
}

bool LevelRun::ClearRoom(game::RoomBase& room, float seconds) {
    float side = 1.0f;
    float spent = 0.0f;
    while (!room.enemyList->empty() && spent < seconds) {
        const size_t before = room.enemyList->size();
        constexpr float kPatience = 6.0f;
        if (RunUntil([&] { return room.enemyList->size() < before; }, kPatience)) {
            continue;
        }
        // Only waits without a kill are counted, so 60 seconds allow ten of them. Each is followed
        // by a sidestep, in alternating directions so the hero does not drift to one wall.
        spent += kPatience;
        Step(engine::Vec2(side, 0.0f), 20);
        side = -side;
    }
    return room.enemyList->empty();
}

bool LevelRun::WalkIntoGate(game::GateBase& gate, float seconds) {
    const engine::Vec2 thumb(kThumbX, kThumbY);
    const engine::Vec3 gateAt = gate.GetTransform().Position();
    game::CharBase* hero = Hero();
    TouchDown(thumb);
    Run(1);
    auto passing = [&] {
        nlohmann::json described;
        gate.Describe(described);
        return described["passing"].get<bool>();
    };
    // The condition also steers: it runs before each frame and aims again from the hero's current
    // position.
    const bool entered = RunUntil(
        [&] {
            if (passing()) {
                return true;
            }
            // Aims one unit beyond the gate's position in +z.
            const engine::Vec3 to =
                gateAt + engine::Vec3(0.0f, 0.0f, 1.0f) - hero->GetTransform().Position();
            const float length = std::hypot(to.x, to.z);
            if (length > 0.01f) {
                // World x and z map to screen x and y. An offset of (3, 4) has length 5, giving a
                // drag of (90, 120), which is 150 pixels long.
                Drag(thumb + engine::Vec2(to.x, to.z) * (kPush / length));
            }
            return false;
        },
        seconds);
    // Lifts on a timeout too, so the stick is not left pushed.
    Lift(thumb);
    return entered;
}

bool LevelRun::GateOpen(game::GateBase& gate) {
    engine::Animator* animator = gate.gateAnimator.Get();
    return animator != nullptr && animator->GetBool("Open");
}

game::LevelBase* LevelRun::Level() {
    return e.FindObjectOfType<game::LevelBase>();
}

game::CharBase* LevelRun::Hero() {
    return e.FindObjectOfType<game::CharBase>();
}

// Searches by room number, which starts at 1, not by list index. Gives null without a level or a
// matching room.
game::RoomBase* LevelRun::Room(int number) {
    game::LevelBase* level = Level();
    if (level == nullptr) {
        return nullptr;
    }
    for (const game::RoomUnit& unit : level->roomlist) {
        if (unit.roomNo == number) {
            return unit.room.Get();
        }
    }
    return nullptr;
}

game::GateBase* LevelRun::GateOf(game::RoomBase& room) {
    return room.roomGate.Get();
}

content::GameAssets& LevelRun::Assets() {
    return content::GameAssets::Of(e);
}

std::vector<std::string> LevelRun::Warnings() {
    std::vector<std::string> out;
    for (const engine::LogEntry& line : e.GetLog().Captured()) {
        if (line.level == engine::LogLevel::Warning) {
            out.push_back(line.text);
        }
    }
    return out;
}

// Repeats the level's seeding and first draw for 0 to 999 and returns the first match, or 0 if
// there is none.
int64_t ClockForFirstDraw(int index, int tierSize) {
    for (int64_t ms = 0; ms < 1000; ++ms) {
        engine::Random random;
        random.InitState(static_cast<int32_t>(ms));
        if (random.Range(0, tierSize) == index) {
            return ms;
        }
    }
    return 0;
}

}  // namespace levels_test
