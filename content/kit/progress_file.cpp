#include "content/kit/progress_file.h"

#include <optional>

#include "content/kit/data_entry.h"
#include "content/kit/game_data.h"

namespace content {

bool ProgressFile::Read(const engine::JsonReader& doc, GameData& data, std::string& error) {
    DataEntry file(doc, kFileName, "", error);
    file.OnlyKeys({"energy", "economy", "playCost"});
    ProgressDef& def = data.progress;
    def.playCost = file.Integer("playCost");
    std::optional<engine::JsonReader> energy =
        file.Ok() && file.Has("energy") ? doc.GetObject("energy") : std::nullopt;
    std::optional<engine::JsonReader> economy =
        file.Ok() && file.Has("economy") ? doc.GetObject("economy") : std::nullopt;
    if (!file.Ok()) {
        return false;
    }
    if (!energy || !economy) {
        return file.Fail("keys 'energy' and 'economy' must be objects");
    }
    DataEntry e(*energy, kFileName, "energy", error);
    e.OnlyKeys({"maxEnergy", "periodTimeSeconds", "fillAmount", "fillPeriodSeconds", "currEnergy"});
    def.maxEnergy = e.Integer("maxEnergy");
    def.periodTimeSeconds = e.Integer("periodTimeSeconds");
    def.fillAmount = e.Integer("fillAmount");
    def.fillPeriodSeconds = e.Integer("fillPeriodSeconds");
    def.presetEnergy = e.Integer("currEnergy");
    if (!e.Ok()) {
        return false;
    }
    if (def.maxEnergy < 1) {
        return e.Fail("maxEnergy must be 1 or more");
    }
    if (def.periodTimeSeconds < 1) {
        return e.Fail("periodTimeSeconds must be 1 or more");
    }
    if (def.presetEnergy < 0) {
        return e.Fail("currEnergy must not be negative");
    }
    // Upper ends: a year of seconds, a million units; a refill step of at least one unit and
    // one second, so that a catch-up over a long absence is a bounded number of steps.
    constexpr int32_t kYear = 365 * 24 * 3600;
    constexpr int32_t kMillion = 1000000;
    if (def.maxEnergy > kMillion || def.presetEnergy > kMillion) {
        return e.Fail("maxEnergy and currEnergy must be within 0..1000000");
    }
    if (def.periodTimeSeconds > kYear || def.fillPeriodSeconds < 1 ||
        def.fillPeriodSeconds > kYear) {
        return e.Fail("periodTimeSeconds and fillPeriodSeconds must be within 1..31536000");
    }
    if (def.fillAmount < 1 || def.fillAmount > def.maxEnergy) {
        return e.Fail("fillAmount must be within 1..maxEnergy");
    }
    if (def.playCost < 0 || def.playCost > def.maxEnergy) {
        return file.Fail("playCost must be within 0..maxEnergy");
    }
    DataEntry c(*economy, kFileName, "economy", error);
    c.OnlyKeys({"totalCoin"});
    def.presetCoins = c.Integer("totalCoin");
    if (!c.Ok()) {
        return false;
    }
    if (def.presetCoins < 0) {
        return c.Fail("totalCoin must not be negative");
    }
    if (def.playCost < 1 || def.playCost > def.maxEnergy) {
        return file.Fail("playCost must lie between 1 and maxEnergy");
    }
    return true;
}

}  // namespace content
