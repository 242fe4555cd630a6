#pragma once

#include "engine/core/math.h"

namespace engine {

class Collider;

// The nearest surface a ray met.
struct RaycastHit {
    Collider* collider = nullptr;  // valid for the rest of the frame
    Vec3 point{0.0f};              // world position on the surface
    Vec3 normal{0.0f};             // unit surface normal, facing the ray
    float distance = 0.0f;         // from the ray's origin, in units
};

}  // namespace engine
