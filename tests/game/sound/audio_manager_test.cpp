/*
 * Runs an AudioManager inside a real engine and checks which audio sources it makes, plays, pauses
 * and mutes. The fixture loads a scene that builds the manager, and the tests then reach its
 * sources by index, effects before tracks. The sound lists have to be filled between BeginBuild
 * and EndBuild, because the creation step turns them into sources. Later tests follow the sound
 * out to the mixer, in from other components that name a tag, and across a relaunch that reads
 * stored mute switches.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/software_mixer.h"
#include "engine/core/engine.h"
#include "engine/fx/feedback_player.h"
#include "engine/storage/storage_system.h"
#include "game/sound/audio_manager.h"
#include "game/sound/feel_manager.h"
#include "game/sound/scene_music.h"
#include "game/sound/sound_on_enable.h"
#include "game/sound/sound_on_message.h"
#include "game/sound/sound_settings.h"
#include "tests/game/progress/temp_data_folder.h"

namespace {

using game::AudioManager;
using game::Sound;

constexpr float kDt = 1.0f / 60.0f;
// Clips are made at this rate and the mixer is asked for the same one, so one clip sample matches
// one output sample.
constexpr int kRate = 8000;

// Fills the clip with a constant 0.5, so the mixed output can be worked out as 0.5 times the
// volume at any position. A clip of 0.25 seconds gets 0.25 * 8000 = 2000 samples.
std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, float seconds) {
    return std::make_shared<engine::AudioClip>(
        name, kRate, std::vector<float>(static_cast<size_t>(seconds * kRate), 0.5f));
}

// The clip name depends on the loop flag, so the two sounds tagged "Boss" still get different
// clips, "Boss-fx" and "Boss-music".
Sound MakeSound(const std::string& tag, float seconds, float volume, bool loop = false) {
    Sound s;
    s.tag = tag;
    s.clip = Clip(tag + (loop ? "-music" : "-fx"), seconds);
    s.volume = volume;
    s.pitch = 1.0f;
    s.loop = loop;
    return s;
}

// Two effects and two tracks; "Boss" is both an effect and a track.
AudioManager* BuildManager(engine::Engine& e, const char* objectName) {
    // The lists are scene data, in place before the creation step.
    e.BeginBuild();
    auto* manager = e.CreateObject(objectName)->AddComponent<AudioManager>();
    manager->sounds = {MakeSound("Shot", 0.25f, 0.3f), MakeSound("Boss", 0.5f, 0.8f)};
    manager->musics = {MakeSound("Menu", 4.0f, 0.5f, true), MakeSound("Boss", 3.0f, 0.6f, true)};
    e.CreateObject("Feel")->AddComponent<game::FeelManager>();
    e.EndBuild();
    return manager;
}

class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        e.GetLog().SetEcho(false);
        // Capture starts before any scene is loaded; a test that counts messages clears the
        // earlier ones first.
        e.GetLog().StartCapture();
        e.Scenes().Register(
            "First", [](engine::Engine& en, engine::Scene&) { BuildManager(en, "FirstAudio"); });
        e.Scenes().Register("Second", [](engine::Engine& en, engine::Scene&) {
            BuildManager(en, "SecondAudio");
            en.CreateObject("SceneThing");
        });
        e.Scenes().LoadScene("First");
        Run(1);
        manager = AudioManager::Instance(e);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            e.Frame(kDt);
        }
    }
    // Index 0 is the Shot effect, 1 the Boss effect, 2 the Menu track and 3 the Boss track. The
    // index is not checked here, so it must stay below 4.
    engine::AudioSource* Source(size_t index) { return manager->AllSounds()[index].source.Get(); }

    engine::Engine e;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, MakesOneSourcePerSoundEffectsFirstAndPlaysNothing) {
    ASSERT_NE(manager, nullptr);
    const auto& all = manager->AllSounds();
    ASSERT_EQ(all.size(), 4u);
    // The size check above keeps the loop inside this array of four. "Boss" appears twice, first
    // as the effect and last as the track.
    const char* order[] = {"Shot", "Boss", "Menu", "Boss"};
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].tag, order[i]);
        engine::AudioSource* source = Source(i);
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->clip, all[i].clip);
        EXPECT_FLOAT_EQ(source->volume, all[i].volume);
        EXPECT_EQ(source->loop, all[i].loop);
        EXPECT_FALSE(source->IsPlaying());
    }
}

// Menu is built with a volume of 0.5, so finding 0.25 after the load proves that the source is
// still the same one and was not made anew.
TEST_F(AudioManagerTest, ASecondScenesManagerRemovesItselfAndTheFirstKeepsItsSources) {
    Source(2)->volume = 0.25f;  // something only the first manager's source knows
    manager->Play("Menu");
    e.Scenes().LoadScene("Second");
    Run(2);
    EXPECT_EQ(AudioManager::Instance(e), manager);
    EXPECT_EQ(manager->GetGameObject().Name(), "FirstAudio");
    // Expects 0 and not 1: the first manager outlives the scene change and is not among the roots
    // of the new scene, while the second one has removed itself.
    int managers = 0;
    for (engine::GameObject* root : e.ActiveScene().Roots()) {
        EXPECT_NE(root->Name(), "SecondAudio");
        managers += root->GetComponent<AudioManager>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(managers, 0);
    ASSERT_EQ(manager->AllSounds().size(), 4u);
    EXPECT_FLOAT_EQ(Source(2)->volume, 0.25f);
    EXPECT_TRUE(Source(2)->IsPlaying());  // music goes on across the load
    // Four sources on the object itself show that the second scene did not add another set to the
    // first manager.
    std::vector<engine::AudioSource*> sources;
    manager->GetGameObject().GetComponents(sources);
    EXPECT_EQ(sources.size(), 4u);
}

// All four volumes differ, so a group restored to one shared value, or with its volumes swapped,
// would fail.
TEST_F(AudioManagerTest, DisableAndEnableRestoreEachGroupsOwnVolumesAndLeaveTheOtherAlone) {
    manager->DisableSounds();
    EXPECT_FLOAT_EQ(Source(0)->volume, 0.0f);
    EXPECT_FLOAT_EQ(Source(1)->volume, 0.0f);
    EXPECT_FLOAT_EQ(Source(2)->volume, 0.5f);
    EXPECT_FLOAT_EQ(Source(3)->volume, 0.6f);
    manager->EnableSounds();
    EXPECT_FLOAT_EQ(Source(0)->volume, 0.3f);
    EXPECT_FLOAT_EQ(Source(1)->volume, 0.8f);
    manager->DisableMusics();
    EXPECT_FLOAT_EQ(Source(2)->volume, 0.0f);
    EXPECT_FLOAT_EQ(Source(3)->volume, 0.0f);
    EXPECT_FLOAT_EQ(Source(0)->volume, 0.3f);
    manager->EnableMusics();
    EXPECT_FLOAT_EQ(Source(2)->volume, 0.5f);
    EXPECT_FLOAT_EQ(Source(3)->volume, 0.6f);
    EXPECT_FLOAT_EQ(Source(1)->volume, 0.8f);
}

// The lengths tell the two Boss sounds apart: the effect lasts 0.5 seconds and the track 3.
TEST_F(AudioManagerTest, ATagThatIsBothEffectAndMusicPlaysAndPausesTheEffect) {
    manager->Play("Boss");
    EXPECT_TRUE(Source(1)->IsPlaying());
    EXPECT_FALSE(Source(3)->IsPlaying());
    EXPECT_FLOAT_EQ(manager->GetSoundLength("Boss"), 0.5f);
    manager->Pause("Boss");
    EXPECT_TRUE(Source(1)->IsPaused());
    EXPECT_FALSE(manager->IsMusic("Boss"));
    EXPECT_TRUE(manager->IsMusic("Menu"));
}

TEST_F(AudioManagerTest, AnUnknownTagWarnsAndChangesNothing) {
    // Drops whatever the setup logged, so the counts below cover this test alone.
    e.GetLog().ClearCaptured();
    manager->Play("shot");  // tags are case-sensitive
    manager->Pause("Nope");
    EXPECT_FLOAT_EQ(manager->GetSoundLength("Nope"), 0.0f);
    EXPECT_EQ(e.GetLog().CountCaptured("the sound shot doesnot exist!"), 1);
    // Two warnings, one from Pause and one from GetSoundLength, which also answers 0 for a tag it
    // cannot find.
    EXPECT_EQ(e.GetLog().CountCaptured("the sound Nope doesnot exist!"), 2);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(Source(i)->IsPlaying());
    }
    EXPECT_FLOAT_EQ(manager->GetSoundLength("Menu"), 4.0f);
}

TEST_F(AudioManagerTest, MutedSoundsGoOnPlayingSilentlyAtTheMixer) {
    auto mixer = std::make_unique<engine::SoftwareMixer>();
    // The plain pointer must be taken before the move, which hands the mixer to the platform and
    // leaves the unique_ptr empty.
    engine::SoftwareMixer* device = mixer.get();
    e.GetPlatform().SetMixer(std::move(mixer));
    manager->Play("Shot");
    manager->Play("Menu");
    // 64 samples at 8000 a second are 8 milliseconds, so even the short Shot clip is far from its
    // end after several mixes.
    std::vector<float> out(64);
    device->Mix(out, 1, kRate);
    // Shot gives 0.5 * 0.3 = 0.15 and Menu gives 0.5 * 0.5 = 0.25, which add up to 0.4.
    EXPECT_FLOAT_EQ(out[0], 0.5f * 0.3f + 0.5f * 0.5f);
    manager->DisableMusics();
    manager->DisableSounds();
    // A frame runs between changing the volumes and mixing again, so the mixer works with the new
    // values.
    Run(1);
    device->Mix(out, 1, kRate);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    // The last sample is checked as well as the first, so sound that came back partway through the
    // block would show.
    EXPECT_FLOAT_EQ(out[63], 0.0f);
    EXPECT_TRUE(Source(0)->IsPlaying());
    EXPECT_TRUE(Source(2)->IsPlaying());
    manager->EnableMusics();
    Run(1);
    device->Mix(out, 1, kRate);
    // Only Menu is heard again, at 0.5 * 0.5; Shot is still playing but its group stays muted.
    EXPECT_FLOAT_EQ(out[0], 0.25f);
}

TEST_F(AudioManagerTest, FeedbackCuesMessagesShownPanelsAndSceneMusicReachTheManager) {
    e.BeginBuild();  // fields are set before the creation steps, as a scene build does
    engine::GameObject* holder = e.CreateObject("Holder");
    auto* feedback = holder->AddComponent<engine::FeedbackPlayer>();
    feedback->feedbacks = {engine::SoundCue{"Shot"}};
    auto* onMessage = holder->AddComponent<game::SoundOnMessage>();
    onMessage->message = "Hurt";
    onMessage->soundTag = "Boss";
    // A panel that hides itself as it is made stays quiet until it is shown.
    engine::GameObject* panel = e.CreateObject("Panel");
    panel->AddComponent<game::SoundOnEnable>()->soundTag = "Boss";
    e.EndBuild();
    // Hidden before the first frame runs, so Boss must still be silent after it.
    panel->SetActive(false);
    Run(1);
    EXPECT_FALSE(Source(1)->IsPlaying());

    feedback->PlayFeedbacks();
    EXPECT_TRUE(Source(0)->IsPlaying());
    holder->SendMessage("Hurt");
    EXPECT_TRUE(Source(1)->IsPlaying());
    // The message has already started Boss, so it is paused first; otherwise the next check would
    // pass even if showing the panel did nothing.
    manager->Pause("Boss");
    panel->SetActive(true);
    EXPECT_TRUE(Source(1)->IsPlaying());

    EXPECT_EQ(manager->PlayCount("Shot"), 1);
    // One play came from the message and one from the shown panel; the pause between them does not
    // count.
    EXPECT_EQ(manager->PlayCount("Boss"), 2);
    EXPECT_EQ(manager->PlayCount("Menu"), 0);
    manager->Play("Boss");
    // The tag is set right after the component is added and before the next frame, by the end of
    // which the track must be playing.
    e.CreateObject("Music")->AddComponent<game::SceneMusic>()->musicTag = "Menu";
    Run(1);
    EXPECT_TRUE(Source(2)->IsPlaying());
}

TEST(SoundSettingsTest, StoredSwitchesMuteTheNextLaunchesManager) {
    // Declared before both engines, so it is destroyed after them and the stored files are there
    // for the second launch.
    progress_test::TempDataFolder folder;
    {
        // The inner block destroys this engine before the relaunch begins, as closing the game
        // would.
        engine::Engine e;
        e.GetLog().SetEcho(false);
        // The path is set before the manager is built, so the stored switches are read from the
        // test's own folder.
        e.GetSystem<engine::StorageSystem>().SetDataPath(folder.Path());
        AudioManager* manager = BuildManager(e, "Audio");
        e.Frame(kDt);
        EXPECT_FALSE(game::SoundSettings::MusicMuted(e));
        game::SoundSettings::SetMusicMuted(e, true);
        game::SoundSettings::SetSoundsMuted(e, true);
        // Switched on and off again, so the value that must be stored is the last one, and the
        // effect must be back at 0.3.
        game::SoundSettings::SetSoundsMuted(e, false);
        EXPECT_FLOAT_EQ(manager->AllSounds()[2].source.Get()->volume, 0.0f);
        EXPECT_FLOAT_EQ(manager->AllSounds()[0].source.Get()->volume, 0.3f);
    }
    engine::Engine relaunch;
    relaunch.GetLog().SetEcho(false);
    relaunch.GetSystem<engine::StorageSystem>().SetDataPath(folder.Path());
    EXPECT_TRUE(game::SoundSettings::MusicMuted(relaunch));
    EXPECT_FALSE(game::SoundSettings::SoundsMuted(relaunch));
    AudioManager* manager = BuildManager(relaunch, "Audio");
    relaunch.Frame(kDt);
    const auto& all = manager->AllSounds();
    EXPECT_FLOAT_EQ(all[2].source.Get()->volume, 0.0f);
    EXPECT_FLOAT_EQ(all[3].source.Get()->volume, 0.0f);
    EXPECT_FLOAT_EQ(all[0].source.Get()->volume, 0.3f);
    manager->EnableMusics();
    // The track was silent from the start of this launch, yet it returns to 0.6, so its volume
    // comes from the sound's own data and not from the muted source.
    EXPECT_FLOAT_EQ(all[3].source.Get()->volume, 0.6f);
}

}  // namespace
