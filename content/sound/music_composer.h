#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "content/sound/sound_synth.h"

namespace content {

// Writes the game's music loops: sixteen bars over a four-chord progression played twice, with
// bass, a soft pad, an arpeggio, a lead melody in an A B A' B' shape and, for the levels,
// drums. Every note's tail wraps to the start, so the loop has no seam.
class MusicComposer {
public:
    struct Theme {
        float bpm = 100.0f;
        int tonic = 57;                                  // MIDI note of the key's first degree
        std::array<int, 7> scale{0, 2, 3, 5, 7, 8, 10};  // semitones of the mode
        std::array<int, 4> chords{0, 5, 2, 6};           // scale degrees, two bars each
        uint32_t seed = 1;                               // picks the melody
        SoundSynth::Wave lead = SoundSynth::Wave::Triangle;
        SoundSynth::Wave pad = SoundSynth::Wave::Saw;
        float padBrightness = 1400.0f;  // low-pass of the pad, Hz
        float arpGain = 0.10f;
        bool eighthArp = true;  // else quarter notes
        bool drums = true;
    };

    static constexpr int kBars = 16;

    static float Seconds(const Theme& theme) { return kBars * 4.0f * 60.0f / theme.bpm; }
    static std::vector<float> Compose(const Theme& theme);
};

}  // namespace content
