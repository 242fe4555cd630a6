#pragma once

#include <array>
#include <cstdint>

#include "engine/core/math.h"
#include "engine/physics/physics_types.h"

namespace engine {
class PhysicsWorld;
}

namespace app {

// The bot's rays that ignore triggers, remembered while no solid collider on their layers has
// changed. A hero standing to shoot plans from the same spot again and again and looks along
// the same rays; asked again bit for bit, a ray is answered from memory with the hit it had.
class RayMemo {
public:
    explicit RayMemo(engine::PhysicsWorld& physics);

    // True and the hit's distance when the ray meets a solid collider on a layer of the mask
    // within `maxDistance`.
    bool Cast(const engine::Vec3& origin, const engine::Vec3& direction, float maxDistance,
              engine::LayerMask mask, float& hitDistance);
    // Forgets every answer.
    void Forget() { ++generation_; }

private:
    static constexpr uint32_t kSlots = 256;
    static constexpr uint32_t kMostProbes = 8;
    // The table is started afresh once this full, so probes stay short.
    static constexpr uint32_t kMostHeld = 160;
    struct Answer {
        std::array<uint32_t, 8> key{};  // the ray's bits
        uint32_t generation = 0;        // held while it matches the memo's
        bool hit = false;
        float distance = 0.0f;
    };

    engine::PhysicsWorld& physics_;
    std::array<Answer, kSlots> answers_{};
    uint32_t generation_ = 1;
    uint32_t held_ = 0;
    uint32_t heldGeneration_ = 0;
    engine::LayerMask mask_ = 0;
    uint64_t changes_ = 0;
    bool known_ = false;
};

}  // namespace app
