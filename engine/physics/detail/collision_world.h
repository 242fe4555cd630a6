#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/slot_pool.h"
#include "engine/physics/detail/broad_phase.h"
#include "engine/physics/detail/handles.h"
#include "engine/physics/detail/packed_grid.h"
#include "engine/physics/detail/pair_tracker.h"
#include "engine/physics/detail/shape.h"
#include "engine/physics/physics_types.h"

namespace engine {
class Layers;
}

namespace engine::detail {

struct ProxyDef {
    void* user = nullptr;  // handed back by queries and contacts
    uint64_t bodyKey = 0;  // proxies with the same key never meet each other
    Shape shape;
    int layer = 0;
    bool trigger = false;
    bool mover = false;  // moves between steps (a character mover)
};

struct BodyState {
    Vec3 velocity{0.0f};      // units per second
    Vec3 acceleration{0.0f};  // on top of gravity, for the next step only
    bool useGravity = true;
    bool kinematic = false;   // not moved by the world
    Vec3 displacement{0.0f};  // how far the latest step moved it
};

struct RayResult {
    void* user = nullptr;
    float distance = 0.0f;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
};

struct SlideHit {
    void* user = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float travelled = 0.0f;
};

struct CastResult {
    void* user = nullptr;
    float fraction = 0.0f;  // of the motion, where the capsule first touches
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
};

struct SlideResult {
    static constexpr int kMaxHits = 8;
    Vec3 displacement{0.0f};
    int hitCount = 0;
    std::array<SlideHit, kMaxHits> hits{};
};

// The world of shapes and bodies, addressed by handles; it knows nothing of components. Proxies
// are world-space shapes on a layer, solid or trigger, some carried by bodies. Each step moves
// the bodies, refiles in the grid the proxies that changed and lists the trigger pairs that
// began and ended. Pairs are only looked for where something moves: around bodies and movers.
//
// What every query and pair test reads first (bounds, layer bit, flags) sits in arrays of its
// own, by slot, apart from the shapes. Queries whose results come out in visiting order
// (overlaps, slides, casts, all hits of a ray) visit the grid as it was filed at the latest
// rebuild, and then the proxies made or moved since; the nearest ray hit and the pairs do not
// depend on an order, so they take shorter ways.
class CollisionWorld {
public:
    // Tolerance of resting contact, in units.
    static constexpr float kContactSlop = 1e-3f;

    explicit CollisionWorld(const Layers& layers);

    ProxyId CreateProxy(const ProxyDef& def);
    void DestroyProxy(ProxyId id);
    bool IsAlive(ProxyId id) const;
    // A pose read from the transform; the proxy rests there until a step moves it.
    void SetPose(ProxyId id, const Shape& shape, int layer);
    void SetTrigger(ProxyId id, bool trigger);
    const Shape& GetShape(ProxyId id) const { return proxies_[id.index].shape; }
    bool HasBody(ProxyId id) const { return IsAlive(id) && proxies_[id.index].body != 0; }

    BodyId CreateBody();
    // Its proxies stay behind, resting.
    void DestroyBody(BodyId id);
    bool IsAlive(BodyId id) const;
    BodyState& Body(BodyId id) { return bodies_[id.index].state; }
    void Attach(ProxyId proxy, BodyId body);

    void Step(float dt, const Vec3& gravity);
    void Rebuild();

    // Pairs of the latest step. A key's halves (bits 63..32 and 31..0) each name a proxy, the
    // lower slot first.
    const std::vector<uint64_t>& BeganPairs() const { return tracker_.Began(); }
    const std::vector<uint64_t>& EndedPairs() const { return tracker_.Ended(); }
    bool IsKeyAlive(uint32_t key) const;
    void* KeyUser(uint32_t key) const { return proxies_[key & kIndexMask].user; }

    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                 bool triggers, RayResult& out);
    // Sorted by distance; valid until the next query.
    const std::vector<RayResult>& RaycastAll(const Vec3& origin, const Vec3& direction,
                                             float maxDistance, LayerMask mask, bool triggers);
    // Users of the proxies the sphere overlaps; valid until the next query.
    const std::vector<void*>& OverlapSphere(const Vec3& center, float radius, LayerMask mask,
                                            bool triggers);
    bool CheckSphere(const Vec3& center, float radius, LayerMask mask, bool triggers);

    // The first proxy a capsule moved by `motion` touches, among those in `mask` (triggers when
    // asked), leaving out `self`. One it already touches counts only when the motion pushes
    // into it, at fraction 0.
    bool CapsuleCast(ProxyId self, const Capsule& capsule, const Vec3& motion, LayerMask mask,
                     bool triggers, CastResult& out);

    // Collide-and-slide of a capsule against the solid proxies its layer meets, leaving out
    // `self` and proxies with `bodyKey`. The capsule first leaves anything it sinks into.
    SlideResult Slide(ProxyId self, const Capsule& capsule, const Vec3& motion, int layer,
                      uint64_t bodyKey);

    int ProxyCount() const { return proxies_.LiveCount(); }
    // Moves on whenever a solid proxy on a layer of the mask is made, moved, re-posed, given
    // up or switched to or from a trigger: while it stands, a ray that ignores triggers meets
    // the same on those layers.
    uint64_t SolidChanges(LayerMask mask) const;

private:
    static constexpr uint32_t kIndexBits = 20;
    static constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
    static constexpr size_t kMaxLoose = 128;

