/*
 * Checks the sound bank's clips by their samples and lengths, so nothing is played. One test goes
 * through the engine, where RegisterAll must run before the audio library can find a name; the
 * others call Make directly and need no engine.
 */
#include "app/audio/sound_bank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_library.h"
#include "engine/core/engine.h"

namespace app {
namespace {

TEST(SoundBankTest, RegistersEveryNameTheContentUses) {
    engine::Engine e;
    e.GetLog().SetEcho(false);
    SoundBank::RegisterAll(e);
    auto& library = e.GetSystem<engine::AudioLibrary>();
    for (const char* name :
         {"shot", "hit", "explosion", "coin", "levelup", "gate", "button", "music"}) {
        auto clip = library.Find(name);
        // Stops the test at a missing name, since the lines below dereference the clip.
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->Length(), 0.03f) << name;
        float peak = 0.0f;
        for (float s : clip->Samples()) {
            // Takes the absolute value so that a swing below zero counts as much as one above.
            peak = std::max(peak, std::abs(s));
        }
        // Audible, and leaves headroom for several voices at once.
        EXPECT_GT(peak, 0.1f) << name;
        EXPECT_LE(peak, 0.75f) << name;
    }
}

TEST(SoundBankTest, EffectsEndInSilenceAndTheMusicLoopsWithoutAJump) {
    for (const char* name : {"shot", "hit", "explosion", "coin", "levelup", "gate", "button"}) {
        auto clip = SoundBank::Make(name);
        ASSERT_NE(clip, nullptr);
        // A clip that stops well away from zero drops to silence in one step, which is heard as a
        // click.
        EXPECT_LT(std::abs(clip->Samples().back()), 0.01f) << name << " would click at its end";
    }
    auto music = SoundBank::Make("music");
    ASSERT_NE(music, nullptr);
    EXPECT_NEAR(music->Length(), 8.0f, 0.01f);
    const auto s = music->Samples();
    // Wrapped tails make the last sample flow into the first.
    EXPECT_LT(std::abs(s.back() - s.front()), 0.05f);
}

TEST(SoundBankTest, UnknownNamesMakeNothing) {
    EXPECT_EQ(SoundBank::Make("kazoo"), nullptr);
}

}  // namespace
}  // namespace app
