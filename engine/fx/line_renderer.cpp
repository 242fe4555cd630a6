/*
 * Keeps a line's points in a fixed array, of which the first Count() are in use, and gives them
 * out as stored or in world space. SetPosition and GetPosition check the index against that count
 * and log a warning when it is outside. Awake and OnDestroy join and leave the effects system's
 * list.
 */
#include "engine/fx/line_renderer.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/fx/effects_system.h"

namespace engine {

int LineRenderer::Count() const {
    // A positionCount of -3 counts as 0 and one above kMaxPositions as kMaxPositions, so loops
    // stay inside the array.
    return std::clamp(positionCount, 0, kMaxPositions);
}

bool LineRenderer::CheckIndex(int index, const char* operation) const {
    // Raise positionCount before setting new points, or they are refused.
    if (index >= 0 && index < Count()) {
        return true;
    }
    GetLog().Warning(std::string("LineRenderer.") + operation + ": index " + std::to_string(index) +
                     " is outside the " + std::to_string(Count()) + " positions of " +
                     GetGameObject().Name());
    return false;
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
    if (CheckIndex(index, "SetPosition")) {
        positions_[static_cast<size_t>(index)] = position;
    }
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (!CheckIndex(index, "GetPosition")) {
        return Vec3(0.0f);
    }
    return positions_[static_cast<size_t>(index)];
}

Vec3 LineRenderer::WorldPosition(int index) const {
    // Clamps to the whole array without a warning: -1 reads the first point.
    const Vec3& p = positions_[static_cast<size_t>(std::clamp(index, 0, kMaxPositions - 1))];
    return useWorldSpace ? p : GetTransform().TransformPoint(p);
}

void LineRenderer::Awake() {
    GetEngine().GetSystem<EffectsSystem>().Add(this);
}

void LineRenderer::OnDestroy() {
    if (auto* fx = GetEngine().FindSystem<EffectsSystem>()) {
        fx->Remove(this);
    }
}

void LineRenderer::Describe(nlohmann::json& out) const {
    nlohmann::json points = nlohmann::json::array();
    for (int i = 0; i < Count(); ++i) {
        const Vec3& p = positions_[static_cast<size_t>(i)];
        points.push_back({p.x, p.y, p.z});
    }
    // Written unclamped, so it can differ from the number of points listed.
    out["positionCount"] = positionCount;
    out["positions"] = std::move(points);
    out["width"] = width;
    out["startColor"] = startColor;
    out["endColor"] = endColor;
    out["useWorldSpace"] = useWorldSpace;
}

}  // namespace engine
