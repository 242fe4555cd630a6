#pragma once

namespace engine {
class Engine;
}

namespace content {

// Registers every scene and template of the game with the engine. Each part of the content
// adds its own registration call here.
void RegisterContent(engine::Engine& engine);

}  // namespace content
