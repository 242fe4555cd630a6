#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "engine/ui/pointer_handler.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::detail {

// The topmost raycast target at a screen pixel in the subtree of `root` (a canvas object),
// children over their parent, later siblings over earlier ones.
GameObject* HitInSubtree(Transform& root, const Vec2& screenPoint);
// The first object from `hit` up to its canvas root with an enabled handler for `type`.
GameObject* FindHandlerObject(GameObject* hit, PointerEventType type);
// False when an enabled drag handler on the object starts its drags on the first movement.
bool UsesDragThreshold(const GameObject& object);
// Depth-first search by name below (and including) `root`, skipping nested canvases.
GameObject* FindByName(Transform& root, std::string_view name, bool activeOnly);

}  // namespace engine::detail
