/*
 * Joins the engine's components to the collision space, which does the geometry. Colliders and
 * bodies register through calls that leave a back pointer, a handle and a list index in each
 * component. A physics step pushes poses and body settings into the space, runs it, copies
 * velocities and displacements back, then tells components about trigger pairs. Character moves
 * use the same space without waiting for a step. Queries check their arguments first and cast the
 * returned user pointers back to colliders.
 */
#include "engine/physics/physics_world.h"

#include "engine/core/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/controller_hit.h"
#include "engine/physics/detail/collision_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

// Index in the high half, generation in the low: index 2, generation 3 gives 0x200000003. A slot
// used again under a new generation therefore gets a different key.
uint64_t PackId(ObjectId id) {
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

// Contacts whose normal leans this far up (or down) count as below (or above) the mover.
constexpr float kFloorNormalY = 0.05f;

bool IsBody(const Component& c) {
    return dynamic_cast<const Rigidbody*>(&c) != nullptr ||
           dynamic_cast<const CharacterController*>(&c) != nullptr;
}

}  // namespace

// The collision space is built from layers_, so layers_ has to stay declared before space_.
PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      layers_(engine.GetLog()),
      space_(std::make_unique<detail::CollisionWorld>(layers_)) {
    colliders_.reserve(1024);
    bodies_.reserve(512);
}

// The lists do not own their components, which may outlive the world, so their back pointers and
// handles are cleared here.
PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders_) {
        c->world_ = nullptr;
        c->proxy_ = {};
    }
    for (Rigidbody* b : bodies_) {
        b->world_ = nullptr;
        b->body_ = {};
    }
}

// Walks from the collider's own object up through its parents, and the first object with a body
// gives the key. A collider without one falls back to its own object, so colliders side by side on
// that object still share a key.
uint64_t PhysicsWorld::BodyKeyOf(const Collider& collider) const {
    for (const Transform* t = &collider.GetTransform(); t != nullptr; t = t->Parent()) {
        const GameObject& go = t->GetGameObject();
        for (const auto& c : go.Components()) {
            if (IsBody(*c)) {
                return PackId(go.Id());
            }
        }
    }
    return PackId(collider.GetGameObject().Id());
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.world_ != nullptr) {
        return;
    }
    detail::ProxyDef def;
    collider.BuildShape(def.shape);
    // Queries and pairs cast this void pointer straight back to Collider*, so it must be stored as
    // exactly that type.
    def.user = &collider;
    def.bodyKey = BodyKeyOf(collider);
    def.layer = collider.GetGameObject().Layer();
    def.trigger = collider.isTrigger_;
    def.mover = collider.IsMover();
    collider.proxy_ = space_->CreateProxy(def);
    collider.shapeBuilt_ = false;
    collider.bodyKey_ = def.bodyKey;
    collider.world_ = this;
    // Remembers the collider's place in the list so that RemoveCollider needs no search.
    collider.listIndex_ = colliders_.size();
    colliders_.push_back(&collider);
    // A body that has not joined yet is skipped here; AddBody makes the link when it does, so the
    // two may join in either order.
    Rigidbody* body = collider.GetGameObject().GetComponent<Rigidbody>();
    if (body != nullptr && body->world_ == this) {
        space_->Attach(collider.proxy_, body->body_);
    }
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.world_ != this) {
        return;
    }
    space_->DestroyProxy(collider.proxy_);
    Collider* last = colliders_.back();
    // The last entry fills the gap: removing A from [A, B, C] leaves [C, B] with C at index 0.
    // List order is thus not kept, and removing the last entry just assigns it to itself.
    colliders_[collider.listIndex_] = last;
    last->listIndex_ = collider.listIndex_;
    colliders_.pop_back();
    collider.world_ = nullptr;
    collider.proxy_ = {};
}

void PhysicsWorld::UpdateTrigger(Collider& collider) {
    space_->SetTrigger(collider.proxy_, collider.isTrigger_);
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.world_ != nullptr) {
        return;
    }
    body.body_ = space_->CreateBody();
    body.world_ = this;
    body.listIndex_ = bodies_.size();
    bodies_.push_back(&body);
    // Picks up the colliders of this object that joined before the body. Their built-shape notes
    // are dropped because the step will now move their proxies.
    for (const auto& c : body.GetGameObject().Components()) {
        auto* collider = dynamic_cast<Collider*>(c.get());
        if (collider != nullptr && collider->world_ == this) {
            space_->Attach(collider->proxy_, body.body_);
            collider->shapeBuilt_ = false;
        }
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (body.world_ != this) {
        return;
    }
    space_->DestroyBody(body.body_);
    Rigidbody* last = bodies_.back();
    // Same swap with the last entry as in RemoveCollider, so the moved body's index must be
    // updated too.
    bodies_[body.listIndex_] = last;
    last->listIndex_ = body.listIndex_;
    bodies_.pop_back();
    body.world_ = nullptr;
    body.body_ = {};
}

