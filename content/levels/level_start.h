#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace content {

// A run normally starts from the menu, whose level manager writes the level number into the
// transfer record. A run started straight from the command line has no menu before it, so the
// app names the scene's level here, once, before the scene loads.
class LevelStart {
public:
    // Sets the transfer record's level to the scene's number when the scene is a numbered
    // level and the record says otherwise; other scenes are left alone.
    static void NameLevel(engine::Engine& engine, std::string_view scene);
};

}  // namespace content
