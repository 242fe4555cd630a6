/*
 * Holds samples that are given at construction or made by the first Prepare, with the sample count
 * fixed up front either way.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>

namespace engine {

// Members initialise in declaration order, so the count is read before samples is moved from.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(std::max(sampleRate, 1)),
      sampleCount_(static_cast<int>(samples.size())),
      samples_(std::move(samples)),
      ready_(true) {}

AudioClip::AudioClip(std::string name, int sampleRate, int sampleCount, Maker maker)
    : name_(std::move(name)),
      sampleRate_(std::max(sampleRate, 1)),
      sampleCount_(std::max(sampleCount, 0)),
      maker_(std::move(maker)) {}

float AudioClip::Length() const {
    return static_cast<float>(static_cast<double>(sampleCount_) / sampleRate_);
}

void AudioClip::Prepare() const {
    if (IsReady()) {
        return;
    }
    // Concurrent callers wait here until the one run has finished.
    std::call_once(made_, [this] {
        std::vector<float> made = maker_ ? maker_() : std::vector<float>();
        made.resize(static_cast<size_t>(sampleCount_), 0.0f);
        samples_ = std::move(made);
        maker_ = nullptr;
        // Pairs with the acquire in IsReady: whoever sees true also sees the finished samples.
        ready_.store(true, std::memory_order_release);
    });
}

std::span<const float> AudioClip::Samples() const {
    if (!IsReady()) {
        return {};
    }
    return samples_;
}

}  // namespace engine
