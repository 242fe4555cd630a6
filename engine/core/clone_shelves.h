#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object_id.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// The parked clones of recycled templates, one shelf per template (see
// Engine::RecycleTemplate). A shelf hands out its most recently parked clone first.
class CloneShelves {
public:
    // Clones of the template are parked instead of destroyed, up to maxIdle of them.
    void Recycle(std::string_view templateName, size_t maxIdle);
    // The template's shelf, or -1 when its clones are not recycled.
    int ShelfOf(std::string_view templateName) const;
    // The most recently parked clone on the shelf, placed under `parent` at the pose and
    // activated; none when the shelf holds no clone in `scene`. Clones gone since they were
    // parked, or parked in another scene, are dropped from the shelf on the way.
    GameObject* Take(int shelf, const ObjectRegistry& registry, Scene& scene, const Vec3& position,
                     const Quat& rotation, Transform* parent);
    // Whether `object` is an unparked clone of a recycled template whose shelf has room.
    bool HasRoom(const GameObject& object) const;
    // Puts an inactive clone on its shelf, out of its parent.
    void Shelve(GameObject& object);

private:
    struct Shelf {
        std::string templateName;
        size_t maxIdle = 0;
        std::vector<ObjectId> idle;
    };
    std::vector<Shelf> shelves_;
};

}  // namespace engine
