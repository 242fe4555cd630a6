/*
 * Writes the coin total to a save record and reads it back. An unreadable or negative total is
 * refused with a reason, and the member is set only after both checks pass.
 */
#include "game/progress/economy_save_obj.h"

#include "engine/storage/json_reader.h"

namespace game {

void EconomySaveObj::WriteFields(SaveJson& out) const {
    out["totalCoin"] = totalCoin;
}

bool EconomySaveObj::ReadFields(const engine::JsonReader& in, std::string& reason) {
    const std::optional<int32_t> coins = in.GetInt("totalCoin");
    if (!coins) {
        reason = in.Error();
        return false;
    }
    if (*coins < 0) {
        reason = "totalCoin is negative";
        return false;
    }
    totalCoin = *coins;
    return true;
}

}  // namespace game
