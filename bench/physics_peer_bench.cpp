// The same reference room built in our collision world and in Bullet's, stepped side by side in
// one run on one pinned core. The room is 30 x 50 units with 60 static boxes (half of them
// turned about y), 10 capsule characters that each move by one sweep and up to 3 slides a step,
// 300 sensor spheres (radius 0.2) flying at 20 units/s and bouncing off the room's bounds, whose
// enter/exit pairs are tracked, and 30 sphere overlaps and 30 rays a step.
//
// Per part (sweeps, projectiles and pairs, overlaps, rays) and in total it prints the minimum,
// median, p99 and maximum time of a step for each side, the ratio ours/Bullet, the heap
// allocations per step counted at the C allocator, and the counts each side found, which must
// agree. Both sides start every step from the same character poses (ours carry on), so a tiny
// difference in where a sweep stops cannot snowball.
//
// Bullet is set up to answer the same questions: boxes without collision margin (the box it
// tests is the box we test), and its contact manifolds emptied once a step's pairs are read,
// so a pair touches in a step only by that step's own test, as ours does (kept points are only
// estimates of where shapes were). Where counts still differ, an untimed second run puts the
// same sweep and ray to both sides and measures, with our exact tests, how far from the object
// it names a hit only one side found lies: Bullet's sweep stops within its distance tolerance,
// and its default ray test against boxes is approximate near edges and corners (its GJK ray
// test, the other choice it offers, misses far more rays than it should).
//
//   physics_peer_bench [--cpu N] [--steps S] [--seed S]
#include <btBulletCollisionCommon.h>
#include <sched.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "bench/malloc_counter.h"
#include "engine/core/log.h"
#include "engine/physics/detail/collision_world.h"
#include "engine/physics/detail/geometry.h"
#include "engine/physics/layers.h"

