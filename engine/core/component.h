#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/block_pool.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Log;
class Random;
struct Time;
class Collider;
struct ControllerHit;

// Names a component class for the inspector and the log.
#define ONETHUMB_COMPONENT(Name)                 \
    std::string_view TypeName() const override { \
        return #Name;                            \
    }

// The frame steps a component class overrides, so a phase walks only components with
// something to do in it.
enum ComponentSteps : uint8_t {
    kFixedUpdateStep = 1,
    kUpdateStep = 2,
    kLateUpdateStep = 4,
    kAllFrameSteps = 7,
};

// A behaviour attached to a game object. The engine calls the steps below in the frame order;
// a component overrides those it needs.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // Components are made and freed by the hundred as clones come and go: their memory is kept
    // for the next component of the same size.
    static void* operator new(size_t bytes) { return BlockPool::Allocate(bytes); }
    static void operator delete(void* block, size_t bytes) noexcept {
        BlockPool::Release(block, bytes);
    }
    static void* operator new(size_t bytes, std::align_val_t alignment) {
        return ::operator new(bytes, alignment);
    }
    static void operator delete(void* block, size_t /*bytes*/,
                                std::align_val_t alignment) noexcept {
        ::operator delete(block, alignment);
    }

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;
    Log& GetLog() const;
    Random& GetRandom() const;
    const Time& GetTime() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started_; }
    // The number of this component's concrete class (ComponentClass), or ComponentClass::kNone
    // when it was not made by AddComponent.
    uint32_t ClassIndex() const { return classIndex_; }

    virtual std::string_view TypeName() const { return "Component"; }
    // Lower runs first in every step (creation, start, updates). Service locators use a low
    // value so every other creation step can ask them for their partners.
    virtual int ExecutionOrder() const { return 0; }
    // Writes the fields worth seeing into `out` (an object) for dumps and the debug overlay.
    virtual void Describe(nlohmann::json& out) const;

    // Routines: run at once up to their first wait; stop with the component's destruction or
    // its object's deactivation (disabling only the component does not stop them).
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(std::string_view name, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    // Delayed calls by name on scaled game time; cancelled with the component's destruction.
    void Invoke(std::string_view name, float delaySeconds, std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Named operations that animation events and messages may call on this object.
    void AnswerMessage(std::string_view name, std::function<void()> handler);
    bool ReceiveMessage(uint32_t nameHash);

    // Runs once as the component is put on its object, before its creation step, whether the
    // object is active or not.
    virtual void OnAttached() {}
    // Steps.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    // Contacts, from the physics world.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnControllerColliderHit(const ControllerHit& /*hit*/) {}

private:
    friend class Engine;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    // Whether OnEnable ran without a matching OnDisable.
    bool enableNotified_ = false;
    // ComponentSteps this class overrides (all of them unless known at attach time).
    uint8_t steps_ = kAllFrameSteps;
    uint32_t classIndex_ = 0xffffffffu;
    uint64_t order_ = 0;  // creation sequence, breaks ties between equal priorities
    // The named operations in the order they were added, as a chain of pooled nodes: most
    // components answer none, and a handler may add answers while it runs without moving.
    struct MessageAnswer;
    MessageAnswer* firstAnswer_ = nullptr;
    MessageAnswer* lastAnswer_ = nullptr;
};

// Which of the frame steps T overrides, known at compile time. Whatever cannot be told
// (an overloaded name, say) counts as overridden, which costs a walk and changes nothing.
template <typename T>
constexpr uint8_t StepsOverriddenBy() {
    uint8_t steps = 0;
    if constexpr (!requires {
                      requires std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
                  }) {
        steps |= kFixedUpdateStep;
    }
    if constexpr (!requires {
                      requires std::is_same_v<decltype(&T::Update), void (Component::*)()>;
                  }) {
        steps |= kUpdateStep;
    }
    if constexpr (!requires {
                      requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
                  }) {
        steps |= kLateUpdateStep;
    }
    return steps;
}

}  // namespace engine
