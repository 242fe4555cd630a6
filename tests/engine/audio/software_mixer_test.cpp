/*
 * Calls two mixers directly, with no engine around them: SoftwareMixer moves its voices by the
 * samples it mixes, NullMixer by the time passed to Advance. StartVoice returns the id that later
 * calls use, and 0 when no voice was started.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/null_mixer.h"
#include "engine/audio/software_mixer.h"

namespace engine {
namespace {

// Sample i holds i / samples, so an output value tells which sample was read. At 100 samples a
// second, 100 of them last 1 s.
std::shared_ptr<const AudioClip> Ramp(int samples) {
    std::vector<float> data(static_cast<size_t>(samples));
    for (int i = 0; i < samples; ++i) {
        data[static_cast<size_t>(i)] = static_cast<float>(i) / static_cast<float>(samples);
    }
    return std::make_shared<AudioClip>("Ramp", 100, std::move(data));
}

TEST(SoftwareMixer, PitchReadsTheClipFasterAndEndsTheVoice) {
    SoftwareMixer mixer;
    const VoiceId v = mixer.StartVoice(Ramp(100), {1.0f, 2.0f, false}, 0.0);
    std::vector<float> out(10);
    mixer.Mix(out, 1, 100);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], 0.02f);
    // Pitch 2 reads every second sample, so output 9 is sample 18 and the voice stands at 20
    // samples, 0.2 s. The other 80 last 40 outputs, so output 50 of the next 60 is silence.
    EXPECT_FLOAT_EQ(out[9], 0.18f);
    EXPECT_NEAR(mixer.VoicePosition(v), 0.2, 1e-9);
    std::vector<float> rest(60);
    mixer.Mix(rest, 1, 100);
    EXPECT_FALSE(mixer.IsVoiceActive(v));
    EXPECT_FLOAT_EQ(rest[50], 0.0f);
}

TEST(SoftwareMixer, VoicesSumAndClamp) {
    SoftwareMixer mixer;
    auto loud = std::make_shared<AudioClip>("Loud", 100, std::vector<float>(50, 0.7f));
    mixer.StartVoice(loud, {}, 0.0);
    mixer.StartVoice(loud, {}, 0.0);
    mixer.StartVoice(loud, {0.2f, 1.0f, false}, 0.0);
    std::vector<float> out(4);
    mixer.Mix(out, 1, 100);
    // 0.7 + 0.7 + 0.2 * 0.7 = 1.54, held to 1.
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    EXPECT_EQ(mixer.ActiveVoiceCount(), 3);
}

TEST(SoftwareMixer, StaleIdsReadInactiveAfterTheSlotIsReused) {
    SoftwareMixer mixer;
    const VoiceId first = mixer.StartVoice(Ramp(10), {}, 0.0);
    mixer.StopVoice(first);
    const VoiceId second = mixer.StartVoice(Ramp(10), {}, 0.0);
    EXPECT_NE(first, second);
    EXPECT_FALSE(mixer.IsVoiceActive(first));
    EXPECT_TRUE(mixer.IsVoiceActive(second));
    // The old id must not stop the voice that now has the slot.
    mixer.StopVoice(first);
    EXPECT_TRUE(mixer.IsVoiceActive(second));
}

TEST(SoftwareMixer, RunsOutOfVoicesWithoutHarm) {
    SoftwareMixer mixer;
    for (int i = 0; i < SoftwareMixer::kMaxVoices; ++i) {
        EXPECT_NE(mixer.StartVoice(Ramp(10), {}, 0.0), 0u);
    }
    EXPECT_EQ(mixer.StartVoice(Ramp(10), {}, 0.0), 0u);
    EXPECT_EQ(mixer.StartVoice(nullptr, {}, 0.0), 0u);
}

TEST(NullMixer, VoicesRunOnFrameTimeFromTheFrameAfterTheyStart) {
    NullMixer mixer;
    const VoiceId v = mixer.StartVoice(Ramp(100), {}, 0.25);  // a 1 s clip, started 0.25 s in
    mixer.Advance(0.5f);  // the frame it started in: its time begins now
    EXPECT_DOUBLE_EQ(mixer.VoicePosition(v), 0.25);
    mixer.Advance(0.5f);
    EXPECT_DOUBLE_EQ(mixer.VoicePosition(v), 0.75);
    mixer.PauseVoice(v, true);
    mixer.Advance(5.0f);
    EXPECT_TRUE(mixer.IsVoiceActive(v));
    mixer.PauseVoice(v, false);
    // 0.75 + 0.3 passes the 1 s end. An ended voice reports position 0.
    mixer.Advance(0.3f);
    EXPECT_FALSE(mixer.IsVoiceActive(v));
    EXPECT_EQ(mixer.VoicePosition(v), 0.0);
}

}  // namespace
}  // namespace engine
