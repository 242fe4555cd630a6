/*
 * Runs the level-up draw and the upgrades picked from it. The list is sorted into maps by name at
 * the start; from then on a level-up stops the joystick, draws names that still have a count and
 * passes them to the panel. Taking a skill applies its upgrade and lowers its count, which decides
 * whether a later draw can offer it again. A stock of pre-sized strings for card labels is kept
 * beside this, lent out and taken back one at a time.
 */
#include "game/skills/skill_manager.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "game/hero/char_base.h"
#include "game/hero/joystick_handler.h"
#include "game/run_ui/ui_manager.h"
#include "game/services/manager_provider.h"
#include "game/skills/skill_panel.h"
#include "game/skills/upgrade_base.h"

namespace game {

void SkillManager::Awake() {
    ManagerProvider* provider = ManagerProvider::Instance(GetEngine());
    mainChar = provider != nullptr ? provider->GetCharacter() : nullptr;
    // Read without a warning: a scene may draw skills without any in-game panel.
    if (UIManager* ui = provider != nullptr ? provider->uIManager.Get() : nullptr) {
        engine::Ref<SkillManager> self = this;
        // Holds a reference that is checked on each call rather than a bare `this`, so a level-up
        // raised after this manager is gone does nothing.
        ui->OnLevelUp.Add([self] {
            if (SkillManager* skills = self.Get()) {
                skills->LevelUp();
            }
        });
    }
}

void SkillManager::LevelUp() {
    if (ManagerProvider* provider = ManagerProvider::Instance(GetEngine())) {
        // No steering while a skill is chosen.
        if (JoystickHandler* joystick = provider->GetJoystick()) {
            joystick->Disable();
            joystick->SetLevelSelection(true);
        }
    }
    ChooseSkills();
}

void SkillManager::Start() {
    SetBaseValues();
    // Must run before the two loops below, which skip names missing from `upgradeDict`; a skill
    // without an upgrade thus gets neither a count nor an image.
    for (const UpgadeNamePair& pair : upgradeList) {
        // A repeated name would let one draw offer the same skill twice; the first entry wins.
        if (upgradeDict.contains(pair.name)) {
            GetLog().Warning("Skill '" + pair.name +
                             "' is listed twice; the later entry is ignored");
            continue;
        }
        if (pair.upgrade == nullptr) {
            GetLog().Warning("Skill '" + pair.name + "' has no upgrade; it is never offered");
            continue;
        }
        upgradeDict[pair.name] = pair.upgrade;
    }
    for (const UpgadeNamePair& pair : upgradeList) {
        if (upgradeDict.contains(pair.name)) {
            // `try_emplace` leaves an existing entry alone, so a repeated name keeps the count
            // listed first.
            skillDict.try_emplace(pair.name, pair.count);
        }
    }
    for (const UpgadeNamePair& pair : upgradeList) {
        if (upgradeDict.contains(pair.name)) {
            imageDict.try_emplace(pair.name, pair.skillImage);
        }
    }
    shortlist.reserve(upgradeList.size());
    chosen.reserve(upgradeList.size());
    size_t longest = 0;
    for (const UpgadeNamePair& pair : upgradeList) {
        longest = std::max({longest, pair.name.size(), pair.description.size()});
    }
    // A negative skill number counts as zero here, since the cast would otherwise turn it into a
    // huge size. With 3 skills and 2 texts per card, 6 strings are made.
    const size_t texts = static_cast<size_t>(std::max(sceneSkillNumber, 0)) * kTextsPerCard;
    cardTexts.reserve(texts);
    // A text short enough to sit inside the string needs no room.
    if (longest > std::string().capacity()) {
        // Stays 0 when the texts are short, and `GiveBackCardText` then refuses everything.
        cardTextRoom = longest;
        for (size_t i = 0; i < texts; ++i) {
            cardTexts.emplace_back().reserve(longest);
        }
    }
}

std::string SkillManager::TakeCardText() {
    if (cardTexts.empty()) {
        return {};
    }
    // Moving hands over the heap buffer itself; a copy of an empty string would not carry the
    // reserved room along.
    std::string room = std::move(cardTexts.back());
    cardTexts.pop_back();
    return room;
}

void SkillManager::GiveBackCardText(std::string& text) {
    // Never past the room made at the start, so giving back does not grow the list.
    if (cardTextRoom == 0 || text.capacity() < cardTextRoom ||
        cardTexts.size() == cardTexts.capacity()) {
        return;
    }
    // `clear` keeps the capacity, and the swap with a fresh empty string moves the buffer into the
    // list while leaving `text` empty.
    text.clear();
    cardTexts.emplace_back().swap(text);
}

// Without a hero both values stay as they were, 0 by default.
void SkillManager::SetBaseValues() {
    if (CharBase* hero = mainChar.Get()) {
        baseDamage = hero->charStats.damage;
        baseMaxHealth = hero->charStats.maxHealth;
    }
}

void SkillManager::ChooseSkills() {
    shortlist.clear();
    chosen.clear();
    // In list order, each name once (the dictionary holds only the first of a repeated name).
    for (const UpgadeNamePair& pair : upgradeList) {
        auto it = skillDict.find(pair.name);
        if (it != skillDict.end() && it->second > 0 &&
            std::find(shortlist.begin(), shortlist.end(), pair.name) == shortlist.end()) {
            shortlist.push_back(pair.name);
        }
    }
    engine::Engine& engine = GetEngine();
    for (int32_t i = 0; i < sceneSkillNumber && !shortlist.empty(); ++i) {
        engine.GetRandom().InitState(engine.GetClock().Millisecond());
        const int32_t index = engine.GetRandom().Range(0, static_cast<int32_t>(shortlist.size()));
        // The name is moved out and its emptied slot erased at once, so it cannot be drawn twice.
        // With 5 names left and 3 to offer, 3 are drawn; with 2 left, the loop stops after 2.
        chosen.push_back(std::move(shortlist[static_cast<size_t>(index)]));
        shortlist.erase(shortlist.begin() + index);
    }
    SkillPanel* panel = skillPanel.Get();
    if (panel == nullptr) {
        GetLog().Warning("Attach skill panel to Skill Manager!!!!");
        return;
    }
    panel->SetupSkills(chosen);
}

// Both checks come before any change, so an unknown name or a missing hero costs no count. A count
// going from 1 to 0 takes the skill out of later draws, as `ChooseSkills` asks for more than 0.
void SkillManager::CallUpgradeFunction(std::string_view name) {
    auto upgrade = upgradeDict.find(name);
    if (upgrade == upgradeDict.end()) {
        GetLog().Warning("Unknown skill '" + std::string(name) + "'");
        return;
    }
    CharBase* hero = mainChar.Get();
    if (hero == nullptr) {
        GetLog().Warning("There is no character to upgrade!!!!");
        return;
    }
    upgrade->second->Upgrade(*hero);
    auto count = skillDict.find(name);
    if (count != skillDict.end()) {
        --count->second;
    }
}

const std::string& SkillManager::GetUpgradeImage(std::string_view name) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    auto it = imageDict.find(name);
    return it != imageDict.end() ? it->second : kNone;
}

const std::string& SkillManager::GetUpgradeDescription(std::string_view name) const {
    static const std::string kNone;
    // The first entry of a name is the one offered.
    for (const UpgadeNamePair& pair : upgradeList) {
        if (pair.name == name) {
            // A listed name without any upgrade has no entry in the dictionary and gets the empty
            // text too.
            return upgradeDict.contains(name) ? pair.description : kNone;
        }
    }
    return kNone;
}

void SkillManager::Describe(nlohmann::json& out) const {
    out["baseDamage"] = baseDamage;
    out["baseMaxHealth"] = baseMaxHealth;
    out["sceneSkillNumber"] = sceneSkillNumber;
    nlohmann::json counts = nlohmann::json::object();
    for (const auto& [name, count] : skillDict) {
        counts[name] = count;
    }
    out["skillDict"] = std::move(counts);
}

}  // namespace game
