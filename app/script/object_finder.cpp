/*
 * Looks an object up by name with a recursive walk that stops at the first match, and returns null
 * when neither scene has one.
 */
#include "app/script/object_finder.h"

#include "engine/core/engine.h"

namespace app {

namespace {

engine::GameObject* Search(engine::GameObject& object, std::string_view name, bool activeOnly) {
    if (activeOnly && !object.ActiveInHierarchy()) {
        return nullptr;
    }
    if (object.Name() == name) {
        return &object;
    }
    for (engine::Transform* child : object.GetTransform().Children()) {
        if (engine::GameObject* found = Search(child->GetGameObject(), name, activeOnly)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

engine::GameObject* ObjectFinder::Find(engine::Engine& engine, std::string_view name) {
    // The active-only pass covers both scenes before the second pass begins, so an active match in
    // the persistent scene beats a hidden one in the active scene.
    for (bool activeOnly : {true, false}) {
        for (engine::Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()}) {
            for (engine::GameObject* root : scene->Roots()) {
                if (engine::GameObject* found = Search(*root, name, activeOnly)) {
                    return found;
                }
            }
        }
    }
    return nullptr;
}

}  // namespace app
