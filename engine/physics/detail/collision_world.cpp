#include "engine/physics/detail/collision_world.h"

#include <algorithm>
#include <bit>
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
    : layers_(layers), proxies_(1024), bodies_(512), restingGrid_(BroadPhase::Layout::kTiled) {
    hot_.reserve(1024);
    hot_.emplace_back();
    dirty_.reserve(1024);
    loose_.reserve(256);
    dynamic_.reserve(512);
    candidates_.reserve(256);
    restingOversizeTriggers_.reserve(64);
    rayHits_.reserve(64);
    overlaps_.reserve(64);
}

ProxyId CollisionWorld::CreateProxy(const ProxyDef& def) {
    const ProxyId id = proxies_.Acquire();
    const uint32_t index = id.index;
    if (index >= hot_.size()) {
        assert(index <= kIndexMask && "too many colliders");
        hot_.emplace_back();
    }
    Proxy& p = proxies_[index];
    p.shape = def.shape;
    p.user = def.user;
    p.bodyKey = def.bodyKey;
    p.body = 0;
    p.nextInBody = 0;
    p.layer = Layers::Clamp(def.layer);
    hot_[index].bounds = ShapeBounds(def.shape);
    hot_[index].layer = static_cast<uint8_t>(p.layer);
    hot_[index].flags =
        static_cast<uint8_t>((hot_[index].flags & (kListed | kDirty)) | kLive |
                             (def.trigger ? kTrigger : 0) | (def.mover ? kMover : 0));
    loose_.push_back(index);
    MarkDirty(index);
    ListDynamic(index);
    NoteSolidChange(index);
    return id;
}

bool CollisionWorld::IsAlive(ProxyId id) const {
    return proxies_.Contains(id);
}

uint64_t CollisionWorld::SolidChanges(LayerMask mask) const {
    uint64_t changes = 0;
    for (uint32_t layers = mask & changedLayers_; layers != 0; layers &= layers - 1) {
        changes += solidChanges_[static_cast<size_t>(std::countr_zero(layers))];
    }
    return changes;
}

void CollisionWorld::DestroyProxy(ProxyId id) {
    if (!IsAlive(id)) {
        return;
    }
    NoteSolidChange(id.index);
    Detach(id.index);
    hot_[id.index].flags &= kListed | kDirty;
    ListDynamic(id.index);
    MarkDirty(id.index);
    proxies_[id.index].user = nullptr;
    proxies_.Free(id);
}

void CollisionWorld::SetPose(ProxyId id, const Shape& shape, int layer) {
    if (!IsAlive(id)) {
        return;
    }
    const uint32_t i = id.index;
    Proxy& p = proxies_[i];
    NoteSolidChange(i);
    const Aabb box = ShapeBounds(shape);
    if (box.min != hot_[i].bounds.min || box.max != hot_[i].bounds.max) {
        // The grid still files it at its old box: until the next rebuild, look at it directly.
        // Movers are looked at directly anyway.
        if ((hot_[i].flags & kMover) == 0) {
            loose_.push_back(i);
        }
        MarkDirty(i);
    }
    p.shape = shape;
    hot_[i].flags &= static_cast<uint8_t>(~kStepped);
    hot_[i].bounds = box;
    p.layer = Layers::Clamp(layer);
    hot_[i].layer = static_cast<uint8_t>(p.layer);
    NoteSolidChange(i);
}

