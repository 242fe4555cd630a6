#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/skills/upgade_name_pair.h"

namespace game {

class CharBase;
class SkillPanel;
class UpgradeBase;

// The level-up draw and its upgrades. Its start step takes the run's base values from the
// hero, which the world manager has set up by then, and fills the maps from the list; the
// counts start afresh with every run.
class SkillManager : public engine::Component {
public:
    ONETHUMB_COMPONENT(SkillManager)

    engine::Ref<CharBase> mainChar;
    float baseDamage = 0.0f;
    float baseMaxHealth = 0.0f;
    // Remaining count per skill name.
    std::map<std::string, int32_t, std::less<>> skillDict;
    // Tuning data: how many skills a draw offers.
    int32_t sceneSkillNumber = 3;
    // Tuning data: the skill list, names unique.
    std::vector<UpgadeNamePair> upgradeList;
    std::map<std::string, std::shared_ptr<UpgradeBase>, std::less<>> upgradeDict;
    // Tuning data: the panel a draw fills.
    engine::Ref<SkillPanel> skillPanel;
    // Sprite name per skill name.
    std::map<std::string, std::string, std::less<>> imageDict;

    // A filled experience bar (the UI manager's level-up order): the stick goes away for the
    // choice and a draw fills the panel.
    void LevelUp();
    // Draws up to `sceneSkillNumber` distinct skills with counts left and hands them to the
    // panel; an empty draw hands an empty list.
    void ChooseSkills();
    // Applies the skill and takes one from its count.
    void CallUpgradeFunction(std::string_view name);
    // Empty for a name not in the list.
    const std::string& GetUpgradeImage(std::string_view name) const;
    // The card's line of what the skill does; empty for a name not in the list.
    const std::string& GetUpgradeDescription(std::string_view name) const;
    // Room for one text of a card's label, as long as the list's longest name or description:
    // the cards of a draw fill their labels without asking the heap, and give the room back
    // when they go. Empty once all are out.
    std::string TakeCardText();
    // Takes the buffer of `text` back (leaving it empty) when it has that room and the room
    // made at the start is not all back yet; otherwise leaves `text` as it is.
    void GiveBackCardText(std::string& text);
    float GetBaseAttackDamage() const { return baseDamage; }
    float GetBaseMaxHealth() const { return baseMaxHealth; }

    // Takes the hero from the locator and starts listening to the UI manager's level-up order.
    void Awake() override;
    void Start() override;
    void Describe(nlohmann::json& out) const override;

private:
    void SetBaseValues();

    // A card's labels: its name and what it does.
    static constexpr size_t kTextsPerCard = 2;

    // Kept between draws so a level-up reuses their memory.
    std::vector<std::string> shortlist;
    std::vector<std::string> chosen;
    // Room for the labels of a full draw's cards, made at the start.
    std::vector<std::string> cardTexts;
    size_t cardTextRoom = 0;
};

}  // namespace game
