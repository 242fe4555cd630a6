#pragma once

#include "engine/core/engine_system.h"

namespace engine {
class Engine;
}

namespace content {

// How the menu is built for this run of the program. The developer controls (the map's test
// button, which grants items and coins) are only there when the program was started with
// the developer flag.
class MenuOptions final : public engine::EngineSystem {
public:
    explicit MenuOptions(engine::Engine& /*engine*/) {}

    bool developerControls = false;
};

}  // namespace content
