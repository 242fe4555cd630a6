/*
 * Gives physics tests a whole engine, short builders for objects with colliders, and small
 * components that record contacts or react to them. A test builds its scene, attaches what it
 * needs, runs frames with Steps, then reads the recorded events or queries the world directly.
 * Builders place an object before adding its collider, so queries can find it without a step.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/controller_hit.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace physics_test {

using engine::GameObject;
using engine::Vec3;

// Writes down every contact its object hears, as "enter:Other", "exit:Other" or "hit:Other".
class ContactLog : public engine::Component {
public:
    ONETHUMB_COMPONENT(ContactLog)
    std::vector<std::string> events;
    // Filled only by controller hits, so hits[i] belongs to the i-th "hit:" entry, not to
    // events[i].
    std::vector<engine::ControllerHit> hits;

    void OnTriggerEnter(engine::Collider& other) override {
        // The name is copied into the text, so the entry stays readable after the other object is
        // destroyed.
        events.push_back("enter:" + other.GetGameObject().Name());
    }
    void OnTriggerExit(engine::Collider& other) override {
        events.push_back("exit:" + other.GetGameObject().Name());
    }
    void OnControllerColliderHit(const engine::ControllerHit& hit) override {
        events.push_back("hit:" + hit.collider->GetGameObject().Name());
        hits.push_back(hit);
    }
    // Compares the whole text: "enter:Box" does not count "enter:Box2". Repeated events each
    // count.
    int Count(std::string_view event) const {
        int n = 0;
        for (const std::string& e : events) {
            n += e == event ? 1 : 0;
        }
        return n;
    }
};

// Walks its mover at a constant velocity every frame.
class Walker : public engine::Component {
public:
    ONETHUMB_COMPONENT(Walker)
    Vec3 velocity{0.0f};
    void Update() override {
        // Move takes a displacement, so velocity is scaled by the frame's time: 5 units a second
        // over 0.02 s moves 0.1. The object must already carry a CharacterController, as the
        // lookup is not checked.
        GetGameObject().GetComponent<engine::CharacterController>()->Move(velocity *
                                                                          GetTime().deltaTime);
    }
};

// Deactivates its object at its first trigger contact, as a pooled projectile does.
class ReturnOnContact : public engine::Component {
public:
    ONETHUMB_COMPONENT(ReturnOnContact)
    int contacts = 0;
    void OnTriggerEnter(engine::Collider& /*other*/) override {
        // Counting goes on after the first contact, so a total above 1 shows that contacts still
        // arrived after the object was switched off, unless the test switched it on again.
        ++contacts;
        GetGameObject().SetActive(false);
    }
};

// Destroys its object at its first trigger contact, as an exploding shell does; counts the
// contacts it hears in `contacts`, which outlives it.
class DestroyOnContact : public engine::Component {
public:
    ONETHUMB_COMPONENT(DestroyOnContact)
    explicit DestroyOnContact(int& counter) : contacts(counter) {}
    int& contacts;
    void OnTriggerEnter(engine::Collider& /*other*/) override {
        // Counts before asking for destruction, so the contact is recorded whatever Destroy does
        // to this component.
        ++contacts;
        GetEngine().Destroy(&GetGameObject());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // Seconds per frame, so Steps(50) runs one second.
    static constexpr float kStep = 0.02f;

    PhysicsTest() { engine.GetLog().SetEcho(false); }

    GameObject* Object(const std::string& name, const Vec3& position, int layer = 0) {
        GameObject* go = engine.CreateObject(name);
        // Set before any collider is added. A transform changed later reaches queries only after a
        // step or SyncTransforms.
        go->GetTransform().SetPosition(position);
        go->SetLayer(layer);
        return go;
    }
    // The size is full edge lengths: a size of 1 centred at x = 5 has its near face at 4.5.
    GameObject* Box(const std::string& name, const Vec3& position, const Vec3& size,
                    bool trigger = false, int layer = 0) {
        GameObject* go = Object(name, position, layer);
        go->AddComponent<engine::BoxCollider>(size)->SetTrigger(trigger);
        return go;
    }
    GameObject* Sphere(const std::string& name, const Vec3& position, float radius,
                       bool trigger = false, int layer = 0) {
        GameObject* go = Object(name, position, layer);
        go->AddComponent<engine::SphereCollider>(radius)->SetTrigger(trigger);
        return go;
    }
    // A mover standing on its position: radius 0.5, height 2, centre 1 up.
    GameObject* Mover(const std::string& name, const Vec3& position, int layer = 0) {
        GameObject* go = Object(name, position, layer);
        go->AddComponent<engine::CharacterController>(0.5f, 2.0f, Vec3(0.0f, 1.0f, 0.0f));
        return go;
    }
    // A trigger sphere on a rigid body, flying without gravity.
    GameObject* Projectile(const std::string& name, const Vec3& position, const Vec3& velocity,
                           float radius = 0.1f, int layer = 0) {
        GameObject* go = Object(name, position, layer);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        // At 10 units a second a projectile covers 0.2 a step, the whole diameter of the default
        // sphere.
        body->velocity = velocity;
        go->AddComponent<engine::SphereCollider>(radius)->SetTrigger(true);
        return go;
    }
    // The object must have a controller, since the pointer is dereferenced unchecked.
    static engine::CharacterController& Controller(GameObject* go) {
        return *go->GetComponent<engine::CharacterController>();
    }
    // Adds the log on the first call and returns the same one afterwards. Call it before the
    // contacts of interest, as earlier ones are not recorded.
    static ContactLog& Log(GameObject* go) {
        if (auto* log = go->GetComponent<ContactLog>()) {
            return *log;
        }
        return *go->AddComponent<ContactLog>();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(kStep);
        }
    }

    engine::Engine engine;
    // Bound from engine, so it must stay declared after it.
    engine::PhysicsWorld& world = engine.GetSystem<engine::PhysicsWorld>();
};

}  // namespace physics_test
