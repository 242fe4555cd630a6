#include "engine/storage/storage_system.h"

#include "engine/core/engine.h"

namespace engine {

StorageSystem::StorageSystem(Engine& engine)
    : log_(engine.GetLog()),
      folder_(engine.GetLog()),
      preferences_(std::make_unique<Preferences>(folder_, log_)) {}

void StorageSystem::SetDataPath(std::string path) {
    folder_.SetPath(std::move(path));
    preferences_ = std::make_unique<Preferences>(folder_, log_);
}

}  // namespace engine
