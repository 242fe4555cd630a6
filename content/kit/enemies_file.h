#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/kit/enemy_def.h"

namespace engine {
class Log;
}

namespace content {

// Reads the projectile enemies of enemies.json (the list "enemies"): each entry's movement,
// attack, looks and stats, checked one by one.
class EnemiesFile {
public:
    static constexpr const char* kFileName = "enemies.json";

    static std::string DefaultPath();
    // Entries with problems are left out, each problem appended to `errors`.
    static std::vector<EnemyDef> Parse(std::string_view text, std::string_view fileName,
                                       std::vector<std::string>& errors);
    // The shipped file, each problem logged as a warning.
    static std::vector<EnemyDef> LoadDefault(engine::Log& log);
};

}  // namespace content
