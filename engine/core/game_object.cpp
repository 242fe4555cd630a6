/*
 * Keeps an object's cached active state, its place among the scene's roots and its components'
 * enable and disable steps in line with its flag and parent. A flag change first refreshes the
 * cache through the subtree, then walks the same subtree again to run the steps. Components reach
 * the engine through their object, which owns them.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/spare_strings.h"
#include "engine/core/string_hash.h"

namespace engine {

GameObject::GameObject(Engine& engine, Scene& scene, std::string name)
    : transform_(*this, engine.TransformClock()), scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() {
    // The name's buffer serves the next clone's name.
    SpareStrings::Keep(std::move(name_));
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.Parent();
    const bool now =
        activeSelf_ && (parent == nullptr || parent->GetGameObject().activeInHierarchy_);
    // The state below depends on this object only through this value, so an unchanged result ends
    // the walk.
    if (now == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = now;
    for (Transform* child : transform_.Children()) {
        child->GetGameObject().RefreshActiveInHierarchy();
    }
}

void GameObject::OnParentChanged() {
    if (transform_.Parent() == nullptr) {
        // An object whose place is still zero is not listed here.
        if (listedAt_ != 0) {
            scene_->ListRoot(*this);
        }
    } else {
        scene_->UnlistRoot(*this);
    }
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) {
        return;
    }
    // Read before the flag flips: the step walk compares old with new. The cache is refreshed
    // first, so that steps see the new state throughout the subtree.
    const bool was = ActiveInHierarchy();
    activeSelf_ = active;
    transform_.TouchTree();
    RefreshActiveInHierarchy();
    OnHierarchyActiveChanged(was);
}

void GameObject::SetLayerRecursively(int layer) {
    layer_ = layer;
    for (Transform* c : transform_.Children()) {
        c->GetGameObject().SetLayerRecursively(layer);
    }
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Set before the engine hears of the component, which finds its object through this.
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    transform_.TouchTree();
    GetEngine().OnComponentAttached(c);
}

void GameObject::OnHierarchyActiveChanged(bool wasActiveInHierarchy) {
    const bool now = ActiveInHierarchy();
    if (now == wasActiveInHierarchy) {
        return;
    }
    Engine& engine = GetEngine();
    // Index loops: a step may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (now) {
            // A component not yet awoken gets its creation step now, or at EndBuild while a build
            // is open.
            if (!c.awoken_) {
                if (engine.buildDepth_ == 0) {
                    engine.Awaken(c);
                } else {
                    engine.QueueAwake(c);
                }
            } else {
                engine.NotifyEnable(c);
            }
        } else {
            engine.NotifyDisable(c);
            engine.routines_.StopOwned(c.Id());
        }
    }
    for (size_t i = 0; i < transform_.Children().size(); ++i) {
        GameObject& child = transform_.Children()[i]->GetGameObject();
        // A child switched off itself was inactive before and stays so. One switched on shared its
        // parent's old state, so the same argument holds for it.
        if (child.activeSelf_) {
            child.OnHierarchyActiveChanged(wasActiveInHierarchy);
        }
    }
}

int GameObject::SendMessage(std::string_view name) {
    return SendMessage(StringHash(name));
}

int GameObject::SendMessage(uint32_t nameHash) {
    int n = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
        n += components_[i]->ReceiveMessage(nameHash) ? 1 : 0;
    }
    return n;
}

}  // namespace engine