void CollisionWorld::SetTrigger(ProxyId id, bool trigger) {
    if (IsAlive(id)) {
        NoteSolidChange(id.index);
        hot_[id.index].flags =
            static_cast<uint8_t>((hot_[id.index].flags & ~kTrigger) | (trigger ? kTrigger : 0));
        NoteSolidChange(id.index);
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
        hot_[i].flags &= static_cast<uint8_t>(~kOnBody);
        ListDynamic(i);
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
    b.firstProxy = proxy.index;
    hot_[proxy.index].flags |= kOnBody;
    ListDynamic(proxy.index);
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
    hot_[index].flags &= static_cast<uint8_t>(~kOnBody);
    ListDynamic(index);
}

void CollisionWorld::MarkDirty(uint32_t index) {
    if ((hot_[index].flags & kDirty) == 0) {
        hot_[index].flags |= kDirty;
        dirty_.push_back(index);
    }
}

void CollisionWorld::ListDynamic(uint32_t index) {
    const uint8_t f = hot_[index].flags;
    const bool wanted = (f & kLive) != 0 && Dynamic(f);
    if (wanted == ((f & kListed) != 0)) {
        return;
    }
    const auto at = std::lower_bound(dynamic_.begin(), dynamic_.end(), index);
    if (wanted) {
        dynamic_.insert(at, index);
        hot_[index].flags |= kListed;
    } else {
        dynamic_.erase(at);
        hot_[index].flags &= static_cast<uint8_t>(~kListed);
    }
    // It joins or leaves the resting grid.
    MarkDirty(index);
}

bool CollisionWorld::IsKeyAlive(uint32_t key) const {
    const uint32_t index = key & kIndexMask;
    return index != 0 && proxies_.IsLive(index) && Key(index) == key;
}

void CollisionWorld::NextStamp() {
    if (++stamp_ == 0) {
        for (Hot& h : hot_) {
            h.stamp = 0;
        }
        stamp_ = 1;
    }
}

template <typename Fn>
void CollisionWorld::ForEachCandidate(const Aabb& box, bool withLoose, Fn&& fn) {
    NextStamp();
    bool going = true;
    auto visit = [&](uint32_t i) {
        if ((hot_[i].flags & kLive) == 0 || hot_[i].stamp == stamp_) {
            return true;
        }
        hot_[i].stamp = stamp_;
        if (Overlaps(hot_[i].bounds, box)) {
            going = fn(i);
        }
        return going;
    };
    // The grid met it at the box it was filed with: unless moved since, that is its bounds.
    auto visitFiled = [&](uint32_t i) {
        const uint8_t f = hot_[i].flags;
        if ((f & kLive) == 0 || hot_[i].stamp == stamp_) {
            return true;
        }
        hot_[i].stamp = stamp_;
        if ((f & kDirty) == 0 || Overlaps(hot_[i].bounds, box)) {
            going = fn(i);
        }
        return going;
    };
    grid_.Query(box, visitFiled);
    if (withLoose) {
        for (size_t k = 0; going && k < loose_.size(); ++k) {
            // A mover that kept its box since the rebuild is met in the grid already.
            if ((hot_[loose_[k]].flags & kDirty) != 0) {
                visit(loose_[k]);
            }
        }
    }
}

void CollisionWorld::Rebuild() {
    for (const uint32_t i : dirty_) {
        const uint8_t f = hot_[i].flags;
        hot_[i].flags = static_cast<uint8_t>(f & ~kDirty);
        if ((f & kLive) != 0) {
            grid_.Set(i, hot_[i].bounds);
        } else {
            grid_.Remove(i);
        }
        if ((f & kLive) != 0 && !Dynamic(f)) {
            restingGrid_.Set(i, hot_[i].bounds);
            ++restingChanges_;
        } else if (restingGrid_.Filed(i)) {
            restingGrid_.Remove(i);
            ++restingChanges_;
        }
    }
    dirty_.clear();
    // Movers are filed too, for the pairs looked for right now, but they move before the next
    // rebuild and so are always looked at directly as well.
    loose_.clear();
    for (const uint32_t i : dynamic_) {
        if ((hot_[i].flags & kMover) != 0) {
            loose_.push_back(i);
        }
    }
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
            if ((hot_[i].flags & kTrigger) != 0 || p.shape.kind != ShapeKind::Capsule) {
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
            hot_[i].flags |= kStepped;
            NoteSolidChange(i);
            hot_[i].bounds = Union(ShapeBounds(p.startShape), ShapeBounds(p.shape));
            MarkDirty(i);
        }
    }
}

bool CollisionWorld::PackedRestingReady() {
    if (packedAt_ != restingChanges_ && pairsSawAt_ == restingChanges_) {
        // Worth it for a crowd of movers in a small room: a copy costs about as much as a few
        // dozen lookups per mover would save, so a large or far-flung room keeps to the grid.
        constexpr int64_t kWorkPerMover = 16;
        packedHolds_ = restingPacked_.Build(restingGrid_,
                                            kWorkPerMover * static_cast<int64_t>(dynamic_.size()));
        packedAt_ = restingChanges_;
    }
    pairsSawAt_ = restingChanges_;
    return packedAt_ == restingChanges_ && packedHolds_;
}

