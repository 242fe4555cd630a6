/*
 * Finds loaded definitions by exact name: vectors are scanned from the front, animators are
 * searched in their map. Vector look-ups return pointers into the vectors, so adding to a list may
 * invalidate earlier results.
 */
#include "content/kit/game_data.h"

#include <algorithm>

#include "engine/anim/animator_controller.h"

namespace content {

namespace {

// Gives the first entry whose key equals the name, or null. The key function returns a reference,
// which avoids a string copy per comparison.
template <typename T, typename Key>
const T* ByName(const std::vector<T>& list, std::string_view name, Key key) {
    auto it =
        std::find_if(list.begin(), list.end(), [&](const T& entry) { return key(entry) == name; });
    return it != list.end() ? &*it : nullptr;
}

}  // namespace

const RoomDef* GameData::FindRoom(std::string_view name) const {
    return ByName(rooms, name, [](const RoomDef& r) -> const std::string& { return r.name; });
}

const ThemeDef* GameData::FindTheme(std::string_view name) const {
    return ByName(themes, name, [](const ThemeDef& t) -> const std::string& { return t.name; });
}

const LevelDef* GameData::FindLevel(std::string_view scene) const {
    return ByName(levels, scene, [](const LevelDef& l) -> const std::string& { return l.scene; });
}

const BossDef* GameData::FindBoss(std::string_view name) const {
    // Bosses are keyed by the name of the enemy definition they embed.
    return ByName(bosses, name,
                  [](const BossDef& b) -> const std::string& { return b.enemy.name; });
}

const EnemyDef* GameData::FindEnemy(std::string_view name) const {
    return ByName(enemies, name, [](const EnemyDef& e) -> const std::string& { return e.name; });
}

std::shared_ptr<const engine::AnimatorController> GameData::FindAnimator(
    std::string_view file) const {
    // The map's std::less<> comparator lets find take the string_view without building a
    // std::string.
    auto it = animators.find(file);
    return it != animators.end() ? it->second : nullptr;
}

}  // namespace content
