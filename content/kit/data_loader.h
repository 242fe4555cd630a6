#pragma once

#include <string>

namespace content {

struct GameData;

// Reads every data file of a data folder at start-up and checks each on its own and against
// the others: the level data (items, transfer record, bosses, rooms, levels), the enemies (the
// line and area enemies' stats too), the skill list, the animator controllers, and any other
// JSON file for being well formed. The first fault ends the load with one message
// "<file>: <entry>: <reason>"; the game must not start on a half-read folder.
class DataLoader {
public:
    // The folder shipped with the game.
    static std::string DefaultDir();

    // True with everything in `out`; false with the message in `error` (`out` then holds
    // whatever was read before the fault).
    static bool Load(const std::string& dir, GameData& out, std::string& error);
};

}  // namespace content
