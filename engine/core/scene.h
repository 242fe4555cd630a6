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
    int ObjectCount() const { return static_cast<int>(objects_.size() - holes_); }
    // A root by name, or a path from a root ("Canvas/PausePanel").
    GameObject* Find(std::string_view path) const;

private:
    friend class Engine;
    friend class GameObject;
    // Lists the object at the end, and among the roots when it has no parent.
    void Add(std::unique_ptr<GameObject> object);
    // Takes the object out of the roots, where it is listed; its place in `objects_` is the
    // caller's.
    void UnlistRoot(GameObject& object);
    // Lists a listed object among the roots, at its place in `objects_`.
    void ListRoot(GameObject& object);

    Engine& engine_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Objects already freed while the whole scene goes, whose places are still listed (none
    // otherwise).
    size_t holes_ = 0;
    // The objects of `objects_` without a parent, in the same order, kept as parents change so
    // that a look at the roots does not walk every object. Parked clones stay listed.
    std::vector<GameObject*> roots_;
    uint32_t listedCount_ = 0;
};

}  // namespace engine
