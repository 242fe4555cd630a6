/*
 * Runs the frame loop and carries objects and components from creation to destruction. New
 * components wait in a pending list, then merge into step lists sorted by priority and attach
 * order, which the frame's steps walk. Destroy requests mark and queue ids; ProcessDestruction
 * carries them out after the late steps, parking recyclable clones instead of freeing them.
 * Destroyed components leave null holes in the step lists, which CompactComponents closes between
 * walks. BeginBuild and EndBuild bracket the making of a clone or a scene, so its components awake
 * once the whole is built.
 */
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/spare_strings.h"

namespace engine {

namespace {

// Lower priority steps first, and equal priorities go by attach order: priority -5 with order 20
// comes before priority 0 with order 7, which comes before priority 0 with order 9. Orders are
// handed out by a growing counter, so two components do not tie.
bool StepsBefore(const Component* a, int aPriority, const Component* b, int bPriority,
                 uint64_t aOrder, uint64_t bOrder) {
    (void)a;
    (void)b;
    return aPriority != bPriority ? aPriority < bPriority : aOrder < bOrder;
}

}  // namespace

Engine::Engine()
    : clock_(std::make_unique<SystemClock>()),
      routines_(time_),
      activeScene_(std::make_unique<Scene>(*this, "")),
      persistentScene_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")),
      delayedCalls_(registry_),
      platform_(log_) {
    components_.reserve(1024);
    fixedSteps_.reserve(256);
    updateSteps_.reserve(512);
    lateSteps_.reserve(256);
    unstarted_.reserve(512);
    pendingComponents_.reserve(256);
    joiners_.reserve(256);
    destroyObjects_.reserve(64);
    destroyComponents_.reserve(64);
    destroyScratch_.reserve(64);
    delayedDestroys_.reserve(64);
}

Engine::~Engine() {
    // Set before anything is destroyed: it makes DestroyObjectNow leave objects in their scene's
    // list, so that DestroyAllIn can free them together at the end.
    tearingDown_ = true;
    // With the step lists emptied first, ForgetComponent has nothing to search while the scenes
    // are torn down.
    components_.clear();
    fixedSteps_.clear();
    updateSteps_.clear();
    lateSteps_.clear();
    unstarted_.clear();
    pendingComponents_.clear();
    DestroyAllIn(*activeScene_);
    DestroyAllIn(*persistentScene_);
    CompactComponents();
    // Systems go last: components leave them while being destroyed.
    systems_.clear();
}

void Engine::AddSystem(const void* key, std::unique_ptr<EngineSystem> system) {
    if (systemPhase_ > 0) {
        // A phase is walking the list: append now, sort before the next frame.
        systems_.push_back(SystemEntry{key, std::move(system)});
        systemsUnsorted_ = true;
        return;
    }
    // Goes in before the first system of a higher order, so equal orders keep the order they were
    // added in: 20 added to 10, 20, 30 lands between 20 and 30. The order is read here because the
    // pointer is moved away below.
    const int order = system->Order();
    auto it = std::find_if(systems_.begin(), systems_.end(),
                           [order](const SystemEntry& e) { return e.system->Order() > order; });
    systems_.insert(it, SystemEntry{key, std::move(system)});
}

namespace {

// These two overloads let one search serve lists of plain pointers and lists of owning pointers. A
// hole gives null, which matches no target.
const void* Address(const void* p) {
    return p;
}
template <typename T>
const void* Address(const std::unique_ptr<T>& p) {
    return p.get();
}

}  // namespace

template <typename List>
size_t Engine::FindFromBothEnds(const List& list, const void* target) {
    // Recent objects and components sit near the back (bullets, effects, damage numbers); a
    // scene's teardown takes the oldest from the front. Looking from both ends finds either
    // soon. The entries are distinct, so which end finds it first changes nothing.
    size_t lo = 0;
    size_t hi = list.size();
    // Four entries are looked at in the order 0, 3, 1, 2. With an odd count the middle one may be
    // looked at twice, which does no harm. The list's size is the answer for "not found".
    while (lo < hi) {
        if (Address(list[lo]) == target) {
            return lo;
        }
        --hi;
        if (Address(list[hi]) == target) {
            return hi;
        }
        ++lo;
    }
    return list.size();
}

// Gives the object its id. The destruction queues hold ids instead of pointers, so an entry whose
// object has gone meanwhile resolves to null and is passed over.
void Engine::Register(Object& object) {
    object.engine_ = this;
    object.registry_ = &registry_;
    object.id_ = registry_.Add(&object);
}

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    // A child is listed in its parent's scene, wherever that is; without a parent the object goes
    // to the active scene.
    Scene& scene = parent != nullptr ? parent->GetGameObject().GetScene() : *activeScene_;
    auto owned = std::make_unique<GameObject>(*this, scene, std::move(name));
    GameObject* go = owned.get();
    Register(*go);
    scene.Add(std::move(owned));
    if (parent != nullptr) {
        go->GetTransform().SetParent(parent, false);
    }
    return go;
}

