#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A mono sound: float samples in -1..1 at a sample rate. A clip may be made ready at once or
// left to a maker that runs the first time it is prepared, so sounds nobody hears (headless
// runs, tests) cost nothing. Its length is known either way. Once ready the samples never
// change, so voices on a device thread can share it through a shared_ptr.
class AudioClip {
public:
    using Maker = std::function<std::vector<float>()>;

    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // Deferred: `maker` must give `sampleCount` samples (a shorter or longer result is padded
    // with silence or cut).
    AudioClip(std::string name, int sampleRate, int sampleCount, Maker maker);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int SampleCount() const { return sampleCount_; }
    // Seconds at pitch 1.
    float Length() const;

    // Runs the maker if it has not run yet. Main thread, before a device gets the clip.
    void Prepare() const;
    bool IsReady() const { return ready_.load(std::memory_order_acquire); }
    // Empty until ready.
    std::span<const float> Samples() const;

private:
    std::string name_;
    int sampleRate_;
    int sampleCount_;
    mutable Maker maker_;
    mutable std::vector<float> samples_;
    mutable std::once_flag made_;
    mutable std::atomic<bool> ready_{false};
};

}  // namespace engine
