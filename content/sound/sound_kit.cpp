/*
 * Connects the game's sounds to its scenes. Two tables of tags become the lists of an audio
 * manager, with each clip looked up by tag in the engine's AudioLibrary, so the library has to be
 * filled before the lists are. The helpers for objects leave a component holding the tag as text,
 * while the level-up jingle goes to whichever manager is current when the event fires.
 */
#include "content/sound/sound_kit.h"

#include <array>
#include <cctype>

#include "content/sound/sound_bank.h"
#include "engine/audio/audio_library.h"
#include "engine/core/engine.h"
#include "game/run_ui/ui_manager.h"
#include "game/sound/audio_manager.h"
#include "game/sound/feel_manager.h"
#include "game/sound/scene_music.h"
#include "game/sound/sound_on_click.h"
#include "game/sound/sound_on_enable.h"
#include "game/sound/sound_on_message.h"

namespace content {

namespace {

struct Entry {
    std::string_view tag;
    float volume;
    float pitch;
};

// Levels chosen by ear: the shot plays many times a second and sits low, the run's endings
// stand out.
constexpr std::array<Entry, 11> kEffects{{
    {SoundKit::kShot, 0.35f, 1.0f},
    {SoundKit::kHit, 0.5f, 1.0f},
    {SoundKit::kEnemyDeath, 0.6f, 1.0f},
    {SoundKit::kHurt, 0.7f, 1.0f},
    {SoundKit::kGate, 0.6f, 1.0f},
    {SoundKit::kLevelUp, 0.7f, 1.0f},
    {SoundKit::kSkill, 0.7f, 1.0f},
    {SoundKit::kButton, 0.6f, 1.0f},
    {SoundKit::kCoin, 0.5f, 1.0f},
    {SoundKit::kVictory, 0.8f, 1.0f},
    {SoundKit::kDefeat, 0.8f, 1.0f},
}};

// Used twice: to fill the manager's music list and to decide which themes have a track of their
// own. A new world's track has to be added here, or its theme falls back to the meadow.
constexpr std::array<std::string_view, 6> kMusics{"music_menu",  "music_meadow", "music_desert",
                                                  "music_frost", "music_lava",   "music_void"};
constexpr float kMusicVolume = 0.6f;

game::Sound MakeSound(engine::AudioLibrary& library, std::string_view tag, float volume,
                      float pitch, bool loop) {
    game::Sound s;
    s.tag = std::string(tag);
    s.clip = library.Find(tag);
    s.volume = volume;
    s.pitch = pitch;
    s.loop = loop;
    return s;
}

}  // namespace

// The lists are filled only if no instance is reported right after the component is added. If the
// new manager already counted as the instance by then, the lists would stay empty.
void SoundKit::AddAudioManager(engine::Engine& e) {
    engine::GameObject* go = e.CreateObject("AudioManager");
    auto* manager = go->AddComponent<game::AudioManager>();
    // Only the first scene's manager is kept; a later copy leaves at once and needs no list.
    if (game::AudioManager::Instance(e) == nullptr) {
        engine::AudioLibrary& library = e.GetSystem<engine::AudioLibrary>();
        // Scenes built without the rest of the content (tests) still have every sound.
        if (!library.Contains(kShot)) {
            // One tag answers for the whole bank: a library that holds the shot is taken to hold
            // the rest. This has to run before the loops below, which look the clips up.
            SoundBank::RegisterAll(e);
        }
        for (const Entry& entry : kEffects) {
            manager->sounds.push_back(
                MakeSound(library, entry.tag, entry.volume, entry.pitch, false));
        }
        for (std::string_view music : kMusics) {
            manager->musics.push_back(MakeSound(library, music, kMusicVolume, 1.0f, true));
        }
    }
    // Added on every call, also when the manager's lists were left empty.
    go->AddComponent<game::FeelManager>();
}

void SoundKit::AddSceneMusic(engine::Engine& e, std::string_view musicTag) {
    e.CreateObject("SceneMusic")->AddComponent<game::SceneMusic>()->musicTag =
        std::string(musicTag);
}

// Lowers the theme's letters and accepts the result only if it is in kMusics: "Desert" becomes
// "music_desert" and is returned, while "Training" becomes "music_training", finds no match and
// gets the fallback.
std::string SoundKit::MusicForTheme(std::string_view theme) {
    std::string tag = "music_";
    for (char c : theme) {
        // The cast keeps the argument in range, as std::tolower is undefined for negative char
        // values.
        tag += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (std::string_view music : kMusics) {
        if (music == tag) {
            return tag;
        }
    }
    // The training ground and any new world sound like the first one.
    return "music_meadow";
}

void SoundKit::PlayOnClick(engine::GameObject& go, std::string_view tag) {
    go.AddComponent<game::SoundOnClick>()->soundTag = std::string(tag);
}

void SoundKit::PlayOnMessage(engine::GameObject& go, std::string_view message,
                             std::string_view tag) {
    auto* sound = go.AddComponent<game::SoundOnMessage>();
    sound->message = std::string(message);
    sound->soundTag = std::string(tag);
}

void SoundKit::PlayOnLevelUp(game::UIManager& ui) {
    engine::Engine* e = &ui.GetEngine();
    // The handler keeps the engine's address and not the manager's, so it follows a change of
    // manager and stays silent when there is none. The engine must outlive the handler.
    ui.OnLevelUp.Add([e] {
        if (game::AudioManager* manager = game::AudioManager::Instance(*e)) {
            manager->Play(kLevelUp);
        }
    });
}

void SoundKit::PlayOnShow(engine::GameObject& go, std::string_view tag) {
    go.AddComponent<game::SoundOnEnable>()->soundTag = std::string(tag);
}

}  // namespace content