namespace {

using engine::Vec3;
namespace pd = engine::detail;

constexpr float kStep = 0.02f;
constexpr float kHalfX = 15.0f;  // the room is 30 x 50 units
constexpr float kHalfZ = 25.0f;
constexpr int kBoxes = 60;
constexpr int kCharacters = 10;
constexpr int kSensors = 300;
constexpr int kOverlaps = 30;
constexpr int kRays = 30;
constexpr float kSensorRadius = 0.2f;
// 0.4 units a step, exactly one sensor diameter.
constexpr float kSensorSpeed = 20.0f;
constexpr float kSensorHeight = 0.5f;
constexpr float kCharacterRadius = 0.4f;
// With the two end caps of 0.4 the character stands 1.8 units tall.
constexpr float kCharacterLength = 1.0f;  // between the centres of the end spheres
constexpr float kCharacterSpeed = 4.0f;
constexpr float kSkin = 0.01f;  // a blocked character stops this far off the surface
// Slides come on top of the first sweep, so a character casts at most four times a step.
constexpr int kMaxSlides = 3;
constexpr float kOverlapRadius = 1.0f;
constexpr float kRayLength = 10.0f;

// Layers of our world and groups of Bullet's.
constexpr int kBoxLayer = 1;
constexpr int kCharacterLayer = 2;
constexpr int kSensorLayer = 3;
// Groups are single bits because they are combined into masks, while the layers above are plain
// indices that Layers::Bit turns into a bit.
constexpr int kBoxGroup = 1;
constexpr int kCharacterGroup = 2;
constexpr int kSensorGroup = 4;
// The group queries run under. Bullet accepts a pair only if each side's mask holds the other's
// group, so every object's mask has to include this bit to be found by a sweep, ray or overlap.
constexpr int kQueryGroup = 8;

// kParts is both the number of parts and, in Timings, the index of the whole step's entry.
// kPartNames follows the same order.
enum Part { kSweeps, kProjectiles, kOverlapPart, kRayPart, kParts };
constexpr const char* kPartNames[kParts] = {"sweeps", "projectiles+pairs", "overlaps", "rays"};

struct BoxDef {
    Vec3 center;
    Vec3 half;
    float yaw = 0.0f;  // radians; a positive turn takes +z towards +x
};

// Everything both worlds are built from and driven by, drawn once from the seed.
struct RoomPlan {
    std::vector<BoxDef> boxes;
    std::vector<Vec3> characterBase;  // lower end sphere's centre
    // Heading in radians at step 0; CharacterMotion turns it from there.
    std::vector<float> characterPhase;
    std::vector<Vec3> sensorPos;
    // Starting values only. The runs copy positions and velocities and advance the copies, so the
    // plan can be replayed by Explain.
    std::vector<Vec3> sensorVel;
    // Per step, drawn ahead so the timed loops draw nothing.
    std::vector<std::array<Vec3, kOverlaps>> overlapCenters;
    std::vector<std::array<Vec3, kRays>> rayOrigins;
    // Unit vectors, so that kRayLength is the true length of the ray on both sides.
    std::vector<std::array<Vec3, kRays>> rayDirections;
};

// What one side found over the recorded steps. Both sides must count by the same rule, since main
// compares the fields for exact equality.
struct Counts {
    long long blocked = 0;
    long long pairs = 0;  // touching pairs summed over the steps
    long long enters = 0;
    long long exits = 0;
    long long overlapHits = 0;
    long long rayHits = 0;
};

// Where a sweep stops: `fraction` is the part of the requested motion covered, and `normal` points
// off the surface towards the character, since MoveCharacter steps back along it.
struct CastHit {
    float fraction = 0.0f;
    Vec3 normal{0.0f};
};

// One sweep and up to kMaxSlides slides along what it meets; the same rule for both sides.
template <typename Cast>
Vec3 MoveCharacter(const Vec3& base, const Vec3& motion, Cast&& cast, long long& blocked) {
    // `cast` returns false for a free path, or fills the hit and returns true. Keeping the slide
    // rule here means the two sides can differ only in what their casts answer.
    Vec3 pos = base;
    Vec3 remaining = motion;
    for (int i = 0; i <= kMaxSlides; ++i) {
        // Ends the loop after a head-on hit, which leaves nothing to slide along, and spares the
        // casts a motion of no length.
        if (glm::length(remaining) < 1e-6f) {
            break;
        }
        CastHit hit;
        if (!cast(pos, remaining, hit)) {
            pos += remaining;
            break;
        }
        // Counts blocked casts, not characters: one character in a corner can add up to four in a
        // step.
        ++blocked;
        // For a motion of 0.08 along x stopped halfway by a wall with normal (-1, 0, 0), the
        // position gains 0.04 and gives back the skin of 0.01, a net 0.03.
        pos += remaining * hit.fraction + hit.normal * kSkin;
        Vec3 left = remaining * (1.0f - hit.fraction);
        // Removes the part of the rest that points into the surface. A rest of (0.03, 0, 0.03)
        // against normal (-1, 0, 0) becomes (0, 0, 0.03). This needs a normal of unit length.
        left -= glm::dot(left, hit.normal) * hit.normal;
        remaining = left;
    }
    // The room has no wall objects, so the sweeps cannot stop a character at its edge; this holds
    // the centre line within 14.6 in x and 24.6 in z.
    pos.x = std::clamp(pos.x, -kHalfX + kCharacterRadius, kHalfX - kCharacterRadius);
    pos.z = std::clamp(pos.z, -kHalfZ + kCharacterRadius, kHalfZ - kCharacterRadius);
    return pos;
}

Vec3 CharacterMotion(float phase, int step) {
    // The heading turns by 0.6 radians a second, 0.012 a step, so a full circle takes about 524
    // steps. It depends on phase and step alone, which gives both sides the same motion.
    const float a = phase + 0.6f * static_cast<float>(step) * kStep;
    return Vec3(std::cos(a), 0.0f, std::sin(a)) * (kCharacterSpeed * kStep);
}

// Moves every sensor by one step and turns it back at the room's bounds.
void MoveSensors(std::vector<Vec3>& pos, std::vector<Vec3>& vel) {
    for (size_t i = 0; i < pos.size(); ++i) {
        pos[i] += vel[i] * kStep;
        // Flips only a velocity that still points outwards. The position is not clamped, so a
        // sensor may be past the limit of 14.8 for a step; without the sign test it could flip
        // again while already on its way back.
        if ((pos[i].x < -kHalfX + kSensorRadius && vel[i].x < 0.0f) ||
            (pos[i].x > kHalfX - kSensorRadius && vel[i].x > 0.0f)) {
            vel[i].x = -vel[i].x;
        }
        // Tested apart from x, so a sensor that runs into a corner turns back on both axes in the
        // same step.
        if ((pos[i].z < -kHalfZ + kSensorRadius && vel[i].z < 0.0f) ||
            (pos[i].z > kHalfZ - kSensorRadius && vel[i].z > 0.0f)) {
            vel[i].z = -vel[i].z;
        }
    }
}

// ---- our world -------------------------------------------------------------------------

class OurRoom {
public:
    // Layers is built on the log and the world on the layers, which works because the members are
    // declared in that order.
    explicit OurRoom(const RoomPlan& plan) : layers_(log_), world_(layers_) {
        log_.SetEcho(false);
        // These two rules mirror the masks in BulletRoom, where sensors do not list the sensor
        // group nor characters the character group. Change one side only and the pair counts no
        // longer compare.
        layers_.IgnoreLayerCollision(kSensorLayer, kSensorLayer);
        layers_.IgnoreLayerCollision(kCharacterLayer, kCharacterLayer);
        // Starts at 1 so that no object gets a null user pointer. Bullet's indices start at 0, so
        // this number is always one above the object's index in all_.
        int user = 1;
        for (const BoxDef& b : plan.boxes) {
            pd::ProxyDef def;
            def.user = UserOf(user++);
            // `user` has already been incremented here, so the first box has user 1 and key 2.
            // Each object gets a key of its own.
            def.bodyKey = static_cast<uint64_t>(user);
            def.shape =
                pd::MakeBoxShape(pd::Box{b.center, b.half, std::cos(b.yaw), std::sin(b.yaw)});
            def.layer = kBoxLayer;
            // Boxes, characters, then sensors, in the same order as BulletRoom adds them: indices
            // 0 to 59, 60 to 69 and 70 to 369. ShapeOf depends on this match to look up the object
            // Bullet names.
            all_.push_back(world_.CreateProxy(def));
        }
        for (const Vec3& base : plan.characterBase) {
            pd::ProxyDef def;
            def.user = UserOf(user++);
            def.bodyKey = static_cast<uint64_t>(user);
            def.shape = pd::MakeCapsuleShape(Capsule(base));
            def.layer = kCharacterLayer;
            def.mover = true;
            characters_.push_back(world_.CreateProxy(def));
            all_.push_back(characters_.back());
        }
        for (const Vec3& p : plan.sensorPos) {
            pd::ProxyDef def;
            def.user = UserOf(user++);
            def.bodyKey = static_cast<uint64_t>(user);
            // A capsule of length 0 is a sphere.
            def.shape = pd::MakeCapsuleShape(pd::Capsule{p, 0.0f, kSensorRadius});
            def.layer = kSensorLayer;
            def.trigger = true;
            const pd::ProxyId id = world_.CreateProxy(def);
            const pd::BodyId body = world_.CreateBody();
            // The sensors' positions come from MoveSensors through SetPose, the same for both
            // sides, and not from forces in this world.
            world_.Body(body).kinematic = true;
            world_.Attach(id, body);
            sensors_.push_back(id);
            all_.push_back(id);
        }
        world_.Rebuild();
    }

    // Only computes where the character ends up. The proxy stays where it was until
    // PlaceCharacters, so the characters of a step can be moved in any order.
    Vec3 Move(int character, const Vec3& base, const Vec3& motion, long long& blocked) {
        return MoveCharacter(
            base, motion,
            [&](const Vec3& from, const Vec3& by, CastHit& hit) {
                return Cast(character, from, by, hit);
            },
            blocked);
    }

    // One sweep against the boxes alone, as the mask in Bullet's Cast has it: characters pass
    // through sensors and each other. `hit` is left as it was when nothing is in the way.
    bool Cast(int character, const Vec3& from, const Vec3& by, CastHit& hit) {
        pd::CastResult r;
        if (!world_.CapsuleCast(characters_[static_cast<size_t>(character)], Capsule(from), by,
                                engine::Layers::Bit(kBoxLayer), false, r)) {
            return false;
        }
        hit = {r.fraction, r.normal};
        return true;
    }

    // The same query as in Rays, for a single ray, so that Explain looks at exactly the question
    // that was counted.
    bool Ray(const Vec3& origin, const Vec3& dir) {
        pd::RayResult r;
        return world_.Raycast(origin, dir, kRayLength, engine::kAllLayers, true, r);
    }

