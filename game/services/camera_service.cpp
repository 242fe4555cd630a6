#include "game/services/camera_service.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/fx/camera.h"

namespace game {

namespace {

constexpr float kSlerpEpsilon = 1e-5f;

// Spherical interpolation of two points seen as directions from the origin with lengths:
// the direction turns by the fraction t of the angle between them and the length moves
// linearly. Nearly parallel points fall back to a straight line.
engine::Vec3 SlerpPoints(const engine::Vec3& from, const engine::Vec3& to, float t) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    if (fromLength < kSlerpEpsilon || toLength < kSlerpEpsilon) {
        return from + (to - from) * t;
    }
    const float length = fromLength + (toLength - fromLength) * t;
    const float cosAngle = glm::dot(from, to) / (fromLength * toLength);
    if (cosAngle > 1.0f - kSlerpEpsilon) {
        return from + (to - from) * t;
    }
    const engine::Vec3 fromDir = from / fromLength;
    engine::Vec3 axis;
    if (cosAngle < -1.0f + kSlerpEpsilon) {
        // Opposite points span no plane; turn about any axis square to them.
        axis = glm::cross(fromDir, std::abs(fromDir.x) < 0.9f ? engine::kRight : engine::kUp);
    } else {
        axis = glm::cross(from, to);
    }
    const float angle = std::acos(std::clamp(cosAngle, -1.0f, 1.0f)) * t;
    const engine::Quat turn = glm::angleAxis(angle, glm::normalize(axis));
    return (turn * fromDir) * length;
}

}  // namespace

engine::Camera* CameraService::cam() {
    if (!_cam) {
        _cam = GetGameObject().GetComponent<engine::Camera>();
    }
    return _cam.Get();
}

void CameraService::SetCam(engine::Camera* camera) {
    _cam = camera;
}

void CameraService::StartFollow(engine::GameObject* obj) {
    if (obj == nullptr) {
        GetLog().Warning("CameraService: StartFollow was given no target; the camera stays put");
        return;
    }
    target = obj;
    offset = GetTransform().Position() - obj->GetTransform().Position();
    followStarted = true;
}

void CameraService::StopFollow() {
    followStarted = false;
}

void CameraService::LateUpdate() {
    if (followStarted) {
        FollowTarget();
    }
}

void CameraService::FollowTarget() {
    engine::GameObject* followed = target.Get();
    if (followed == nullptr) {
        return;
    }
    engine::Transform& self = GetTransform();
    const engine::Vec3 c = self.Position();
    const engine::Vec3 desired(c.x, c.y, followed->GetTransform().Position().z + offset.z);
    const float t = std::clamp(lerpTime * GetTime().deltaTime, 0.0f, 1.0f);
    // A paused frame must leave the camera exactly where it is, not a rounding error away.
    float z = t > 0.0f ? SlerpPoints(c, desired, t).z : c.z;
    if (z < minZPoint) {
        z = minZPoint;
    } else if (z > maxZPoint) {
        z = maxZPoint;
    }
    self.SetPosition(engine::Vec3(c.x, c.y, z));
}

void CameraService::Describe(nlohmann::json& out) const {
    out["offset"] = {offset.x, offset.y, offset.z};
    out["minZPoint"] = minZPoint;
    out["maxZPoint"] = maxZPoint;
    out["followStarted"] = followStarted;
    out["lerpTime"] = lerpTime;
    const engine::GameObject* followed = target.Get();
    out["target"] = followed != nullptr ? followed->Name() : "";
}

}  // namespace game
