#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/component.h"
#include "engine/core/component_class.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

// A node of the scene graph: a name, a layer, an active flag, a transform and components.
class GameObject final : public Object {
public:
    // Its components, in the order they were added; the list's memory is pooled like theirs.
    using ComponentList =
        std::vector<std::unique_ptr<Component>, BlockAllocator<std::unique_ptr<Component>>>;

    GameObject(Engine& engine, Scene& scene, std::string name);
    ~GameObject() override;

    // Objects are made and freed by the hundred as clones come and go: their memory is kept for
    // the next object.
    static void* operator new(size_t bytes) { return BlockPool::Allocate(bytes); }
    static void operator delete(void* block, size_t bytes) noexcept {
        BlockPool::Release(block, bytes);
    }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene& GetScene() const { return *scene_; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    // Sets the layer of this object and of everything below it.
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return activeSelf_; }
    // A recycled clone waiting to be handed out again: destroyed as far as the game knows.
    bool IsParked() const { return parked_; }
    // Kept on the object by SetActive and SetParent: no walk up the parent chain.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        raw->steps_ = StepsOverriddenBy<T>();
        raw->classIndex_ = ComponentClass::IndexOf<T>();
        Attach(std::move(owned));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = ComponentClass::Cast<T>(c.get())) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = ComponentClass::Cast<T>(c.get())) {
                out.push_back(t);
            }
        }
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (Transform* child : transform_.Children()) {
            if (T* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        GetComponents<T>(out);
        for (Transform* child : transform_.Children()) {
            child->GetGameObject().GetComponentsInChildren<T>(out, includeInactive);
        }
    }
    template <typename T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t != nullptr; t = t->Parent()) {
            if (T* c = t->GetGameObject().GetComponent<T>()) {
                return c;
            }
        }
        return nullptr;
    }
    const ComponentList& Components() const { return components_; }

    // Calls the named operation on every component of this object that answers it.
    int SendMessage(std::string_view name);
    int SendMessage(uint32_t nameHash);

private:
    friend class Engine;
    friend class CloneShelves;
    friend class Scene;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);
    // Runs enable/disable steps after the hierarchy's active state may have changed.
    void OnHierarchyActiveChanged(bool wasActiveInHierarchy);
    // Recomputes the cached active-in-hierarchy state here and below, after this object's own
    // flag or its parent changed.
    void RefreshActiveInHierarchy();
    // Keeps the scene's list of roots right after the object gained or lost its parent.
    void OnParentChanged();

    Transform transform_;
    // Read every frame for most objects, next to the transform's stamps: the phases ask for
    // the active state, the physics step for the layer.
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    // Recycled clones: whether they wait on their shelf, and the shelf of their template.
    bool parked_ = false;
    // Whether the scene lists it among its roots, and its place in the scene's list (objects
    // listed earlier have a lower one).
    bool listedRoot_ = false;
    int shelf_ = -1;
    uint32_t listedAt_ = 0;
    Scene* scene_;
    std::string name_;
    ComponentList components_;
};

}  // namespace engine
