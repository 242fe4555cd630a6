#pragma once

#include <memory>
#include <string>

#include "content/kit/animator_files.h"

namespace engine {
class AnimatorController;
class Engine;
class GameObject;
class Log;
}  // namespace engine

namespace content {

// The hero: a capsule body on the player layer with a character mover and a trigger volume,
// its three behaviours, a pistol with its fire point and pool of pistol bullets, a ground
// cursor and run dust, and a model child that carries the animator and the attack-event relay.
class HeroTemplate {
public:
    static constexpr const char* kName = "Hero";
    static constexpr const char* kAnimatorFile = AnimatorFiles::kHero;
    // Layers the hero relies on; scenes name them.
    static constexpr int kLayer = 8;
    static constexpr const char* kLayerName = "Player";
    static constexpr int kGroundLayer = 6;
    static constexpr const char* kGroundLayerName = "Ground";

    // Loads the animator controller from the data folder and registers the template.
    static void Register(engine::Engine& engine);
    // A missing or bad file is logged and gives none; the hero then stands in its pose.
    static std::shared_ptr<const engine::AnimatorController> LoadController(const std::string& path,
                                                                            engine::Log& log);
    static std::string DefaultControllerPath();
    static void Build(engine::GameObject& root,
                      std::shared_ptr<const engine::AnimatorController> controller);
};

}  // namespace content