// Right after a rebuild every live proxy is filed at its bounds, so the pairs are exactly those
// of bounds that overlap, with at least one side moving; which way they are found changes
// nothing. A moving proxy looks for its resting partners in the grid of resting proxies alone,
// and for its moving ones only when its layer has fewer moving proxies than the partner's (both
// look within one layer), so a crowd of projectiles does not look through itself. Within a cell
// walk a pair is met once: in the first cell the two share. Pairs met twice count once.
void CollisionWorld::FindPairs() {
    tracker_.Begin();
    std::array<uint32_t, Layers::kCount> moving{};
    for (const uint32_t d : dynamic_) {
        ++moving[static_cast<size_t>(std::countr_zero(LayerBits(d)))];
    }
    LayerMask movingLayers = 0;
    for (int l = 0; l < Layers::kCount; ++l) {
        movingLayers |= moving[static_cast<size_t>(l)] != 0 ? Layers::Bit(l) : 0u;
    }
    // The layers each moving layer looks through for moving partners.
    std::array<LayerMask, Layers::kCount> seeksOf{};
    for (int layer = 0; layer < Layers::kCount; ++layer) {
        const uint32_t mine = moving[static_cast<size_t>(layer)];
        if (mine == 0) {
            continue;
        }
        LayerMask seeks = 0;
        for (LayerMask m = layers_.CollisionMask(layer) & movingLayers; m != 0; m &= m - 1) {
            const int l = std::countr_zero(m);
            const uint32_t theirs = moving[static_cast<size_t>(l)];
            if (l == layer || mine < theirs || (mine == theirs && layer < l)) {
                seeks |= Layers::Bit(l);
            }
        }
        seeksOf[static_cast<size_t>(layer)] = seeks;
    }
    const bool packed = PackedRestingReady();
    restingOversizeTriggers_.clear();
    for (const uint32_t c : restingGrid_.Oversize()) {
        if ((hot_[c].flags & kTrigger) != 0) {
            restingOversizeTriggers_.push_back(c);
        }
    }
    for (const uint32_t d : dynamic_) {
        if (!grid_.InCells(d)) {
            // Too large for cells: everything it overlaps, as any query would find it, moving
            // partners of lower slots included (they may not look for it).
            ForEachCandidate(hot_[d].bounds, false, [&](uint32_t c) {
                if (Dynamic(hot_[c].flags)) {
                    TryPair(std::min(c, d), std::max(c, d));
                } else {
                    TryPair(d, c);
                }
                return true;
            });
            continue;
        }
        const int layer = std::countr_zero(LayerBits(d));
        const LayerMask meets = layers_.CollisionMask(layer);
        const LayerMask seeks = seeksOf[static_cast<size_t>(layer)];
        const bool triggerD = (hot_[d].flags & kTrigger) != 0;
        const Aabb bd = hot_[d].bounds;
        const BroadPhase::CellRange& rd = grid_.Cells(d);
        // Both grids file it at the same cells, had it a place in the resting one. Resting
        // proxies are filed at their bounds, so the copy's boxes are theirs.
        if (packed) {
            restingPacked_.ForEachOverlapping(rd, bd, [&](uint32_t c) {
                if ((meets & LayerBits(c)) != 0 && (triggerD || (hot_[c].flags & kTrigger) != 0)) {
                    TryPair(d, c);
                }
            });
        } else {
            restingGrid_.ForEachInCells(rd, [&](int32_t x, int32_t z, uint32_t c) {
                const uint8_t fc = hot_[c].flags;
                if ((meets & LayerBits(c)) == 0 || !(triggerD || (fc & kTrigger) != 0)) {
                    return;
                }
                const BroadPhase::CellRange& rc = restingGrid_.Cells(c);
                if (x == std::max(rd.x0, rc.x0) && z == std::max(rd.z0, rc.z0) &&
                    Overlaps(hot_[c].bounds, bd)) {
                    TryPair(d, c);
                }
            });
        }
        // Large resting ones (floors, say): only triggers can pair with a solid one.
        for (const uint32_t c : triggerD ? restingGrid_.Oversize() : restingOversizeTriggers_) {
            if ((meets & LayerBits(c)) != 0 && Overlaps(hot_[c].bounds, bd)) {
                TryPair(d, c);
            }
        }
        if (seeks == 0) {
            continue;
        }
        auto moved = [&](uint32_t c) {
            const uint8_t fc = hot_[c].flags;
            return (seeks & LayerBits(c)) != 0 && Dynamic(fc) && (fc & kLive) != 0 &&
                   (triggerD || (fc & kTrigger) != 0) && c != d &&
                   (LayerBits(c) != LayerBits(d) || c > d);
        };
        grid_.ForEachInCells(rd, [&](int32_t x, int32_t z, uint32_t c) {
            if (!moved(c)) {
                return;
            }
            const BroadPhase::CellRange& rc = grid_.Cells(c);
            if (x == std::max(rd.x0, rc.x0) && z == std::max(rd.z0, rc.z0) &&
                Overlaps(hot_[c].bounds, bd)) {
                TryPair(std::min(c, d), std::max(c, d));
            }
        });
        for (const uint32_t c : grid_.Oversize()) {
            if (moved(c) && Overlaps(hot_[c].bounds, bd)) {
                TryPair(std::min(c, d), std::max(c, d));
            }
        }
    }
    tracker_.Finish();
}