void PhysicsWorld::SyncColliders() {
    detail::Shape shape;
    for (Collider* c : colliders_) {
        const int layer = c->GetGameObject().Layer();
        // A proxy that still holds the shape its collider would make now is left alone. Only a
        // collider off any body keeps that note: a body's proxies are moved by the world's
        // step, and a mover's Move drops the note when it shifts the proxy.
        if (c->ShapeStillFits(layer)) {
            continue;
        }
        c->BuildShape(shape);
        space_->SetPose(c->proxy_, shape, layer);
        if (space_->HasBody(c->proxy_)) {
            c->shapeBuilt_ = false;
        } else {
            c->NoteShapeBuilt(layer, shape);
        }
    }
}

void PhysicsWorld::SyncTransforms() {
    SyncColliders();
    space_->Rebuild();
}

void PhysicsWorld::PhysicsStep(float fixedDeltaTime) {
    // Transforms are read before the step so that it starts from where game code has put the
    // objects.
    SyncColliders();
    for (Rigidbody* rb : bodies_) {
        detail::BodyState& s = space_->Body(rb->body_);
        s.velocity = rb->velocity;
        s.useGravity = rb->useGravity;
        s.kinematic = rb->isKinematic;
        s.acceleration = rb->pendingAcceleration_;
        // Taken once and cleared before the step, so it acts for a single step. Whatever trigger
        // handlers add below waits for the next one.
        rb->pendingAcceleration_ = Vec3(0.0f);
    }
    space_->Step(fixedDeltaTime, gravity);
    for (Rigidbody* rb : bodies_) {
        const detail::BodyState& s = space_->Body(rb->body_);
        rb->velocity = s.velocity;
        // The transform is shifted by what the step moved the body, not set to an absolute
        // position, and a body that did not move leaves its transform untouched.
        if (s.displacement != Vec3(0.0f)) {
            rb->GetTransform().Translate(s.displacement);
        }
    }
    // Handlers run last, after both loops over bodies_ are done, so they see final velocities and
    // poses, and adding or removing bodies cannot upset those loops. Ends are told before
    // beginnings.
    DeliverPairs(space_->EndedPairs(), false);
    DeliverPairs(space_->BeganPairs(), true);
}

// Pairs carry keys, not pointers, because a handler can remove a collider while later pairs still
// name it. The key must be found alive before its user pointer is read.
Collider* PhysicsWorld::LiveCollider(uint32_t key) const {
    if (!space_->IsKeyAlive(key)) {
        return nullptr;
    }
    auto* c = static_cast<Collider*>(space_->KeyUser(key));
    return c->IsDestroyPending() ? nullptr : c;
}

void PhysicsWorld::DeliverPairs(const std::vector<uint64_t>& pairs, bool began) {
    auto notify = [began](Collider& receiver, Collider& other) {
        const auto& components = receiver.GetGameObject().Components();
        // By index: a handler may add components.
        for (size_t i = 0; i < components.size(); ++i) {
            Component& c = *components[i];
            if (c.IsDestroyPending()) {
                continue;
            }
            if (began) {
                c.OnTriggerEnter(other);
            } else {
                c.OnTriggerExit(other);
            }
        }
    };
    for (size_t i = 0; i < pairs.size(); ++i) {
        // The first key is the high half and the second the low: 0x500000009 holds keys 5 and 9.
        const auto keyA = static_cast<uint32_t>(pairs[i] >> 32);
        const auto keyB = static_cast<uint32_t>(pairs[i]);
        Collider* a = LiveCollider(keyA);
        Collider* b = LiveCollider(keyB);
        // Looked up afresh for each pair, so a collider removed by an earlier handler silences its
        // remaining pairs on both sides.
        if (a == nullptr || b == nullptr) {
            continue;
        }
        notify(*a, *b);
        // The first side may have ended its own part (a projectile going back to its pool);
        // the other side still hears of the contact it had.
        if (LiveCollider(keyB) != nullptr) {
            notify(*b, *a);
        }
    }
}

