#include "engine/core/scene.h"

namespace engine {

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> roots;
    Roots(roots);
    return roots;
}

void Scene::Roots(std::vector<GameObject*>& out) const {
    out.clear();
    for (const auto& o : objects_) {
        if (o->GetTransform().Parent() == nullptr && !o->IsParked()) {
            out.push_back(o.get());
        }
    }
}

GameObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& o : objects_) {
        GameObject* root = o.get();
        if (root->GetTransform().Parent() == nullptr && !root->IsParked() && root->Name() == head) {
            if (slash == std::string_view::npos) {
                return root;
            }
            if (Transform* t = root->GetTransform().Find(path.substr(slash + 1))) {
                return &t->GetGameObject();
            }
        }
    }
    return nullptr;
}

}  // namespace engine