GameObject* Engine::Instantiate(std::string_view templateName, const Vec3& position,
                                const Quat& rotation, Transform* parent) {
    const TemplateRegistry::Factory* factory = templates_.Find(templateName);
    if (factory == nullptr) {
        log_.Warning("Unknown template '" + std::string(templateName) + "'");
        return nullptr;
    }
    // A negative index means the template is not recycled. Otherwise a parked clone is taken if
    // there is one, and the factory does not run.
    const int shelfIndex = shelves_.ShelfOf(templateName);
    if (shelfIndex >= 0) {
        Scene& scene = parent != nullptr ? parent->GetGameObject().GetScene() : *activeScene_;
        if (GameObject* parked =
                shelves_.Take(shelfIndex, registry_, scene, position, rotation, parent)) {
            return parked;
        }
    }
    // Awake steps are held back until EndBuild, so they find the clone complete and already at its
    // position and rotation. Inside a larger build, such as a scene's, they wait for the outermost
    // EndBuild.
    BeginBuild();
    GameObject* root = CreateObject(SpareStrings::Make(templateName), parent);
    root->shelf_ = shelfIndex;
    (*factory)(*root);
    // Set after the factory has run, so the caller's place wins over one the factory gave the
    // root.
    root->GetTransform().SetPosition(position);
    root->GetTransform().SetRotation(rotation);
    EndBuild();
    return root;
}

void Engine::RecycleTemplate(std::string_view templateName, size_t maxIdle) {
    shelves_.Recycle(templateName, maxIdle);
}

// Puts a clone back on its shelf instead of destroying it. False means there was no room and
// nothing was changed, so the caller has to destroy the object itself.
bool Engine::Park(GameObject& object) {
    if (!shelves_.HasRoom(object)) {
        return false;
    }
    // With the mark left on, Destroy would take the reused clone for one already queued and return
    // early, and EndBuild would pass over its components.
    ClearDestroyPending(object);
    object.SetActive(false);
    // Whatever else its components had asked for ends as it would with the clone.
    for (auto& c : object.components_) {
        delayedCalls_.Cancel(c->Id(), 0, true);
    }
    // A delayed destroy still waiting for this object is dropped, or it could come due after the
    // clone has been handed out again.
    for (DelayedDestroy& d : delayedDestroys_) {
        if (d.target == object.Id()) {
            d.target = {};
        }
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });
    shelves_.Shelve(object);
    return true;
}

void Engine::ClearDestroyPending(GameObject& object) {
    object.destroyPending_ = false;
    for (auto& c : object.components_) {
        c->destroyPending_ = false;
    }
    for (Transform* t : object.GetTransform().Children()) {
        ClearDestroyPending(t->GetGameObject());
    }
}

void Engine::OnComponentAttached(Component& c) {
    Register(c);
    // The growing number settles the order among components of equal priority, and keeps it the
    // same from frame to frame.
    c.order_ = ++componentSequence_;
    // Attaching puts nothing into the step lists, so a step that adds components does not move the
    // list being walked. MergePendingComponents brings them in later.
    pendingComponents_.push_back(&c);
    c.OnAttached();
    c.gameObject_->GetTransform().Changed(kWatchStructure);
    // During a build the component waits for EndBuild. Outside one it awakes at once, before the
    // caller gets on, unless its object is inactive, in which case it stays asleep.
    if (buildDepth_ > 0) {
        awakeQueue_.push_back(&c);
    } else if (c.gameObject_->ActiveInHierarchy()) {
        Awaken(c);
    }
}