CollisionFlags PhysicsWorld::MoveController(CharacterController& controller, const Vec3& motion) {
    // Cleared before the length check, so a move too short to carry out reports no contact instead
    // of the previous move's.
    controller.isGrounded = false;
    controller.collisionFlags = CollisionFlags::None;
    const float length = glm::length(motion);
    if (length < controller.minMoveDistance) {
        return CollisionFlags::None;
    }
    const int layer = controller.GetGameObject().Layer();
    detail::Shape shape;
    if (controller.ShapeStillFits(layer)) {
        // The proxy already holds exactly this shape.
        shape = controller.builtShape_;
    } else {
        static_cast<const Collider&>(controller).BuildShape(shape);
        // The slide starts from the proxy's pose, so a mover whose transform or layer has changed
        // is brought up to date first.
        space_->SetPose(controller.proxy_, shape, layer);
        if (!space_->HasBody(controller.proxy_)) {
            controller.NoteShapeBuilt(layer, shape);
        }
    }
    // A widened copy is swept while the proxy keeps its bare radius: radius 0.5 with skin 0.08
    // slides as 0.58, which leaves a gap around the mover.
    detail::Capsule capsule = shape.capsule;
    capsule.radius += controller.ScaledSkinWidth();
    const detail::SlideResult r =
        space_->Slide(controller.proxy_, capsule, motion, layer, controller.bodyKey_);
    if (r.displacement != Vec3(0.0f)) {
        // The proxy is about to leave the pose the note describes. Transform and proxy then shift
        // by the same amount, so queries see the mover in its new place before the next step.
        controller.shapeBuilt_ = false;
        controller.GetTransform().Translate(r.displacement);
        space_->SetPose(controller.proxy_, detail::Translated(shape, r.displacement), layer);
    }

    CollisionFlags flags = CollisionFlags::None;
    for (int i = 0; i < r.hitCount; ++i) {
        // A normal with y 0.7 counts as Below, -0.7 as Above and 0.03 as Sides. Flags add up over
        // the hits, so floor and wall together give Below and Sides.
        const float ny = r.hits[static_cast<size_t>(i)].normal.y;
        flags |= ny > kFloorNormalY    ? CollisionFlags::Below
                 : ny < -kFloorNormalY ? CollisionFlags::Above
                                       : CollisionFlags::Sides;
    }
    // Stored before the handlers run, so they read the result of this move.
    controller.collisionFlags = flags;
    controller.isGrounded = HasFlag(flags, CollisionFlags::Below);

    ControllerHit hit;
    hit.controller = &controller;
    // A zero motion gets this far when minMoveDistance is 0, and must not be divided by its
    // length.
    hit.moveDirection = length > 0.0f ? motion / length : Vec3(0.0f);
    const auto& components = controller.GetGameObject().Components();
    // A handler may take the mover out of the world, which ends the reporting of the remaining
    // hits.
    for (int i = 0; i < r.hitCount && controller.InWorld(); ++i) {
        const detail::SlideHit& h = r.hits[static_cast<size_t>(i)];
        auto* other = static_cast<Collider*>(h.user);
        if (other->IsDestroyPending()) {
            continue;
        }
        hit.collider = other;
        hit.point = h.point;
        hit.normal = h.normal;
        hit.moveLength = h.travelled;
        for (size_t c = 0; c < components.size(); ++c) {
            if (!components[c]->IsDestroyPending()) {
                components[c]->OnControllerColliderHit(hit);
            }
        }
    }
    // Returns the local flags, as a handler that moves the controller again overwrites the stored
    // ones.
    return flags;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                           float maxDistance, LayerMask layerMask, QueryTriggers queryTriggers) {
    hit = RaycastHit{};
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero directions and
    // negative distances; an infinite maxDistance passes.
    if (!(length > 1e-9f) || !(maxDistance >= 0.0f)) {
        return false;
    }
    detail::RayResult r;
    if (!space_->Raycast(origin, direction / length, maxDistance, layerMask,
                         queryTriggers == QueryTriggers::Collide, r)) {
        return false;
    }
    // The direction was normalised, so distances are in world units: direction (0, 0, 2) with
    // maxDistance 5 reaches 5 units, not 10.
    hit.collider = static_cast<Collider*>(r.user);
    hit.point = r.point;
    hit.normal = r.normal;
    hit.distance = r.distance;
    return true;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           LayerMask layerMask, QueryTriggers queryTriggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, queryTriggers);
}

uint64_t PhysicsWorld::SolidChanges(LayerMask layerMask) const {
    return space_->SolidChanges(layerMask);
}

int PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction,
                             std::vector<RaycastHit>& out, float maxDistance, LayerMask layerMask,
                             QueryTriggers queryTriggers) {
    // Cleared before the checks, so a refused ray leaves an empty list and not the results of an
    // earlier call.
    out.clear();
    const float length = glm::length(direction);
    if (!(length > 1e-9f) || !(maxDistance >= 0.0f)) {
        return 0;
    }
    for (const detail::RayResult& r :
         space_->RaycastAll(origin, direction / length, maxDistance, layerMask,
                            queryTriggers == QueryTriggers::Collide)) {
        out.push_back({static_cast<Collider*>(r.user), r.point, r.normal, r.distance});
    }
    return static_cast<int>(out.size());
}

int PhysicsWorld::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                                LayerMask layerMask, QueryTriggers queryTriggers) {
    out.clear();
    // Refuses zero, negative and NaN radii, with the output already emptied.
    if (!(radius > 0.0f)) {
        return 0;
    }
    for (void* user : space_->OverlapSphere(center, radius, layerMask,
                                            queryTriggers == QueryTriggers::Collide)) {
        out.push_back(static_cast<Collider*>(user));
    }
    return static_cast<int>(out.size());
}

bool PhysicsWorld::CheckSphere(const Vec3& center, float radius, LayerMask layerMask,
                               QueryTriggers queryTriggers) {
    // The radius test comes first, so a sphere without size reports false and the space is not
    // asked.
    return radius > 0.0f &&
           space_->CheckSphere(center, radius, layerMask, queryTriggers == QueryTriggers::Collide);
}

}  // namespace engine
