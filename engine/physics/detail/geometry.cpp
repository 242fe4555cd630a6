#include "engine/physics/detail/geometry.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::detail {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kTinySq = 1e-12f;

struct Gap {
    float gap;  // positive when interval a lies above interval b
    float onA;
    float onB;
};

// Where two vertical intervals come closest.
Gap IntervalGap(float a0, float a1, float b0, float b1) {
    if (a1 < b0) {
        return {a1 - b0, a1, b0};
    }
    if (a0 > b1) {
        return {a0 - b1, a0, b1};
    }
    const float mid = 0.5f * (std::max(a0, b0) + std::min(a1, b1));
    return {0.0f, mid, mid};
}

// The inverse of a direction, axis by axis; 0 where it runs flat along the axis.
struct Inverse {
    explicit Inverse(const Vec3& d) {
        for (int i = 0; i < 3; ++i) {
            flat[i] = std::abs(d[i]) < 1e-20f;
            v[i] = flat[i] ? 0.0f : 1.0f / d[i];
        }
    }
    float v[3];
    bool flat[3];
};

// The stretch of o + t d inside the centred box |p| <= h, clipped to [0, tMax]. `axis` is the
// slab crossed last on the way in (-1 when the line never leaves any slab).
bool Slab(const Vec3& o, const Inverse& inv, const Vec3& h, float tMax, float& tEnter, float& tExit,
          int& axis) {
    tEnter = -kInf;
    tExit = kInf;
    axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (inv.flat[i]) {
            if (std::abs(o[i]) > h[i]) {
                return false;
            }
            continue;
        }
        float t1 = (-h[i] - o[i]) * inv.v[i];
        float t2 = (h[i] - o[i]) * inv.v[i];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        if (t1 > tEnter) {
            tEnter = t1;
            axis = i;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) {
            return false;
        }
    }
    return tExit >= 0.0f && tEnter <= tMax;
}

bool Slab(const Vec3& o, const Vec3& d, const Vec3& h, float tMax, float& tEnter, float& tExit,
          int& axis) {
    return Slab(o, Inverse(d), h, tMax, tEnter, tExit, axis);
}

// Entry into a box from outside; false when the origin is inside.
bool SlabEntry(const Vec3& o, const Inverse& inv, const Vec3& h, float tMax, float& t, int& axis) {
    float tEnter = 0.0f;
    float tExit = 0.0f;
    if (!Slab(o, inv, h, tMax, tEnter, tExit, axis) || tEnter < 0.0f) {
        return false;
    }
    t = tEnter;
    return true;
}

bool SlabEntry(const Vec3& o, const Vec3& d, const Vec3& h, float tMax, float& t, int& axis) {
    return SlabEntry(o, Inverse(d), h, tMax, t, axis);
}

// Where the ray enters the sphere, however far: false when it never does from outside ahead.
bool SphereReach(const Vec3& o, const Vec3& d, const Vec3& c, float r, float& t) {
    const Vec3 m = o - c;
    const float a = glm::dot(d, d);
    const float b = glm::dot(m, d);
    const float k = glm::dot(m, m) - r * r;
    if (a < kTinySq || (k > 0.0f && b > 0.0f)) {
        return false;
    }
    const float disc = b * b - a * k;
    if (disc < 0.0f) {
        return false;
    }
    const float tt = (-b - std::sqrt(disc)) / a;
    if (tt < 0.0f) {
        return false;
    }
    t = tt;
    return true;
}

bool SphereEntry(const Vec3& o, const Vec3& d, const Vec3& c, float r, float tMax, float& t) {
    float tt = 0.0f;
    if (!SphereReach(o, d, c, r, tt) || tt > tMax) {
        return false;
    }
    t = tt;
    return true;
}

// Entry into the side of the cylinder around segment AB (its flat ends are inside the end
// spheres, so a capsule never needs them).
bool CylinderEntry(const Vec3& o, const Vec3& d, const Vec3& A, const Vec3& B, float r, float tMax,
                   float& t) {
    const Vec3 ba = B - A;
    const float baba = glm::dot(ba, ba);
    if (baba < kTinySq) {
        return false;
    }
    const Vec3 oa = o - A;
    const float bard = glm::dot(ba, d);
    const float baoa = glm::dot(ba, oa);
    const float dd = glm::dot(d, d);
    const float a = baba * dd - bard * bard;
    if (a <= 1e-9f * baba * dd) {
        return false;  // along the axis: only the end spheres can be met
    }
    const float b = baba * glm::dot(d, oa) - baoa * bard;
    const float c = baba * glm::dot(oa, oa) - baoa * baoa - r * r * baba;
    const float h = b * b - a * c;
    if (h < 0.0f) {
        return false;
    }
    const float tt = (-b - std::sqrt(h)) / a;
    if (tt < 0.0f || tt > tMax) {
        return false;
    }
    const float y = baoa + tt * bard;
    if (y < 0.0f || y > baba) {
        return false;
    }
    t = tt;
    return true;
}

