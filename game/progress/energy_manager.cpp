/*
 * Refills energy over time and keeps its label, countdown and save file up to date. Awake loads
 * the record and credits the whole periods that passed on the wall clock; after that FixedUpdate
 * keeps one-second routines going while the energy is below the cap. `isEnergyFilled` switches
 * this refill off and on, `isCounting` keeps two routines from overlapping, and `count` carries
 * the progress within a period from one routine to the next. `lastFillDate` is the moment the next
 * load measures from.
 */
#include "game/progress/energy_manager.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/ui/label.h"
#include "game/progress/energy_manager_save_obj.h"
#include "game/progress/menu_manager_provider.h"
#include "game/progress/progress_paths.h"
#include "game/progress/save_manager.h"

namespace game {

namespace {

// The UTC instant of a local date of the clock's zone, in milliseconds.
int64_t UtcMillisOf(const engine::LocalDateTime& local, const engine::Clock& clock) {
    const int64_t localMillis = engine::ToUnixMillis(local);
    // The offset lookup wants a UTC instant, but only the local time is known. The first lookup
    // treats local time as UTC, which can land on the wrong side of a daylight-saving change, so
    // the second one asks again at the corrected guess. With a constant offset of 7200 seconds,
    // local 12:00 gives 10:00 both times.
    const int64_t firstGuess = localMillis - clock.UtcOffsetSeconds(localMillis) * 1000;
    return localMillis - clock.UtcOffsetSeconds(firstGuess) * 1000;
}

int32_t Saturated(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

std::string DateText(const engine::LocalDateTime& d) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", d.year, d.month, d.day,
                  d.hour, d.minute, d.second, d.millisecond);
    return text;
}

}  // namespace

void EnergyManager::Awake() {
    currDate = GetEngine().GetClock().Now();
    LoadData();
    // Every load path leaves the counter showing what is held, a full one included.
    SetToText(currEnergy);
}

void EnergyManager::LoadData() {
    engine::Engine& engine = GetEngine();
    const engine::Clock& clock = engine.GetClock();
    MenuManagerProvider* provider = MenuManagerProvider::Instance(engine);
    SaveManager* saves = provider != nullptr ? provider->GetSaveManager() : nullptr;
    EnergyManagerSaveObj record(clock);
    bool exists = false;
    if (saves == nullptr || !saves->LoadInto(record, SavePath(engine, saveFileName), exists)) {
        // With nothing to load, the player starts at the cap and a first record is written.
        lastFillDate = clock.Now();
        currEnergy = maxEnergy;
        SaveData();
        return;
    }
    currEnergy = record.currEnergy;
    lastFillDate = record.lastFillDate;
    // Already full: there is nothing to catch up, and the flag keeps FixedUpdate idle.
    if (currEnergy >= maxEnergy) {
        isEnergyFilled = true;
        return;
    }
    int64_t elapsedMillis = clock.NowUnixMillis() - UtcMillisOf(lastFillDate, clock);
    if (elapsedMillis < 0) {
        // The device clock went back: count nothing lost and restart the period from now,
        // so the countdown never shows more than one period.
        elapsedMillis = 0;
        lastFillDate = clock.Now();
    }
    const int32_t elapsed = Saturated(elapsedMillis / 1000);
    // The floor of 1 keeps the division and remainder valid for a tuning value of 0. The sum below
    // is taken in 64 bits so a very long absence cannot overflow it.
    const int32_t period = std::max(periodTimeSeconds, 1);
    const int64_t caughtUp = int64_t{currEnergy} + elapsed / period;
    if (caughtUp < maxEnergy) {
        // Energy 5 after 730 seconds with a period of 300 becomes 7, with `count` at 130 and 170
        // seconds left on the countdown.
        currEnergy = static_cast<int32_t>(caughtUp);
        SetToText(currEnergy);
        isEnergyFilled = false;
        count = elapsed % period;
        SetToCountText(periodTimeSeconds - count);
        return;
    }
    // Units beyond the cap are dropped: 18 held plus 5 periods gives 20 with a cap of 20, not 23.
    currEnergy = maxEnergy;
    lastFillDate = clock.Now();
    SetToText(currEnergy);
    SaveData();
}

