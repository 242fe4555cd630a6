#include "engine/storage/storage_system.h"

#include "engine/core/engine.h"

namespace engine {

StorageSystem::StorageSystem(Engine& engine)
    : engine_(engine),
      log_(engine.GetLog()),
      folder_(engine.GetLog()),
      preferences_(std::make_unique<Preferences>(folder_, log_)) {
    backgroundToken_ = engine_.GetPlatform().OnEnterBackground().Add([this] { Flush(); });
}

StorageSystem::~StorageSystem() {
    engine_.GetPlatform().OnEnterBackground().Remove(backgroundToken_);
}

void StorageSystem::Flush() {
    preferences_->Flush();
}

void StorageSystem::SetDataPath(std::string path) {
    folder_.SetPath(std::move(path));
    preferences_ = std::make_unique<Preferences>(folder_, log_);
}

}  // namespace engine
