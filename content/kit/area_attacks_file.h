#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "content/kit/soldier_stats.h"

namespace engine {
class Log;
}

namespace content {

// Reads the stats of the enemies that strike with lines and areas: in enemies.json, the list
// "areaEnemies" holds each of the four exactly once, by template name, with "maxHealth" (above
// 0), "damage", "gold", "exp" (whole numbers) and "collisionDamage", none negative. Their looks
// and behaviour tuning are the templates' (AreaAttackTemplates).
class AreaAttacksFile {
public:
    static constexpr const char* kFlyer = "LaserFlyer";
    static constexpr const char* kWretched = "WretchedDasher";
    static constexpr const char* kMage = "AreaMage";
    static constexpr const char* kShaman = "ArtilleryShaman";
    // The four, in the order they are registered and reported.
    static constexpr std::array<const char*, 4> kNames{kFlyer, kWretched, kMage, kShaman};

    static constexpr const char* kListKey = "areaEnemies";

    // One enemy's authored stats.
    struct AreaEnemy {
        std::string name;  // the template name
        SoldierStats stats;
    };

    // The entries that read cleanly, in the file's order. Each problem (a bad entry, a name not
    // of the four or given twice, one of the four absent) is appended to `errors` as
    // "<file>: <entry>: <reason>".
    static std::vector<AreaEnemy> Parse(std::string_view text, std::string_view fileName,
                                        std::vector<std::string>& errors);
    // The shipped file's, each problem logged as a warning.
    static std::vector<AreaEnemy> LoadDefault(engine::Log& log);
};

}  // namespace content
