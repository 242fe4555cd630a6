#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};

inline Quat IdentityQuat() {
    return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Rotation from angles in degrees about x, y and z, applied z first, then x, then y; a positive
// angle about y turns +z towards +x.
Quat Euler(float xDeg, float yDeg, float zDeg);
inline Quat Euler(const Vec3& deg) {
    return Euler(deg.x, deg.y, deg.z);
}
Vec3 EulerAngles(const Quat& q);
Quat AngleAxis(float deg, const Vec3& axis);
// Rotation whose forward (+z) is `forward` and whose up leans to `up`.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);
// Signed angle in degrees from `from` to `to` about `axis`.
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
float Angle(const Vec3& from, const Vec3& to);
Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxRadians);
float Clamp01(float v);
float MoveTowards(float current, float target, float maxDelta);
float Lerp(float a, float b, float t);

}  // namespace engine