    // How far a point lies outside the shape of the object with Bullet's user index (negative
    // inside), and a capsule based at `base`, by our exact tests.
    float PointGap(int user, const Vec3& p) const {
        // A capsule without length or radius is a point, so one contact routine serves both gap
        // measures.
        return pd::CapsuleContact(pd::Capsule{p, 0.0f, 0.0f}, ShapeOf(user)).distance;
    }
    float CapsuleGap(int user, const Vec3& base) const {
        // The contact distance is taken from the capsule's core line, so the radius comes off
        // here: 0.45 means 0.05 clear of the shape, 0.35 means 0.05 deep in it.
        return pd::CapsuleContact(Capsule(base), ShapeOf(user)).distance - kCharacterRadius;
    }

    // Expects one base per character, in the order of the plan.
    void PlaceCharacters(const std::vector<Vec3>& bases) {
        for (size_t i = 0; i < characters_.size(); ++i) {
            world_.SetPose(characters_[i], pd::MakeCapsuleShape(Capsule(bases[i])),
                           kCharacterLayer);
        }
    }

    void StepSensors(const std::vector<Vec3>& pos, Counts& counts) {
        // All new poses go in before the world steps, so the pairs belong to the sensors'
        // positions of this step and the characters' poses set before it.
        for (size_t i = 0; i < sensors_.size(); ++i) {
            world_.SetPose(sensors_[i],
                           pd::MakeCapsuleShape(pd::Capsule{pos[i], 0.0f, kSensorRadius}),
                           kSensorLayer);
        }
        world_.Step(kStep, Vec3(0.0f));
        const long long began = static_cast<long long>(world_.BeganPairs().size());
        const long long ended = static_cast<long long>(world_.EndedPairs().size());
        // The world reports only changes, so the number of touching pairs is carried along: 5
        // touching, 3 begun and 1 ended gives 7, and 7 is added to `pairs`. It has to follow the
        // warm-up steps too, which is why it is a member and not part of Counts.
        touching_ += began - ended;
        counts.enters += began;
        counts.exits += ended;
        counts.pairs += touching_;
    }

    void Overlaps(const std::array<Vec3, kOverlaps>& centers, Counts& counts) {
        for (const Vec3& c : centers) {
            // Adds the number of objects per sphere, so an object inside two spheres counts twice,
            // as it does on Bullet's side.
            counts.overlapHits += static_cast<long long>(
                world_.OverlapSphere(c, kOverlapRadius, engine::kAllLayers, true).size());
        }
    }

    void Rays(const std::array<Vec3, kRays>& origins, const std::array<Vec3, kRays>& dirs,
              Counts& counts) {
        for (size_t i = 0; i < origins.size(); ++i) {
            pd::RayResult r;
            if (world_.Raycast(origins[i], dirs[i], kRayLength, engine::kAllLayers, true, r)) {
                ++counts.rayHits;
            }
        }
    }

private:
    // Takes Bullet's zero-based index, not the number stored by UserOf, which is one higher.
    const pd::Shape& ShapeOf(int user) const {
        return world_.GetShape(all_[static_cast<size_t>(user)]);
    }
    // The pointer only carries a number and must not be dereferenced.
    static void* UserOf(int i) { return reinterpret_cast<void*>(static_cast<uintptr_t>(i)); }
    // `base` is the centre of the lower end sphere here, whereas Bullet places the same capsule by
    // its middle; see CharacterTransform.
    static pd::Capsule Capsule(const Vec3& base) {
        return pd::Capsule{base, kCharacterLength, kCharacterRadius};
    }

    // The order of these three matters both ways: each is built from the one above it and is
    // destroyed before it.
    engine::Log log_;
    engine::Layers layers_;
    pd::CollisionWorld world_;
    std::vector<pd::ProxyId> characters_;
    std::vector<pd::ProxyId> sensors_;
    std::vector<pd::ProxyId> all_;  // by Bullet's user index
    // Pairs touching after the latest step, warm-up included.
    long long touching_ = 0;
};

// ---- Bullet's world --------------------------------------------------------------------

btVector3 Bt(const Vec3& v) {
    // Both worlds use the same axes and units, so the components carry over unchanged.
    return btVector3(v.x, v.y, v.z);
}
Vec3 Ours(const btVector3& v) {
    return Vec3(v.x(), v.y(), v.z());
}

// The objects a sphere overlaps, each once.
struct OverlapCounter : btCollisionWorld::ContactResultCallback {
    // One entry per object, holding the number of the last query that counted it. A new query
    // takes a new number, so nothing has to be cleared between spheres.
    std::vector<uint32_t>* stamps = nullptr;
    uint32_t stamp = 0;
    long long found = 0;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet also hands over points of shapes that are near but not yet touching; only a
        // negative distance is an overlap.
        if (cp.getDistance() >= 0.0f) {
            return 0.0f;
        }
        // The probe has user index -1, so whichever side has an index of 0 or more is the object
        // found, whatever order Bullet passes the two in.
        const int ia = a->getCollisionObject()->getUserIndex();
        const int other = ia >= 0 ? ia : b->getCollisionObject()->getUserIndex();
        // An object can be reported once for each contact point. The stamp lets the first through
        // and turns away the rest of this query.
        if (other >= 0 && (*stamps)[static_cast<size_t>(other)] != stamp) {
            (*stamps)[static_cast<size_t>(other)] = stamp;
            ++found;
        }
        return 0.0f;
    }
};