void CollisionWorld::TryPair(uint32_t d, uint32_t c) {
    const uint8_t fd = hot_[d].flags;
    const uint8_t fc = hot_[c].flags;
    // Two moving proxies are looked at once, from the lower slot.
    if (c == d || (Dynamic(fc) && c < d)) {
        return;
    }
    const Proxy& pd = proxies_[d];
    const Proxy& pc = proxies_[c];
    if (((fd | fc) & kTrigger) == 0 || pd.bodyKey == pc.bodyKey ||
        !layers_.Collide(pd.layer, pc.layer)) {
        return;
    }
    const Vec3 relative = MotionOf(d) - MotionOf(c);
    const bool touching = glm::dot(relative, relative) > 1e-12f
                              ? SweptOverlap(StartShape(d), relative, StartShape(c))
                              : Overlap(pd.shape, pc.shape);
    if (touching) {
        const uint32_t lo = std::min(c, d);
        const uint32_t hi = std::max(c, d);
        tracker_.Add((static_cast<uint64_t>(Key(lo)) << 32) | Key(hi));
    }
}

bool CollisionWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                             LayerMask mask, bool triggers, RayResult& out) {
    RebuildIfCrowded();
    bool found = false;
    RayResult walked;
    if (WalkRay(origin, direction, maxDistance, mask, triggers, found, walked)) {
        if (found) {
            out = walked;
        }
        return found;
    }
    return OrderedRaycast(origin, direction, maxDistance, mask, triggers, out);
}

// Meeting the candidates in the grid's order, keeping the first of equal distances.
bool CollisionWorld::OrderedRaycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    LayerMask mask, bool triggers, RayResult& out) {
    bool found = false;
    float best = maxDistance;
    ForEachCandidate(RayBounds(origin, direction, maxDistance), true, [&](uint32_t i) {
        if (!Accepts(i, mask, triggers) || !RayHitsAabb(origin, direction, best, hot_[i].bounds)) {
            return true;
        }
        float t = 0.0f;
        Vec3 n(0.0f);
        if (RaycastShape(origin, direction, best, proxies_[i].shape, t, n) &&
            (!found || t < best)) {
            found = true;
            best = t;
            out = {proxies_[i].user, t, origin + direction * t, n};
        }
        return true;
    });
    return found;
}

// A proxy's shape lies inside its bounds, so a hit at distance t lies in a cell the ray crosses
// by then: once the cells up to the nearest hit so far are seen, no farther cell can hold a
// nearer one. Cells are taken a little wide, so rounding cannot hide one.
//
// Met in the grid's order, a candidate takes the lead when its bounds are crossed within the
// lead's distance and it is hit nearer. The nearest hit found here is the one the ordered visit
// ends with, unless another is hit at exactly its distance or its own bounds are crossed only
// beyond it; then only the ordered visit can tell.
bool CollisionWorld::WalkRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                             LayerMask mask, bool triggers, bool& found, RayResult& out) {
    const Aabb reach = RayBounds(origin, direction, maxDistance);
    const RayAabbTest slab(origin, direction);
    NextStamp();
    uint32_t best = 0;
    float bestT = 0.0f;
    Vec3 bestN(0.0f);
    bool tie = false;
    // Those shape-tested, in case the lead's bounds are crossed only beyond its hit.
    std::array<uint32_t, 64> tested;
    size_t testedCount = 0;
    auto consider = [&](uint32_t i) {
        if ((hot_[i].flags & kLive) == 0 || hot_[i].stamp == stamp_) {
            return;
        }
        hot_[i].stamp = stamp_;
        if (!Accepts(i, mask, triggers) || !Overlaps(hot_[i].bounds, reach) ||
            !slab.Hits(hot_[i].bounds, maxDistance)) {
            return;
        }
        if (testedCount < tested.size()) {
            tested[testedCount] = i;
        }
        ++testedCount;
        float t = 0.0f;
        Vec3 n(0.0f);
        if (!RaycastShape(origin, direction, best != 0 ? bestT : maxDistance, proxies_[i].shape, t,
                          n)) {
            return;
        }
        if (best == 0 || t < bestT) {
            best = i;
            bestT = t;
            bestN = n;
            tie = false;
        } else if (t == bestT) {
            tie = true;
        }
    };
    for (const uint32_t i : loose_) {
        if ((hot_[i].flags & kDirty) != 0) {
            consider(i);
        }
    }
    for (const uint32_t i : grid_.Oversize()) {
        consider(i);
    }
    float seenTo = kInf;  // the walk saw every hit up to here
    const bool walked = grid_.Walk(
        origin, direction, maxDistance, [&](const BroadPhase::CellRange& cells, float exitT) {
            grid_.ForEachInCells(cells, [&](int32_t, int32_t, uint32_t i) { consider(i); });
            const bool going = best == 0 || !(bestT < exitT);
            seenTo = going ? kInf : exitT;
            return going;
        });
    if (!walked || tie) {
        return false;
    }
    if (best != 0 && !slab.Hits(hot_[best].bounds, bestT)) {
        // Rounding put its bounds' entry a hair beyond its hit. Met late in order, it would
        // still lead, unless another one hit before that entry led by then.
        const float entry = slab.Entry(hot_[best].bounds);
        if (!(entry < seenTo) || testedCount > tested.size()) {
            return false;
        }
        for (size_t k = 0; k < testedCount; ++k) {
            float t = 0.0f;
            Vec3 n(0.0f);
            if (tested[k] != best &&
                RaycastShape(origin, direction, entry, proxies_[tested[k]].shape, t, n)) {
                return false;
            }
        }
    }
    found = best != 0;
    if (found) {
        out = {proxies_[best].user, bestT, origin + direction * bestT, bestN};
    }
    return true;
}

