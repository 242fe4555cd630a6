/*
 * Keeps parked clones for reuse, one last-in, first-out list per template. An object carries the
 * index of its shelf, so shelves are appended and not removed or reordered. The lists hold ids
 * instead of pointers, which lets Take notice clones destroyed while parked. A caller asks HasRoom
 * before Shelve, since Shelve itself checks neither the shelf index nor the limit.
 */
#include "engine/core/clone_shelves.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace engine {

void CloneShelves::Recycle(std::string_view templateName, size_t maxIdle) {
    for (Shelf& shelf : shelves_) {
        if (shelf.templateName == templateName) {
            // Lowering the limit leaves clones already parked where they are; HasRoom refuses more
            // until the list has shrunk below it.
            shelf.maxIdle = maxIdle;
            shelf.idle.reserve(maxIdle);
            return;
        }
    }
    Shelf& shelf = shelves_.emplace_back();
    shelf.templateName = std::string(templateName);
    shelf.maxIdle = maxIdle;
    shelf.idle.reserve(maxIdle);
}

int CloneShelves::ShelfOf(std::string_view templateName) const {
    for (size_t i = 0; i < shelves_.size(); ++i) {
        if (shelves_[i].templateName == templateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

GameObject* CloneShelves::Take(int shelfIndex, const ObjectRegistry& registry, Scene& scene,
                               const Vec3& position, const Quat& rotation, Transform* parent) {
    Shelf& shelf = shelves_[static_cast<size_t>(shelfIndex)];
    while (!shelf.idle.empty()) {
        const ObjectId id = shelf.idle.back();
        // The id leaves the shelf before it is checked, so a rejected one is not tried again.
        shelf.idle.pop_back();
        auto* clone = static_cast<GameObject*>(registry.Resolve(id));
        // Clones parked in a scene that has been unloaded since are gone with it; one parked in
        // another scene than the one asked for stays there and is left to that scene.
        if (clone == nullptr || !clone->parked_ || &clone->GetScene() != &scene) {
            continue;
        }
        clone->parked_ = false;
        Transform& t = clone->GetTransform();
        if (t.Parent() != parent) {
            t.SetParent(parent, false);
        }
        t.SetPosition(position);
        t.SetRotation(rotation);
        // Activation comes last, so whatever it triggers already sees the new parent and pose.
        clone->SetActive(true);
        return clone;
    }
    return nullptr;
}

bool CloneShelves::HasRoom(const GameObject& object) const {
    // Refusing parked objects keeps one clone from being listed twice.
    if (object.shelf_ < 0 || object.parked_) {
        return false;
    }
    const Shelf& shelf = shelves_[static_cast<size_t>(object.shelf_)];
    return shelf.idle.size() < shelf.maxIdle;
}

void CloneShelves::Shelve(GameObject& object) {
    if (object.GetTransform().Parent() != nullptr) {
        object.GetTransform().SetParent(nullptr, false);
    }
    object.parked_ = true;
    shelves_[static_cast<size_t>(object.shelf_)].idle.push_back(object.Id());
}

}  // namespace engine