class BulletRoom {
public:
    // The dispatcher and world keep pointers to the members built before them, so the declaration
    // order below is part of this list. A Bullet capsule's height is measured between its end
    // spheres' centres, which is what kCharacterLength means.
    explicit BulletRoom(const RoomPlan& plan)
        : dispatcher_(&config_),
          world_(&dispatcher_, &broadphase_, &config_),
          capsule_(kCharacterRadius, kCharacterLength),
          sensorShape_(kSensorRadius),
          probeShape_(kOverlapRadius) {
        // Lets the detection step skip the bounds of sleeping objects. Together with the sleeping
        // state given to the boxes below, static boxes cost no bounds update each step.
        world_.setForceUpdateAllAabbs(false);
        int user = 0;
        for (const BoxDef& b : plan.boxes) {
            // Each box has its own size and so its own shape, which must outlive the collision
            // object that points to it. Characters and sensors share one shape per kind.
            auto shape = std::make_unique<btBoxShape>(Bt(b.half));
            shape->setMargin(0.0f);
            btTransform t(btQuaternion(btVector3(0, 1, 0), b.yaw), Bt(b.center));
            // The mask leaves out characters: they meet the boxes through sweeps, and a
            // box-character pair would add a count that is not wanted here.
            btCollisionObject* o = Add(shape.get(), t, user++, btCollisionObject::CF_STATIC_OBJECT,
                                       kBoxGroup, kSensorGroup | kQueryGroup);
            // Allowed because boxes do not move after this, so the bounds worked out when they
            // were added stay right.
            o->setActivationState(ISLAND_SLEEPING);
            boxShapes_.push_back(std::move(shape));
        }
        for (const Vec3& base : plan.characterBase) {
            characters_.push_back(Add(&capsule_, CharacterTransform(base), user++,
                                      btCollisionObject::CF_KINEMATIC_OBJECT, kCharacterGroup,
                                      kSensorGroup | kQueryGroup));
        }
        for (const Vec3& p : plan.sensorPos) {
            // Without contact response, since a sensor only reports what it touches. The mask
            // leaves out other sensors, as the layer rule does in our world.
            sensors_.push_back(Add(&sensorShape_, btTransform(btQuaternion::getIdentity(), Bt(p)),
                                   user++, btCollisionObject::CF_NO_CONTACT_RESPONSE, kSensorGroup,
                                   kBoxGroup | kCharacterGroup | kQueryGroup));
        }
        // Zero means not counted yet. This holds because `stamp_` is incremented before each use,
        // so the first query runs with 1.
        stamps_.assign(static_cast<size_t>(user), 0u);
        // The probe is not added to the world. It exists only for contactTest, so rays, sweeps and
        // the pair detection do not see it.
        probe_.setCollisionShape(&probeShape_);
        probe_.setUserIndex(-1);
        // Capacity for far more pairs than the room is likely to have, so that collecting them
        // does not allocate during the timed steps.
        current_.reserve(4096);
        previous_.reserve(4096);
        world_.performDiscreteCollisionDetection();
        // The first step's pairs are the starting set, as in our world's first step.
        CollectPairs(nullptr);
    }

    ~BulletRoom() {
        // Objects leave the world before they are deleted, because the world holds plain pointers
        // to them. The body of the destructor runs while world and shapes still exist.
        for (btCollisionObject* o : objects_) {
            world_.removeCollisionObject(o);
            delete o;
        }
    }

    // The index of the box hit is needed only by Explain, so it is dropped here.
    Vec3 Move(const Vec3& base, const Vec3& motion, long long& blocked) {
        int user = 0;
        return MoveCharacter(
            base, motion,
            [&](const Vec3& from, const Vec3& by, CastHit& hit) {
                return Cast(from, by, hit, user);
            },
            blocked);
    }

    bool Cast(const Vec3& from, const Vec3& by, CastHit& hit, int& user) {
        const btTransform a = CharacterTransform(from);
        const btTransform b = CharacterTransform(from + by);
        btCollisionWorld::ClosestConvexResultCallback cb(a.getOrigin(), b.getOrigin());
        cb.m_collisionFilterGroup = kQueryGroup;
        // Only boxes can stop a sweep, matching the layer bit our Cast passes.
        cb.m_collisionFilterMask = kBoxGroup;
        // The last argument is the penetration allowed before a hit counts; zero asks for a stop
        // at the surface.
        world_.convexSweepTest(&capsule_, a, b, cb, 0.0f);
        if (!cb.hasHit()) {
            return false;
        }
        // MoveCharacter removes the motion along the normal by a plain dot product, which is only
        // right for unit length.
        hit = {cb.m_closestHitFraction, glm::normalize(Ours(cb.m_hitNormalWorld))};
        // Names the box for Explain. `user` and `hit` are written only on a hit, so a caller must
        // not read them after false.
        user = cb.m_hitCollisionObject->getUserIndex();
        return true;
    }

    bool Ray(const Vec3& origin, const Vec3& dir, Vec3& point, int& user) {
        const btVector3 from = Bt(origin);
        // Bullet takes end points rather than a direction and a length; with a unit `dir` this is
        // the same 10-unit ray as ours.
        const btVector3 to = Bt(origin + dir * kRayLength);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        cb.m_collisionFilterGroup = kQueryGroup;
        cb.m_collisionFilterMask = kBoxGroup | kCharacterGroup | kSensorGroup;
        world_.rayTest(from, to, cb);
        if (!cb.hasHit()) {
            return false;
        }
        point = Ours(cb.m_hitPointWorld);
        user = cb.m_collisionObject->getUserIndex();
        return true;
    }

    void PlaceCharacters(const std::vector<Vec3>& bases) {
        for (size_t i = 0; i < characters_.size(); ++i) {
            characters_[i]->setWorldTransform(CharacterTransform(bases[i]));
        }
    }

    void StepSensors(const std::vector<Vec3>& pos, Counts& counts) {
        for (size_t i = 0; i < sensors_.size(); ++i) {
            // Only the position changes: the sensors are spheres and keep the identity rotation
            // they were added with.
            sensors_[i]->getWorldTransform().setOrigin(Bt(pos[i]));
        }
        // Runs the pair search and the contact tests for the whole world. CollectPairs must
        // follow, because it reads the manifolds this leaves and then empties them.
        world_.performDiscreteCollisionDetection();
        CollectPairs(&counts);
    }

    void Overlaps(const std::array<Vec3, kOverlaps>& centers, Counts& counts) {
        for (const Vec3& c : centers) {
            probe_.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(c)));
            OverlapCounter cb;
            cb.m_collisionFilterGroup = kQueryGroup;
            cb.m_collisionFilterMask = kBoxGroup | kCharacterGroup | kSensorGroup;
            cb.stamps = &stamps_;
            // A fresh number for each sphere, so an object found by the previous one can be
            // counted again.
            cb.stamp = ++stamp_;
            world_.contactTest(&probe_, cb);
            counts.overlapHits += cb.found;
        }
    }

    void Rays(const std::array<Vec3, kRays>& origins, const std::array<Vec3, kRays>& dirs,
              Counts& counts) {
        // Only whether a ray hits is counted; the nearest object is enough for that.
        for (size_t i = 0; i < origins.size(); ++i) {
            const btVector3 from = Bt(origins[i]);
            const btVector3 to = Bt(origins[i] + dirs[i] * kRayLength);
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            cb.m_collisionFilterGroup = kQueryGroup;
            cb.m_collisionFilterMask = kBoxGroup | kCharacterGroup | kSensorGroup;
            world_.rayTest(from, to, cb);
            if (cb.hasHit()) {
                ++counts.rayHits;
            }
        }
    }

