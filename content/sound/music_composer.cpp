/*
 * Writes a looping piece of music as samples from a Theme. Compose sizes a synth to exactly
 * sixteen bars, then a Writer adds bass, pad, arpeggio, optional drums and four lead phrases to
 * it. The parts agree because they take their harmony from ChordRoot, their pitches from Note and
 * their timing from BarStart. Melody choices come from a seeded Dice, so the same theme gives the
 * same tune each time. Levels are set once, after the last note is in.
 */
#include "content/sound/music_composer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace content {

namespace {

using Tone = SoundSynth::Tone;
using Wave = SoundSynth::Wave;

// Equal temperament around A at 440 Hz: 69 gives 440, 57 gives 220, and each semitone multiplies
// by the twelfth root of two.
float Hz(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// A tiny generator of its own, so melodies never touch the game's draws.
class Dice {
public:
    // The multiplication spreads neighbouring seeds far apart, which matters because Compose uses
    // seed and seed + 1. Unsigned arithmetic wraps, so no seed overflows.
    explicit Dice(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    // Returns 0 to n - 1; n must be above zero. The upper 16 bits are used because the lowest bit
    // of such a generator merely alternates between 0 and 1.
    int Below(int n) {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<int>((state_ >> 16) % static_cast<uint32_t>(n));
    }

private:
    uint32_t state_;
};

// Rhythms of one bar in eighth notes.
constexpr std::array<std::array<int, 8>, 6> kRhythms{{
    {2, 2, 2, 2, 0, 0, 0, 0},
    {3, 1, 2, 2, 0, 0, 0, 0},
    {2, 1, 1, 4, 0, 0, 0, 0},
    {4, 2, 2, 0, 0, 0, 0, 0},
    {1, 1, 2, 1, 1, 2, 0, 0},
    {2, 2, 4, 0, 0, 0, 0, 0},
}};

// Holds references to the theme and the synth, so both must outlive it.
class Writer {
public:
    Writer(const MusicComposer::Theme& theme, SoundSynth& synth)
        : t_(theme), s_(synth), beat_(60.0f / theme.bpm) {}

    // MIDI note of a scale degree (any integer; 7 is the octave above 0).
    int Note(int degree) const {
        // Rounding down keeps step within 0 to 6 for negative degrees too: -1 becomes octave -1,
        // step 6, where integer division would give an index of -1. With tonic 57 and the default
        // scale, degree 9 is octave 1, step 2: 57 + 12 + 3 = 72.
        const int octave = static_cast<int>(std::floor(static_cast<float>(degree) / 7.0f));
        const int step = degree - octave * 7;
        return t_.tonic + 12 * octave + t_.scale[static_cast<size_t>(step)];
    }
    // Each chord lasts two bars and the four repeat after eight, so bars 0 and 8 share a chord.
    int ChordRoot(int bar) const { return t_.chords[static_cast<size_t>((bar / 2) % 4)]; }
    bool InChord(int degree, int bar) const {
        // The second modulo brings negative differences back to 0 to 6. Root, third and fifth are
        // 0, 2 and 4 steps above the chord's root, in whatever octave.
        const int d = ((degree - ChordRoot(bar)) % 7 + 7) % 7;
        return d == 0 || d == 2 || d == 4;
    }
    float BarStart(int bar) const { return static_cast<float>(bar) * 4.0f * beat_; }

    void Bass(int bar) {
        const int root = Note(ChordRoot(bar)) - 24;
        const float at = BarStart(bar);
        const float len = beat_ * (t_.drums ? 0.9f : 1.9f);
        s_.Add({Wave::Triangle, Hz(root), Hz(root), len, 0.50f, 0.01f, 1.2f, 700.0f, 0.5f, 0.06f},
               at, true);
        // With drums the second note jumps an octave; without them it is the fifth, and both notes
        // last almost the two beats between them.
        const int second = t_.drums ? root + 12 : Note(ChordRoot(bar) + 4) - 24;
        s_.Add(
            {Wave::Triangle, Hz(second), Hz(second), len, 0.40f, 0.01f, 1.2f, 700.0f, 0.5f, 0.06f},
            at + 2.0f * beat_, true);
        if (t_.drums) {
            // A short extra note half a beat before the next bar leads into it.
            s_.Add({Wave::Triangle, Hz(root), Hz(root), beat_ * 0.45f, 0.35f, 0.01f, 1.5f, 700.0f,
                    0.5f, 0.04f},
                   at + 3.5f * beat_, true);
        }
    }

    void Pad(int bar) {
        const float at = BarStart(bar);
        for (int k = 0; k < 3; ++k) {
            const float hz = Hz(Note(ChordRoot(bar) + 2 * k) - 12);
            // Two copies of each note, 0.3 percent flat and sharp, beat slowly against each other:
            // around 220 Hz they differ by about 1.3 Hz.
            for (float detune : {0.997f, 1.003f}) {
                s_.Add({t_.pad, hz * detune, hz * detune, 4.0f * beat_, 0.06f, 0.25f, 0.4f,
                        t_.padBrightness, 0.5f, 0.3f},
                       at, true);
            }
        }
    }

    void Arp(int bar) {
        const float at = BarStart(bar);
        const int steps = t_.eighthArp ? 8 : 4;
        const float step = 4.0f * beat_ / static_cast<float>(steps);
        // Steps above the chord's root. Quarter notes use just the first four, a plain climb to
        // the octave.
        constexpr std::array<int, 8> shape{0, 2, 4, 7, 4, 2, 4, 7};
        for (int i = 0; i < steps; ++i) {
            const float hz = Hz(Note(ChordRoot(bar) + shape[static_cast<size_t>(i)]));
            s_.Add({Wave::Sine, hz, hz, step * 0.9f, t_.arpGain, 0.005f, 3.0f, 0.0f, 0.5f, 0.03f},
                   at + static_cast<float>(i) * step, true);
        }
    }

    void Drums(int bar) {
        const float at = BarStart(bar);
        for (int b = 0; b < 4; ++b) {
            const float on = at + static_cast<float>(b) * beat_;
            // Beats one and three get a low falling thump, two and four a noise burst with a short
            // tone.
            if (b % 2 == 0) {
                s_.Add({Wave::Sine, 130.0f, 45.0f, 0.22f, 0.55f, 0.002f, 3.0f}, on, true);
            } else {
                s_.Add({Wave::Noise, 1.0f, 1.0f, 0.14f, 0.16f, 0.001f, 5.0f, 4500.0f}, on, true);
                s_.Add({Wave::Sine, 220.0f, 150.0f, 0.08f, 0.18f, 0.001f, 4.0f}, on, true);
            }
            for (int h = 0; h < 2; ++h) {
                s_.Add({Wave::Noise, 1.0f, 1.0f, 0.04f, h == 0 ? 0.05f : 0.035f, 0.001f, 6.0f,
                        12000.0f},
                       on + static_cast<float>(h) * beat_ * 0.5f, true);
            }
        }
    }

    // One four-bar phrase of the lead from `seed`; `cadence` ends it on the tonic.
    void Phrase(int firstBar, uint32_t seed, bool cadence) {
        Dice dice(seed);
        // Starts an octave up, on the root or third of the first chord.
        int degree = 7 + ChordRoot(firstBar) + 2 * dice.Below(2);
        for (int bar = firstBar; bar < firstBar + 4; ++bar) {
            const bool last = bar == firstBar + 3;
            const auto& rhythm = last ? kRhythms[5] : kRhythms[static_cast<size_t>(dice.Below(5))];
            int eighth = 0;
            for (size_t n = 0; n < rhythm.size() && rhythm[n] > 0; ++n) {
                const bool strong = eighth % 4 == 0;
                // The size test comes first, so a row filling all eight slots would not be read
                // past its end.
                const bool final = last && (n + 1 == rhythm.size() || rhythm[n + 1] == 0);
                if (final) {
                    const int target = cadence ? 7 : 7 + ChordRoot(bar);
                    // Takes the octave nearer to the current note. With target 7, a degree of 12
                    // ends on 14 and 10 ends on 7, both tonics.
                    degree = target +
                             (std::abs(degree - target - 7) < std::abs(degree - target) ? 7 : 0);
                } else if (strong) {
                    // The nearest chord tone.
                    int best = degree + 7;
                    for (int d = degree - 3; d <= degree + 3; ++d) {
                        if (InChord(d, bar) && std::abs(d - degree) < std::abs(best - degree)) {
                            best = d;
                        }
                    }
                    degree = best;
                } else {
                    // Weak notes move one scale step up or down, so the line walks between chord
                    // tones.
                    degree += dice.Below(2) == 0 ? -1 : 1;
                }
                // Keeps the lead in a range of ten steps; the next note moves on from the limited
                // value.
                degree = std::clamp(degree, 4, 14);
                const float at = BarStart(bar) + static_cast<float>(eighth) * beat_ * 0.5f;
                const float len = static_cast<float>(rhythm[n]) * beat_ * 0.5f;
                const float hz = Hz(Note(degree));
                s_.Add({t_.lead, hz, hz, len * 0.95f, 0.22f, 0.015f, 1.0f, 3000.0f, 0.5f, 0.06f},
                       at, true);
                s_.Add({Wave::Sine, hz * 2.0f, hz * 2.0f, len * 0.9f, 0.04f, 0.015f, 2.0f, 0.0f,
                        0.5f, 0.05f},
                       at, true);
                eighth += rhythm[n];
            }
        }
    }

private:
    const MusicComposer::Theme& t_;
    SoundSynth& s_;
    float beat_;
};

}  // namespace

std::vector<float> MusicComposer::Compose(const Theme& theme) {
    SoundSynth synth(Seconds(theme));
    Writer w(theme, synth);
    for (int bar = 0; bar < kBars; ++bar) {
        w.Bass(bar);
        w.Pad(bar);
        w.Arp(bar);
        if (theme.drums) {
            w.Drums(bar);
        }
    }
    // A B A B': the second B comes home to the tonic.
    w.Phrase(0, theme.seed, false);
    w.Phrase(4, theme.seed + 1, false);
    w.Phrase(8, theme.seed, false);
    w.Phrase(12, theme.seed + 1, true);
    // Runs on the finished mix, so all notes must be added before it.
    synth.Normalize(0.32f);
    return synth.Take();
}

}  // namespace content
