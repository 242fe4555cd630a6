/*
 * Places one dark blob under each shape that casts a shadow and has level ground below its centre.
 * Compute makes two passes: the first collects level boxes and quads with their top height and
 * footprint in receivers_, the second finds the highest of them under each caster and derives the
 * blob's place, size and strength from the gap. Both passes rely on Bounds, so rotation and scale
 * are taken into account. receivers_ is refilled on each call and carries nothing over but its
 * memory.
 */
#include "app/render/shadow_blobs.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

using engine::ShapeKind;
using engine::Vec2;
using engine::Vec3;

// The mesh's own extent before the world matrix; round shapes use their diameter across.
Vec3 LocalExtent(const engine::RenderShape& s) {
    switch (s.kind) {
        case ShapeKind::Capsule:
        case ShapeKind::Cylinder:
            return Vec3(s.size.x, s.size.y, s.size.x);
        case ShapeKind::Quad:
            return Vec3(s.size.x, 0.0f, s.size.z);
        default:
            return s.size;
    }
}

bool LiesLevel(const engine::RenderShape& s) {
    if (s.kind != ShapeKind::Box && s.kind != ShapeKind::Quad) {
        return false;
    }
    // Column 1 of the matrix is the shape's own up axis in the world. Dividing by its length
    // removes scale, and 0.97 allows a tilt of about 14 degrees; an upside-down shape fails
    // because its y is negative.
    const Vec3 up(s.world[1]);
    const float len = glm::length(up);
    return len > 1e-6f && up.y / len > 0.97f;
}

}  // namespace

void ShadowBlobs::Bounds(const engine::RenderShape& shape, Vec3& min, Vec3& max) {
    const Vec3 half = LocalExtent(shape) * 0.5f;
    const Vec3 center(shape.world[3]);
    Vec3 reach(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        // Adding absolute axis contributions gives the tightest upright box around a rotated one.
        // A unit cube turned 45 degrees about y reaches 0.354 + 0.354 = 0.707 along x.
        reach += glm::abs(Vec3(shape.world[axis])) * half[axis];
    }
    min = center - reach;
    max = center + reach;
}

void ShadowBlobs::Compute(std::span<const engine::RenderShape> shapes, const Vec3& towardsLight,
                          std::vector<Blob>& out) {
    out.clear();
    receivers_.clear();
    for (size_t i = 0; i < shapes.size(); ++i) {
        if (!LiesLevel(shapes[i])) {
            continue;
        }
        Vec3 mn;
        Vec3 mx;
        Bounds(shapes[i], mn, mx);
        receivers_.push_back({i, mx.y, Vec2(mn.x, mn.z), Vec2(mx.x, mx.z)});
    }
    // The floor keeps a light near or below the horizon from dividing by zero or throwing blobs
    // far away.
    const float lightY = std::max(towardsLight.y, 0.2f);
    const Vec2 away(-towardsLight.x / lightY, -towardsLight.z / lightY);
    for (size_t i = 0; i < shapes.size(); ++i) {
        const engine::RenderShape& s = shapes[i];
        if (!s.castShadows || s.color.a < 0.5f || s.kind == ShapeKind::Quad) {
            continue;
        }
        Vec3 mn;
        Vec3 mx;
        Bounds(s, mn, mx);
        const Vec2 c((mn.x + mx.x) * 0.5f, (mn.z + mx.z) * 0.5f);
        const Receiver* ground = nullptr;
        for (const Receiver& r : receivers_) {
            // A box can be caster and receiver at once, so it skips itself. The 0.05 margin still
            // accepts ground that the shape has sunk into slightly.
            if (r.shape == i || r.top > mn.y + 0.05f) {
                continue;
            }
            if (c.x < r.min.x || c.x > r.max.x || c.y < r.min.y || c.y > r.max.y) {
                continue;
            }
            if (ground == nullptr || r.top > ground->top) {
                ground = &r;
            }
        }
        if (ground == nullptr) {
            continue;
        }
        // Sinking within that margin would give a negative gap, which counts as touching.
        const float height = std::max(0.0f, mn.y - ground->top);
        const float tall = mx.y - mn.y;
        Blob b;
        // The blob leans away from the light by a share of the body's height.
        const Vec2 shift = away * (0.22f * tall + 0.5f * height);
        b.center = Vec3(c.x + shift.x, ground->top + 0.012f, c.y + shift.y);
        const Vec3 ax(s.world[0]);
        const Vec3 az(s.world[2]);
        // A local x axis that stands upright has no direction on the ground, and normalizing it
        // would divide by zero, so world x stands in.
        const Vec2 axisX = glm::length(Vec2(ax.x, ax.z)) > 1e-5f ? glm::normalize(Vec2(ax.x, ax.z))
                                                                 : Vec2(1.0f, 0.0f);
        const Vec3 extent = LocalExtent(s);
        const float grow = 1.3f + 0.25f * height;
        b.axisX = axisX;
        // A unit cube resting on the ground gets 1 * 0.5 * 1.3 + 0.1 = 0.75 per side, so the blob
        // shows around its base.
        b.halfSize =
            Vec2(glm::length(ax) * extent.x, glm::length(az) * extent.z) * 0.5f * grow + Vec2(0.1f);
        b.roundness = s.kind == ShapeKind::Box ? 0.45f : 1.0f;
        // Falls from 0.5 on the ground to 0.25 at height 1.5, and stays at 0.125 from 2.25
        // upwards.
        b.strength = 0.5f * std::clamp(1.0f - height / 3.0f, 0.25f, 1.0f);
        out.push_back(b);
    }
}

}  // namespace app