private:
    static btTransform CharacterTransform(const Vec3& base) {
        // Bullet's capsule origin is its middle, half the length above the lower sphere's centre:
        // a base at y = 0.41 is placed at y = 0.91.
        return btTransform(btQuaternion::getIdentity(),
                           Bt(base + Vec3(0.0f, 0.5f * kCharacterLength, 0.0f)));
    }

    btCollisionObject* Add(btCollisionShape* shape, const btTransform& t, int user, int flags,
                           int group, int mask) {
        // Owned through `objects_` and deleted in the destructor. The pointers kept in characters_
        // and sensors_ do not own anything.
        auto* o = new btCollisionObject();
        o->setCollisionShape(shape);
        o->setWorldTransform(t);
        o->setUserIndex(user);
        o->setCollisionFlags(flags);
        // Comes after shape and transform are set, since adding an object computes its bounds from
        // both.
        world_.addCollisionObject(o, group, mask);
        objects_.push_back(o);
        return o;
    }

    // Touching pairs of this step (a contact point inside), against those of the step before.
    void CollectPairs(Counts* counts) {
        current_.clear();
        const int n = dispatcher_.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            // A manifold exists for pairs whose bounds overlap, so it may hold no contact point at
            // all or only separated ones. Those are not touching pairs.
            btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
            bool touching = false;
            for (int j = 0; j < m->getNumContacts() && !touching; ++j) {
                touching = m->getContactPoint(j).getDistance() < 0.0f;
            }
            // Points kept from earlier steps are only estimates of where the shapes are now:
            // each step counts the points of its own test alone, as ours does.
            m->clearManifold();
            if (!touching) {
                continue;
            }
            const auto a = static_cast<uint32_t>(m->getBody0()->getUserIndex());
            const auto b = static_cast<uint32_t>(m->getBody1()->getUserIndex());
            // The smaller index goes in the upper half, so a pair has one key whichever body
            // Bullet lists first: bodies 70 and 5 and bodies 5 and 70 both give 5 in the upper and
            // 70 in the lower 32 bits.
            current_.push_back((static_cast<uint64_t>(std::min(a, b)) << 32) | std::max(a, b));
        }
        // The comparison below walks two sorted lists, and manifolds come in no order to rely on.
        // `previous_` was sorted when it was the current list.
        std::sort(current_.begin(), current_.end());
        if (counts != nullptr) {
            size_t i = 0;
            size_t j = 0;
            // A merge of the two steps. With {2, 5, 9} before and {2, 7, 9} now, 2 is in both, 5
            // is an exit, 7 is an enter and 9 is in both. Checking for an exhausted list first
            // keeps the reads in range.
            while (i < current_.size() || j < previous_.size()) {
                if (j == previous_.size() || (i < current_.size() && current_[i] < previous_[j])) {
                    ++counts->enters;
                    ++i;
                } else if (i == current_.size() || previous_[j] < current_[i]) {
                    ++counts->exits;
                    ++j;
                } else {
                    ++i;
                    ++j;
                }
            }
            counts->pairs += static_cast<long long>(current_.size());
        }
        // This step's keys become the next one's comparison, also when `counts` is null. Swapping
        // keeps both buffers' capacity.
        std::swap(current_, previous_);
    }

    // Declared in the order of dependence: the dispatcher uses the configuration, and the world
    // uses all three above it.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    btCapsuleShape capsule_;
    btSphereShape sensorShape_;
    btSphereShape probeShape_;
    btCollisionObject probe_;
    std::vector<std::unique_ptr<btBoxShape>> boxShapes_;
    // Every object added to the world, in order of user index; the one list that owns them.
    std::vector<btCollisionObject*> objects_;
    std::vector<btCollisionObject*> characters_;
    std::vector<btCollisionObject*> sensors_;
    std::vector<uint32_t> stamps_;
    uint32_t stamp_ = 0;
    std::vector<uint64_t> current_;
    std::vector<uint64_t> previous_;
};

// ---- the run ---------------------------------------------------------------------------

