/*
 * Makes a sound by summing tones into a mono buffer whose length is fixed at construction. Each
 * tone passes through a pitch sweep, a low-pass filter and an envelope, then is added to what is
 * already there, so levels can exceed 1 until Normalize scales the whole. Normalize therefore
 * belongs after the last Add, and Take comes last because it moves the buffer out.
 */
#include "content/sound/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

// Half a second gives 22050 samples. Zero or negative lengths still give one, so a new buffer is
// never empty and the wrap in Add has a size to divide by.
int SoundSynth::SampleCount(float seconds) {
    return static_cast<int>(std::max(1.0f, seconds * kSampleRate));
}

SoundSynth::SoundSynth(float seconds) : samples_(static_cast<size_t>(SampleCount(seconds)), 0.0f) {}

float SoundSynth::Noise() {
    // xorshift: the same sounds on every run and platform.
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    // Dividing by 2^31 maps the 32-bit state to 0..2, and the subtraction to -1..1. The state
    // starts non-zero and xorshift keeps it so; from zero it would never move again.
    return static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
}

void SoundSynth::Add(const Tone& tone, float atSeconds, bool wrap) {
    const int count = static_cast<int>(tone.seconds * kSampleRate);
    if (count <= 0) {
        return;
    }
    const int start = static_cast<int>(atSeconds * kSampleRate);
    const int size = static_cast<int>(samples_.size());
    const float dt = 1.0f / kSampleRate;
    // From 880 Hz to 440 Hz the ratio is 0.5, and its count-th root is applied once per sample, so
    // halfway through the pitch is about 622 Hz. The floor of 1 prevents a division by zero.
    const float ratio = tone.endHz / std::max(1.0f, tone.startHz);
    // Share of the gap to the new sample that the filter closes each step: about 0.13 for a 1000
    // Hz cutoff. At 1 the signal passes unchanged.
    const float alpha =
        tone.lowPassHz > 0.0f
            ? 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * tone.lowPassHz * dt)
            : 1.0f;
    // Sweeps and decays move by a constant factor each sample.
    const double sweepStep = std::pow(static_cast<double>(ratio), 1.0 / count);
    // After count samples the level is exp(-decay), about 0.0025 for the default of 6. Double
    // precision keeps rounding small over thousands of multiplications.
    const double decayStep = std::exp(-static_cast<double>(tone.decay) / count);
    const int releaseSamples = static_cast<int>(tone.release * kSampleRate);
    double hz = tone.startHz;
    double decayLevel = 1.0;
    float phase = 0.0f;
    float filtered = 0.0f;
    for (int i = 0; i < count; ++i) {
        int at = start + i;
        if (at >= size) {
            if (!wrap) {
                break;
            }
            // The remainder also covers a tone longer than the buffer, which goes round more than
            // once and adds to itself.
            at %= size;
        }
        phase += static_cast<float>(hz) * dt;
        // Keeps the phase within one cycle, as the square, triangle and saw formulas expect.
        phase -= std::floor(phase);
        hz *= sweepStep;
        float v = 0.0f;
        switch (tone.wave) {
            case Wave::Sine:
                v = std::sin(2.0f * std::numbers::pi_v<float> * phase);
                break;
            case Wave::Square:
                v = phase < tone.duty ? 1.0f : -1.0f;
                break;
            case Wave::Triangle:
                v = 4.0f * std::abs(phase - 0.5f) - 1.0f;
                break;
            case Wave::Saw:
                v = 2.0f * phase - 1.0f;
                break;
            case Wave::Noise:
                v = Noise();
                break;
        }
        filtered += alpha * (v - filtered);
        const float t = static_cast<float>(i) * dt;
        const float attack = tone.attack > 0.0f ? std::min(1.0f, t / tone.attack) : 1.0f;
        // Lands on zero at the end, so no tone clicks off.
        const int left = count - i;
        const float fade = releaseSamples > 0
                               ? std::min(1.0f, static_cast<float>(left) / releaseSamples)
                               : static_cast<float>(left) / static_cast<float>(count);
        const float env = attack * static_cast<float>(decayLevel) * fade;
        decayLevel *= decayStep;
        samples_[static_cast<size_t>(at)] += filtered * env * tone.gain;
    }
}

void SoundSynth::Normalize(float peak) {
    float top = 0.0f;
    for (float s : samples_) {
        top = std::max(top, std::abs(s));
    }
    // A silent buffer stays as it is, since there is no peak to divide by.
    if (top <= 0.0f) {
        return;
    }
    const float k = peak / top;
    for (float& s : samples_) {
        s *= k;
    }
}

}  // namespace content
