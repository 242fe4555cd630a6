#include "engine/physics/detail/collision_world.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/physics/detail/geometry.h"
#include "engine/physics/layers.h"

namespace engine::detail {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr int kMaxSlideIterations = 6;
constexpr int kMaxRecoveryIterations = 4;
// A motion this much into a touched surface (relative to its length) counts as pushing it.
constexpr float kPushFraction = 1e-4f;

Aabb RayBounds(const Vec3& origin, const Vec3& direction, float maxDistance) {
    if (!(maxDistance < kInf)) {
        return {Vec3(-kInf), Vec3(kInf)};
    }
    const Vec3 end = origin + direction * maxDistance;
    return {glm::min(origin, end), glm::max(origin, end)};
}

}  // namespace

CollisionWorld::CollisionWorld(const Layers& layers)
    : layers_(layers), proxies_(1024), bodies_(512) {
    loose_.reserve(256);
    dynamic_.reserve(512);
    stamps_.reserve(1024);
    stamps_.push_back(0);
    candidates_.reserve(256);
    rayHits_.reserve(64);
    overlaps_.reserve(64);
}

ProxyId CollisionWorld::CreateProxy(const ProxyDef& def) {
    const ProxyId id = proxies_.Acquire();
    const uint32_t index = id.index;
    if (index >= stamps_.size()) {
        assert(index <= kIndexMask && "too many colliders");
        stamps_.push_back(0);
    }
    Proxy& p = proxies_[index];
    p.shape = def.shape;
    p.startShape = def.shape;
    p.motion = Vec3(0.0f);
    p.aabb = ShapeBounds(def.shape);
    p.user = def.user;
    p.bodyKey = def.bodyKey;
    p.body = 0;
    p.nextInBody = 0;
    p.layer = Layers::Clamp(def.layer);
    p.trigger = def.trigger;
    p.mover = def.mover;
    p.filedAtRest = false;
    p.lastChange = rebuilds_;
    loose_.push_back(index);
    return id;
}

bool CollisionWorld::IsAlive(ProxyId id) const {
    return proxies_.Contains(id);
}

void CollisionWorld::DestroyProxy(ProxyId id) {
    if (!IsAlive(id)) {
        return;
    }
    Detach(id.index);
    // Only one filed in the resting grid changes it.
    staticDirty_ = staticDirty_ || proxies_[id.index].filedAtRest;
    proxies_[id.index].filedAtRest = false;
    proxies_[id.index].user = nullptr;
    proxies_.Free(id);
}

void CollisionWorld::SetPose(ProxyId id, const Shape& shape, int layer) {
    if (!IsAlive(id)) {
        return;
    }
    Proxy& p = proxies_[id.index];
    const Aabb box = ShapeBounds(shape);
    // The grid still files it at its old box: until the next rebuild, look at it directly.
    if (!p.mover && (box.min != p.aabb.min || box.max != p.aabb.max)) {
        loose_.push_back(id.index);
        MarkChanged(p);
    }
    p.shape = shape;
    p.startShape = shape;
    p.motion = Vec3(0.0f);
    p.aabb = box;
    p.layer = Layers::Clamp(layer);
}

void CollisionWorld::SetTrigger(ProxyId id, bool trigger) {
    if (IsAlive(id)) {
        proxies_[id.index].trigger = trigger;
    }
}

BodyId CollisionWorld::CreateBody() {
    const BodyId id = bodies_.Acquire();
    BodySlot& b = bodies_[id.index];
    b.state = BodyState{};
    b.firstProxy = 0;
    return id;
}

bool CollisionWorld::IsAlive(BodyId id) const {
    return bodies_.Contains(id);
}

void CollisionWorld::DestroyBody(BodyId id) {
    if (!IsAlive(id)) {
        return;
    }
    BodySlot& b = bodies_[id.index];
    for (uint32_t i = b.firstProxy; i != 0;) {
        Proxy& p = proxies_[i];
        const uint32_t next = p.nextInBody;
        p.body = 0;
        p.nextInBody = 0;
        MarkChanged(p);
        i = next;
    }
    b.firstProxy = 0;
    bodies_.Free(id);
}