    struct Proxy {
        Shape shape;
        // Where the latest step began and how far it moved it, while kStepped is set; else it
        // rests at its shape.
        Shape startShape;
        Vec3 motion{0.0f};
        void* user = nullptr;
        uint64_t bodyKey = 0;
        uint32_t body = 0;
        uint32_t nextInBody = 0;
        int layer = 0;
    };
    struct BodySlot {
        BodyState state;
        uint32_t firstProxy = 0;
    };
    // Bits of Hot::flags.
    static constexpr uint8_t kLive = 1;
    static constexpr uint8_t kTrigger = 2;
    static constexpr uint8_t kMover = 4;
    static constexpr uint8_t kOnBody = 8;
    static constexpr uint8_t kListed = 16;   // in dynamic_
    static constexpr uint8_t kDirty = 32;    // in dirty_
    static constexpr uint8_t kStepped = 64;  // moved by the latest step: startShape, motion hold
    static bool Dynamic(uint8_t flags) { return (flags & (kMover | kOnBody)) != 0; }

    // Counts the slot's reuses in the upper bits, so a pair of a proxy that died and one that
    // took its slot are never the same pair.
    uint32_t Key(uint32_t index) const {
        const uint32_t reuses = proxies_.HandleAt(index).generation - 1;
        return index | ((reuses & 0xFFFu) << kIndexBits);
    }
    uint32_t LayerBits(uint32_t i) const { return 1u << hot_[i].layer; }
    bool Accepts(uint32_t i, LayerMask mask, bool triggers) const {
        return (mask & LayerBits(i)) != 0 && (triggers || (hot_[i].flags & kTrigger) == 0);
    }
    const Shape& StartShape(uint32_t i) const {
        return (hot_[i].flags & kStepped) != 0 ? proxies_[i].startShape : proxies_[i].shape;
    }
    Vec3 MotionOf(uint32_t i) const {
        return (hot_[i].flags & kStepped) != 0 ? proxies_[i].motion : Vec3(0.0f);
    }
    void Detach(uint32_t index);
    void NoteSolidChange(uint32_t index) {
        if ((hot_[index].flags & kTrigger) == 0) {
            const int layer = proxies_[index].layer;
            ++solidChanges_[static_cast<size_t>(layer)];
            changedLayers_ |= 1u << layer;
        }
    }
    void RebuildIfCrowded();
    void NextStamp();
    // To be refiled at the next rebuild.
    void MarkDirty(uint32_t index);
    // Keeps dynamic_ (live proxies on bodies and movers, ascending) in step with the flags.
    void ListDynamic(uint32_t index);
    // Live proxies whose box overlaps `box`, each once, in the grid's order and then the loose
    // ones'. The loose ones may be left out right after a rebuild, when the grid holds them all.
    // `fn(index)` returns false to stop.
    template <typename Fn>
    void ForEachCandidate(const Aabb& box, bool withLoose, Fn&& fn);
    void MoveBodies(float dt, const Vec3& gravity);
    // Whether restingPacked_ holds the resting grid as it is now. It is copied only once the
    // resting proxies stood still for a whole step, so a scene that moves them every step
    // never pays for copies it cannot reuse.
    bool PackedRestingReady();
    void FindPairs();
    void TryPair(uint32_t d, uint32_t c);
    // The nearest hit along the grid's cells, stopping at the first cell past it. False when
    // the answer could hang on the order candidates are met in (a tie, a hit its bounds miss);
    // the caller then visits in order.
    bool WalkRay(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                 bool triggers, bool& found, RayResult& out);
    bool OrderedRaycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                        LayerMask mask, bool triggers, RayResult& out);

    const Layers& layers_;
    SlotPool<ProxyId, Proxy> proxies_;
    SlotPool<BodyId, BodySlot> bodies_;
    // By slot, whether live or not: what a visit reads first, in one cache line with its
    // neighbour's, so a look at a candidate costs one line.
    struct alignas(32) Hot {
        Aabb bounds;  // covers the whole step's motion
        uint32_t stamp = 0;
        uint8_t flags = 0;
        uint8_t layer = 0;
    };
    static_assert(sizeof(Hot) == 32);
    std::vector<Hot> hot_;
    uint32_t stamp_ = 0;
    std::array<uint64_t, 32> solidChanges_{};  // by layer
    uint32_t changedLayers_ = 0;               // those with any

    // Every live proxy, filed at its bounds as of the latest rebuild; and the resting ones
    // alone, for the pairs.
    BroadPhase grid_;
    BroadPhase restingGrid_;
    // Moves on whenever the resting grid is refiled.
    uint64_t restingChanges_ = 0;
    PackedGrid restingPacked_;
    uint64_t packedAt_ = ~uint64_t{0};    // restingChanges_ when restingPacked_ was copied
    bool packedHolds_ = false;            // whether that copy fitted
    uint64_t pairsSawAt_ = ~uint64_t{0};  // restingChanges_ at the latest pairs
    std::vector<uint32_t> dirty_;         // made, moved or gone since the latest rebuild
    // Movers, and proxies made or moved since the last rebuild; those of them not dirty are
    // filed where they are, so only the dirty ones need a direct look.
    std::vector<uint32_t> loose_;
    std::vector<uint32_t> dynamic_;  // live proxies on bodies and movers, ascending

    PairTracker tracker_;
    std::vector<uint32_t> candidates_;
    std::vector<uint32_t> restingOversizeTriggers_;  // of the step's pairs
    std::vector<RayResult> rayHits_;
    std::vector<void*> overlaps_;
};

}  // namespace engine::detail
