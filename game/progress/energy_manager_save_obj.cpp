/*
 * Turns the energy record into save fields and back, carrying the fill date as text. Serialize
 * must run before WriteFields, which writes the text and not the date. On the way back ReadFields
 * must run before Deserialize, which decodes the text that ReadFields stored.
 */
#include "game/progress/energy_manager_save_obj.h"

#include "engine/core/date_binary.h"
#include "engine/storage/json_reader.h"

namespace game {

void EnergyManagerSaveObj::Serialize() {
    lastFillDateBinaryString =
        engine::DateBinary::ToText(engine::DateBinary::ToBinary(lastFillDate, *clock_));
}

void EnergyManagerSaveObj::Deserialize() {
    // ReadFields has checked that the text decodes.
    if (std::optional<int64_t> value = engine::DateBinary::ParseText(lastFillDateBinaryString)) {
        if (std::optional<engine::LocalDateTime> date =
                engine::DateBinary::FromBinary(*value, *clock_)) {
            lastFillDate = *date;
        }
    }
}

void EnergyManagerSaveObj::WriteFields(SaveJson& out) const {
    out["currEnergy"] = currEnergy;
    out["lastFillDateBinaryString"] = lastFillDateBinaryString;
}

bool EnergyManagerSaveObj::ReadFields(const engine::JsonReader& in, std::string& reason) {
    const std::optional<int32_t> energy = in.GetInt("currEnergy");
    const std::optional<std::string> text = in.GetString("lastFillDateBinaryString");
    if (!energy || !text) {
        reason = in.Error();
        return false;
    }
    if (*energy < 0) {
        reason = "currEnergy is negative";
        return false;
    }
    // The date is decoded here just to test it, with the same clock that Deserialize uses, so a
    // bad text is refused with a reason instead of leaving the date unset.
    const std::optional<int64_t> value = engine::DateBinary::ParseText(*text);
    if (!value || !engine::DateBinary::FromBinary(*value, *clock_)) {
        reason = "lastFillDateBinaryString '" + *text + "' is not a date";
        return false;
    }
    // The members change after all checks have passed, so a refused record leaves them as they
    // were.
    currEnergy = *energy;
    lastFillDateBinaryString = *text;
    return true;
}

}  // namespace game
