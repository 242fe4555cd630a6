/*
 * Copies the draw size and skills into the manager, replacing its previous values.
 */
#include "content/kit/skill_list.h"

#include "game/skills/skill_manager.h"

namespace content {

void SkillList::ApplyTo(game::SkillManager& manager) const {
    manager.sceneSkillNumber = sceneSkillNumber;
    manager.upgradeList = skills;
}

}  // namespace content
