#pragma once

#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace game {

// The full path of a save file: the persistent data folder's path followed by the file name
// (which carries its own slash). Empty when the game runs without a data folder.
std::string SavePath(engine::Engine& engine, std::string_view saveFileName);

}  // namespace game
