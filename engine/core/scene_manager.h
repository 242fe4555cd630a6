#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace engine {

class Scene;
class Engine;

enum class LoadSceneMode { Single };

// Named scene builders, the pending load, and the scene-loaded notification.
class SceneManager {
public:
    using Builder = std::function<void(Engine&, Scene&)>;
    using LoadedEvent = MulticastEvent<Scene&, LoadSceneMode>;

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;
    // Every registered scene name, sorted, joined by ", " (for help texts and errors).
    std::string NameList() const;
    // Takes effect at the start of the next frame, replacing the active scene.
    void LoadScene(std::string_view name);
    const std::string& ActiveSceneName() const { return activeName_; }
    bool HasPendingLoad() const { return !pending_.empty(); }
    // Raised once a new scene has been built and enabled, before its start steps.
    LoadedEvent& SceneLoaded() { return sceneLoaded_; }

private:
    friend class Engine;
    std::map<std::string, Builder, std::less<>> builders_;
    std::string pending_;
    std::string activeName_;
    LoadedEvent sceneLoaded_;
};

}  // namespace engine
