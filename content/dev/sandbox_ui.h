#pragma once

namespace engine {
class Engine;
}

namespace content {

// The sandbox's HUD (coins, energy, pause, title, experience bar, item slots, a skill button
// with a radial cooldown, a tap button and a fixed joystick) and the world-space bar and
// floating number over the walking capsule.
class SandboxUi {
public:
    static void Build(engine::Engine& engine);
};

}  // namespace content