void Engine::Awaken(Component& c) {
    if (c.awoken_) {
        return;
    }
    // Set before the call, so that a second request made from inside Awake finds it done.
    c.awoken_ = true;
    c.Awake();
    NotifyEnable(c);
}

void Engine::QueueAwake(Component& c) {
    if (std::find(awakeQueue_.begin(), awakeQueue_.end(), &c) == awakeQueue_.end()) {
        awakeQueue_.push_back(&c);
    }
}

// Runs the enable step when the component is awake, enabled, on an active object and not yet told.
// The flag pairs it with NotifyDisable: OnEnable does not run twice without an OnDisable between,
// and OnDisable does not run without an OnEnable before it.
void Engine::NotifyEnable(Component& c) {
    if (c.awoken_ && c.enabled_ && !c.enableNotified_ && c.gameObject_->ActiveInHierarchy()) {
        // Set before the call, so a disable from inside OnEnable already finds something to undo.
        // The count beside it tells RunStarts that a waiting component may now be able to start.
        c.enableNotified_ = true;
        ++enableSteps_;
        c.OnEnable();
    }
}

void Engine::NotifyDisable(Component& c) {
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        c.OnDisable();
    }
}

void Engine::EndBuild() {
    // Builds nest: with a depth of 2, the inner end lowers it to 1 and leaves the queue to the
    // outer one.
    if (--buildDepth_ > 0) {
        return;
    }
    std::vector<Component*> batch;
    // The queue is emptied before the steps run, since an Awake may instantiate a template and so
    // start and end a build of its own on the same queue.
    batch.swap(awakeQueue_);
    const auto byPriority = [](const Component* a, const Component* b) {
        return a->ExecutionOrder() < b->ExecutionOrder();
    };
    // Most clones hold components of one priority: already in order, and sorting would take a
    // buffer from the heap.
    if (!std::is_sorted(batch.begin(), batch.end(), byPriority)) {
        // Stable, so equal priorities awake in the order they were queued: priorities 0, -10, 0
        // become -10, then the two zeros as they stood.
        std::stable_sort(batch.begin(), batch.end(), byPriority);
    }
    // All creation steps first, then all enable steps.
    for (Component* c : batch) {
        // Checked again for each component because an earlier Awake in the batch may have awoken
        // it, marked it for destruction or switched its object off.
        if (!c->awoken_ && !c->IsDestroyPending() && c->gameObject_->ActiveInHierarchy()) {
            c->awoken_ = true;
            c->Awake();
        }
    }
    for (Component* c : batch) {
        if (!c->IsDestroyPending()) {
            NotifyEnable(*c);
        }
    }
    // The queue's room goes back to it for the next build.
    batch.clear();
    // A nested build may have left the queue with a larger buffer, or with entries in it; then
    // this one is let go.
    if (awakeQueue_.empty() && awakeQueue_.capacity() < batch.capacity()) {
        awakeQueue_.swap(batch);
    }
}

// Asks for destruction; the object stays alive until ProcessDestruction, and its components still
// get their steps until then. A null object or one of another engine is ignored, and a zero or
// negative delay counts as none.
void Engine::Destroy(GameObject* object, float delaySeconds) {
    if (object == nullptr || object->engine_ != this) {
        return;
    }
    if (delaySeconds > 0.0f) {
        // Due in scaled game time: a delay of 2 asked for at time 10 is due at 12. The object is
        // not marked until then.
        delayedDestroys_.push_back({object->Id(), time_.time + delaySeconds});
        return;
    }
    if (object->destroyPending_) {
        return;
    }
    // The whole subtree is marked but just this object is queued, as its children go with it. A
    // child queued earlier on its own is also fine: whichever id comes up second resolves to null.
    MarkDestroyPending(*object);
    destroyObjects_.push_back(object->Id());
}

void Engine::MarkDestroyPending(GameObject& object) {
    object.destroyPending_ = true;
    for (auto& c : object.components_) {
        c->destroyPending_ = true;
    }
    for (Transform* t : object.GetTransform().Children()) {
        MarkDestroyPending(t->GetGameObject());
    }
}

