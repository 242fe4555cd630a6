#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/clone_shelves.h"
#include "engine/core/delayed_calls.h"
#include "engine/core/engine_system.h"
#include "engine/core/game_object.h"
#include "engine/core/instance_slots.h"
#include "engine/core/log.h"
#include "engine/core/object_id.h"
#include "engine/core/platform.h"
#include "engine/core/pointer_event.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/template_registry.h"
#include "engine/core/time.h"
#include "engine/core/watch_listener.h"

namespace engine {

// One engine: the object graph, the frame loop and the services behaviours reach through
// their object. Several engines may live side by side (tests do this).
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame: scene switch, time, starts, physics steps, pointer input, updates, routines,
    // tweens and animators, late updates, destruction. `dt` is unscaled seconds.
    void Frame(float dt);
    // Runs the application-quit step of every component.
    void Quit();

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Log& GetLog() { return log_; }
    Random& GetRandom() { return random_; }
    const Clock& GetClock() const { return *clock_; }
    void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
    SceneManager& Scenes() { return scenes_; }
    TemplateRegistry& Templates() { return templates_; }
    RoutineScheduler& Routines() { return routines_; }
    const ObjectRegistry& Registry() const { return registry_; }
    // The scene locators registered with this engine.
    InstanceSlots& Instances() { return instances_; }

    Scene& ActiveScene() { return *activeScene_; }
    Scene& PersistentScene() { return *persistentScene_; }

    // A new empty object in the parent's scene, or in the active scene.
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // Builds the named template at a world position and rotation; its creation steps run at
    // once. Unknown names are logged and give none.
    GameObject* Instantiate(std::string_view templateName, const Vec3& position = Vec3(0.0f),
                            const Quat& rotation = IdentityQuat(), Transform* parent = nullptr);
    // Removal happens at the end of the frame; the rest of the frame still sees the object.
    void Destroy(GameObject* object, float delaySeconds = 0.0f);
    // Clones of the named template are parked when destroyed (inactive, out of the scene's
    // roots, up to maxIdle of them) and handed out again by Instantiate at the new pose, so
    // effects made at every hit cost nothing once warm. A parked clone keeps its identity and
    // whatever its last user changed besides its pose, parent and active state, and its
    // components' creation and start steps do not run again (their enable steps do): only for
    // templates whose components set themselves up when enabled or when called, and whose
    // clones nobody follows after their end.
    void RecycleTemplate(std::string_view templateName, size_t maxIdle);
    void Destroy(Component* component);
    // Moves a root object into the scene that survives loads.
    void DontDestroyOnLoad(GameObject* object);

    // Creation steps of everything added between Begin and End run together at End,
    // ordered by execution priority, then the enable steps.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild();

    // What the front end provides: screen, pointer input, sound device, browser, lifecycle.
    Platform& GetPlatform() { return platform_; }
    const Platform& GetPlatform() const { return platform_; }
    // Forwards to the platform for behaviours and tests.
    void QueuePointer(const PointerEvent& e) { platform_.QueuePointer(e); }
    int ScreenWidth() const { return platform_.ScreenWidth(); }
    int ScreenHeight() const { return platform_.ScreenHeight(); }
    void SetScreenSize(int w, int h) { platform_.SetScreenSize(w, h); }

    template <typename T>
    T& GetSystem() {
        const void* key = SystemKey<T>();
        for (auto& s : systems_) {
            if (s.key == key) {
                return static_cast<T&>(*s.system);
            }
        }
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        AddSystem(key, std::move(owned));
        return ref;
    }
    template <typename T>
    T* FindSystem() {
        const void* key = SystemKey<T>();
        for (auto& s : systems_) {
            if (s.key == key) {
                return static_cast<T*>(s.system.get());
            }
        }
        return nullptr;
    }

    // Components of live objects in both scenes, in step order.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) {
        for (Component* c : components_) {
            if (c == nullptr || c->IsDestroyPending()) {
                continue;
            }
            if (auto* t = ComponentClass::Cast<T>(c)) {
                if (includeInactive || c->GetGameObject().ActiveInHierarchy()) {
                    return t;
                }
            }
        }
        for (Component* c : pendingComponents_) {
            if (auto* t = ComponentClass::Cast<T>(c)) {
                if (includeInactive || c->GetGameObject().ActiveInHierarchy()) {
                    return t;
                }
            }
        }
        return nullptr;
    }

    // Counts transform changes; see Transform::Stamp.
    uint64_t& TransformClock() { return transformClock_; }

    // Raised by watched transforms (see TransformWatch) when they change, with the transform
    // that changed (or whose layout inputs changed); the watcher takes the flag (reads and
    // lowers it) when it comes to look, and its listener hears of each change as it happens.
    void NoteWatchedChange(Transform& changed) {
        watchedChanged_ = true;
        if (watchListener_ != nullptr) {
            watchListener_->OnWatchedChange(changed);
        }
    }
    // One listener (the UI system) hears of every watched change; none by default.
    void SetWatchListener(WatchListener* listener) { watchListener_ = listener; }
    WatchListener* GetWatchListener() const { return watchListener_; }
    bool TakeWatchedChange() {
        const bool changed = watchedChanged_;
        watchedChanged_ = false;
        return changed;
    }

    // Delayed calls (see Component::Invoke), bound to their owner: a call never runs once its
    // owner is gone.
    void AddDelayedCall(ObjectId owner, uint32_t nameHash, float delay, std::function<void()> fn) {
        delayedCalls_.Add(owner, nameHash, time_.time + delay, std::move(fn));
    }
    void CancelDelayedCalls(ObjectId owner, uint32_t nameHash, bool allNames) {
        delayedCalls_.Cancel(owner, nameHash, allNames);
    }
    bool HasDelayedCall(ObjectId owner, uint32_t nameHash) const {
        return delayedCalls_.Has(owner, nameHash);
    }