RoomPlan MakePlan(uint32_t seed, int steps) {
    // All random numbers come from this one generator, so adding, removing or reordering a draw
    // changes everything drawn after it for the same seed.
    std::mt19937 rng(seed);
    auto range = [&rng](float a, float b) {
        return std::uniform_real_distribution<float>(a, b)(rng);
    };
    RoomPlan plan;
    for (int i = 0; i < kBoxes; ++i) {
        BoxDef b;
        // Half a height of 1 around a centre at y = 1 puts each box between y = 0 and y = 2, the
        // range in which characters, sensors, overlaps and rays all work.
        b.half = Vec3(range(0.4f, 1.5f), 1.0f, range(0.4f, 1.5f));
        b.center = Vec3(range(-kHalfX + 2, kHalfX - 2), 1.0f, range(-kHalfZ + 2, kHalfZ - 2));
        // Even boxes stay aligned with the axes and odd ones turn by 0.2 to 1.4 radians, less than
        // a quarter turn, so that they are really oblique.
        b.yaw = i % 2 == 0 ? 0.0f : range(0.2f, 1.4f);
        plan.boxes.push_back(b);
    }
    // Characters start clear of every box (checked in our world, which both share).
    engine::Log log;
    log.SetEcho(false);
    engine::Layers layers(log);
    // A throwaway world holding only the boxes, used for the placement test and gone when the plan
    // is returned.
    pd::CollisionWorld probe(layers);
    for (const BoxDef& b : plan.boxes) {
        pd::ProxyDef def;
        def.shape = pd::MakeBoxShape(pd::Box{b.center, b.half, std::cos(b.yaw), std::sin(b.yaw)});
        probe.CreateProxy(def);
    }
    // Draws positions until enough pass, so there is no limit on the tries: a plan with too many
    // boxes for the room would keep this loop running.
    while (static_cast<int>(plan.characterBase.size()) < kCharacters) {
        const Vec3 base(range(-kHalfX + 1, kHalfX - 1), kCharacterRadius + 0.01f,
                        range(-kHalfZ + 1, kHalfZ - 1));
        // The sphere sits at the capsule's middle with radius 1.4, while the capsule reaches 0.9
        // from there, so half a unit stays free. Only boxes are tested; characters may start
        // inside each other, which is harmless as they do not collide.
        if (!probe.CheckSphere(base + Vec3(0, 0.5f * kCharacterLength, 0),
                               kCharacterRadius + kCharacterLength, engine::kAllLayers, true)) {
            plan.characterBase.push_back(base);
            plan.characterPhase.push_back(range(0.0f, 6.28f));
        }
    }
    for (int i = 0; i < kSensors; ++i) {
        // Not checked against the boxes, so a sensor may start inside one.
        plan.sensorPos.push_back(Vec3(range(-kHalfX + 0.5f, kHalfX - 0.5f), kSensorHeight,
                                      range(-kHalfZ + 0.5f, kHalfZ - 0.5f)));
        const float a = range(0.0f, 6.28f);
        plan.sensorVel.push_back(Vec3(std::cos(a), 0.0f, std::sin(a)) * kSensorSpeed);
    }
    // One entry for each step, warm-up included, because the loops index these by the step number.
    plan.overlapCenters.resize(static_cast<size_t>(steps));
    plan.rayOrigins.resize(static_cast<size_t>(steps));
    plan.rayDirections.resize(static_cast<size_t>(steps));
    for (int s = 0; s < steps; ++s) {
        for (Vec3& c : plan.overlapCenters[static_cast<size_t>(s)]) {
            c = Vec3(range(-kHalfX, kHalfX), 0.5f, range(-kHalfZ, kHalfZ));
        }
        // From just outside a wall, into the room: no ray starts inside anything.
        for (int r = 0; r < kRays; ++r) {
            // `along` picks a place on the middle 90 % of a wall, and `a` tilts the ray up to 1
            // radian from straight in. As cos(1) is about 0.54, every ray still heads into the
            // room.
            const float along = range(-0.9f, 0.9f);
            const float a = range(-1.0f, 1.0f);
            Vec3 origin;
            Vec3 dir;
            // Deals the rays round the four walls: 8 each from the two x walls and 7 each from the
            // two z walls.
            switch (r % 4) {
                case 0:
                    origin = Vec3(-kHalfX - 0.5f, 0.5f, along * kHalfZ);
                    dir = Vec3(std::cos(a), 0.0f, std::sin(a));
                    break;
                case 1:
                    origin = Vec3(kHalfX + 0.5f, 0.5f, along * kHalfZ);
                    dir = Vec3(-std::cos(a), 0.0f, std::sin(a));
                    break;
                case 2:
                    origin = Vec3(along * kHalfX, 0.5f, -kHalfZ - 0.5f);
                    dir = Vec3(std::sin(a), 0.0f, std::cos(a));
                    break;
                default:
                    origin = Vec3(along * kHalfX, 0.5f, kHalfZ + 0.5f);
                    dir = Vec3(std::sin(a), 0.0f, -std::cos(a));
                    break;
            }
            plan.rayOrigins[static_cast<size_t>(s)][static_cast<size_t>(r)] = origin;
            plan.rayDirections[static_cast<size_t>(s)][static_cast<size_t>(r)] = dir;
        }
    }
    return plan;
}

struct Timings {
    // One time per recorded step in each vector, while `allocations` holds sums over all recorded
    // steps.
    std::array<std::vector<double>, kParts + 1> us;  // the last one is the whole step
    std::array<long long, kParts + 1> allocations{};
    // Done before the run, so storing a result does not make a vector grow and disturb the caches
    // between timed parts.
    void Reserve(int steps) {
        for (auto& v : us) {
            v.reserve(static_cast<size_t>(steps));
        }
    }
};

double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) {
        return 0.0;
    }
    // Expects ascending values and takes the one at or below the exact rank, without
    // interpolating. For 2800 steps the median is entry 1399 and p99 entry 2771, counted from 0.
    const size_t i = std::min(sorted.size() - 1, static_cast<size_t>(p * (sorted.size() - 1)));
    return sorted[i];
}

struct Summary {
    double min = 0, median = 0, p99 = 0, max = 0, mean = 0;
};

// Takes a copy because it sorts; the caller keeps the times in step order.
Summary Summarise(std::vector<double> v) {
    Summary s;
    if (v.empty()) {
        return s;
    }
    std::sort(v.begin(), v.end());
    s.min = v.front();
    s.median = Percentile(v, 0.5);
    s.p99 = Percentile(v, 0.99);
    s.max = v.back();
    double sum = 0.0;
    for (double x : v) {
        sum += x;
    }
    s.mean = sum / static_cast<double>(v.size());
    return s;
}

using Clock = std::chrono::steady_clock;

// Times one part of one step and counts its allocations, when `record`.
template <typename Fn>
void Timed(Timings& t, int part, bool record, double& stepUs, Fn&& fn) {
    // The counter is read before the first clock reading and again after the second, so reading it
    // is not part of the time. The results are stored only after both are taken.
    const long long a0 = benchmalloc::Count();
    const Clock::time_point t0 = Clock::now();
    fn();
    const Clock::time_point t1 = Clock::now();
    const long long made = benchmalloc::Count() - a0;
    const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
    // Added up during the warm-up as well; main decides whether the step's sum is kept.
    stepUs += us;
    if (record) {
        t.us[static_cast<size_t>(part)].push_back(us);
        t.allocations[static_cast<size_t>(part)] += made;
        // The total's allocations are summed here, but its times are pushed by main, once all
        // parts of the step are done.
        t.allocations[kParts] += made;
    }
}

bool PinToCpu(int cpu) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    // Process id 0 means the calling thread. A core that does not exist or is not permitted makes
    // this return false, and the run goes on unpinned.
    return sched_setaffinity(0, sizeof(set), &set) == 0;
}

// Number and range of some measured values. min and max mean something only once count is above 0.
struct Spread {
    long long count = 0;
    double min = 0.0;
    double max = 0.0;
    void Add(double v) {
        // The first value replaces the initial zeros, which would otherwise count as a measured
        // minimum or maximum.
        min = count == 0 ? v : std::min(min, v);
        max = count == 0 ? v : std::max(max, v);
        ++count;
    }
};

