#pragma once

namespace content {

// The animator controllers of the data folder that are known by name rather than named by an
// entry of another file; the data loader checks each, the templates load them from here.
struct AnimatorFiles {
    static constexpr const char* kHero = "hero_animator.json";
    static constexpr const char* kGate = "gate_animator.json";
    static constexpr const char* kChest = "chest_animator.json";
};

}  // namespace content
