#pragma once

#include <memory>

#include "content/kit/animator_files.h"

namespace engine {
class Animator;
class AnimatorController;
class GameObject;
}  // namespace engine

namespace content {

struct ThemeDef;

// The treasure chest of a chest room: a box with a hinged lid on a carpet, an animator with the
// trigger "OpenChest", and the coins that burst out when it opens.
class ChestBuilder {
public:
    static constexpr const char* kAnimatorFile = AnimatorFiles::kChest;

    // Returns the chest's animator.
    static engine::Animator* Build(engine::GameObject& room, const ThemeDef& theme, float z,
                                   std::shared_ptr<const engine::AnimatorController> controller);
};

}  // namespace content