void CollisionWorld::Attach(ProxyId proxy, BodyId body) {
    if (!IsAlive(proxy) || !IsAlive(body)) {
        return;
    }
    Detach(proxy.index);
    Proxy& p = proxies_[proxy.index];
    BodySlot& b = bodies_[body.index];
    p.body = body.index;
    p.nextInBody = b.firstProxy;
    MarkChanged(p);
    b.firstProxy = proxy.index;
}

void CollisionWorld::Detach(uint32_t index) {
    Proxy& p = proxies_[index];
    if (p.body == 0) {
        return;
    }
    uint32_t* link = &bodies_[p.body].firstProxy;
    while (*link != 0 && *link != index) {
        link = &proxies_[*link].nextInBody;
    }
    if (*link == index) {
        *link = p.nextInBody;
    }
    p.body = 0;
    p.nextInBody = 0;
    MarkChanged(p);
}

void CollisionWorld::MarkChanged(Proxy& p) {
    p.lastChange = rebuilds_;
    staticDirty_ = staticDirty_ || p.filedAtRest;
}

bool CollisionWorld::IsKeyAlive(uint32_t key) const {
    const uint32_t index = key & kIndexMask;
    return index != 0 && proxies_.IsLive(index) && Key(index) == key;
}

void CollisionWorld::NextStamp() {
    if (++stamp_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0u);
        stamp_ = 1;
    }
}

template <typename Fn>
void CollisionWorld::ForEachCandidate(const Aabb& box, bool withLoose, Fn&& fn) {
    NextStamp();
    auto visit = [&](uint32_t i) {
        Proxy& p = proxies_[i];
        if (!proxies_.IsLive(i) || stamps_[i] == stamp_) {
            return;
        }
        stamps_[i] = stamp_;
        if (Overlaps(p.aabb, box)) {
            fn(i, p);
        }
    };
    BroadPhase::QueryBoth(staticGrid_, dynamicGrid_, box, visit);
    if (withLoose) {
        for (uint32_t i : loose_) {
            visit(i);
        }
    }
}

void CollisionWorld::Rebuild() {
    ++rebuilds_;
    // Which grid a proxy sits in changes nothing a query sees (both are visited as one), only
    // how much a rebuild refiles: a resting proxy joins the resting grid once it has stayed
    // unchanged a while, and leaves it (refiling that grid) when it changes.
    if (staticDirty_ || (unsettled_ > 0 && rebuilds_ % kSettleRebuilds == 0)) {
        staticGrid_.Clear();
        for (uint32_t i = 1; i < proxies_.End(); ++i) {
            Proxy& p = proxies_[i];
            p.filedAtRest = false;
            if (!proxies_.IsLive(i) || p.Dynamic()) {
                continue;
            }
            if (rebuilds_ - p.lastChange >= kSettleRebuilds) {
                p.filedAtRest = true;
                staticGrid_.Add(i, p.aabb);
            }
        }
        staticGrid_.Finish();
        staticDirty_ = false;
    }
    dynamicGrid_.Clear();
    loose_.clear();
    dynamic_.clear();
    unsettled_ = 0;
    for (uint32_t i = 1; i < proxies_.End(); ++i) {
        const Proxy& p = proxies_[i];
        if (!proxies_.IsLive(i) || p.filedAtRest) {
            continue;
        }
        dynamicGrid_.Add(i, p.aabb);
        if (!p.Dynamic()) {
            ++unsettled_;
            continue;
        }
        // Movers are filed too, for the pairs looked for right now, but they move before the
        // next rebuild and so are always looked at directly as well.
        if (p.mover) {
            loose_.push_back(i);
        }
        dynamic_.push_back(i);
    }
    dynamicGrid_.Finish();
}