void EnergyManager::SaveData() {
    engine::Engine& engine = GetEngine();
    MenuManagerProvider* provider = MenuManagerProvider::Instance(engine);
    if (SaveManager* saves = provider != nullptr ? provider->GetSaveManager() : nullptr) {
        EnergyManagerSaveObj record(lastFillDate, engine.GetClock(), currEnergy);
        saves->SaveObject(record, SavePath(engine, saveFileName));
    }
}

void EnergyManager::FixedUpdate() {
    if (!isEnergyFilled) {
        StartFillingEnergy();
    }
}

void EnergyManager::StartFillingEnergy() {
    // `isCounting` stays true while the routine waits out its second, so the fixed steps in
    // between do not start another.
    if (!isCounting) {
        StartRoutine("CountSeconds", CountSeconds());
    }
    CheckCurrentEnergyStatus();
}

// Counts one second and ends; a later fixed step starts the next one while energy is still
// missing. The seconds live in `count` and not in the routine, which lets one period span many
// routines.
engine::Routine EnergyManager::CountSeconds() {
    isCounting = true;
    co_await engine::WaitSeconds(1.0f);
    if (isEnergyFilled) {
        // The energy filled up while this second ran: there is no countdown to show.
        isCounting = false;
        co_return;
    }
    ++count;
    SetToCountText(periodTimeSeconds - count);
    // With a period of 300, the 300th second shows 0:00, adds one unit and restarts the count. The
    // new date is saved with the unit so that a later load does not credit the same period again.
    if (count == periodTimeSeconds) {
        count = 0;
        ++currEnergy;
        SetToText(currEnergy);
        lastFillDate = GetEngine().GetClock().Now();
        SaveData();
    }
    isCounting = false;
}

void EnergyManager::CheckCurrentEnergyStatus() {
    // Checked on each fixed step during a refill, and ends it at the cap. Setting the flag stops
    // further checks, so this save happens once per fill, and the zeroed count gives the next
    // refill a full period.
    if (currEnergy >= maxEnergy) {
        isEnergyFilled = true;
        lastFillDate = GetEngine().GetClock().Now();
        SaveData();
        count = 0;
    }
}

void EnergyManager::SpendEnergy(int32_t n) {
    const int32_t old = currEnergy;
    currEnergy = Saturated(int64_t{old} - n);
    // Leaving the cap starts a new period, so the date is set to now. Below the cap the date
    // stays, and spending does not delay the unit under way: with a cap of 20, spending 5 starts
    // the period, and 5 more leaves 10 with the same date.
    if (old == maxEnergy) {
        SetToText(currEnergy);
        isEnergyFilled = false;
        lastFillDate = GetEngine().GetClock().Now();
    } else {
        currEnergy = std::max(currEnergy, 0);
        SetToText(currEnergy);
    }
    SaveData();
}

void EnergyManager::SetToText(int32_t value) {
    if (engine::Label* label = energyText.Get()) {
        label->text = std::to_string(value) + "/" + std::to_string(maxEnergy);
    }
}

void EnergyManager::SetToCountText(int32_t secondsLeft) {
    if (engine::Label* label = countText.Get()) {
        // A negative remainder is shown as 0:00, and 65 seconds read 1:05.
        const int32_t shown = std::max(secondsLeft, 0);
        char text[16];
        std::snprintf(text, sizeof text, "%d:%02d", shown / 60, shown % 60);
        label->text = text;
    }
}

void EnergyManager::Describe(nlohmann::json& out) const {
    out["fillAmount"] = fillAmount;
    out["fillPeriodSeconds"] = fillPeriodSeconds;
    out["maxEnergy"] = maxEnergy;
    out["currEnergy"] = currEnergy;
    out["periodTimeSeconds"] = periodTimeSeconds;
    out["currDate"] = DateText(currDate);
    out["lastFillDate"] = DateText(lastFillDate);
    out["periodTimeSecondsDummy"] = periodTimeSecondsDummy;
    out["isCounting"] = isCounting;
    out["isEnergyFilled"] = isEnergyFilled;
    out["count"] = count;
    out["saveFileName"] = saveFileName;
}

}  // namespace game