void Engine::Destroy(Component* component) {
    if (component == nullptr || component->destroyPending_) {
        return;
    }
    component->destroyPending_ = true;
    destroyComponents_.push_back(component->Id());
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) {
        return;
    }
    // The move starts at the root so that the whole tree changes scene together; otherwise a scene
    // switch would destroy the ancestors, and their children with them.
    Transform* root = object->GetTransform().Root();
    GameObject* rootObject = &root->GetGameObject();
    Scene& from = rootObject->GetScene();
    if (&from == persistentScene_.get()) {
        return;
    }
    // Move the root and all its descendants.
    std::vector<GameObject*> stack{rootObject};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        auto it = std::find_if(from.objects_.begin(), from.objects_.end(),
                               [o](const auto& p) { return p.get() == o; });
        if (it != from.objects_.end()) {
            // Ownership is taken out of the slot first, since erasing a slot that still owned the
            // object would free it.
            std::unique_ptr<GameObject> moved = std::move(*it);
            from.objects_.erase(it);
            from.UnlistRoot(*o);
            o->scene_ = persistentScene_.get();
            persistentScene_->Add(std::move(moved));
        }
        o->scene_ = persistentScene_.get();
        for (Transform* t : o->GetTransform().Children()) {
            stack.push_back(&t->GetGameObject());
        }
    }
}

// Binary search for one newcomer. upper_bound passes it as `a` and a listed entry as `b`, so its
// own priority is read once, outside the comparison.
void Engine::InsertInStepOrder(std::vector<Component*>& list, Component* c) {
    const int p = c->ExecutionOrder();
    auto it =
        std::upper_bound(list.begin(), list.end(), c, [p](const Component* a, const Component* b) {
            if (b == nullptr) {
                return true;
            }
            return StepsBefore(a, p, b, b->ExecutionOrder(), a->order_, b->order_);
        });
    list.insert(it, c);
}

void Engine::MergePendingComponents() {
    if (pendingComponents_.empty()) {
        return;
    }
    if (componentsDirty_) {
        // Holes of destroyed components are still in the lists: one by one, as they are.
        for (Component* c : pendingComponents_) {
            InsertInStepOrder(components_, c);
            if ((c->steps_ & kFixedUpdateStep) != 0) {
                InsertInStepOrder(fixedSteps_, c);
            }
            if ((c->steps_ & kUpdateStep) != 0) {
                InsertInStepOrder(updateSteps_, c);
            }
            if ((c->steps_ & kLateUpdateStep) != 0) {
                InsertInStepOrder(lateSteps_, c);
            }
            if (!c->started_) {
                InsertInStepOrder(unstarted_, c);
            }
        }
        pendingComponents_.clear();
        return;
    }
    // The lists are in step order without holes, and no two components share a place in it, so
    // the newcomers, put in that order, merge in one pass from the back: a scene of thousands
    // of components joins without moving the list once per component. What the merge asks of
    // each newcomer is read once, into one array.
    joiners_.clear();
    bool sorted = true;
    for (Component* c : pendingComponents_) {
        // One bit per list the component belongs to. A component with just an update step that has
        // not started joins the full list, the update list and the unstarted list.
        uint8_t lists = kJoinsAll | (c->steps_ & kAllFrameSteps);
        lists |= c->started_ ? 0 : kJoinsUnstarted;
        const Joiner joiner{c, c->order_, c->ExecutionOrder(), lists};
        if (!joiners_.empty()) {
            const Joiner& last = joiners_.back();
            // Comparing neighbours is enough to know the whole run is in order. Newcomers of one
            // priority arrive in attach order, so the sort is often skipped.
            sorted = sorted && StepsBefore(last.component, last.priority, c, joiner.priority,
                                           last.order, joiner.order);
        }
        joiners_.push_back(joiner);
    }
    if (!sorted) {
        std::sort(joiners_.begin(), joiners_.end(), [](const Joiner& a, const Joiner& b) {
            return StepsBefore(a.component, a.priority, b.component, b.priority, a.order, b.order);
        });
    }
    MergeInStepOrder(components_, kJoinsAll);
    MergeInStepOrder(fixedSteps_, kFixedUpdateStep);
    MergeInStepOrder(updateSteps_, kUpdateStep);
    MergeInStepOrder(lateSteps_, kLateUpdateStep);
    MergeInStepOrder(unstarted_, kJoinsUnstarted);
    pendingComponents_.clear();
}