const std::vector<RayResult>& CollisionWorld::RaycastAll(const Vec3& origin, const Vec3& direction,
                                                         float maxDistance, LayerMask mask,
                                                         bool triggers) {
    RebuildIfCrowded();
    rayHits_.clear();
    ForEachCandidate(RayBounds(origin, direction, maxDistance), true, [&](uint32_t i) {
        if (!Accepts(i, mask, triggers) ||
            !RayHitsAabb(origin, direction, maxDistance, hot_[i].bounds)) {
            return true;
        }
        float t = 0.0f;
        Vec3 n(0.0f);
        if (RaycastShape(origin, direction, maxDistance, proxies_[i].shape, t, n)) {
            rayHits_.push_back({proxies_[i].user, t, origin + direction * t, n});
        }
        return true;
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
    ForEachCandidate(CapsuleBounds(sphere), true, [&](uint32_t i) {
        if (Accepts(i, mask, triggers) && CapsuleDistance(sphere, proxies_[i].shape) < radius) {
            overlaps_.push_back(proxies_[i].user);
        }
        return true;
    });
    return overlaps_;
}

bool CollisionWorld::CheckSphere(const Vec3& center, float radius, LayerMask mask, bool triggers) {
    RebuildIfCrowded();
    bool any = false;
    const Capsule sphere{center, 0.0f, radius};
    ForEachCandidate(CapsuleBounds(sphere), true, [&](uint32_t i) {
        any = Accepts(i, mask, triggers) && CapsuleDistance(sphere, proxies_[i].shape) < radius;
        return !any;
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
    ForEachCandidate(reach, true, [&](uint32_t i) {
        if (i == self.index || !Accepts(i, mask, triggers)) {
            return true;
        }
        const Shape& shape = proxies_[i].shape;
        // Only one it touches needs the rest of the contact.
        if (CapsuleDistance(capsule, shape) < radius + kContactSlop) {
            const Contact k = CapsuleContact(capsule, shape);
            if (best > 0.0f && glm::dot(motion, k.normal) < -kPushFraction * len) {
                best = 0.0f;
                hit = i;
                contact = k;
            }
            return true;
        }
        float t = 0.0f;
        if (best > 0.0f && SweepCapsule(capsule, motion, shape, t) && t < best) {
            best = t;
            hit = i;
        }
        return true;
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
    const LayerMask meets = layers_.CollisionMask(layer);
    ForEachCandidate(reach, true, [&](uint32_t i) {
        if (i != self.index && (hot_[i].flags & kTrigger) == 0 && (meets & LayerBits(i)) != 0 &&
            proxies_[i].bodyKey != bodyKey) {
            candidates_.push_back(i);
        }
        return true;
    });

    Capsule cur = capsule;
    // Leave whatever the capsule was put into, deepest first.
    for (int iter = 0; iter < kMaxRecoveryIterations; ++iter) {
        float deepest = -kContactSlop;
        Vec3 push(0.0f);
        for (uint32_t c : candidates_) {
            const float gap = CapsuleDistance(cur, proxies_[c].shape) - radius;
            if (gap < deepest) {
                deepest = gap;
                push = CapsuleContact(cur, proxies_[c].shape).normal * -gap;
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
            if (CapsuleDistance(cur, s) < radius + kContactSlop) {
                // Already touching: it stops the move only when pushed into.
                const Contact k = CapsuleContact(cur, s);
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
