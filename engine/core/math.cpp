/*
 * Supplies the rotation, angle and easing helpers, in degrees except where a parameter says
 * radians. Euler and EulerAngles are a pair: both assume the order y * x * z, so a change to one
 * needs the same change in the other. LookRotation answers from a small per-thread cache and falls
 * back to ComputeLookRotation. Inputs too short to have a direction get a fixed answer in the look
 * and angle functions instead of a division by zero.
 */
#include "engine/core/math.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

// The axis may have any length except zero, which cannot be normalised.
Quat AngleAxis(float deg, const Vec3& axis) {
    return glm::angleAxis(glm::radians(deg), glm::normalize(axis));
}

Quat Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, kUp) * AngleAxis(xDeg, kRight) * AngleAxis(zDeg, kForward);
}

Vec3 EulerAngles(const Quat& q) {
    // Inverse of Euler(): q = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]; forward column is m[2], up column is m[1].
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    // With this order the forward column's y is -sin(x), so x comes from asin and lies within
    // -90..90 before wrapping. The clamp absorbs rounding that would make asin return NaN.
    float x = std::asin(sx);
    float y;
    float z;
    // Away from the poles cos(x) is a positive common factor in both arguments of each atan2, so
    // it cancels out.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = +-90 the y and z turns share one axis and only their combination can be
        // recovered, so y takes it all. Euler(90, 30, 10) comes back as about (90, 20, 0), the
        // same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    // Maps to [0, 360): -90 becomes 270. The last test catches a tiny negative angle that rounds
    // to exactly 360 after the addition.
    auto wrap = [](float r) {
        float d = glm::degrees(r);
        if (d < 0.0f) {
            d += 360.0f;
        }
        return d >= 360.0f ? d - 360.0f : d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

namespace {

Quat ComputeLookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) {
        return IdentityQuat();
    }
    const Vec3 f = forward / len;
    // The order of the operands sets the handedness: up (0,1,0) and forward (0,0,1) give right
    // (1,0,0).
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along `up`: any right will do.
        r = glm::cross(std::abs(f.x) < 0.9f ? kRight : kForward, f);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

// The last answers, by the exact bits of the question: bars and markers turn to a camera that
// mostly stands still, so the same look is asked frame after frame.
struct LookAnswer {
    std::array<uint32_t, 6> question{};
    Quat rotation = IdentityQuat();
    bool known = false;
};
constexpr size_t kLookAnswers = 256;
thread_local std::array<LookAnswer, kLookAnswers> lookAnswers;

}  // namespace

// Each question maps to one cache entry, and a different question that lands there overwrites it.
// The whole question is compared before reuse, so a hash collision costs a recomputation and
// cannot return a wrong rotation. The entries are per thread, so no lock is needed.
Quat LookRotation(const Vec3& forward, const Vec3& up) {
    std::array<uint32_t, 6> question;
    std::memcpy(question.data(), &forward[0], 3 * sizeof(float));
    std::memcpy(question.data() + 3, &up[0], 3 * sizeof(float));
    uint32_t h = 2166136261u;
    for (uint32_t word : question) {
        h = (h ^ word) * 16777619u;
    }
    LookAnswer& answer = lookAnswers[(h ^ (h >> 16)) % kLookAnswers];
    if (answer.known && answer.question == question) {
        return answer.rotation;
    }
    answer.question = question;
    answer.rotation = ComputeLookRotation(forward, up);
    answer.known = true;
    return answer.rotation;
}

float Angle(const Vec3& from, const Vec3& to) {
    const float d = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (d < 1e-15f) {
        return 0.0f;
    }
    // Rounding can push the cosine of parallel vectors just past 1, where acos would give NaN.
    return glm::degrees(std::acos(std::clamp(glm::dot(from, to) / d, -1.0f, 1.0f)));
}

float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    const float a = Angle(from, to);
    // The sign follows the cross product: from +z to +x about +y is +90, and the reverse is -90.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -a : a;
}

// Turns by at most maxRadians and changes the length by the same share of the way. With lengths 1
// and 4, 90 degrees apart, a 30 degree step gives length 2.
Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxRadians) {
    const float lc = glm::length(current);
    const float lt = glm::length(target);
    if (lc < 1e-6f || lt < 1e-6f) {
        return target;
    }
    const Vec3 a = current / lc;
    const Vec3 b = target / lt;
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    if (angle <= maxRadians || angle < 1e-6f) {
        return b * lt;
    }
    Vec3 axis = glm::cross(a, b);
    if (glm::length(axis) < 1e-6f) {
        axis = kUp;
    }
    const Vec3 dir = glm::angleAxis(maxRadians, glm::normalize(axis)) * a;
    return dir * (lc + (lt - lc) * (maxRadians / angle));
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Never overshoots: from 1 to 5 by 2 gives 3, and from 4 to 5 by 2 gives 5.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

}  // namespace engine
