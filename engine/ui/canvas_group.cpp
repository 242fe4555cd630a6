/*
 * Combines the opacity and input settings of the groups on and above an object. The three static
 * queries share one upward walk, ForEachGroup, and differ in the visitor they pass: the alpha
 * query multiplies through to the end, while the two input queries stop at the first group that
 * refuses. Nothing is cached, so a query sees the present flags and parents at the cost of a walk.
 */
#include "engine/ui/canvas_group.h"
#include "engine/core/component_class.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"

namespace engine {

namespace {

// Walks the enabled groups from the object upwards, stopping after one that ignores its
// parents; `visit` returns false to stop early.
template <typename Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        for (const auto& c : t->GetGameObject().Components()) {
            const auto* group = ComponentClass::Cast<CanvasGroup>(c.get());
            // A disabled group is skipped whole, so its ignoreParentGroups does not end the walk
            // either.
            if (group == nullptr || !group->Enabled()) {
                continue;
            }
            // The visitor runs first, so a group that ignores its parents still counts itself.
            if (!visit(*group) || group->ignoreParentGroups) {
                return;
            }
        }
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

float CanvasGroup::CombinedAlpha(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&alpha](const CanvasGroup& g) {
        // A group at 0.5 inside another at 0.5 gives 0.25, or 0.5 if the inner one ignores its
        // parents.
        alpha *= g.Alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&allowed](const CanvasGroup& g) {
        // Overwriting is enough, because the first false ends the walk and so remains the result.
        allowed = g.interactable;
        return allowed;
    });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&allowed](const CanvasGroup& g) {
        allowed = g.blocksRaycasts;
        return allowed;
    });
    return allowed;
}

void CanvasGroup::Describe(nlohmann::json& out) const {
    out["alpha"] = alpha_;
    out["interactable"] = interactable;
    out["blocksRaycasts"] = blocksRaycasts;
    out["ignoreParentGroups"] = ignoreParentGroups;
}

}  // namespace engine