bool SameBits(const Vec3& a, const Vec3& b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}

// First entry into the capsule around AB from outside.
bool CapsuleEntry(const Vec3& o, const Vec3& d, const Vec3& A, const Vec3& B, float r, float tMax,
                  float& t) {
    float best = kInf;
    float tt = 0.0f;
    if (CylinderEntry(o, d, A, B, r, tMax, tt)) {
        best = tt;
    }
    if (SphereEntry(o, d, A, r, std::min(best, tMax), tt)) {
        best = std::min(best, tt);
    }
    // A sphere's ends are one: the second look would find just what the first did.
    if (!SameBits(A, B) && SphereEntry(o, d, B, r, std::min(best, tMax), tt)) {
        best = std::min(best, tt);
    }
    if (best == kInf) {
        return false;
    }
    t = best;
    return true;
}

// First entry from outside into the centred box |p| <= h rounded by r: the union of the box
// grown along each axis alone and the capsules around its twelve edges. The eight corner
// spheres are shared by the edges and looked at once each.
bool RoundedBoxEntry(const Vec3& o, const Vec3& d, const Vec3& h, float r, float tMax, float& t) {
    int axis = 0;
    const Inverse inv(d);
    if (r <= 0.0f) {
        return SlabEntry(o, inv, h, tMax, t, axis);
    }
    float tEnter = 0.0f;
    float tExit = 0.0f;
    if (!Slab(o, inv, h + Vec3(r), tMax, tEnter, tExit, axis)) {
        return false;
    }
    float best = kInf;
    float tt = 0.0f;
    for (int i = 0; i < 3; ++i) {
        Vec3 grown = h;
        grown[i] += r;
        if (SlabEntry(o, inv, grown, std::min(best, tMax), tt, axis)) {
            best = std::min(best, tt);
        }
    }
    // Corner (bit 0: +x, bit 1: +y, bit 2: +z).
    std::array<float, 8> cornerT{};
    std::array<bool, 8> cornerHit{};
    for (int c = 0; c < 8; ++c) {
        Vec3 p(0.0f);
        for (int a = 0; a < 3; ++a) {
            p[a] = (c >> a & 1) != 0 ? h[a] : static_cast<float>(-1) * h[a];
        }
        cornerHit[static_cast<size_t>(c)] =
            SphereReach(o, d, p, r, cornerT[static_cast<size_t>(c)]);
    }
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const int k = (i + 2) % 3;
        for (int sj = -1; sj <= 1; sj += 2) {
            for (int sk = -1; sk <= 1; sk += 2) {
                Vec3 a(0.0f);
                a[j] = static_cast<float>(sj) * h[j];
                a[k] = static_cast<float>(sk) * h[k];
                Vec3 b = a;
                a[i] = -h[i];
                b[i] = h[i];
                const int side = (sj > 0 ? 1 << j : 0) | (sk > 0 ? 1 << k : 0);
                const auto at = static_cast<size_t>(side);
                const auto bt = static_cast<size_t>(side | 1 << i);
                // The capsule around the edge: its side, then its two end spheres.
                const float limit = std::min(best, tMax);
                float edge = kInf;
                if (CylinderEntry(o, d, a, b, r, limit, tt)) {
                    edge = tt;
                }
                if (cornerHit[at] && !(cornerT[at] > std::min(edge, limit))) {
                    edge = std::min(edge, cornerT[at]);
                }
                if (cornerHit[bt] && !(cornerT[bt] > std::min(edge, limit))) {
                    edge = std::min(edge, cornerT[bt]);
                }
                if (edge != kInf) {
                    best = std::min(best, edge);
                }
            }
        }
    }
    if (best == kInf) {
        return false;
    }
    t = best;
    return true;
}

bool BoxesOverlap(const Box& a, const Box& b) {
    if (std::abs(a.center.y - b.center.y) >= a.half.y + b.half.y) {
        return false;
    }
    const Vec2 t(b.center.x - a.center.x, b.center.z - a.center.z);
    const Vec2 ax(a.cosYaw, -a.sinYaw);
    const Vec2 az(a.sinYaw, a.cosYaw);
    const Vec2 bx(b.cosYaw, -b.sinYaw);
    const Vec2 bz(b.sinYaw, b.cosYaw);
    auto separates = [&](const Vec2& l) {
        const float ra =
            a.half.x * std::abs(glm::dot(ax, l)) + a.half.z * std::abs(glm::dot(az, l));
        const float rb =
            b.half.x * std::abs(glm::dot(bx, l)) + b.half.z * std::abs(glm::dot(bz, l));
        return std::abs(glm::dot(t, l)) >= ra + rb;
    };
    return !(separates(ax) || separates(az) || separates(bx) || separates(bz));
}

