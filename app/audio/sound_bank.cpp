/*
 * Synthesizes the game's sounds as sample buffers and hands them to the engine as named clips.
 * Each sound has a recipe function that sizes a SoundSynth in seconds, mixes tones into it at
 * chosen start times, normalizes the mix and takes the samples out. A table ties each clip name to
 * its recipe; Make searches that table for one name, and RegisterAll walks it to put every clip in
 * the AudioLibrary. Nothing is cached here, so each successful Make renders its clip again.
 */
#include "app/audio/sound_bank.h"

#include <array>
#include <cmath>
#include <string>

#include "app/audio/sound_synth.h"
#include "engine/audio/audio_library.h"
#include "engine/core/engine.h"

namespace app {

namespace {

using Tone = SoundSynth::Tone;
using Wave = SoundSynth::Wave;

// Equal temperament around A4: note 69 gives 440 Hz, and 12 steps more double it, so 81 gives 880
// Hz.
float Note(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

std::vector<float> Shot() {
    SoundSynth s(0.16f);
    s.Add({Wave::Square, 1100.0f, 280.0f, 0.14f, 0.5f, 0.002f, 4.0f, 5000.0f, 0.3f}, 0.0f);
    s.Add({Wave::Noise, 1.0f, 1.0f, 0.05f, 0.25f, 0.001f, 8.0f, 6000.0f}, 0.0f);
    // Normalizing follows the last Add, so the level covers the whole mix and not one tone.
    s.Normalize(0.45f);
    return s.Take();
}

std::vector<float> Hit() {
    SoundSynth s(0.14f);
    s.Add({Wave::Sine, 220.0f, 70.0f, 0.13f, 0.8f, 0.001f, 5.0f}, 0.0f);
    s.Add({Wave::Noise, 1.0f, 1.0f, 0.07f, 0.5f, 0.001f, 6.0f, 2500.0f}, 0.0f);
    s.Normalize(0.55f);
    return s.Take();
}

std::vector<float> Explosion() {
    SoundSynth s(0.9f);
    s.Add({Wave::Noise, 1.0f, 1.0f, 0.85f, 0.9f, 0.002f, 4.0f, 900.0f}, 0.0f);
    s.Add({Wave::Noise, 1.0f, 1.0f, 0.2f, 0.4f, 0.001f, 6.0f, 4000.0f}, 0.0f);
    s.Add({Wave::Sine, 90.0f, 32.0f, 0.7f, 0.9f, 0.002f, 3.0f}, 0.0f);
    s.Normalize(0.7f);
    return s.Take();
}

std::vector<float> Coin() {
    SoundSynth s(0.32f);
    s.Add({Wave::Square, Note(83), Note(83), 0.08f, 0.35f, 0.002f, 1.0f, 7000.0f, 0.25f}, 0.0f);
    // Starts at 0.07 s, while the first note still has 0.01 s to run, and ends at 0.31 s, just
    // inside the 0.32 s buffer.
    s.Add({Wave::Square, Note(88), Note(88), 0.24f, 0.35f, 0.002f, 3.0f, 7000.0f, 0.25f}, 0.07f);
    s.Normalize(0.4f);
    return s.Take();
}

std::vector<float> LevelUp() {
    SoundSynth s(0.9f);
    constexpr std::array<int, 5> notes{72, 76, 79, 84, 88};
    for (size_t i = 0; i < notes.size(); ++i) {
        const float at = 0.09f * static_cast<float>(i);
        // The last note starts at 0.36 s and rings for 0.5 s, ending at 0.86 s of 0.9 s; a longer
        // tail or more notes need a longer buffer.
        const float len = i + 1 == notes.size() ? 0.5f : 0.16f;
        s.Add({Wave::Triangle, Note(notes[i]), Note(notes[i]), len, 0.5f, 0.004f, 2.5f}, at);
        s.Add({Wave::Square, Note(notes[i] + 12), Note(notes[i] + 12), len, 0.1f, 0.004f, 4.0f,
               6000.0f, 0.2f},
              at);
    }
    s.Normalize(0.5f);
    return s.Take();
}

std::vector<float> Gate() {
    SoundSynth s(0.7f);
    s.Add({Wave::Noise, 1.0f, 1.0f, 0.65f, 0.5f, 0.25f, 2.0f, 1400.0f}, 0.0f);
    s.Add({Wave::Sine, 180.0f, 720.0f, 0.6f, 0.5f, 0.15f, 2.0f}, 0.0f);
    s.Add({Wave::Triangle, Note(79), Note(79), 0.3f, 0.3f, 0.01f, 3.0f}, 0.35f);
    s.Normalize(0.5f);
    return s.Take();
}

std::vector<float> Button() {
    SoundSynth s(0.07f);
    s.Add({Wave::Sine, 1500.0f, 900.0f, 0.06f, 0.7f, 0.001f, 6.0f}, 0.0f);
    s.Add({Wave::Noise, 1.0f, 1.0f, 0.012f, 0.2f, 0.0005f, 4.0f, 8000.0f}, 0.0f);
    s.Normalize(0.35f);
    return s.Take();
}

// Four bars at 120 beats a minute in A minor: bass, soft chords, an arpeggio and hats.
std::vector<float> Music() {
    constexpr float kBeat = 0.5f;
    constexpr int kBars = 4;
    // 0.5 s times 4 beats times 4 bars makes 8 seconds.
    SoundSynth s(kBeat * 4.0f * kBars);
    constexpr std::array<int, kBars> roots{57, 53, 48, 55};  // A F C G
    // Each row spells the chord on the root of the same bar, with inversions chosen so that all
    // notes stay between 65 and 76.
    constexpr std::array<std::array<int, 3>, kBars> chords{
        {{69, 72, 76}, {65, 69, 72}, {67, 72, 76}, {67, 71, 74}}};
    for (int bar = 0; bar < kBars; ++bar) {
        const float barStart = static_cast<float>(bar) * 4.0f * kBeat;
        for (int beat = 0; beat < 4; ++beat) {
            const float at = barStart + static_cast<float>(beat) * kBeat;
            // An octave below the root, with the fifth on the third beat: bar 0 plays 45, 45, 52,
            // 45.
            const int bass = roots[static_cast<size_t>(bar)] - 12 + (beat == 2 ? 7 : 0);
            s.Add({Wave::Triangle, Note(bass), Note(bass), kBeat * 0.95f, 0.55f, 0.005f, 1.5f}, at,
                  true);
            // Half a beat late, so the hats fall between the bass notes.
            s.Add({Wave::Noise, 1.0f, 1.0f, 0.05f, 0.08f, 0.001f, 6.0f, 9000.0f}, at + kBeat * 0.5f,
                  true);
        }
        for (int note : chords[static_cast<size_t>(bar)]) {
            s.Add({Wave::Square, Note(note), Note(note), 4.0f * kBeat, 0.05f, 0.08f, 1.0f, 1800.0f,
                   0.35f},
                  barStart, true);
        }
        for (int step = 0; step < 8; ++step) {
            const auto& chord = chords[static_cast<size_t>(bar)];
            // Eight steps over three chord notes run 0 1 2 0 1 2 0 1, so each bar starts again
            // from the chord's first note.
            const int note = chord[static_cast<size_t>(step % 3)] + 12;
            s.Add({Wave::Triangle, Note(note), Note(note), kBeat * 0.45f, 0.16f, 0.003f, 4.0f},
                  barStart + static_cast<float>(step) * kBeat * 0.5f, true);
        }
    }
    s.Normalize(0.3f);
    return s.Take();
}

struct Recipe {
    const char* name;
    std::vector<float> (*make)();
};

// The size must match the number of entries: a spare slot would hold a null name, which the
// comparison in Make cannot take.
constexpr std::array<Recipe, 8> kRecipes{{
    {"shot", Shot},
    {"hit", Hit},
    {"explosion", Explosion},
    {"coin", Coin},
    {"levelup", LevelUp},
    {"gate", Gate},
    {"button", Button},
    {"music", Music},
}};

}  // namespace

std::shared_ptr<const engine::AudioClip> SoundBank::Make(std::string_view name) {
    for (const Recipe& r : kRecipes) {
        if (name == r.name) {
            return std::make_shared<const engine::AudioClip>(std::string(r.name),
                                                             SoundSynth::kSampleRate, r.make());
        }
    }
    return nullptr;
}

void SoundBank::RegisterAll(engine::Engine& engine) {
    auto& library = engine.GetSystem<engine::AudioLibrary>();
    for (const Recipe& r : kRecipes) {
        // Names come from the table itself, so Make finds a recipe for each.
        library.Add(Make(r.name));
    }
}

}  // namespace app
