/*
 * Runs one audio source through an engine stepped at 60 frames a second and checks when it plays,
 * where it stands and when it ends. Without a device, voices are timed by frames alone; tests that
 * need to hear a result install a SoftwareMixer in the platform and read the samples it mixes. The
 * fixture's clip must be in the library before SetClip asks for it by name. The platform owns an
 * installed mixer, so tests keep only a raw pointer to it, valid until the mixer is replaced.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_library.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/software_mixer.h"
#include "engine/core/engine.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

std::shared_ptr<const AudioClip> Clip(const char* name, float seconds, float value = 0.5f) {
    const int rate = 8000;
    return std::make_shared<AudioClip>(
        name, rate, std::vector<float>(static_cast<size_t>(std::lround(seconds * rate)), value));
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        engine.GetLog().SetEcho(false);
        engine.GetLog().StartCapture();
        engine.GetSystem<AudioLibrary>().Add(Clip("Hit", 1.0f));
        source = engine.CreateObject("Sound")->AddComponent<AudioSource>();
        source->SetClip("Hit");
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Frame(kDt);
        }
    }

    Engine engine;
    AudioSource* source = nullptr;
};

struct PitchCase {
    float pitch;
    int framesToEnd;  // at 60 frames a second for a 1 s clip
};

class AudioSourcePitch : public AudioSourceTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(AudioSourcePitch, NonLoopingSourceStopsAfterLengthOverPitch) {
    source->pitch = GetParam().pitch;
    source->Play();
    // The silent mixer does not count the frame a voice started in, so at pitch 1 the source still
    // plays after 59 frames, and 61 frames cover the full second. The end also rewinds time to 0.
    Run(GetParam().framesToEnd - 1);
    EXPECT_TRUE(source->IsPlaying());
    Run(2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->time, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Pitches, AudioSourcePitch,
                         ::testing::Values(PitchCase{1.0f, 60}, PitchCase{2.0f, 30},
                                           PitchCase{0.5f, 120}),
                         [](const auto& info) {
                             // Test names allow no decimal point, so the frame count is used and
                             // not the pitch; it has to differ between cases.
                             return "Frames" + std::to_string(info.param.framesToEnd);
                         });

TEST_F(AudioSourceTest, LoopingSourceKeepsPlayingAndWraps) {
    source->loop = true;
    source->Play();
    // 150 frames are 2.5 s, so the position is 0.5 s into the third pass. Half a second is left
    // once loop is off, which 32 frames cover.
    Run(150);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->time, 0.5f, 0.02f);
    source->loop = false;  // reaches the voice: it ends at the clip's end
    Run(32);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndPlayGoesOnFromIt) {
    source->Play();
    Run(31);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    const float held = source->time;
    EXPECT_NEAR(held, 0.5f, 0.02f);
    Run(200);
    EXPECT_EQ(source->time, held);
    source->Play();  // on a paused source: goes on, does not restart
    EXPECT_TRUE(source->IsPlaying());
    // Half the clip is left, about 30 frames: 25 leave it playing and 31 end it. A restart would
    // need 60.
    Run(25);
    EXPECT_TRUE(source->IsPlaying());
    Run(6);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, UnPauseOnlyResumesAPausedSource) {
    source->UnPause();
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    Run(10);
    source->Pause();
    Run(10);
    source->UnPause();
    // 10 frames before the pause and 49 after make 59 of the clip's 60. Had the 10 paused frames
    // counted too, it would already have ended.
    Run(49);
    EXPECT_TRUE(source->IsPlaying());
    Run(2);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAPlayingSourceRestartsAndStopRewinds) {
    source->Play();
    Run(40);
    source->Play();
    Run(1);
    EXPECT_LT(source->time, 0.05f);
    // 81 frames since the first Play, past the clip's end, so it plays only because the second
    // Play started it over.
    Run(40);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->time, 0.0f);
}

TEST_F(AudioSourceTest, GamePauseDoesNotPauseSound) {
    engine.GetTime().timeScale = 0.0f;
    source->Play();
    // Ends as usual at time scale 0, so sound is timed by unscaled frame time.
    Run(62);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsTheSoundAndReEnablingPlaysOnAwakeAgain) {
    source->Play();
    Run(30);
    source->GetGameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    // Cleared while inactive, so switching the object back on starts nothing. The same round
    // through the component's own switch, with the flag set, plays from 0.
    source->playOnAwake = false;
    source->GetGameObject().SetActive(true);
    EXPECT_FALSE(source->IsPlaying());
    source->SetEnabled(false);
    source->playOnAwake = true;
    source->SetEnabled(true);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(source->time, 0.0f);
}

TEST_F(AudioSourceTest, ASourceAddedAtRunTimeWaitsForPlay) {
    // Its creation step ran before the clip was set, as when a sound registry builds sources.
    EXPECT_TRUE(source->playOnAwake);
    EXPECT_FALSE(source->IsPlaying());
    Run(2);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysAClipSetBeforeCreation) {
    // The builder runs before the creation step, so the clip is in place when playOnAwake is
    // looked at.
    engine.Templates().Register("Music", [](GameObject& root) {
        auto* s = root.AddComponent<AudioSource>();
        s->SetClip("Hit");
        s->loop = true;
    });
    GameObject* music = engine.Instantiate("Music");
    auto* s = music->GetComponent<AudioSource>();
    EXPECT_TRUE(s->IsPlaying());
    music->SetActive(false);
    music->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
}

TEST_F(AudioSourceTest, UnknownClipNamesAreLoggedOnceAndLeaveNoClip) {
    source->SetClip("Nope");
    source->SetClip("Nope");
    // The fixture had set Hit, so a failed lookup clears the old clip and does not keep it.
    EXPECT_EQ(source->clip, nullptr);
    EXPECT_EQ(engine.GetLog().CountCaptured("Unknown audio clip 'Nope'"), 1);
    source->Play();
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(engine.GetLog().CountCaptured("AudioSource on Sound has no clip to play"), 1);
}

TEST_F(AudioSourceTest, VolumeChangesReachAPlayingVoice) {
    auto mixer = std::make_unique<SoftwareMixer>();
    SoftwareMixer* device = mixer.get();
    engine.GetPlatform().SetMixer(std::move(mixer));
    source->volume = 0.5f;
    source->Play();
    std::vector<float> out(64);
    device->Mix(out, 2, 8000);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[63], 0.25f);
    source->volume = 0.0f;  // muting keeps the sound playing silently
    Run(1);
    device->Mix(out, 2, 8000);
    EXPECT_FLOAT_EQ(out[10], 0.0f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ReplacingTheMixerStopsVoicesOnTheOldOne) {
    source->Play();
    engine.GetPlatform().SetMixer(std::make_unique<SoftwareMixer>());
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, WhenTheDeviceGoesSourcesStopOnItAndPlayHeadlessAgain) {
    auto mixer = std::make_unique<SoftwareMixer>();
    SoftwareMixer* device = mixer.get();
    engine.GetPlatform().SetMixer(std::move(mixer));
    source->Play();
    std::vector<float> out(8);
    device->Mix(out, 1, 8000);
    ASSERT_FLOAT_EQ(out[0], 0.5f);
    // Heard after the audio system's own listener, while the device still exists.
    float heardAsItWent = -1.0f;
    // heardAsItWent starts at -1, so a listener that was not called fails the check for 0. The 0
    // itself shows that the source's voice was stopped before this listener mixed.
    engine.GetPlatform().OnMixerChanging().Add([&] {
        device->Mix(out, 1, 8000);
        heardAsItWent = out[0];
    });
    engine.GetPlatform().SetMixer(nullptr);
    EXPECT_FLOAT_EQ(heardAsItWent, 0.0f);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Run(61);  // the silent mixer still ends a one-second clip on time
    EXPECT_FALSE(source->IsPlaying());
}

// A clip made on demand: counts how often its maker ran.
std::shared_ptr<const AudioClip> DeferredClip(const char* name, int* made) {
    return std::make_shared<AudioClip>(name, 8000, 8000, [made] {
        ++*made;
        return std::vector<float>(100, 0.5f);  // short: padded with silence to its length
    });
}

TEST_F(AudioSourceTest, ADeferredClipIsMadeOnlyWhenADeviceIsToPlayIt) {
    int made = 0;
    source->clip = DeferredClip("Later", &made);
    EXPECT_FLOAT_EQ(source->clip->Length(), 1.0f);
    source->Play();  // headless: the silent mixer needs only the length
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(source->IsPlaying());
    Run(61);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(made, 0);

    auto mixer = std::make_unique<SoftwareMixer>();
    SoftwareMixer* device = mixer.get();
    engine.GetPlatform().SetMixer(std::move(mixer));
    // Two starts on a device share one making, as the clip keeps its samples.
    source->Play();
    source->Play();
    EXPECT_EQ(made, 1);
    std::vector<float> out(200);
    device->Mix(out, 1, 8000);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[150], 0.0f);
    EXPECT_EQ(source->clip->Samples().size(), 8000u);
}

TEST(SoftwareMixerDeferred, AClipNobodyPreparedPlaysSilentlyAndKeepsTime) {
    int made = 0;
    SoftwareMixer mixer;
    const VoiceId voice = mixer.StartVoice(DeferredClip("Later", &made), {}, 0.0);
    // The buffer is filled with 1 beforehand, so 0 shows that the mixer wrote silence. 4000
    // samples at 8000 a second move the voice 0.5 s, and the second call ends it.
    std::vector<float> out(4000, 1.0f);
    mixer.Mix(out, 1, 8000);
    EXPECT_FLOAT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
    EXPECT_NEAR(mixer.VoicePosition(voice), 0.5, 1e-6);
    mixer.Mix(out, 1, 8000);
    EXPECT_FALSE(mixer.IsVoiceActive(voice));
    EXPECT_EQ(made, 0);
}

}  // namespace
}  // namespace engine
