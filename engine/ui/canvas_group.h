#pragma once

#include "engine/core/component.h"

namespace engine {

class GameObject;

// A common opacity and input switch for an element and everything below it. Nested groups
// multiply their alphas unless a group ignores its parents. Alpha does not stop raycasts;
// only `blocksRaycasts` does, so a faded-out panel still catches touches until it is hidden.
class CanvasGroup : public Component {
public:
    ONETHUMB_COMPONENT(CanvasGroup)

    float Alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);

    bool interactable = true;    // false greys out buttons below
    bool blocksRaycasts = true;  // false lets touches pass through the whole subtree
    bool ignoreParentGroups = false;

    // Product of the alphas of the enabled groups on the object and its ancestors.
    static float CombinedAlpha(const GameObject& object);
    // False when an enabled group on the object or an ancestor is not interactable.
    static bool AllowsInteraction(const GameObject& object);
    // False when an enabled group on the object or an ancestor does not block raycasts.
    static bool AllowsRaycasts(const GameObject& object);

    void Describe(nlohmann::json& out) const override;

private:
    float alpha_ = 1.0f;
};

}  // namespace engine
