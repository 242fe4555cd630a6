/*
 * Answers repeated rays from a fixed hash table and asks the physics world only when a ray is not
 * held. An entry is valid only while its generation equals the memo's, so raising that number
 * empties the table without touching its slots. A new mask or a new count of solid changes does so
 * before the look-up.
 */
#include "app/autoplay/ray_memo.h"

#include <bit>

#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"

namespace app {

namespace {

// Keys compare bits, not values, so 0.0 and -0.0 are different rays.
uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

}  // namespace

RayMemo::RayMemo(engine::PhysicsWorld& physics) : physics_(physics) {}

bool RayMemo::Cast(const engine::Vec3& origin, const engine::Vec3& direction, float maxDistance,
                   engine::LayerMask mask, float& hitDistance) {
    // Anything solid on the mask's layers that changed may change any answer.
    const uint64_t changes = physics_.SolidChanges(mask);
    if (!known_ || mask != mask_ || changes != changes_) {
        known_ = true;
        mask_ = mask;
        changes_ = changes;
        Forget();
    }
    // Forget() only raises the generation, so the count of held answers is brought back to zero
    // here.
    if (heldGeneration_ != generation_) {
        heldGeneration_ = generation_;
        held_ = 0;
    }
    const std::array<uint32_t, 8> key{
        Bits(origin.x),    Bits(origin.y),    Bits(origin.z),    Bits(direction.x),
        Bits(direction.y), Bits(direction.z), Bits(maxDistance), mask};
    uint64_t h = 0x9e3779b97f4a7c15ULL;
    for (const uint32_t k : key) {
        h = (h ^ k) * 0x100000001b3ULL;
    }
    uint32_t slot = static_cast<uint32_t>(h ^ (h >> 29)) % kSlots;
    Answer* free = nullptr;
    // Walks on from the home slot, wrapping from 255 to 0. Entries are never removed singly, so
    // the first stale slot proves the key is not held.
    for (uint32_t probe = 0; probe < kMostProbes; ++probe, slot = (slot + 1) % kSlots) {
        Answer& a = answers_[slot];
        if (a.generation != generation_) {
            free = &a;
            break;
        }
        if (a.key == key) {
            hitDistance = a.distance;
            return a.hit;
        }
    }
    engine::RaycastHit hit;
    const bool met =
        physics_.Raycast(origin, direction, hit, maxDistance, mask, engine::QueryTriggers::Ignore);
    hitDistance = hit.distance;
    if (free == nullptr || held_ >= kMostHeld) {
        // Crowded: start afresh with this answer alone.
        Forget();
        heldGeneration_ = generation_;
        held_ = 0;
        free = &answers_[static_cast<uint32_t>(h ^ (h >> 29)) % kSlots];
    }
    free->key = key;
    free->generation = generation_;
    free->hit = met;
    free->distance = hit.distance;
    ++held_;
    return met;
}

}  // namespace app
