#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/slot_pool.h"
#include "engine/physics/detail/broad_phase.h"
#include "engine/physics/detail/handles.h"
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
// the bodies, files every proxy in the grid and lists the trigger pairs that began and ended.
// Pairs are only looked for where something moves: around bodies and movers.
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

private:
    static constexpr uint32_t kIndexBits = 20;
    static constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
    static constexpr size_t kMaxLoose = 128;

    struct Proxy {
        Shape shape;
        Shape startShape;   // where the step began
        Vec3 motion{0.0f};  // how far the step moved it
        Aabb aabb;          // covers the whole step's motion
        void* user = nullptr;
        uint64_t bodyKey = 0;
        uint32_t body = 0;
        uint32_t nextInBody = 0;
        int layer = 0;
        bool trigger = false;
        bool mover = false;
        bool filedAtRest = false;  // in the resting grid
        uint32_t lastChange = 0;   // the rebuild it was made, moved or let go of its body
        bool Dynamic() const { return mover || body != 0; }
    };
    struct BodySlot {
        BodyState state;
        uint32_t firstProxy = 0;
    };

    // Counts the slot's reuses in the upper bits, so a pair of a proxy that died and one that
    // took its slot are never the same pair.
    uint32_t Key(uint32_t index) const {
        const uint32_t reuses = proxies_.HandleAt(index).generation - 1;
        return index | ((reuses & 0xFFFu) << kIndexBits);
    }
    bool Accepts(const Proxy& p, LayerMask mask, bool triggers) const {
        return (mask & (1u << p.layer)) != 0 && (triggers || !p.trigger);
    }
    void Detach(uint32_t index);
    void RebuildIfCrowded();
    void NextStamp();
    // Live proxies whose box overlaps `box`, each once. The loose ones may be left out right
    // after a rebuild, when the grid holds them all.
    template <typename Fn>
    void ForEachCandidate(const Aabb& box, bool withLoose, Fn&& fn);
    void MoveBodies(float dt, const Vec3& gravity);
    void FindPairs();

    const Layers& layers_;
    SlotPool<ProxyId, Proxy> proxies_;
    SlotPool<BodyId, BodySlot> bodies_;

    // Proxies that rest stay filed in their own grid, refiled only when one of them changes;
    // the moving ones are filed anew at every rebuild.
    BroadPhase staticGrid_;
    BroadPhase dynamicGrid_;
    bool staticDirty_ = true;
    uint32_t rebuilds_ = 0;
    // Resting proxies filed with the moving ones, for having changed lately.
    uint32_t unsettled_ = 0;
    // Rebuilds a resting proxy goes unchanged before it joins the resting grid.
    static constexpr uint32_t kSettleRebuilds = 16;
    void MarkChanged(Proxy& p);
    std::vector<uint32_t> loose_;    // movers, and proxies made or moved since the last rebuild
    std::vector<uint32_t> dynamic_;  // proxies on bodies and movers, as of the last rebuild
    std::vector<uint32_t> stamps_;
    uint32_t stamp_ = 0;

    PairTracker tracker_;
    std::vector<uint32_t> candidates_;
    std::vector<RayResult> rayHits_;
    std::vector<void*> overlaps_;
};

}  // namespace engine::detail
