#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace app {

// What a session leaves behind besides the scenes: the transfer record that crosses between
// menu and runs, and the stored preferences (the one-time flags). The progress managers
// describe themselves in the menu scene's part of the dump.
class ProgressDump {
public:
    // Adds "transfer" and "preferences" to a dump.
    static void AddTo(engine::Engine& engine, nlohmann::json& dump);
};

}  // namespace app
