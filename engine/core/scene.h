#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"

namespace engine {

class Engine;

// A named set of game objects. The engine holds the active scene and one scene of objects
// kept across loads.
class Scene {
public:
    Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    Engine& GetEngine() const { return engine_; }

    // Root objects in creation order; recycled clones waiting on their shelf are left out.
    std::vector<GameObject*> Roots() const;
    // The same into `out` (cleared first): reuse it to look every frame without allocating.
    void Roots(std::vector<GameObject*>& out) const;
    int ObjectCount() const { return static_cast<int>(objects_.size()); }
    // A root by name, or a path from a root ("Canvas/PausePanel").
    GameObject* Find(std::string_view path) const;

private:
    friend class Engine;
    Engine& engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
