/*
 * Connects a component to its game object and to the engine's services. Routines and delayed calls
 * are kept by the engine under the component's id and a hash of their name, while message answers
 * live in a chain the component owns. Most calls go through the game object, so they need the
 * component to be attached first.
 */
#include "engine/core/component.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/string_hash.h"

namespace engine {

struct Component::MessageAnswer {
    uint32_t nameHash;
    std::function<void()> handler;
    MessageAnswer* next = nullptr;
};

Component::~Component() {
    // The head moves on before the node is freed, because the link lives inside the node. Nodes
    // are built in pool memory, so each is destroyed by hand and released with the size it was
    // allocated for.
    while (MessageAnswer* answer = firstAnswer_) {
        firstAnswer_ = answer->next;
        answer->~MessageAnswer();
        BlockPool::Release(answer, sizeof(MessageAnswer));
    }
}

Transform& Component::GetTransform() const {
    return gameObject_->GetTransform();
}
Scene& Component::GetScene() const {
    return gameObject_->GetScene();
}
Log& Component::GetLog() const {
    return GetEngine().GetLog();
}
Random& Component::GetRandom() const {
    return GetEngine().GetRandom();
}
const Time& Component::GetTime() const {
    return GetEngine().GetTime();
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    // The flag changes before the engine is notified, so a callback that reads it sees the new
    // state.
    enabled_ = enabled;
    GetTransform().Changed(kWatchStructure);
    // Before Awake, or on an inactive object, only the flag and the structure change are recorded;
    // no enable or disable notice goes out from here.
    if (!awoken_ || !gameObject_->ActiveInHierarchy()) {
        return;
    }
    if (enabled) {
        GetEngine().NotifyEnable(*this);
    } else {
        GetEngine().NotifyDisable(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_->ActiveInHierarchy();
}

void Component::Describe(nlohmann::json& /*out*/) const {}

RoutineHandle Component::StartRoutine(Routine routine) {
    return StartRoutine("", std::move(routine));
}

RoutineHandle Component::StartRoutine(std::string_view name, Routine routine) {
    // Only the object's activity counts: a disabled component on an active object may still start
    // a routine. A refused start logs a warning and returns an empty handle.
    if (!gameObject_->ActiveInHierarchy()) {
        GetLog().Warning("Routine '" + std::string(name) +
                         "' cannot start: " + gameObject_->Name() + " is inactive");
        return {};
    }
    return GetEngine().Routines().Start(std::move(routine), Id(), StringHash(name));
}

void Component::StopRoutine(RoutineHandle handle) {
    GetEngine().Routines().Stop(handle);
}

void Component::StopRoutine(std::string_view name) {
    GetEngine().Routines().StopOwned(Id(), StringHash(name));
}

void Component::StopAllRoutines() {
    GetEngine().Routines().StopOwned(Id());
}

bool Component::IsRoutineRunning(std::string_view name) const {
    return GetEngine().Routines().IsRunning(Id(), StringHash(name));
}

void Component::Invoke(std::string_view name, float delaySeconds, std::function<void()> call) {
    GetEngine().AddDelayedCall(Id(), StringHash(name), delaySeconds, std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
    GetEngine().CancelDelayedCalls(Id(), StringHash(name), false);
}

void Component::CancelInvoke() {
    GetEngine().CancelDelayedCalls(Id(), 0, true);
}

bool Component::IsInvoking(std::string_view name) const {
    return GetEngine().HasDelayedCall(Id(), StringHash(name));
}

void Component::AnswerMessage(std::string_view name, std::function<void()> handler) {
    // New answers go to the tail, so handlers run in the order they were added, and existing nodes
    // stay where they are.
    auto* answer = new (BlockPool::Allocate(sizeof(MessageAnswer)))
        MessageAnswer{StringHash(name), std::move(handler)};
    (lastAnswer_ != nullptr ? lastAnswer_->next : firstAnswer_) = answer;
    lastAnswer_ = answer;
}

bool Component::ReceiveMessage(uint32_t nameHash) {
    bool handled = false;
    // Answers added by a handler join the walk, at the end.
    for (MessageAnswer* answer = firstAnswer_; answer != nullptr; answer = answer->next) {
        if (answer->nameHash == nameHash) {
            // The walk does not stop at the first match: two answers under one name both run. The
            // next link is read after the handler returns, so an answer it adds under this name
            // runs in the same call.
            answer->handler();
            handled = true;
        }
    }
    return handled;
}

}  // namespace engine