void CollisionWorld::RebuildIfCrowded() {
    if (loose_.size() > kMaxLoose) {
        Rebuild();
    }
}

void CollisionWorld::Step(float dt, const Vec3& gravity) {
    MoveBodies(dt, gravity);
    Rebuild();
    FindPairs();
}

void CollisionWorld::MoveBodies(float dt, const Vec3& gravity) {
    for (uint32_t bi = 1; bi < bodies_.End(); ++bi) {
        BodySlot& b = bodies_[bi];
        if (!bodies_.IsLive(bi)) {
            continue;
        }
        BodyState& s = b.state;
        s.displacement = Vec3(0.0f);
        if (s.kinematic) {
            s.acceleration = Vec3(0.0f);
            continue;
        }
        const Vec3 a = (s.useGravity ? gravity : Vec3(0.0f)) + s.acceleration;
        s.acceleration = Vec3(0.0f);
        // Exact for constant acceleration, so a ballistic arc lands where it was aimed.
        Vec3 d = s.velocity * dt + a * (0.5f * dt * dt);
        s.velocity += a * dt;
        for (uint32_t i = b.firstProxy; i != 0; i = proxies_[i].nextInBody) {
            const Proxy& p = proxies_[i];
            if (p.trigger || p.shape.kind != ShapeKind::Capsule) {
                continue;
            }
            // A solid round body slides along what it meets and loses the speed into it.
            const SlideResult r =
                Slide(proxies_.HandleAt(i), p.shape.capsule, d, p.layer, p.bodyKey);
            d = r.displacement;
            for (int h = 0; h < r.hitCount; ++h) {
                const float into = glm::dot(s.velocity, r.hits[h].normal);
                if (into < 0.0f) {
                    s.velocity -= into * r.hits[h].normal;
                }
            }
            break;
        }
        s.displacement = d;
        for (uint32_t i = b.firstProxy; i != 0; i = proxies_[i].nextInBody) {
            Proxy& p = proxies_[i];
            p.startShape = p.shape;
            p.shape = Translated(p.shape, d);
            p.motion = d;
            p.aabb = Union(ShapeBounds(p.startShape), ShapeBounds(p.shape));
        }
    }
}

void CollisionWorld::FindPairs() {
    tracker_.Begin();
    for (uint32_t d : dynamic_) {
        Proxy& pd = proxies_[d];
        if (!proxies_.IsLive(d)) {
            continue;
        }
        ForEachCandidate(pd.aabb, false, [&](uint32_t c, Proxy& pc) {
            // Two moving proxies are looked at once, from the lower slot.
            if (c == d || (pc.Dynamic() && c < d)) {
                return;
            }
            if ((!pd.trigger && !pc.trigger) || pd.bodyKey == pc.bodyKey ||
                !layers_.Collide(pd.layer, pc.layer)) {
                return;
            }
            const Vec3 relative = pd.motion - pc.motion;
            const bool touching = glm::dot(relative, relative) > 1e-12f
                                      ? SweptOverlap(pd.startShape, relative, pc.startShape)
                                      : Overlap(pd.shape, pc.shape);
            if (touching) {
                const uint32_t lo = std::min(c, d);
                const uint32_t hi = std::max(c, d);
                tracker_.Add((static_cast<uint64_t>(Key(lo)) << 32) | Key(hi));
            }
        });
    }
    tracker_.Finish();
}

bool CollisionWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                             LayerMask mask, bool triggers, RayResult& out) {
    RebuildIfCrowded();
    bool found = false;
    float best = maxDistance;
    ForEachCandidate(RayBounds(origin, direction, maxDistance), true, [&](uint32_t, Proxy& p) {
        if (!Accepts(p, mask, triggers) || !RayHitsAabb(origin, direction, best, p.aabb)) {
            return;
        }
        float t = 0.0f;
        Vec3 n(0.0f);
        if (RaycastShape(origin, direction, best, p.shape, t, n) && (!found || t < best)) {
            found = true;
            best = t;
            out = {p.user, t, origin + direction * t, n};
        }
    });
    return found;
}

