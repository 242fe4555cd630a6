#pragma once

#include <span>
#include <string>
#include <vector>

namespace engine {

// A mono sound: float samples in -1..1 at a sample rate. Immutable once made, so voices on a
// device thread can share it through a shared_ptr.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    std::span<const float> Samples() const { return samples_; }
    int SampleCount() const { return static_cast<int>(samples_.size()); }
    // Seconds at pitch 1.
    float Length() const;

private:
    std::string name_;
    int sampleRate_;
    std::vector<float> samples_;
};

}  // namespace engine
