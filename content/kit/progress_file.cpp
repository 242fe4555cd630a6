/*
 * Fills the menu's energy, coin and play-cost tuning from a JSON document and refuses values
 * outside their ranges. The root keys are read first, then the energy object, then the economy
 * object, with the range checks in between. The DataEntry readers share one error string, and the
 * first failing check ends the read with false.
 */
#include "content/kit/progress_file.h"

#include <optional>
#include <string_view>

#include "content/kit/data_entry.h"
#include "content/kit/game_data.h"

namespace content {

namespace {

// Only a plain web page may be opened from the settings: no other scheme, no spaces or
// control characters that could end the address early.
bool WebAddress(std::string_view url) {
    const bool scheme = url.starts_with("https://") || url.starts_with("http://");
    if (!scheme || url.size() <= std::string_view("https://").size()) {
        return false;
    }
    for (char c : url) {
        // Without the cast, bytes above 0x7f would be negative where char is signed and would
        // count as control characters; with it they pass.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f || c == '"' || c == '\\') {
            return false;
        }
    }
    return true;
}

}  // namespace

// Values are stored in data.progress before they are checked, so after a false return it may hold
// a partly read or out-of-range tuning and must not be used.
bool ProgressFile::Read(const engine::JsonReader& doc, GameData& data, std::string& error) {
    DataEntry file(doc, kFileName, "", error);
    file.OnlyKeys({"energy", "economy", "playCost", "privacyUrl"});
    ProgressDef& def = data.progress;
    def.playCost = file.Integer("playCost");
    def.privacyUrl = file.String("privacyUrl");
    // An absent key leaves the optional empty, so a missing object ends in the same message
    // further down as one of the wrong type.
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
    // One check covers the five reads above; no range is tested on a value that failed to read.
    if (!e.Ok()) {
        return false;
    }
    // The lower end of the cap comes first because the range 1..maxEnergy for fillAmount would be
    // empty with a cap below 1.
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
    // The preset is held to the million and not to the cap: a currEnergy of 25 with a maxEnergy of
    // 20 loads.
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
    if (!WebAddress(def.privacyUrl)) {
        return file.Fail("privacyUrl must be an http:// or https:// address without spaces");
    }
    return true;
}

}  // namespace content