private:
    friend class GameObject;
    friend class Component;
    friend class Scene;
    // One address per system class: a key compared without the type names.
    template <typename T>
    static const void* SystemKey() {
        static constexpr char key = 0;
        return &key;
    }
    struct SystemEntry {
        const void* key;
        std::unique_ptr<EngineSystem> system;
    };
    struct DelayedDestroy {
        ObjectId target;
        double at;
    };

    void AddSystem(const void* key, std::unique_ptr<EngineSystem> system);
    template <typename Phase>
    void ForEachSystem(Phase phase);
    void Register(Object& object);
    void OnComponentAttached(Component& c);
    void Awaken(Component& c);
    void QueueAwake(Component& c);
    void NotifyEnable(Component& c);
    void NotifyDisable(Component& c);
    void SwitchSceneIfRequested();
    void RunStarts();
    void MergePendingComponents();
    template <typename Step>
    void RunStep(std::vector<Component*>& list, Step step);
    static void InsertInStepOrder(std::vector<Component*>& list, Component* c);
    // Merges the newcomers that join the list (`which`, a bit of Joiner::lists) into it; both
    // are in step order, the list without holes.
    void MergeInStepOrder(std::vector<Component*>& list, uint8_t which);
    // Which list a search while a scene goes remembers its last find for.
    enum ClearHint : uint8_t {
        kClearHintAll,
        kClearHintFixed,
        kClearHintUpdate,
        kClearHintLate,
        kClearHintUnstarted,
        kClearHintObjects,
        kClearHints,
    };
    void ForgetIn(std::vector<Component*>& list, const Component* c, ClearHint which);
    void ForgetComponent(Component& c);
    // Index of the entry at `target` in a list of distinct pointers, or the list's size.
    template <typename List>
    static size_t FindFromBothEnds(const List& list, const void* target);
    // The same, looking outward from `hint` first, which it then moves to the find.
    template <typename List>
    static size_t FindNear(const List& list, const void* target, size_t& hint);
    // FindFromBothEnds, or FindNear while a scene goes.
    template <typename List>
    size_t FindListed(const List& list, const void* target, ClearHint which);
    void ProcessDestruction();
    void MarkDestroyPending(GameObject& object);
    void DestroyObjectNow(GameObject& object);
    bool Park(GameObject& object);
    void ClearDestroyPending(GameObject& object);
    void DestroyComponentNow(Component& component);
    void DestroyAllIn(Scene& scene);
    void CompactComponents();
    // The engine's own end: no phase runs again, so the step lists are dropped instead of
    // searched for every component, and a scene's objects are freed together after all of
    // them have had their disable and destroy steps.
    bool tearingDown_ = false;
    // A scene going at a switch, and where its last object and components were found.
    bool clearing_ = false;
    const Scene* clearingScene_ = nullptr;
    size_t clearHints_[kClearHints] = {};

    Time time_;
    Log log_;
    Random random_;
    std::unique_ptr<Clock> clock_;
    ObjectRegistry registry_;
    RoutineScheduler routines_;
    SceneManager scenes_;
    TemplateRegistry templates_;
    InstanceSlots instances_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::vector<SystemEntry> systems_;
    int systemPhase_ = 0;
    bool systemsUnsorted_ = false;

    // Every merged component in step order, and the same order cut down to the components a
    // phase has something to do with.
    std::vector<Component*> components_;
    std::vector<Component*> fixedSteps_;
    std::vector<Component*> updateSteps_;
    std::vector<Component*> lateSteps_;
    std::vector<Component*> unstarted_;
    std::vector<Component*> pendingComponents_;
    // A newcomer as the merge into the step lists sees it: its place in step order, and the
    // lists it joins (its ComponentSteps, and the bits below).
    struct Joiner {
        Component* component;
        uint64_t order;
        int priority;
        uint8_t lists;
    };
    static constexpr uint8_t kJoinsAll = 8;
    static constexpr uint8_t kJoinsUnstarted = 16;
    std::vector<Joiner> joiners_;
    bool componentsDirty_ = false;
    uint64_t componentSequence_ = 0;

    int buildDepth_ = 0;
    // Enable steps run so far, and how many had run when the start walk last found nothing.
    uint64_t enableSteps_ = 0;
    uint64_t enableStepsAtStartWalk_ = ~uint64_t{0};
    std::vector<Component*> awakeQueue_;

    DelayedCalls delayedCalls_;
    std::vector<DelayedDestroy> delayedDestroys_;
    CloneShelves shelves_;
    std::vector<ObjectId> destroyObjects_;
    std::vector<ObjectId> destroyComponents_;
    std::vector<ObjectId> destroyScratch_;

    Platform platform_;
    double physicsAccumulator_ = 0.0;
    bool watchedChanged_ = true;
    WatchListener* watchListener_ = nullptr;
    uint64_t transformClock_ = 0;
};

}  // namespace engine
