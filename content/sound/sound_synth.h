#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace content {

// A small toolkit for making the game's sounds in code: tones with pitch sweeps, noise, a
// one-pole low-pass and envelopes, mixed into a mono float buffer.
class SoundSynth {
public:
    static constexpr int kSampleRate = 44100;

    enum class Wave { Sine, Square, Triangle, Saw, Noise };

    // A note or effect layer: `wave` from `startHz` to `endHz` (exponential sweep), with an
    // attack then an exponential decay to silence at the end of `seconds`.
    struct Tone {
        Wave wave = Wave::Sine;
        float startHz = 440.0f;
        float endHz = 440.0f;
        float seconds = 0.2f;
        float gain = 0.5f;
        float attack = 0.005f;   // seconds
        float decay = 6.0f;      // how fast the level falls, per clip length
        float lowPassHz = 0.0f;  // 0: no filter
        float duty = 0.5f;       // square waves
        // Seconds of the final fade to silence; 0 fades linearly over the whole tone.
        float release = 0.0f;
    };

    // Samples in a clip of that many seconds.
    static int SampleCount(float seconds);

    explicit SoundSynth(float seconds);

    // Adds the tone at `atSeconds`; what runs past the end wraps to the start when `wrap`
    // (seamless loops), else is cut.
    void Add(const Tone& tone, float atSeconds, bool wrap = false);
    // Scales so the loudest sample reaches `peak`.
    void Normalize(float peak);

    std::vector<float> Take() { return std::move(samples_); }
    std::span<const float> Samples() const { return samples_; }

private:
    float Noise();

    std::vector<float> samples_;
    uint32_t noiseState_ = 0x12345678u;
};

}  // namespace content