// An untimed second run that puts the same sweep (each character's first of a step) and the
// same ray to both sides and, where only one side finds a hit, measures with our exact tests
// how far from the object the other side reports it was.
void Explain(const RoomPlan& plan, int steps) {
    // New rooms from the same plan, since the timed ones have moved on. Replaying the same steps
    // brings back the same situations.
    OurRoom ours(plan);
    BulletRoom bullet(plan);
    std::vector<Vec3> bases = plan.characterBase;
    std::vector<Vec3> sensorPos = plan.sensorPos;
    std::vector<Vec3> sensorVel = plan.sensorVel;
    Spread bulletOnlyCast;  // gap between the capsule where Bullet stops it and the box
    Spread oursOnlyCast;    // how far Bullet's capsule would sink into the box ours stops at
    Spread bulletOnlyRay;   // gap between Bullet's hit point and the object it reports
    long long oursOnlyRay = 0;
    long long casts = 0;
    long long rays = 0;
    Counts scratch;
    for (int step = 0; step < steps; ++step) {
        const size_t s = static_cast<size_t>(step);
        for (int c = 0; c < kCharacters; ++c) {
            const size_t i = static_cast<size_t>(c);
            const Vec3 motion = CharacterMotion(plan.characterPhase[i], step);
            CastHit o;
            CastHit b;
            int user = 0;
            // Both sweeps start from the same pose before any character of this step is moved, so
            // a different answer can come only from the two sweep tests.
            const bool ourHit = ours.Cast(c, bases[i], motion, o);
            const bool bulletHit = bullet.Cast(bases[i], motion, b, user);
            ++casts;
            if (bulletHit && !ourHit) {
                // The capsule is put where Bullet stopped it and measured against the box Bullet
                // named. A positive gap means it stopped before touching.
                bulletOnlyCast.Add(ours.CapsuleGap(user, bases[i] + motion * b.fraction));
            } else if (ourHit && !bulletHit) {
                // Ours stops short of the end of the move: how deep the end pose sinks.
                oursOnlyCast.Add(-std::min(0.0f, ours.CapsuleGap(user, bases[i] + motion)));
            }
        }
        for (int c = 0; c < kCharacters; ++c) {
            const size_t i = static_cast<size_t>(c);
            // As in main, both sides carry on from our poses, so that this run passes through the
            // same states.
            bases[i] = ours.Move(c, bases[i], CharacterMotion(plan.characterPhase[i], step),
                                 scratch.blocked);
        }
        ours.PlaceCharacters(bases);
        bullet.PlaceCharacters(bases);
        MoveSensors(sensorPos, sensorVel);
        // The pair counts go to `scratch` and are not used; the steps are needed to bring both
        // worlds to the state the rays were cast in.
        ours.StepSensors(sensorPos, scratch);
        bullet.StepSensors(sensorPos, scratch);
        for (int r = 0; r < kRays; ++r) {
            const Vec3& origin = plan.rayOrigins[s][static_cast<size_t>(r)];
            const Vec3& dir = plan.rayDirections[s][static_cast<size_t>(r)];
            Vec3 point(0.0f);
            int user = 0;
            const bool ourHit = ours.Ray(origin, dir);
            const bool bulletHit = bullet.Ray(origin, dir, point, user);
            ++rays;
            if (bulletHit && !ourHit) {
                // Measured from Bullet's hit point to the object it names; above 0 the point lies
                // outside the exact shape.
                bulletOnlyRay.Add(ours.PointGap(user, point));
            } else if (ourHit && !bulletHit) {
                // Only counted, because our Ray returns neither a point nor an object to measure
                // from.
                ++oursOnlyRay;
            }
        }
    }
    std::printf("\ndifferences, measured by our exact tests in an untimed run of %d steps\n",
                steps);
    std::printf("  of %lld first sweeps, only Bullet stops %lld", casts, bulletOnlyCast.count);
    if (bulletOnlyCast.count > 0) {
        std::printf(" (with the capsule still %.4f to %.4f units clear of the box it names)",
                    bulletOnlyCast.min, bulletOnlyCast.max);
    }
    std::printf(", only ours stops %lld", oursOnlyCast.count);
    if (oursOnlyCast.count > 0) {
        std::printf(" (Bullet's capsule ends %.4f to %.4f units deep in the box)", oursOnlyCast.min,
                    oursOnlyCast.max);
    }
    std::printf("\n  of %lld rays, only Bullet hits %lld", rays, bulletOnlyRay.count);
    // The range is printed only when there were cases, as min and max are still the initial zeros
    // otherwise.
    if (bulletOnlyRay.count > 0) {
        std::printf(" (its hit points %.4f to %.4f units outside the object it names)",
                    bulletOnlyRay.min, bulletOnlyRay.max);
    }
    std::printf(", only ours hits %lld\n", oursOnlyRay);
}

}  // namespace

