#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class CharacterController;
class Collider;
class Engine;
class Rigidbody;

namespace detail {
class CollisionWorld;
}

// The engine's physics: layers and their collision matrix, colliders, movers, rigid bodies,
// trigger contacts and queries. Obtained as engine.GetSystem<PhysicsWorld>().
//
// Each physics step reads every collider's pose and layer from its object, moves the rigid
// bodies, then reports the trigger pairs that began (OnTriggerEnter) and ended (OnTriggerExit)
// to the components of both objects, the other collider as argument; components hear them
// whether enabled or not. A pair is a trigger and any other collider whose layers collide,
// where at least one of the two moves: it is a character mover or sits on a rigid body (two
// resting colliders never meet). Colliders of one body (the same object, or objects below the
// nearest mover or rigid body, as found when the collider joined) never meet. A pair that stops
// qualifying (apart, or no trigger left in it) ends with a report; a collider that leaves the
// world, or whose object is being destroyed, ends its pairs without one. Within a pair both
// sides hear of it even if the first to hear takes its own collider out.
//
// Queries see colliders at the poses and layers of the latest step or mover Move; an object
// moved by its transform since is seen where it was (SyncTransforms reads everything anew). A
// ray that starts inside a collider does not see that collider.
class PhysicsWorld final : public EngineSystem {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec3 gravity{0.0f, -9.81f, 0.0f};  // units per second squared

    void PhysicsStep(float fixedDeltaTime) override;

    // Layers: project data.
    Layers& GetLayers() { return layers_; }
    const Layers& GetLayers() const { return layers_; }
    void SetLayerName(int layer, std::string_view name) { layers_.SetLayerName(layer, name); }
    int NameToLayer(std::string_view name) const { return layers_.NameToLayer(name); }
    const std::string& LayerToName(int layer) const { return layers_.LayerToName(layer); }
    LayerMask GetMask(std::initializer_list<std::string_view> names) const {
        return layers_.GetMask(names);
    }
    LayerMask GetMask(std::span<const std::string> names) const { return layers_.GetMask(names); }
    void IgnoreLayerCollision(int a, int b, bool ignore = true) {
        layers_.IgnoreLayerCollision(a, b, ignore);
    }
    bool GetIgnoreLayerCollision(int a, int b) const {
        return layers_.GetIgnoreLayerCollision(a, b);
    }

    // The nearest collider along the ray within maxDistance, on a layer of the mask. `direction`
    // need not be unit length; a zero direction hits nothing.
    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                 float maxDistance = kInfinity, LayerMask layerMask = kAllLayers,
                 QueryTriggers queryTriggers = QueryTriggers::Collide);
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                 LayerMask layerMask = kAllLayers,
                 QueryTriggers queryTriggers = QueryTriggers::Collide);
    // Moves on whenever a solid collider on a layer of the mask joins, moves, changes layer or
    // shape, leaves, or turns trigger or solid: while it stands, rays that ignore triggers and
    // look only at those layers meet the same.
    uint64_t SolidChanges(LayerMask layerMask) const;
    // Every collider along the ray, nearest first. `out` is cleared first.
    int RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& out,
                   float maxDistance = kInfinity, LayerMask layerMask = kAllLayers,
                   QueryTriggers queryTriggers = QueryTriggers::Collide);
    // Colliders overlapping the sphere (touching is not overlapping). `out` is cleared first;
    // reuse it to keep queries free of allocation.
    int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                      LayerMask layerMask = kAllLayers,
                      QueryTriggers queryTriggers = QueryTriggers::Collide);
    bool CheckSphere(const Vec3& center, float radius, LayerMask layerMask = kAllLayers,
                     QueryTriggers queryTriggers = QueryTriggers::Collide);

    // Reads every collider's pose from its transform now.
    void SyncTransforms();
    int ColliderCount() const { return static_cast<int>(colliders_.size()); }

private:
    friend class CharacterController;
    friend class Collider;
    friend class Rigidbody;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void UpdateTrigger(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    CollisionFlags MoveController(CharacterController& controller, const Vec3& motion);

    void SyncColliders();
    uint64_t BodyKeyOf(const Collider& collider) const;
    Collider* LiveCollider(uint32_t key) const;
    void DeliverPairs(const std::vector<uint64_t>& pairs, bool began);

    Engine& engine_;
    Layers layers_;
    std::unique_ptr<detail::CollisionWorld> space_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
};

}  // namespace engine