Contact CapsuleVsCapsule(const Capsule& a, const Capsule& b) {
    const Gap g = IntervalGap(a.base.y, a.base.y + a.length, b.base.y, b.base.y + b.length);
    const Vec3 v(a.base.x - b.base.x, g.gap, a.base.z - b.base.z);
    const float d2 = glm::dot(v, v);
    float dist = 0.0f;
    Vec3 n = kRight;  // coaxial cores: any side will do
    if (d2 > kTinySq) {
        dist = std::sqrt(d2);
        n = v / dist;
    }
    const Vec3 core(b.base.x, g.onB, b.base.z);
    return {dist - b.radius, n, core + n * b.radius};
}

// A capsule core standing at `p` (box space) with `length`, inside a box of half extents `h`:
// the face it leaves by soonest (+x, -x, +z, -z, +y, -y) and how deep it is.
struct FaceExit {
    int face;
    float depth;
};

FaceExit NearestFaceExit(const Vec3& p, const Vec3& h, float length) {
    const float depth[6] = {h.x - p.x, p.x + h.x, h.z - p.z,
                            p.z + h.z, h.y - p.y, p.y + length + h.y};
    int best = 0;
    for (int i = 1; i < 6; ++i) {
        if (depth[i] < depth[best]) {
            best = i;
        }
    }
    return {best, depth[best]};
}

// Where a capsule's core comes nearest to a box, in box space: the core's base `p`, the box
// point (qx, g.onB, qz) and the gap `v` between them, with its squared length `d2`.
struct CoreNearBox {
    Vec3 p;
    float qx;
    float qz;
    Gap g;
    Vec3 v;
    float d2;
};

CoreNearBox NearestCoreToBox(const Capsule& a, const Box& box) {
    const Vec3 p = box.ToLocal(a.base);
    const Vec3& h = box.half;
    const float qx = std::clamp(p.x, -h.x, h.x);
    const float qz = std::clamp(p.z, -h.z, h.z);
    const Gap g = IntervalGap(p.y, p.y + a.length, -h.y, h.y);
    const Vec3 v(p.x - qx, g.gap, p.z - qz);
    return {p, qx, qz, g, v, glm::dot(v, v)};
}

Contact CapsuleVsBox(const Capsule& a, const Box& box) {
    const CoreNearBox c = NearestCoreToBox(a, box);
    const Vec3& p = c.p;
    const Vec3& h = box.half;
    if (c.d2 > kTinySq) {
        const float dist = std::sqrt(c.d2);
        const Vec3 n = c.v / dist;
        return {dist, box.ToWorldDir(n), box.ToWorld(Vec3(c.qx, c.g.onB, c.qz))};
    }
    const Gap& g = c.g;
    // The core runs through the box: leave by the nearest face.
    const FaceExit exit = NearestFaceExit(p, h, a.length);
    const int axis = exit.face < 2 ? 0 : (exit.face < 4 ? 2 : 1);
    const float sign = exit.face % 2 == 0 ? 1.0f : -1.0f;
    Vec3 n(0.0f);
    n[axis] = sign;
    Vec3 point(p.x, g.onB, p.z);
    point[axis] = sign * h[axis];
    return {-exit.depth, box.ToWorldDir(n), box.ToWorld(point)};
}

// CapsuleVsCapsule(a, b).distance, the same value, without the normal and point.
float CapsuleVsCapsuleDistance(const Capsule& a, const Capsule& b) {
    const Gap g = IntervalGap(a.base.y, a.base.y + a.length, b.base.y, b.base.y + b.length);
    const Vec3 v(a.base.x - b.base.x, g.gap, a.base.z - b.base.z);
    const float d2 = glm::dot(v, v);
    float dist = 0.0f;
    if (d2 > kTinySq) {
        dist = std::sqrt(d2);
    }
    return dist - b.radius;
}

// CapsuleVsBox(a, box).distance, the same value, without the normal and point.
float CapsuleVsBoxDistance(const Capsule& a, const Box& box) {
    const CoreNearBox c = NearestCoreToBox(a, box);
    if (c.d2 > kTinySq) {
        return std::sqrt(c.d2);
    }
    return -NearestFaceExit(c.p, box.half, a.length).depth;
}

}  // namespace