// Merges from the back into the grown list. With priorities 0, 0, 10 listed and newcomers 0 and
// 10, the new 10 takes the last slot, the old 10 moves next to it and the new 0 fills the gap: 0,
// 0, new 0, 10, new 10. The list must hold no null, as its entries are read without a check.
void Engine::MergeInStepOrder(std::vector<Component*>& list, uint8_t which) {
    size_t count = 0;
    for (const Joiner& j : joiners_) {
        count += (j.lists & which) != 0 ? 1 : 0;
    }
    if (count == 0) {
        return;
    }
    size_t kept = list.size();
    list.resize(kept + count);
    // The distance between `write` and `kept` is the number of newcomers still to place, so a
    // write does not land on an entry that has yet to move.
    size_t write = list.size();
    for (size_t j = joiners_.size(); j > 0;) {
        const Joiner& c = joiners_[--j];
        if ((c.lists & which) == 0) {
            continue;
        }
        // Everything listed that steps after the newcomer moves back to make room for it.
        while (kept > 0) {
            const Component* last = list[kept - 1];
            if (!StepsBefore(c.component, c.priority, last, last->ExecutionOrder(), c.order,
                             last->order_)) {
                break;
            }
            list[--write] = list[--kept];
        }
        list[--write] = c.component;
    }
}

template <typename Step>
void Engine::RunStep(std::vector<Component*>& list, Step step) {
    MergePendingComponents();
    // Newcomers wait among the pending ones, so the list does not grow during the walk, and a
    // component destroyed meanwhile becomes a null that is stepped over.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // A component attached during Update gets no step this frame: it has to pass RunStarts
        // first, which comes at the top of the next one.
        if (c != nullptr && c->started_ && c->enabled_ && c->gameObject_->ActiveInHierarchy()) {
            step(*c);
        }
    }
}

void Engine::RunStarts() {
    // A component can start only once it is awake, enabled and active, which is when its
    // enable step runs: with no enable step and nothing new since the last look, every
    // waiting component is still waiting and the walk is skipped.
    if (pendingComponents_.empty() && enableSteps_ == enableStepsAtStartWalk_) {
        return;
    }
    // Components created by a start step start in the same frame.
    for (int round = 0; round < 8; ++round) {
        MergePendingComponents();
        // Read before the walk, so an enable step that happens during it counts as news for the
        // next look.
        const uint64_t enableStepsBefore = enableSteps_;
        bool any = false;
        const size_t n = unstarted_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = unstarted_[i];
            if (c != nullptr && !c->started_ && c->awoken_ && c->enabled_ &&
                c->gameObject_->ActiveInHierarchy()) {
                // Set before Start so that the step runs once, whatever Start does to its own
                // component.
                c->started_ = true;
                any = true;
                c->Start();
            }
        }
        if (any) {
            std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
        }
        if (!any && pendingComponents_.empty()) {
            // Nothing started, so no start step enabled anything during this walk.
            enableStepsAtStartWalk_ = enableStepsBefore;
            return;
        }
    }
}

void Engine::SwitchSceneIfRequested() {
    if (scenes_.pending_.empty()) {
        return;
    }
    std::string name;
    // Taking the name empties the request, so a scene asked for while this one is being built
    // waits for the next frame.
    name.swap(scenes_.pending_);
    auto it = scenes_.builders_.find(name);
    if (it == scenes_.builders_.end()) {
        log_.Warning("Scene '" + name + "' is not registered");
        return;
    }
    // The old scene goes completely before the new one is built. Its destroy steps still find it
    // as the active scene, and objects they create there are destroyed too. The persistent scene
    // is left alone.
    DestroyAllIn(*activeScene_);
    CompactComponents();
    activeScene_ = std::make_unique<Scene>(*this, name);
    scenes_.activeName_ = name;
    // Time left over from the old scene must not give the new one a physics step.
    physicsAccumulator_ = 0.0;
    BeginBuild();
    it->second(*this, *activeScene_);
    EndBuild();
    // Comes after EndBuild, so listeners find the scene's active components awake and enabled.
    // Their start steps follow later in this frame.
    scenes_.sceneLoaded_.Invoke(*activeScene_, LoadSceneMode::Single);
}

