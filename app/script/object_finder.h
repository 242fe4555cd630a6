#pragma once

#include <string_view>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app {

// Finds scene objects by name for scripts: the active scene, then the persistent one, depth
// first in creation order, an active object before any inactive one of the same name.
class ObjectFinder {
public:
    static engine::GameObject* Find(engine::Engine& engine, std::string_view name);
};

}  // namespace app