int main(int argc, char** argv) {
    int cpu = -1;
    int steps = 3000;
    uint32_t seed = 20;
    const char* usage = "usage: physics_peer_bench [--cpu N] [--steps S] [--seed S]\n";
    // Options come in pairs of name and value. A name without a value, or an unknown one, falls
    // through to the usage text.
    for (int i = 1; i < argc; i += 2) {
        const bool hasValue = i + 1 < argc;
        if (hasValue && std::strcmp(argv[i], "--cpu") == 0) {
            cpu = std::atoi(argv[i + 1]);
        } else if (hasValue && std::strcmp(argv[i], "--steps") == 0) {
            // At least 10 steps, so that there is a warm-up step and something left to measure.
            // Text that is not a number reads as 0 and so becomes 10.
            steps = std::max(10, std::atoi(argv[i + 1]));
        } else if (hasValue && std::strcmp(argv[i], "--seed") == 0) {
            seed = static_cast<uint32_t>(std::atoi(argv[i + 1]));
        } else {
            const bool help =
                std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0;
            std::fputs(usage, help ? stdout : stderr);
            // Help that was asked for is a success on stdout; a wrong option prints the same text
            // to stderr and exits with 2.
            return help ? 0 : 2;
        }
    }
    if (cpu < 0) {
        // Without a choice, stay on the core the program happens to run on.
        cpu = sched_getcpu();
    }
    // Pinned before the rooms are built, so set-up and run share a core. A failure is not fatal
    // but shows in the heading of the report.
    const bool pinned = PinToCpu(cpu);
    // A tenth of the run but at most 200 steps: 200 of 3000, 1 of 10. At least one is needed,
    // because our world reports the pairs present at the start as enters in its first step, while
    // Bullet's set is taken in its constructor.
    const int warmUp = std::min(200, steps / 10);

    const RoomPlan plan = MakePlan(seed, steps);
    OurRoom ours(plan);
    BulletRoom bullet(plan);
    // `bases` is the pose both sides start the step from; the two vectors after it only receive
    // results.
    std::vector<Vec3> bases = plan.characterBase;
    std::vector<Vec3> ourBases = bases;
    std::vector<Vec3> bulletBases = bases;
    std::vector<Vec3> sensorPos = plan.sensorPos;
    std::vector<Vec3> sensorVel = plan.sensorVel;
    Counts ourCounts;
    Counts bulletCounts;
    Timings ourTimes;
    Timings bulletTimes;
    ourTimes.Reserve(steps);
    bulletTimes.Reserve(steps);

    for (int step = 0; step < steps; ++step) {
        const bool record = step >= warmUp;
        Counts scratch;
        // Warm-up steps run the same code, with their counts sent to a throwaway. The references
        // keep that choice out of the timed parts.
        Counts& oc = record ? ourCounts : scratch;
        Counts& bc = record ? bulletCounts : scratch;
        double ourUs = 0.0;
        double bulletUs = 0.0;
        const size_t s = static_cast<size_t>(step);

        Timed(ourTimes, kSweeps, record, ourUs, [&] {
            for (int c = 0; c < kCharacters; ++c) {
                const size_t i = static_cast<size_t>(c);
                // Reads `bases` and writes `ourBases`, so that Bullet's sweeps below still find
                // the untouched starting poses.
                ourBases[i] = ours.Move(c, bases[i], CharacterMotion(plan.characterPhase[i], step),
                                        oc.blocked);
            }
            ours.PlaceCharacters(ourBases);
        });
        Timed(bulletTimes, kSweeps, record, bulletUs, [&] {
            for (int c = 0; c < kCharacters; ++c) {
                const size_t i = static_cast<size_t>(c);
                bulletBases[i] = bullet.Move(
                    bases[i], CharacterMotion(plan.characterPhase[i], step), bc.blocked);
            }
        });
        // Both carry on from our poses.
        bases = ourBases;
        // Has to come before the sensors step, as the pairs, overlaps and rays that follow are
        // tested against these poses.
        bullet.PlaceCharacters(bases);

        // Moved once, outside the timing, and handed to both sides, so the bounces are identical.
        MoveSensors(sensorPos, sensorVel);
        // The overlaps and rays below query the worlds as this part leaves them, so the order of
        // the parts must be the same on both sides.
        Timed(ourTimes, kProjectiles, record, ourUs, [&] { ours.StepSensors(sensorPos, oc); });
        Timed(bulletTimes, kProjectiles, record, bulletUs,
              [&] { bullet.StepSensors(sensorPos, bc); });
        Timed(ourTimes, kOverlapPart, record, ourUs,
              [&] { ours.Overlaps(plan.overlapCenters[s], oc); });
        Timed(bulletTimes, kOverlapPart, record, bulletUs,
              [&] { bullet.Overlaps(plan.overlapCenters[s], bc); });
        Timed(ourTimes, kRayPart, record, ourUs,
              [&] { ours.Rays(plan.rayOrigins[s], plan.rayDirections[s], oc); });
        Timed(bulletTimes, kRayPart, record, bulletUs,
              [&] { bullet.Rays(plan.rayOrigins[s], plan.rayDirections[s], bc); });
        if (record) {
            // The whole step is the sum of its four parts, so work between them is not in it.
            ourTimes.us[kParts].push_back(ourUs);
            bulletTimes.us[kParts].push_back(bulletUs);
        }
    }

    // At least 9, as steps is at least 10 and the warm-up at most a tenth, so dividing by it is
    // fine.
    const int measured = steps - warmUp;
    std::printf(
        "physics_peer_bench: cpu %d%s, seed %u, %d steps of %.2f s (%d warm-up), "
        "Bullet %d\n",
        cpu, pinned ? " (pinned)" : " (NOT pinned)", seed, measured, kStep, warmUp, btGetVersion());
    std::printf(
        "room %.0f x %.0f: %d boxes, %d characters, %d sensors, %d overlaps and %d rays "
        "a step\n\n",
        2 * kHalfX, 2 * kHalfZ, kBoxes, kCharacters, kSensors, kOverlaps, kRays);
    std::printf("%-18s %-6s %9s %9s %9s %9s %9s %12s\n", "part", "side", "min_us", "median_us",
                "p99_us", "max_us", "mean_us", "allocs/step");
    // Runs one past the last part to print the total, which has no entry in kPartNames.
    for (int p = 0; p <= kParts; ++p) {
        const size_t i = static_cast<size_t>(p);
        const Summary o = Summarise(ourTimes.us[i]);
        const Summary b = Summarise(bulletTimes.us[i]);
        const char* name = p == kParts ? "total" : kPartNames[p];
        std::printf("%-18s %-6s %9.2f %9.2f %9.2f %9.2f %9.2f %12.3f\n", name, "ours", o.min,
                    o.median, o.p99, o.max, o.mean,
                    static_cast<double>(ourTimes.allocations[i]) / measured);
        std::printf("%-18s %-6s %9.2f %9.2f %9.2f %9.2f %9.2f %12.3f\n", "", "bullet", b.min,
                    b.median, b.p99, b.max, b.mean,
                    static_cast<double>(bulletTimes.allocations[i]) / measured);
        // Ours divided by Bullet's, so a value below 1 means ours took less time. Minimum and
        // maximum get no ratio.
        std::printf("%-18s %-6s %9s %9.3f %9.3f %9s %9.3f\n", "", "ratio", "", o.median / b.median,
                    o.p99 / b.p99, "", o.mean / b.mean);
    }
    std::printf("\n%-14s %12s %12s %10s\n", "count", "ours", "bullet", "diff%");
    const struct {
        const char* name;
        long long o;
        long long b;
    } rows[] = {{"blocked moves", ourCounts.blocked, bulletCounts.blocked},
                {"pairs", ourCounts.pairs, bulletCounts.pairs},
                {"enters", ourCounts.enters, bulletCounts.enters},
                {"exits", ourCounts.exits, bulletCounts.exits},
                {"overlap hits", ourCounts.overlapHits, bulletCounts.overlapHits},
                {"ray hits", ourCounts.rayHits, bulletCounts.rayHits}};
    bool agree = true;
    for (const auto& r : rows) {
        // Relative to Bullet's count. When that is 0 the column shows 0 even if ours is not, so
        // agreement is decided by comparing the counts themselves.
        const double diff =
            r.b != 0 ? 100.0 * static_cast<double>(r.o - r.b) / static_cast<double>(r.b) : 0.0;
        std::printf("%-14s %12lld %12lld %10.3f %s\n", r.name, r.o, r.b, diff,
                    r.o == r.b ? "same" : "differ");
        agree = agree && r.o == r.b;
    }
    std::printf("\ncounts %s\n", agree ? "agree" : "differ");
    if (!agree) {
        // Runs after the timing and the tables, so its extra work does not affect them. Differing
        // counts do not change the exit code.
        Explain(plan, steps);
    }
    return 0;
}
