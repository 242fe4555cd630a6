#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine {
class GameObject;
}

namespace game {
class CharBase;
class GateBase;
class LevelBase;
class RoomBase;
}  // namespace game

namespace content {
class GameAssets;
}

namespace levels_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// One level scene of the shipped content, headless, with the local clock fixed so the room
// draw is the same on every run.
class LevelRun {
public:
    explicit LevelRun(const std::string& scene, int64_t clockMillis = 0);

    void Run(int frames);
    // Runs until `done` holds or `seconds` of game time have passed; true when it held.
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

    // Thumb down at a screen point (pixels, origin bottom-left), dragged, lifted.
    void TouchDown(engine::Vec2 at);
    void Drag(engine::Vec2 to);
    void Lift(engine::Vec2 at);

    // Where the thumb rests, low on the screen, and how far it pushes: the stick's base radius.
    static constexpr float kThumbX = 540.0f;
    static constexpr float kThumbY = 420.0f;
    static constexpr float kPush = 150.0f;

    // Pushes the stick along `direction` (screen axes: x right, y up the screen, which is +z
    // in the world) for `frames`, then lets go.
    void Step(engine::Vec2 direction, int frames);
    // Lets go and fires until the room is empty; when a shot finds no way through for a while,
    // a short step aside. False when `seconds` of game time were not enough.
    bool ClearRoom(game::RoomBase& room, float seconds);
    // Steers into the gate until its passage starts, then lets go.
    bool WalkIntoGate(game::GateBase& gate, float seconds);
    static bool GateOpen(game::GateBase& gate);

    game::LevelBase* Level();
    game::CharBase* Hero();
    game::RoomBase* Room(int number);
    game::GateBase* GateOf(game::RoomBase& room);
    content::GameAssets& Assets();
    std::vector<std::string> Warnings();

    engine::Engine e;
};

// The millisecond that makes the level draw the template at `index` first from a tier of
// `tierSize` templates (the level reseeds the generator with it before each draw).
int64_t ClockForFirstDraw(int index, int tierSize);

}  // namespace levels_test