void Engine::DestroyAllIn(Scene& scene) {
    // The objects go in about the order they were listed; while they do, each leaves a hole in
    // the scene's list instead of moving everything after it, and the step lists are searched
    // near the last component found.
    clearing_ = !tearingDown_;
    clearingScene_ = &scene;
    for (size_t& hint : clearHints_) {
        hint = 0;
    }
    for (GameObject* root : scene.Roots()) {
        // The destroy step of an earlier root may already have taken this one.
        if (registry_.Resolve(root->Id()) != nullptr) {
            DestroyObjectNow(*root);
        }
    }
    if (tearingDown_) {
        // The objects stay listed until here: anything left goes too, from the last, and then
        // all of them are freed, children before their parents.
        for (size_t i = scene.objects_.size(); i > 0;) {
            GameObject& o = *scene.objects_[--i];
            if (registry_.Resolve(o.Id()) != nullptr) {
                const size_t before = scene.objects_.size();
                DestroyObjectNow(o);
                // Objects made by a destroy step are listed last: back to the end for them.
                if (scene.objects_.size() > before) {
                    i = scene.objects_.size();
                }
            }
        }
        while (!scene.objects_.empty()) {
            scene.objects_.pop_back();
        }
        return;
    }
    // Anything left (objects whose parent lives elsewhere) goes too.
    while (!scene.objects_.empty()) {
        if (scene.objects_.back() == nullptr) {
            scene.objects_.pop_back();
            --scene.holes_;
            continue;
        }
        // This empties the last slot without removing it; the next turn of the loop pops the hole
        // and takes it off the count.
        DestroyObjectNow(*scene.objects_.back());
    }
    scene.holes_ = 0;
    clearing_ = false;
}

