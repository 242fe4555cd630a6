#pragma once

#include <memory>

#include "content/kit/animator_files.h"

namespace engine {
class AnimatorController;
class GameObject;
}  // namespace engine

namespace game {
class GateBase;
}

namespace content {

struct RoomDef;
struct ThemeDef;

// The exit of a room, standing in the gap of its far wall. Gate and FinalGate block the gap
// with a solid bar collider that turns into a trigger volume when the gate opens; a FenceGate
// only marks the way with a low fence and is a trigger volume from the start. Each carries
// the animator with the bool "Open", the burst played on opening and the bars that sink while
// the gate is open.
class GateBuilder {
public:
    static constexpr const char* kAnimatorFile = AnimatorFiles::kGate;
    // Half the width of the passage, units.
    static constexpr float kGapHalfWidth = 1.6f;
    // How deep the walled nook behind the gate is: the hero, who keeps walking for the 0.2 s
    // of the fade, must stay inside it.
    static constexpr float kNookDepth = 2.2f;

    // `room` is the room template's root; the gate's object is placed at local
    // (0, 0, z) with z the middle of the far wall.
    static game::GateBase* Build(engine::GameObject& room, const RoomDef& def,
                                 const ThemeDef& theme, float z,
                                 std::shared_ptr<const engine::AnimatorController> controller);
};

}  // namespace content
