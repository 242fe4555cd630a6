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
    // The game's data folder: the one set by SetDir, else "data" next to the executable, else
    // "../share/onethumb/data" from it (an installed game), else the source tree's folder the
    // game was built from. Found once and kept.
    static std::string DefaultDir();
    // Chosen by the player (--content-dir); before anything reads the data.
    static void SetDir(std::string dir);

    // True with everything in `out`; false with the message in `error` (`out` then holds
    // whatever was read before the fault).
    static bool Load(const std::string& dir, GameData& out, std::string& error);
};

}  // namespace content