const std::vector<RayResult>& CollisionWorld::RaycastAll(const Vec3& origin, const Vec3& direction,
                                                         float maxDistance, LayerMask mask,
                                                         bool triggers) {
    RebuildIfCrowded();
    rayHits_.clear();
    ForEachCandidate(RayBounds(origin, direction, maxDistance), true, [&](uint32_t, Proxy& p) {
        if (!Accepts(p, mask, triggers) || !RayHitsAabb(origin, direction, maxDistance, p.aabb)) {
            return;
        }
        float t = 0.0f;
        Vec3 n(0.0f);
        if (RaycastShape(origin, direction, maxDistance, p.shape, t, n)) {
            rayHits_.push_back({p.user, t, origin + direction * t, n});
        }
    });
    std::sort(rayHits_.begin(), rayHits_.end(),
              [](const RayResult& a, const RayResult& b) { return a.distance < b.distance; });
    return rayHits_;
}

const std::vector<void*>& CollisionWorld::OverlapSphere(const Vec3& center, float radius,
                                                        LayerMask mask, bool triggers) {
    RebuildIfCrowded();
    overlaps_.clear();
    const Capsule sphere{center, 0.0f, radius};
    ForEachCandidate(CapsuleBounds(sphere), true, [&](uint32_t, Proxy& p) {
        if (Accepts(p, mask, triggers) && CapsuleContact(sphere, p.shape).distance < radius) {
            overlaps_.push_back(p.user);
        }
    });
    return overlaps_;
}

bool CollisionWorld::CheckSphere(const Vec3& center, float radius, LayerMask mask, bool triggers) {
    RebuildIfCrowded();
    bool any = false;
    const Capsule sphere{center, 0.0f, radius};
    ForEachCandidate(CapsuleBounds(sphere), true, [&](uint32_t, Proxy& p) {
        if (!any && Accepts(p, mask, triggers) &&
            CapsuleContact(sphere, p.shape).distance < radius) {
            any = true;
        }
    });
    return any;
}

bool CollisionWorld::CapsuleCast(ProxyId self, const Capsule& capsule, const Vec3& motion,
                                 LayerMask mask, bool triggers, CastResult& out) {
    RebuildIfCrowded();
    const float radius = capsule.radius;
    const float len = glm::length(motion);
    const Capsule end{capsule.base + motion, capsule.length, radius};
    const Aabb reach = Inflate(Union(CapsuleBounds(capsule), CapsuleBounds(end)), kContactSlop);
    float best = kInf;
    uint32_t hit = 0;
    Contact contact;
    ForEachCandidate(reach, true, [&](uint32_t i, Proxy& p) {
        if (i == self.index || !Accepts(p, mask, triggers)) {
            return;
        }
        const Contact k = CapsuleContact(capsule, p.shape);
        if (k.distance < radius + kContactSlop) {
            if (best > 0.0f && glm::dot(motion, k.normal) < -kPushFraction * len) {
                best = 0.0f;
                hit = i;
                contact = k;
            }
            return;
        }
        float t = 0.0f;
        if (best > 0.0f && SweepCapsule(capsule, motion, p.shape, t) && t < best) {
            best = t;
            hit = i;
        }
    });
    if (hit == 0) {
        return false;
    }
    if (best > 0.0f) {
        const Capsule at{capsule.base + motion * best, capsule.length, radius};
        contact = CapsuleContact(at, proxies_[hit].shape);
    }
    out = {proxies_[hit].user, best, contact.point, contact.normal};
    return true;
}

