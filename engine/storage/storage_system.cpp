/*
 * Writes files and preferences, and keeps in held_ the newest text of each file whose last
 * WriteFile failed. A failed write puts its text there, a good one clears it, and Flush, which
 * also runs when the app enters the background, tries the rest again.
 */
#include "engine/storage/storage_system.h"

#include "engine/core/engine.h"
#include "engine/storage/file_store.h"

namespace engine {

StorageSystem::StorageSystem(Engine& engine)
    : engine_(engine),
      log_(engine.GetLog()),
      folder_(engine.GetLog()),
      preferences_(std::make_unique<Preferences>(folder_, log_)) {
    backgroundToken_ = engine_.GetPlatform().OnEnterBackground().Add([this] { Flush(); });
}

StorageSystem::~StorageSystem() {
    // The callback captures this, so it must go before the object does.
    engine_.GetPlatform().OnEnterBackground().Remove(backgroundToken_);
}

bool StorageSystem::WriteFile(const std::string& path, std::string_view text) {
    if (FileStore::WriteTextAtomic(path, text, log_)) {
        held_.erase(path);
        return true;
    }
    held_.insert_or_assign(path, std::string(text));
    return false;
}

const std::string* StorageSystem::HeldText(std::string_view path) const {
    const auto it = held_.find(path);
    return it != held_.end() ? &it->second : nullptr;
}

void StorageSystem::Flush() {
    preferences_->Flush();
    for (auto it = held_.begin(); it != held_.end();) {
        if (FileStore::WriteTextAtomic(it->first, it->second, log_)) {
            log_.Info("Held-back write of '" + it->first + "' is on disk now");
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
}

void StorageSystem::SetDataPath(std::string path) {
    folder_.SetPath(std::move(path));
    // Built after SetPath because the constructor resolves the path; references taken from Prefs
    // before this are no longer valid.
    preferences_ = std::make_unique<Preferences>(folder_, log_);
}

}  // namespace engine