// Destroys an object at once, with its subtree. Disable steps run on all of its components before
// the first destroy step, so a component's OnDestroy finds its siblings disabled but still in
// memory.
void Engine::DestroyObjectNow(GameObject& object) {
    object.destroyPending_ = true;
    // Children first, from the last.
    while (!object.GetTransform().Children().empty()) {
        // Each child detaches itself from its parent before it goes, which shortens this list and
        // ends the loop.
        DestroyObjectNow(object.GetTransform().Children().back()->GetGameObject());
    }
    for (auto& c : object.components_) {
        NotifyDisable(*c);
    }
    for (auto& c : object.components_) {
        c->destroyPending_ = true;
        // A component that did not awake gets no destroy step, as it had nothing to undo.
        if (c->awoken_) {
            c->OnDestroy();
        }
        routines_.StopOwned(c->Id());
        delayedCalls_.Cancel(c->Id(), 0, true);
        ForgetComponent(*c);
        std::erase(awakeQueue_, c.get());
        // Comes after OnDestroy, so the component's id still resolves while that step runs. Later
        // lookups of the id give null.
        registry_.Remove(c->Id());
    }
    object.GetTransform().DetachFromParent();
    registry_.Remove(object.Id());
    // The object stays listed, and its missing id tells DestroyAllIn that it is done.
    if (tearingDown_) {
        return;
    }
    Scene& scene = object.GetScene();
    scene.UnlistRoot(object);
    // Holes are left just in the scene being cleared. A child that lives in another scene is
    // erased from its list in the usual way.
    if (clearing_ && &scene == clearingScene_) {
        const size_t at = FindNear(scene.objects_, &object, clearHints_[kClearHintObjects]);
        if (at != scene.objects_.size()) {
            // Frees the object and its components, and leaves a hole.
            scene.objects_[at].reset();
            ++scene.holes_;
        }
        return;
    }
    const size_t at = FindFromBothEnds(scene.objects_, &object);
    if (at != scene.objects_.size()) {
        // Frees the object and its components.
        scene.objects_.erase(scene.objects_.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

// Takes one component off a living object, in the same order as DestroyObjectNow. The erase at the
// end frees the component, so nothing may use the reference after it.
void Engine::DestroyComponentNow(Component& component) {
    component.GetTransform().Changed(kWatchStructure);
    NotifyDisable(component);
    if (component.awoken_) {
        component.OnDestroy();
    }
    routines_.StopOwned(component.Id());
    delayedCalls_.Cancel(component.Id(), 0, true);
    ForgetComponent(component);
    std::erase(awakeQueue_, &component);
    registry_.Remove(component.Id());
    component.GetTransform().TouchTree();
    auto& owned = component.gameObject_->components_;
    std::erase_if(owned, [&component](const auto& p) { return p.get() == &component; });
}

template <typename List>
size_t Engine::FindNear(const List& list, const void* target, size_t& hint) {
    // A scene's teardown goes through its objects in about the order they were listed: the
    // next one is found next to the last, wherever the holes left behind lie.
    const size_t n = list.size();
    // The list may have become shorter since the hint was stored.
    const size_t start = std::min(hint, n);
    // Looks outward from the hint. With hint 5 in a list of 10 it tries 5, 4, 6, 3, 7, 2 and so
    // on, each slot once, and stops when both sides have run out.
    for (size_t d = 0;; ++d) {
        const bool ahead = start + d < n;
        const bool behind = d < start;
        if (!ahead && !behind) {
            return n;
        }
        if (ahead && Address(list[start + d]) == target) {
            hint = start + d;
            return hint;
        }
        if (behind && Address(list[start - d - 1]) == target) {
            hint = start - d - 1;
            return hint;
        }
    }
}

template <typename List>
size_t Engine::FindListed(const List& list, const void* target, ClearHint which) {
    if (clearing_) {
        return FindNear(list, target, clearHints_[which]);
    }
    return FindFromBothEnds(list, target);
}

// Writes a null instead of erasing, so the indices of a walk in progress still point at the same
// components.
void Engine::ForgetIn(std::vector<Component*>& list, const Component* c, ClearHint which) {
    const size_t at = FindListed(list, c, which);
    if (at != list.size()) {
        list[at] = nullptr;
    }
}

void Engine::ForgetComponent(Component& c) {
    const size_t at = FindListed(components_, &c, kClearHintAll);
    if (at == components_.size()) {
        // Not merged yet: it waits among the pending ones only.
        std::erase(pendingComponents_, &c);
        return;
    }
    components_[at] = nullptr;
    componentsDirty_ = true;
    // A merge puts a component into its lists together, so the same bits tell which of them hold
    // it now.
    if ((c.steps_ & kFixedUpdateStep) != 0) {
        ForgetIn(fixedSteps_, &c, kClearHintFixed);
    }
    if ((c.steps_ & kUpdateStep) != 0) {
        ForgetIn(updateSteps_, &c, kClearHintUpdate);
    }
    if ((c.steps_ & kLateUpdateStep) != 0) {
        ForgetIn(lateSteps_, &c, kClearHintLate);
    }
    // Started components have been taken out of this list by RunStarts.
    if (!c.started_) {
        ForgetIn(unstarted_, &c, kClearHintUnstarted);
    }
}

// Closes the holes and lets the next merge use the single pass. It moves entries, so it must not
// run while one of these lists is being walked.
void Engine::CompactComponents() {
    if (componentsDirty_) {
        std::erase(components_, nullptr);
        std::erase(fixedSteps_, nullptr);
        std::erase(updateSteps_, nullptr);
        std::erase(lateSteps_, nullptr);
        std::erase(unstarted_, nullptr);
        componentsDirty_ = false;
    }
}

void Engine::ProcessDestruction() {
    constexpr double kEpsilon = 1e-6;
    if (!delayedDestroys_.empty()) {
        for (auto& d : delayedDestroys_) {
            // The small allowance covers rounding in the summed time: an object due at 2.0 goes at
            // 1.9999995 instead of a frame later.
            if (time_.time + kEpsilon >= d.at) {
                if (auto* o = static_cast<GameObject*>(registry_.Resolve(d.target))) {
                    Destroy(o);
                }
                d.target = {};
            }
        }
        std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });
    }
    // Destruction steps may destroy more; loop until nothing is left.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        destroyScratch_.clear();
        // Swapping leaves the queue empty for requests made by the destroy steps below, which the
        // outer loop picks up in its next round, while the ids walked here stay put.
        destroyScratch_.swap(destroyComponents_);
        for (ObjectId id : destroyScratch_) {
            if (auto* c = static_cast<Component*>(registry_.Resolve(id))) {
                DestroyComponentNow(*c);
            }
        }
        destroyScratch_.clear();
        destroyScratch_.swap(destroyObjects_);
        // Components went first, so one destroyed on its own is gone before its object is parked
        // and the marks are cleared.
        for (ObjectId id : destroyScratch_) {
            if (auto* o = static_cast<GameObject*>(registry_.Resolve(id))) {
                if (!Park(*o)) {
                    DestroyObjectNow(*o);
                }
            }
        }
        destroyScratch_.clear();
    }
    CompactComponents();
}

