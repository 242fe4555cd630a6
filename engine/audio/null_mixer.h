#pragma once

#include "engine/audio/software_mixer.h"

namespace engine {

// The headless mixer: makes no sound, but voices run on frame time exactly as a device would
// play them, so sources stop when their clip would have ended.
class NullMixer final : public SoftwareMixer {
public:
    void Advance(float unscaledDeltaTime) override { AdvanceBy(unscaledDeltaTime); }
};

}  // namespace engine
