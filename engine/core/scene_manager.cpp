/*
 * Keeps scene builders by name and the name of the scene asked for next; asking only records it.
 */
#include "engine/core/scene_manager.h"

namespace engine {

void SceneManager::Register(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::Has(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

std::string SceneManager::NameList() const {
    std::string list;
    for (const auto& [name, builder] : builders_) {
        list += (list.empty() ? "" : ", ") + name;
    }
    return list;
}

// A later call replaces a name still pending.
void SceneManager::LoadScene(std::string_view name) {
    pending_ = std::string(name);
}

}  // namespace engine