SlideResult CollisionWorld::Slide(ProxyId self, const Capsule& capsule, const Vec3& motion,
                                  int layer, uint64_t bodyKey) {
    RebuildIfCrowded();
    SlideResult result;
    const float radius = capsule.radius;
    const float motionLength = glm::length(motion);
    candidates_.clear();
    const Aabb reach = Inflate(CapsuleBounds(capsule), motionLength + kContactSlop);
    ForEachCandidate(reach, true, [&](uint32_t i, Proxy& p) {
        if (i == self.index || p.trigger || p.bodyKey == bodyKey ||
            !layers_.Collide(layer, p.layer)) {
            return;
        }
        candidates_.push_back(i);
    });

    Capsule cur = capsule;
    // Leave whatever the capsule was put into, deepest first.
    for (int iter = 0; iter < kMaxRecoveryIterations; ++iter) {
        float deepest = -kContactSlop;
        Vec3 push(0.0f);
        for (uint32_t c : candidates_) {
            const Contact k = CapsuleContact(cur, proxies_[c].shape);
            const float gap = k.distance - radius;
            if (gap < deepest) {
                deepest = gap;
                push = k.normal * -gap;
            }
        }
        if (deepest >= -kContactSlop) {
            break;
        }
        cur.base += push;
    }

    Vec3 remaining = motion;
    float travelled = 0.0f;
    std::array<Vec3, kMaxSlideIterations> planes{};
    int planeCount = 0;
    for (int iter = 0; iter < kMaxSlideIterations; ++iter) {
        const float len = glm::length(remaining);
        if (len < 1e-7f) {
            break;
        }
        float bestT = kInf;
        uint32_t best = 0;
        Contact bestContact;
        for (uint32_t c : candidates_) {
            const Shape& s = proxies_[c].shape;
            const Contact k = CapsuleContact(cur, s);
            if (k.distance < radius + kContactSlop) {
                // Already touching: it stops the move only when pushed into.
                if (glm::dot(remaining, k.normal) < -kPushFraction * len && bestT > 0.0f) {
                    bestT = 0.0f;
                    best = c;
                    bestContact = k;
                }
                continue;
            }
            float t = 0.0f;
            if (bestT > 0.0f && SweepCapsule(cur, remaining, s, t) && t < bestT) {
                bestT = t;
                best = c;
            }
        }
        if (best == 0) {
            cur.base += remaining;
            travelled += len;
            break;
        }
        cur.base += remaining * bestT;
        travelled += len * bestT;
        if (bestT > 0.0f) {
            bestContact = CapsuleContact(cur, proxies_[best].shape);
        }
        const Vec3 n = bestContact.normal;
        void* user = proxies_[best].user;
        bool seen = false;
        for (int h = 0; h < result.hitCount; ++h) {
            seen = seen || result.hits[h].user == user;
        }
        if (!seen && result.hitCount < SlideResult::kMaxHits) {
            result.hits[result.hitCount++] = {user, bestContact.point, n, travelled};
        }

        const Vec3 leftover = remaining * (1.0f - bestT);
        Vec3 slide = leftover - glm::dot(leftover, n) * n;
        // Between two surfaces the only way on is along their crease; between three, none.
        for (int p = 0; p < planeCount; ++p) {
            if (glm::dot(slide, planes[p]) >= -kPushFraction * len) {
                continue;
            }
            const Vec3 crease = glm::cross(planes[p], n);
            const float creaseLength = glm::length(crease);
            if (creaseLength < 1e-6f) {
                slide = Vec3(0.0f);
                break;
            }
            const Vec3 along = crease / creaseLength;
            slide = along * glm::dot(leftover, along);
            for (int q = 0; q < planeCount; ++q) {
                if (q != p && glm::dot(slide, planes[q]) < -kPushFraction * len) {
                    slide = Vec3(0.0f);
                }
            }
            break;
        }
        if (planeCount < kMaxSlideIterations) {
            planes[static_cast<size_t>(planeCount++)] = n;
        }
        remaining = slide;
    }
    result.displacement = cur.base - capsule.base;
    return result;
}

}  // namespace engine::detail
