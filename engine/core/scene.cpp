/*
 * Lists a scene's objects in the order they were added and keeps a second list of those without a
 * parent. Add gives each object a rising number and both lists stay sorted by it, so a root that
 * leaves and returns is put back by binary search. The flag listedRoot_ tells whether an object is
 * in the second list, which must follow changes of parent through UnlistRoot and ListRoot.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <limits>

#include "engine/core/engine.h"

namespace engine {

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> roots;
    Roots(roots);
    return roots;
}

void Scene::Roots(std::vector<GameObject*>& out) const {
    out.clear();
    if (engine_.tearingDown_) {
        // Objects are freed without leaving the list at the engine's end: asked then, the
        // objects themselves tell.
        for (const auto& o : objects_) {
            if (o != nullptr && o->GetTransform().Parent() == nullptr && !o->IsParked()) {
                out.push_back(o.get());
            }
        }
        return;
    }
    for (GameObject* root : roots_) {
        if (!root->IsParked()) {
            out.push_back(root);
        }
    }
}

void Scene::Add(std::unique_ptr<GameObject> object) {
    GameObject& o = *object;
    if (listedCount_ == std::numeric_limits<uint32_t>::max()) {
        // Numbered afresh, in the same order, before the count runs over.
        listedCount_ = 0;
        // Numbers 7, 9 and 4294967295 become 1, 2 and 3, and the new object takes 4; the relative
        // order holds, so roots_ stays sorted.
        for (const auto& listed : objects_) {
            if (listed != nullptr) {
                listed->listedAt_ = ++listedCount_;
            }
        }
    }
    o.listedAt_ = ++listedCount_;
    o.listedRoot_ = false;
    objects_.push_back(std::move(object));
    if (o.GetTransform().Parent() == nullptr) {
        o.listedRoot_ = true;
        roots_.push_back(&o);
    }
}

void Scene::UnlistRoot(GameObject& object) {
    if (!object.listedRoot_) {
        return;
    }
    object.listedRoot_ = false;
    // Clones come and go at the back; a scene's teardown takes the oldest from the front.
    size_t lo = 0;
    size_t hi = roots_.size();
    // Closes in from both ends: five roots are tried in the order 4, 0, 3, 1, 2.
    while (lo < hi) {
        if (roots_[--hi] == &object) {
            roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(hi));
            return;
        }
        if (lo < hi && roots_[lo] == &object) {
            roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(lo));
            return;
        }
        ++lo;
    }
}

void Scene::ListRoot(GameObject& object) {
    if (object.listedRoot_) {
        return;
    }
    object.listedRoot_ = true;
    const uint32_t at = object.listedAt_;
    // Among roots numbered 2, 5 and 9, an object numbered 7 goes in before 9.
    auto it = std::upper_bound(roots_.begin(), roots_.end(), at,
                               [](uint32_t a, const GameObject* b) { return a < b->listedAt_; });
    roots_.insert(it, &object);
}

GameObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& o : objects_) {
        GameObject* root = o.get();
        if (root != nullptr && root->GetTransform().Parent() == nullptr && !root->IsParked() &&
            root->Name() == head) {
            if (slash == std::string_view::npos) {
                return root;
            }
            // When the rest of the path is not found here the loop goes on, so a later root of the
            // same name can still match.
            if (Transform* t = root->GetTransform().Find(path.substr(slash + 1))) {
                return &t->GetGameObject();
            }
        }
    }
    return nullptr;
}

}  // namespace engine
