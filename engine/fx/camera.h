#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// A view of the world. It looks along its object's forward (+z) with the object's up; camera
// space is x right, y up, z forward (the world's handedness), and the projection maps it to
// GL clip space (z from near to far becomes -1..1). Screen points are pixels of the engine's
// screen size with the origin at the bottom-left; their z is the distance along the forward.
class Camera : public Component {
public:
    ONETHUMB_COMPONENT(Camera)

    struct Ray {
        Vec3 origin{0.0f};
        Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    };

    bool orthographic = true;
    float orthographicSize = 5.0f;  // half the visible height, world units
    float fieldOfView = 60.0f;      // vertical, degrees; perspective only
    float nearClipPlane = 0.3f;     // world units
    float farClipPlane = 1000.0f;   // world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;  // the enabled camera with the highest depth is the main one

    // The enabled camera on an active object with the highest depth (the first made on a tie),
    // or none.
    static Camera* Main(Engine& engine);

    // Width over height of the engine's screen.
    float Aspect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    // Half the visible height, in world units, at `distance` along the forward (the
    // orthographic size for an orthographic camera).
    float HalfHeightAt(float distance) const;

    // The pose used for drawing: the object's, moved by the current shake.
    Vec3 ViewPosition() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Ray ScreenPointToRay(const Vec2& screen) const;

    // A decaying shake of the drawn view on unscaled time; a new shake replaces a weaker
    // running one. Game logic sees the unshaken object pose.
    void Shake(float amplitude, float duration);
    const Vec3& ShakeOffset() const { return shakeOffset_; }
    void AdvanceShake(float unscaledDeltaTime);

    void Awake() override;
    void OnDestroy() override;
    void Describe(nlohmann::json& out) const override;

private:
    float shakeAmplitude_ = 0.0f;  // world units
    float shakeDuration_ = 0.0f;
    float shakeElapsed_ = 0.0f;
    Vec3 shakeOffset_{0.0f};
};

}  // namespace engine