template <typename Phase>
void Engine::ForEachSystem(Phase phase) {
    ++systemPhase_;
    // The size is read again at each turn, so a system added by a phase is reached by that same
    // phase. Growing the list moves the owning pointers but not the systems, so the one running
    // stays valid.
    for (size_t i = 0; i < systems_.size(); ++i) {
        phase(*systems_[i].system);
    }
    --systemPhase_;
}

void Engine::Frame(float dt) {
    if (systemsUnsorted_) {
        std::stable_sort(systems_.begin(), systems_.end(),
                         [](const SystemEntry& a, const SystemEntry& b) {
                             return a.system->Order() < b.system->Order();
                         });
        systemsUnsorted_ = false;
    }
    SwitchSceneIfRequested();

    // A negative step becomes 0 and a long stall is cut to the maximum. The unscaled time adds up
    // the clamped steps too, so it can fall behind real time.
    dt = std::clamp(dt, 0.0f, time_.maximumDeltaTime);
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    // Starts come before physics and updates, so a component is started before its first step of
    // either kind.
    RunStarts();

    if (time_.timeScale > 0.0f) {
        physicsAccumulator_ += time_.deltaTime;
        const float frameDelta = time_.deltaTime;
        const double step = time_.fixedDeltaTime;
        int steps = 0;
        // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over to the next.
        // The tiny allowance keeps rounding from putting off a step that is due.
        while (physicsAccumulator_ + 1e-9 >= step && steps < 16) {
            physicsAccumulator_ -= step;
            ++steps;
            time_.fixedTime += step;
            time_.inPhysicsStep = true;
            // Code in the physics step reads the fixed step as deltaTime. The frame's own value is
            // put back after each step, as the later phases need it.
            time_.deltaTime = time_.fixedDeltaTime;
            RunStep(fixedSteps_, [](Component& c) { c.FixedUpdate(); });
            const float fixedDt = time_.fixedDeltaTime;
            ForEachSystem([fixedDt](EngineSystem& s) { s.PhysicsStep(fixedDt); });
            routines_.ResumePhysics();
            time_.inPhysicsStep = false;
            time_.deltaTime = frameDelta;
        }
        if (steps == 16) {
            // At the limit the time still owed is dropped, so a slow frame does not leave the
            // following ones with more and more steps to catch up on.
            physicsAccumulator_ = 0.0;
        }
    }

    ForEachSystem([](EngineSystem& s) { s.PointerPhase(); });
    // Cleared after the whole pointer phase, so its events stay available to the systems that come
    // later in it and are gone by the next frame.
    platform_.PointerQueue().clear();

    RunStep(updateSteps_, [](Component& c) { c.Update(); });

    routines_.ResumeNextFrame();
    routines_.ResumeTimed();
    delayedCalls_.Run(time_.time);
    const float frameDt = time_.deltaTime;
    ForEachSystem([frameDt](EngineSystem& s) { s.Advance(frameDt); });

    RunStep(lateSteps_, [](Component& c) { c.LateUpdate(); });

    // Follows the last component step of the frame, so objects destroyed during it stay valid for
    // the other components until here, and the end-of-frame phase runs with them gone.
    ProcessDestruction();
    ForEachSystem([](EngineSystem& s) { s.EndOfFrame(); });
}

// Tells awake components that the application is quitting, whether or not they have started.
// Merging first includes those attached since the last walk. Nothing is destroyed here; that is
// left to the destructor.
void Engine::Quit() {
    MergePendingComponents();
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        if (Component* c = components_[i]; c != nullptr && c->awoken_) {
            c->OnApplicationQuit();
        }
    }
}

}  // namespace engine
