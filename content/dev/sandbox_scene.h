#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace content {

// "Sandbox": a small walled yard with a few bodies, a walking capsule, a trigger pad, a
// laser line, particles and a full HUD. It exercises every drawn piece of the engine before
// the game's own scenes exist.
class SandboxScene {
public:
    static constexpr const char* kName = "Sandbox";

    static void Register(engine::Engine& engine);
    static void Build(engine::Engine& engine, engine::Scene& scene);
};

}  // namespace content
