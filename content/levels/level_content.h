#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace content {

// Registers the playable levels: loads the data folder into the engine's GameAssets, then
// registers the bosses, one room template per room and level (named
// RoomTemplate::TemplateName), and the scenes "Level1" ... "Level5" and "Tutorial". The
// pieces the rooms and scenes clone (hero, enemies, projectiles, bars, panels) are
// registered too when nothing has registered them yet.
//
// Bad data registers no level: the fault is logged and kept as GameAssets::StartupError, which
// the front end must check before it starts (the menu scene shows it too).
class LevelContent {
public:
    static bool Register(engine::Engine& engine);
    static bool Register(engine::Engine& engine, const std::string& dataDir);
};

}  // namespace content
