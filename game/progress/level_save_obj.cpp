/*
 * Writes the two level numbers and reads them back with range checks. Both values are checked
 * before either is assigned, so a refused file leaves the record unchanged.
 */
#include "game/progress/level_save_obj.h"

#include "engine/storage/json_reader.h"

namespace game {

void LevelSaveObj::WriteFields(SaveJson& out) const {
    out["level"] = level;
    out["currentLevel"] = currentLevel;
}

bool LevelSaveObj::ReadFields(const engine::JsonReader& in, std::string& reason) {
    const std::optional<int32_t> reached = in.GetInt("level");
    const std::optional<int32_t> selected = in.GetInt("currentLevel");
    if (!reached || !selected) {
        reason = in.Error();
        return false;
    }
    if (*reached < 1 || *reached > kLastLevel) {
        reason = "level " + std::to_string(*reached) + " is outside 1 to 5";
        return false;
    }
    // Unlike the reached level, the selection may be 0, so level 3 with currentLevel 0 is accepted
    // while level 0 is refused.
    if (*selected < 0 || *selected > kLastLevel) {
        reason = "currentLevel " + std::to_string(*selected) + " is outside 0 to 5";
        return false;
    }
    level = *reached;
    currentLevel = *selected;
    return true;
}

}  // namespace game