float CapsuleDistance(const Capsule& capsule, const Shape& target) {
    return target.kind == ShapeKind::Capsule ? CapsuleVsCapsuleDistance(capsule, target.capsule)
                                             : CapsuleVsBoxDistance(capsule, target.box);
}

Contact CapsuleContact(const Capsule& capsule, const Shape& target) {
    return target.kind == ShapeKind::Capsule ? CapsuleVsCapsule(capsule, target.capsule)
                                             : CapsuleVsBox(capsule, target.box);
}

bool Overlap(const Shape& a, const Shape& b) {
    if (a.kind == ShapeKind::Capsule) {
        return CapsuleDistance(a.capsule, b) < a.capsule.radius;
    }
    if (b.kind == ShapeKind::Capsule) {
        return CapsuleDistance(b.capsule, a) < b.capsule.radius;
    }
    return BoxesOverlap(a.box, b.box);
}

bool SweepCapsule(const Capsule& capsule, const Vec3& motion, const Shape& target, float& t) {
    if (glm::dot(motion, motion) < kTinySq) {
        return false;
    }
    if (target.kind == ShapeKind::Capsule) {
        const Capsule& b = target.capsule;
        const Vec3 lo(b.base.x, b.base.y - capsule.length, b.base.z);
        return CapsuleEntry(capsule.base, motion, lo, b.Top(), capsule.radius + b.radius, 1.0f, t);
    }
    const Box& box = target.box;
    // The base point may sit as far as the capsule's length below the box and still touch it:
    // the box grows downwards by that length.
    Vec3 o = box.ToLocal(capsule.base);
    Vec3 half = box.half;
    o.y += 0.5f * capsule.length;
    half.y += 0.5f * capsule.length;
    return RoundedBoxEntry(o, box.ToLocalDir(motion), half, capsule.radius, 1.0f, t);
}

bool SweptOverlap(const Shape& a, const Vec3& motion, const Shape& b) {
    if (a.kind == ShapeKind::Capsule) {
        if (CapsuleDistance(a.capsule, b) < a.capsule.radius) {
            return true;
        }
        float t = 0.0f;
        return SweepCapsule(a.capsule, motion, b, t);
    }
    if (b.kind == ShapeKind::Capsule) {
        return SweptOverlap(b, -motion, a);
    }
    // Two boxes: sample the move finely enough that no pose skips over the thinner box.
    const float thinnest = std::max(1e-3f, std::min({a.box.half.x, a.box.half.y, a.box.half.z,
                                                     b.box.half.x, b.box.half.y, b.box.half.z}));
    const float len = glm::length(motion);
    const int steps = std::clamp(static_cast<int>(std::ceil(len / thinnest)), 1, 64);
    for (int i = 0; i <= steps; ++i) {
        const Shape moved = Translated(a, motion * (static_cast<float>(i) / steps));
        if (BoxesOverlap(moved.box, b.box)) {
            return true;
        }
    }
    return false;
}

bool RaycastShape(const Vec3& origin, const Vec3& direction, float maxDistance, const Shape& shape,
                  float& distance, Vec3& normal) {
    if (shape.kind == ShapeKind::Capsule) {
        const Capsule& c = shape.capsule;
        const Capsule point{origin, 0.0f, 0.0f};
        if (CapsuleVsCapsuleDistance(point, c) < 0.0f) {
            return false;
        }
        float t = 0.0f;
        if (!CapsuleEntry(origin, direction, c.base, c.Top(), c.radius, maxDistance, t)) {
            return false;
        }
        const Vec3 p = origin + direction * t;
        const Vec3 core(c.base.x, std::clamp(p.y, c.base.y, c.base.y + c.length), c.base.z);
        const Vec3 out = p - core;
        const float len = glm::length(out);
        normal = len > 1e-6f ? out / len : -direction;
        distance = t;
        return true;
    }
    const Box& b = shape.box;
    const Vec3 d = b.ToLocalDir(direction);
    float t = 0.0f;
    int axis = 0;
    if (!SlabEntry(b.ToLocal(origin), d, b.half, maxDistance, t, axis) || axis < 0) {
        return false;
    }
    Vec3 n(0.0f);
    n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    normal = b.ToWorldDir(n);
    distance = t;
    return true;
}

bool RayHitsAabb(const Vec3& origin, const Vec3& direction, float maxDistance, const Aabb& box) {
    const Vec3 c = 0.5f * (box.min + box.max);
    const Vec3 h = 0.5f * (box.max - box.min);
    float tEnter = 0.0f;
    float tExit = 0.0f;
    int axis = 0;
    return Slab(origin - c, direction, h, maxDistance, tEnter, tExit, axis);
}

}  // namespace engine::detail
