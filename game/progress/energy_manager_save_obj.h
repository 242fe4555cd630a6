#pragma once

#include <cstdint>
#include <string>

#include "engine/core/clock.h"
#include "game/progress/save_obj.h"

namespace game {

// "/EnergyManager": the energy held and the moment of the last fill. The date is written as
// the decimal text of its 64-bit form, a local-time value that reloads to the same instant in
// whatever time zone the device is in by then; the clock supplies the zone both ways.
class EnergyManagerSaveObj : public SaveObj {
public:
    explicit EnergyManagerSaveObj(const engine::Clock& clock) : clock_(&clock) {}
    EnergyManagerSaveObj(const engine::LocalDateTime& date, const engine::Clock& clock,
                         int32_t energy = 0)
        : lastFillDate(date), currEnergy(energy), clock_(&clock) {}

    engine::LocalDateTime lastFillDate;  // not written; its mirror is the text below
    int32_t currEnergy = 0;
    std::string lastFillDateBinaryString;

    void Serialize() override;
    void Deserialize() override;
    void WriteFields(SaveJson& out) const override;
    // Energy is never negative and the date text must decode to a calendar date.
    bool ReadFields(const engine::JsonReader& in, std::string& reason) override;

private:
    const engine::Clock* clock_;
};

}  // namespace game
