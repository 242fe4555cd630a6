/*
 * Converts between world space and screen pixels for one view, and applies a decaying shake to it.
 * The view matrix, the point conversions and the rays all start from ViewPosition, so they include
 * the current shake while the object's transform stays untouched. Awake lists the camera with the
 * effects system, OnDestroy takes it off, and Main searches that list. Shake only stores the
 * values; AdvanceShake must then run regularly to move the view and end the shake.
 */
#include "engine/fx/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/fx/effects_system.h"

namespace engine {

Camera* Camera::Main(Engine& engine) {
    auto* fx = engine.FindSystem<EffectsSystem>();
    if (fx == nullptr) {
        return nullptr;
    }
    Camera* best = nullptr;
    for (Camera* c : fx->Cameras()) {
        // The strict comparison keeps the earlier camera on a tie: depths 0, 1, 1 pick the second.
        if (c->IsActiveAndEnabled() && !c->IsDestroyPending() &&
            (best == nullptr || c->depth > best->depth)) {
            best = c;
        }
    }
    return best;
}

int Camera::PixelWidth() const {
    // At least 1, so a zero-sized screen cannot make Aspect or ScreenToWorldPoint divide by zero.
    return std::max(GetEngine().GetPlatform().ScreenWidth(), 1);
}

int Camera::PixelHeight() const {
    return std::max(GetEngine().GetPlatform().ScreenHeight(), 1);
}

float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

float Camera::HalfHeightAt(float distance) const {
    if (orthographic) {
        return orthographicSize;
    }
    // Grows with distance: 60 degrees at distance 10 gives 10 × tan 30°, about 5.77. It is
    // negative behind the camera.
    return distance * std::tan(glm::radians(fieldOfView) * 0.5f);
}

Vec3 Camera::ViewPosition() const {
    return GetTransform().Position() + shakeOffset_;
}

Mat4 Camera::ViewMatrix() const {
    const Quat q = GetTransform().Rotation();
    // Inverse of the view pose: the translation applies first, then the rotation is undone. The
    // conjugate is the inverse only for a unit quaternion.
    return glm::mat4_cast(glm::conjugate(q)) * glm::translate(Mat4(1.0f), -ViewPosition());
}

Mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic) {
        const float hh = orthographicSize;
        const float hw = hh * aspect;
        return glm::orthoLH_NO(-hw, hw, -hh, hh, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 local = glm::conjugate(GetTransform().Rotation()) * (world - ViewPosition());
    float hh = HalfHeightAt(local.z);
    // A perspective point level with the camera has zero half height; the tiny value keeps the
    // divisions below finite.
    if (std::abs(hh) < 1e-6f) {
        hh = 1e-6f;
    }
    const float hw = hh * Aspect();
    const float ndcX = local.x / hw;
    const float ndcY = local.y / hh;
    // Maps -1..1 to pixels: ndcX 0.5 on a width of 1000 gives 750. Keeping z as the forward
    // distance lets ScreenToWorldPoint reverse the result.
    return Vec3((ndcX + 1.0f) * 0.5f * static_cast<float>(PixelWidth()),
                (ndcY + 1.0f) * 0.5f * static_cast<float>(PixelHeight()), local.z);
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const float ndcX = screen.x / static_cast<float>(PixelWidth()) * 2.0f - 1.0f;
    const float ndcY = screen.y / static_cast<float>(PixelHeight()) * 2.0f - 1.0f;
    const float hh = HalfHeightAt(screen.z);
    const Vec3 local(ndcX * hh * Aspect(), ndcY * hh, screen.z);
    return ViewPosition() + GetTransform().Rotation() * local;
}

Camera::Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    Ray ray;
    if (orthographic) {
        ray.origin = ScreenToWorldPoint(Vec3(screen, nearClipPlane));
        ray.direction = GetTransform().Forward();
        return ray;
    }
    ray.origin = ViewPosition();
    ray.direction = glm::normalize(ScreenToWorldPoint(Vec3(screen, 1.0f)) - ray.origin);
    return ray;
}

void Camera::Shake(float amplitude, float duration) {
    if (duration <= 0.0f || amplitude <= 0.0f) {
        return;
    }
    // Strength left in the running shake, on the same linear fade as AdvanceShake: 0.4 at half
    // time leaves 0.2, so a new 0.15 is dropped and a new 0.3 takes over.
    const float remaining =
        shakeDuration_ > 0.0f ? shakeAmplitude_ * (1.0f - shakeElapsed_ / shakeDuration_) : 0.0f;
    if (amplitude < remaining) {
        return;
    }
    shakeAmplitude_ = amplitude;
    shakeDuration_ = duration;
    shakeElapsed_ = 0.0f;
}

void Camera::AdvanceShake(float unscaledDeltaTime) {
    if (shakeDuration_ <= 0.0f) {
        return;
    }
    shakeElapsed_ += unscaledDeltaTime;
    if (shakeElapsed_ >= shakeDuration_) {
        // Zero duration marks that no shake runs. The offset must be cleared too, or the view
        // would stay displaced.
        shakeDuration_ = 0.0f;
        shakeElapsed_ = 0.0f;
        shakeAmplitude_ = 0.0f;
        shakeOffset_ = Vec3(0.0f);
        return;
    }
    // Two sines of unrelated frequencies give a jitter that repeats exactly from run to run.
    const float fade = shakeAmplitude_ * (1.0f - shakeElapsed_ / shakeDuration_);
    const float x = std::sin(shakeElapsed_ * 71.3f) * fade;
    const float y = std::sin(shakeElapsed_ * 53.7f + 1.7f) * fade;
    shakeOffset_ = GetTransform().Right() * x + GetTransform().Up() * y;
}

void Camera::Awake() {
    GetEngine().GetSystem<EffectsSystem>().Add(this);
}

void Camera::OnDestroy() {
    if (auto* fx = GetEngine().FindSystem<EffectsSystem>()) {
        fx->Remove(this);
    }
}

void Camera::Describe(nlohmann::json& out) const {
    out["orthographic"] = orthographic;
    out["orthographicSize"] = orthographicSize;
    out["fieldOfView"] = fieldOfView;
    out["nearClipPlane"] = nearClipPlane;
    out["farClipPlane"] = farClipPlane;
    out["backgroundColor"] = backgroundColor;
    out["depth"] = depth;
    out["aspect"] = Aspect();
}

}  // namespace engine
