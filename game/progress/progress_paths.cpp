/*
 * Joins folder and name by plain concatenation; SaveManager takes the empty result as a sign to
 * touch no file.
 */
#include "game/progress/progress_paths.h"

#include "engine/core/engine.h"
#include "engine/storage/storage_system.h"

namespace game {

std::string SavePath(engine::Engine& engine, std::string_view saveFileName) {
    const engine::DataFolder& folder = engine.GetSystem<engine::StorageSystem>().Folder();
    if (!folder.IsSet()) {
        return {};
    }
    return folder.Path() + std::string(saveFileName);
}

}  // namespace game
