#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/kit/skill_list.h"

namespace engine {
class Log;
}

namespace game {
class UpgradeBase;
}

namespace content {

// Reads the skill list. A bad entry is left out and reported with the file, the entry and the
// reason; the good ones are kept, so one typo costs one skill, not the level-up.
class SkillListLoader {
public:
    static constexpr const char* kFileName = "skills.json";
    // Each entry: "name" (text), "upgrade" (an upgrade kind), "count" (0..kMaxCount),
    // "skillImage" (text) and an optional "description" (text); no other key.
    // "sceneSkillNumber" (skills offered per draw): 1..kMaxCount.
    static constexpr int32_t kMaxCount = 1000;

    // The list shipped with the game, in the content data folder.
    static std::string DefaultPath();
    // Reads the file at `path`; every problem found is appended to `errors`.
    static SkillList Load(const std::string& path, std::vector<std::string>& errors);
    // The same from text already read; `fileName` names it in the messages.
    static SkillList Parse(std::string_view text, std::string_view fileName,
                           std::vector<std::string>& errors);
    // The shipped list, each problem logged as a warning.
    static SkillList LoadDefault(engine::Log& log);

    // A fresh upgrade asset of the named kind ("AttackDamageUpgrade", ...), or none.
    static std::shared_ptr<game::UpgradeBase> MakeUpgrade(std::string_view kind);
};

}  // namespace content
