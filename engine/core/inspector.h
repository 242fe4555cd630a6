#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class Engine;
class GameObject;
class Scene;

// Snapshots of the scene graph as JSON: every object with its pose and every component with
// the fields it describes. Dumps, the debug overlay and end-to-end tests read the same form.
class Inspector {
public:
    static nlohmann::json DescribeObject(const GameObject& object);
    static nlohmann::json DescribeScene(const Scene& scene);
    // The active scene and the persistent one, with the clock.
    static nlohmann::json Dump(Engine& engine);
};

}  // namespace engine
