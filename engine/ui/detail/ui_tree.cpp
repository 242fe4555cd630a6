/*
 * Searches UI trees for pointer targets, event handlers and names. HitInSubtree goes down from a
 * canvas root to the object under a screen point, and FindHandlerObject climbs from such a hit to
 * an object that takes the event, so the two may differ, as when an image inside a button is
 * touched. Both keep to one canvas: the way down skips nested enabled canvases, and the way up
 * ends at the first one it meets.
 */
#include "engine/ui/detail/ui_tree.h"
#include "engine/core/component_class.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/raycast_target.h"
#include "engine/ui/rect_transform.h"

namespace engine::detail {

namespace {

bool HasRaycastTarget(const GameObject& object) {
    for (const auto& c : object.Components()) {
        const auto* target = ComponentClass::Cast<RaycastTarget>(c.get());
        if (target != nullptr && c->Enabled() && target->IsRaycastTarget()) {
            return true;
        }
    }
    return false;
}

bool IsHit(const GameObject& object, const Vec2& screenPoint) {
    if (!HasRaycastTarget(object)) {
        return false;
    }
    const auto* rt = object.GetComponent<RectTransform>();
    // A raycast target without a RectTransform has no area and is never hit.
    return rt != nullptr && rt->ContainsScreenPoint(screenPoint) &&
           CanvasGroup::AllowsRaycasts(object);
}

bool HandlesType(const GameObject& object, PointerEventType type) {
    for (const auto& c : object.Components()) {
        const auto* handler = ComponentClass::Cast<PointerHandler>(c.get());
        if (handler != nullptr && c->Enabled() && handler->Handles(type)) {
            return true;
        }
    }
    return false;
}

}  // namespace

GameObject* HitInSubtree(Transform& root, const Vec2& screenPoint) {
    GameObject& object = root.GetGameObject();
    // The object's own flag is enough, since an inactive object ends the search of its whole
    // branch on the way down. Ancestors of the starting root are not looked at.
    if (!object.ActiveSelf()) {
        return nullptr;
    }
    const auto& children = root.Children();
    // The test comes before the decrement, so the unsigned index cannot wrap: three children give
    // 2, 1, 0, and none skips the loop.
    for (size_t i = children.size(); i-- > 0;) {
        Transform* child = children[i];
        if (Canvas::EnabledOn(child->GetGameObject()) != nullptr) {
            continue;
        }
        if (GameObject* hit = HitInSubtree(*child, screenPoint)) {
            return hit;
        }
    }
    // Reached only when no child was hit. The children were tried without testing this rectangle,
    // so a child reaching outside its parent can still be hit.
    return IsHit(object, screenPoint) ? &object : nullptr;
}

GameObject* FindHandlerObject(GameObject* hit, PointerEventType type) {
    for (GameObject* o = hit; o != nullptr;) {
        if (o->ActiveInHierarchy() && HandlesType(*o, type)) {
            return o;
        }
        // Tested after the handlers, so the canvas object itself can still take the event before
        // the climb ends.
        if (Canvas::EnabledOn(*o) != nullptr) {
            return nullptr;
        }
        Transform* parent = o->GetTransform().Parent();
        o = parent != nullptr ? &parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

bool UsesDragThreshold(const GameObject& object) {
    for (const auto& c : object.Components()) {
        const auto* handler = ComponentClass::Cast<PointerHandler>(c.get());
        // One handler that opts out decides for the whole object; with no drag handler the answer
        // is true.
        if (handler != nullptr && c->Enabled() && handler->Handles(PointerEventType::Drag) &&
            !handler->UseDragThreshold()) {
            return false;
        }
    }
    return true;
}

GameObject* FindByName(Transform& root, std::string_view name, bool activeOnly) {
    GameObject& object = root.GetGameObject();
    // An inactive object also rules out everything below it, even a descendant with the right
    // name.
    if (activeOnly && !object.ActiveInHierarchy()) {
        return nullptr;
    }
    if (object.Name() == name) {
        return &object;
    }
    for (Transform* child : root.Children()) {
        if (Canvas::EnabledOn(child->GetGameObject()) != nullptr) {
            continue;
        }
        if (GameObject* found = FindByName(*child, name, activeOnly)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace engine::detail
