/*
 * Holds the recipes for the sound effects and music loops, and turns them into audio clips. A
 * recipe pairs a name with a length and a function that synthesizes the samples. RegisterAll wraps
 * them as deferred clips for the audio library, while Make finds one by name and prepares it at
 * once. Effects are layered from a few tones and then normalized; music goes through MusicComposer
 * with a Theme. Names, Make and RegisterAll read the same table, so a new sound needs one entry
 * there.
 */
#include "content/sound/sound_bank.h"

#include <array>
#include <cmath>
#include <string>

#include "content/sound/music_composer.h"
#include "content/sound/sound_synth.h"
#include "engine/audio/audio_library.h"
#include "engine/core/engine.h"

namespace content {

namespace {

using Tone = SoundSynth::Tone;
using Wave = SoundSynth::Wave;

// MIDI number to Hz, with 69 at 440: the coin's 83 and 88 come out near 988 and 1319.
float Note(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

std::vector<float> Shot(float seconds) {
    SoundSynth s(seconds);
    // The tone falls from 1100 to 280 Hz, and the noise below it is over after 0.05 s, so it
    // colours just the start.
    s.Add({Wave::Square, 1100.0f, 280.0f, 0.14f, 0.5f, 0.002f, 4.0f, 5000.0f, 0.3f}, 0.0f);
    s.Add({Wave::Noise, 1.0f, 1.0f, 0.05f, 0.25f, 0.001f, 8.0f, 6000.0f}, 0.0f);
    s.Normalize(0.45f);
    return s.Take();
}

std::vector<float> Hit(float seconds) {
    SoundSynth s(seconds);
    s.Add({Wave::Sine, 220.0f, 70.0f, 0.13f, 0.8f, 0.001f, 5.0f}, 0.0f);
    s.Add({Wave::Noise, 1.0f, 1.0f, 0.07f, 0.5f, 0.001f, 6.0f, 2500.0f}, 0.0f);
    s.Normalize(0.55f);
    return s.Take();
}

std::vector<float> Explosion(float seconds) {
    SoundSynth s(seconds);
    // Three layers: a long dull noise for the body, a short bright one for the crack, and a sine
    // falling from 90 to 32 Hz for the weight.
    s.Add({Wave::Noise, 1.0f, 1.0f, 0.85f, 0.9f, 0.002f, 4.0f, 900.0f}, 0.0f);
    s.Add({Wave::Noise, 1.0f, 1.0f, 0.2f, 0.4f, 0.001f, 6.0f, 4000.0f}, 0.0f);
    s.Add({Wave::Sine, 90.0f, 32.0f, 0.7f, 0.9f, 0.002f, 3.0f}, 0.0f);
    s.Normalize(0.7f);
    return s.Take();
}

std::vector<float> Coin(float seconds) {
    SoundSynth s(seconds);
    s.Add({Wave::Square, Note(83), Note(83), 0.08f, 0.35f, 0.002f, 1.0f, 7000.0f, 0.25f}, 0.0f);
    // Starts at 0.07 s, just before the first note ends at 0.08, so there is no gap between them.
    // It ends at 0.31, inside the recipe's 0.32 s.
    s.Add({Wave::Square, Note(88), Note(88), 0.24f, 0.35f, 0.002f, 3.0f, 7000.0f, 0.25f}, 0.07f);
    s.Normalize(0.4f);
    return s.Take();
}

std::vector<float> LevelUp(float seconds) {
    SoundSynth s(seconds);
    // A C major chord spread upwards over more than an octave.
    constexpr std::array<int, 5> notes{72, 76, 79, 84, 88};
    for (size_t i = 0; i < notes.size(); ++i) {
        const float at = 0.09f * static_cast<float>(i);
        // Notes start 0.09 s apart but last 0.16, so they overlap. The last one starts at 0.36 and
        // rings for 0.5, ending at 0.86 of the 0.9 s in the recipe.
        const float len = i + 1 == notes.size() ? 0.5f : 0.16f;
        s.Add({Wave::Triangle, Note(notes[i]), Note(notes[i]), len, 0.5f, 0.004f, 2.5f}, at);
        s.Add({Wave::Square, Note(notes[i] + 12), Note(notes[i] + 12), len, 0.1f, 0.004f, 4.0f,
               6000.0f, 0.2f},
              at);
    }
    s.Normalize(0.5f);
    return s.Take();
}

std::vector<float> Gate(float seconds) {
    SoundSynth s(seconds);
    // The noise swells in slowly while the sine climbs two octaves, from 180 to 720 Hz. The chime
    // enters at 0.35 s, before the climb is over, and all three end by 0.65.
    s.Add({Wave::Noise, 1.0f, 1.0f, 0.65f, 0.5f, 0.25f, 2.0f, 1400.0f}, 0.0f);
    s.Add({Wave::Sine, 180.0f, 720.0f, 0.6f, 0.5f, 0.15f, 2.0f}, 0.0f);
    s.Add({Wave::Triangle, Note(79), Note(79), 0.3f, 0.3f, 0.01f, 3.0f}, 0.35f);
    s.Normalize(0.5f);
    return s.Take();
}

std::vector<float> Button(float seconds) {
    SoundSynth s(seconds);
    s.Add({Wave::Sine, 1500.0f, 900.0f, 0.06f, 0.7f, 0.001f, 6.0f}, 0.0f);
    s.Add({Wave::Noise, 1.0f, 1.0f, 0.012f, 0.2f, 0.0005f, 4.0f, 8000.0f}, 0.0f);
    s.Normalize(0.35f);
    return s.Take();
}

std::vector<float> Hurt(float seconds) {
    SoundSynth s(seconds);
    s.Add({Wave::Square, 330.0f, 140.0f, 0.26f, 0.35f, 0.002f, 3.0f, 2200.0f, 0.4f}, 0.0f);
    s.Add({Wave::Sine, 160.0f, 60.0f, 0.2f, 0.6f, 0.002f, 4.0f}, 0.0f);
    s.Add({Wave::Noise, 1.0f, 1.0f, 0.08f, 0.25f, 0.001f, 6.0f, 3000.0f}, 0.0f);
    s.Normalize(0.5f);
    return s.Take();
}

// A short rising chime for a picked skill.
std::vector<float> Skill(float seconds) {
    SoundSynth s(seconds);
    constexpr std::array<int, 3> notes{79, 83, 86};
    for (size_t i = 0; i < notes.size(); ++i) {
        const float at = 0.06f * static_cast<float>(i);
        // Notes begin 0.06 s apart and last 0.4, so all three soon sound together as a chord; the
        // quieter triangle an octave higher adds brightness.
        s.Add({Wave::Sine, Note(notes[i]), Note(notes[i]), 0.4f, 0.5f, 0.003f, 3.0f}, at);
        s.Add(
            {Wave::Triangle, Note(notes[i] + 12), Note(notes[i] + 12), 0.25f, 0.12f, 0.003f, 4.0f},
            at);
    }
    s.Normalize(0.45f);
    return s.Take();
}

// A major fanfare: three quick notes and a held chord.
std::vector<float> Victory(float seconds) {
    SoundSynth s(seconds);
    constexpr std::array<int, 3> lead{72, 76, 79};
    for (size_t i = 0; i < lead.size(); ++i) {
        const float at = 0.14f * static_cast<float>(i);
        s.Add({Wave::Square, Note(lead[i]), Note(lead[i]), 0.16f, 0.25f, 0.004f, 1.5f, 3500.0f,
               0.35f},
              at);
    }
    // The chord enters at 0.42 s, three steps of 0.14 after the first lead note. Changing the
    // lead's spacing or length means moving this time too. The quiet saw doubles the chord, and
    // note 48 puts a bass two octaves under the lowest chord note.
    for (int note : {72, 76, 79, 84}) {
        s.Add({Wave::Triangle, Note(note), Note(note), 1.5f, 0.3f, 0.01f, 2.0f, 0.0f, 0.5f, 0.3f},
              0.42f);
        s.Add({Wave::Saw, Note(note), Note(note), 1.5f, 0.05f, 0.05f, 2.0f, 2000.0f, 0.5f, 0.3f},
              0.42f);
    }
    s.Add({Wave::Triangle, Note(48), Note(48), 1.5f, 0.4f, 0.01f, 2.0f, 0.0f, 0.5f, 0.3f}, 0.42f);
    s.Normalize(0.5f);
    return s.Take();
}

// A falling minor line that settles low.
std::vector<float> Defeat(float seconds) {
    SoundSynth s(seconds);
    constexpr std::array<int, 4> line{67, 63, 60, 55};
    for (size_t i = 0; i < line.size(); ++i) {
        const float at = 0.3f * static_cast<float>(i);
        // Notes start 0.3 s apart and last 0.32, joining without a gap. The last is held for 1.2,
        // from 0.9 to 2.1 s, so the recipe must stay longer than that.
        const float len = i + 1 == line.size() ? 1.2f : 0.32f;
        s.Add({Wave::Triangle, Note(line[i]), Note(line[i]), len, 0.4f, 0.01f, 2.0f, 0.0f, 0.5f,
               0.1f},
              at);
        s.Add({Wave::Saw, Note(line[i] - 12), Note(line[i] - 12), len, 0.08f, 0.02f, 2.0f, 900.0f,
               0.5f, 0.1f},
              at);
    }
    s.Normalize(0.45f);
    return s.Take();
}

using Theme = MusicComposer::Theme;

// Menu: calm, no drums, C major.
Theme MenuTheme() {
    Theme t;
    t.bpm = 84.0f;
    t.tonic = 60;
    t.scale = {0, 2, 4, 5, 7, 9, 11};
    // Chords are zero-based scale degrees, so 5 is the sixth degree. Phrases begin on the first
    // and third entries.
    t.chords = {0, 5, 3, 4};  // I vi IV V
    t.seed = 3;
    t.pad = Wave::Triangle;
    t.padBrightness = 1800.0f;
    t.arpGain = 0.08f;
    t.drums = false;
    return t;
}

// Meadow: bright G major.
Theme MeadowTheme() {
    Theme t;
    t.bpm = 112.0f;
    t.tonic = 55;
    // The lead, the eighth-note arpeggio and the drums stay at the Theme defaults.
    t.scale = {0, 2, 4, 5, 7, 9, 11};
    t.chords = {0, 4, 5, 3};  // I V vi IV
    t.seed = 11;
    t.pad = Wave::Triangle;
    t.padBrightness = 2000.0f;
    return t;
}

// Desert: D with a raised third over minor (the Phrygian dominant).
Theme DesertTheme() {
    Theme t;
    t.bpm = 100.0f;
    t.tonic = 62;
    t.scale = {0, 1, 4, 5, 7, 8, 10};
    // Degree 1 lies one semitone above the tonic, and both chords are major in this scale. The
    // tonic comes back as the third entry, so all four phrases start on it.
    t.chords = {0, 1, 0, 6};
    t.seed = 23;
    t.lead = Wave::Square;
    t.padBrightness = 1100.0f;
    t.eighthArp = false;
    return t;
}

// Frost: E Dorian, airy.
Theme FrostTheme() {
    Theme t;
    t.bpm = 96.0f;
    t.tonic = 64;
    // The sixth is 9 semitones up instead of the natural minor's 8, which makes the chord on
    // degree 3 major.
    t.scale = {0, 2, 3, 5, 7, 9, 10};
    t.chords = {0, 3, 6, 4};
    t.seed = 31;
    t.lead = Wave::Sine;
    t.pad = Wave::Triangle;
    t.padBrightness = 2600.0f;
    t.arpGain = 0.12f;
    return t;
}

// Lava: driving A minor.
Theme LavaTheme() {
    Theme t;
    // The fastest theme: 64 beats at 128 bpm last exactly 30 seconds.
    t.bpm = 128.0f;
    t.tonic = 57;
    t.scale = {0, 2, 3, 5, 7, 8, 10};
    t.chords = {0, 5, 6, 4};  // i VI VII v
    t.seed = 47;
    t.lead = Wave::Square;
    t.padBrightness = 1000.0f;
    return t;
}

// Void: slow B minor, dark and wide.
Theme VoidTheme() {
    Theme t;
    t.bpm = 90.0f;
    t.tonic = 59;
    // The seventh is raised to 11 semitones, so the chord on degree 4 is major and pulls back to
    // the tonic.
    t.scale = {0, 2, 3, 5, 7, 8, 11};
    t.chords = {0, 5, 3, 4};
    t.seed = 59;
    t.padBrightness = 800.0f;
    t.arpGain = 0.09f;
    t.eighthArp = false;
    return t;
}

// Turns a theme function into a plain function with the signature that Recipe::make needs. The
// seconds argument is unused because Compose works out the length from the theme's tempo, with the
// same formula that fills the recipe.
template <Theme (*MakeTheme)()>
std::vector<float> Music(float /*seconds*/) {
    return MusicComposer::Compose(MakeTheme());
}

// The name must point to text that outlives the table, such as a literal, because Names returns
// views of it. The make function should produce samples for the given length.
struct Recipe {
    const char* name;
    float seconds;
    std::vector<float> (*make)(float seconds);
};

const std::array<Recipe, 17>& Recipes() {
    // Built on first use. The 17 must match the number of entries: more would not compile, and
    // fewer would leave entries with a null name that the lookup in Make would then compare.
    static const std::array<Recipe, 17> recipes{{
        {"shot", 0.16f, Shot},
        {"hit", 0.14f, Hit},
        {"explosion", 0.9f, Explosion},
        {"hurt", 0.3f, Hurt},
        {"coin", 0.32f, Coin},
        {"levelup", 0.9f, LevelUp},
        {"skill", 0.5f, Skill},
        {"gate", 0.7f, Gate},
        {"button", 0.07f, Button},
        {"victory", 2.0f, Victory},
        {"defeat", 2.2f, Defeat},
        {"music_menu", MusicComposer::Seconds(MenuTheme()), Music<MenuTheme>},
        {"music_meadow", MusicComposer::Seconds(MeadowTheme()), Music<MeadowTheme>},
        {"music_desert", MusicComposer::Seconds(DesertTheme()), Music<DesertTheme>},
        {"music_frost", MusicComposer::Seconds(FrostTheme()), Music<FrostTheme>},
        {"music_lava", MusicComposer::Seconds(LavaTheme()), Music<LavaTheme>},
        {"music_void", MusicComposer::Seconds(VoidTheme()), Music<VoidTheme>},
    }};
    return recipes;
}

// Wraps a recipe as a clip that knows its sample count now and makes the samples when its function
// is called. The count and the samples rest on the same seconds value, so they agree.
std::shared_ptr<const engine::AudioClip> Deferred(const Recipe& r) {
    // Copied out so that the lambda holds plain values and no reference to the recipe.
    const float seconds = r.seconds;
    auto* make = r.make;
    return std::make_shared<const engine::AudioClip>(std::string(r.name), SoundSynth::kSampleRate,
                                                     SoundSynth::SampleCount(seconds),
                                                     [make, seconds] { return make(seconds); });
}

}  // namespace

// Gives a new clip on each call, with its samples prepared before it is returned. An unknown name
// gives null.
std::shared_ptr<const engine::AudioClip> SoundBank::Make(std::string_view name) {
    for (const Recipe& r : Recipes()) {
        if (name == r.name) {
            auto clip = Deferred(r);
            clip->Prepare();
            return clip;
        }
    }
    return nullptr;
}

// Adds the clips without preparing them, so registration does not wait for the long music loops to
// be composed.
void SoundBank::RegisterAll(engine::Engine& engine) {
    auto& library = engine.GetSystem<engine::AudioLibrary>();
    for (const Recipe& r : Recipes()) {
        library.Add(Deferred(r));
    }
}

std::vector<std::string_view> SoundBank::Names() {
    std::vector<std::string_view> names;
    for (const Recipe& r : Recipes()) {
        // The views point at the table's string literals, so they stay valid after the vector is
        // gone. Their order is the table's.
        names.emplace_back(r.name);
    }
    return names;
}

}  // namespace content
