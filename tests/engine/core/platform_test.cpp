/*
 * Exercises the platform layer that sits under an engine: screen size, pointer queue, opening of
 * addresses, audio device and lifecycle notifications. The fixture gives most tests an engine with
 * log capture on, and they call its platform directly or through the engine's forwards. Results
 * show in captured log lines and in test locals that the test doubles and listeners write to by
 * reference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/platform.h"
#include "engine/core/url_opener.h"

namespace engine {
namespace {

// Copies each address into a vector owned by the test, since the platform takes ownership of the
// opener itself. The vector has to outlive the last Open call.
class RecordingOpener final : public UrlOpener {
public:
    explicit RecordingOpener(std::vector<std::string>& opened) : opened_(opened) {}
    void Open(std::string_view url) override { opened_.emplace_back(url); }

private:
    std::vector<std::string>& opened_;
};

// A device that only tells whether it is still around.
class MarkerMixer final : public AudioMixer {
public:
    // The flag lives outside the device, so the test can still read it after the device has been
    // freed. It must outlive the device, whose destructor writes to it.
    explicit MarkerMixer(bool& alive) : alive_(alive) { alive_ = true; }
    ~MarkerMixer() override { alive_ = false; }
    VoiceId StartVoice(std::shared_ptr<const AudioClip>, const VoiceSettings&, double) override {
        return 0;
    }
    void StopVoice(VoiceId) override {}
    void PauseVoice(VoiceId, bool) override {}
    void SetVolume(VoiceId, float) override {}
    void SetPitch(VoiceId, float) override {}
    void SetLoop(VoiceId, bool) override {}
    bool IsVoiceActive(VoiceId) const override { return false; }
    double VoicePosition(VoiceId) const override { return 0.0; }

private:
    bool& alive_;
};

class PlatformTest : public ::testing::Test {
protected:
    PlatformTest() {
        // Capture begins once the engine is built, so the counts in the tests leave out what its
        // construction may have logged.
        e.GetLog().SetEcho(false);
        e.GetLog().StartCapture();
    }
    Engine e;
    // Members initialise in declaration order, so this must stay below the engine it refers to.
    Platform& platform = e.GetPlatform();
};

TEST_F(PlatformTest, ANewEngineRunsOnTheHeadlessPlatform) {
    EXPECT_EQ(platform.ScreenWidth(), 1080);
    EXPECT_EQ(platform.ScreenHeight(), 1920);
    EXPECT_EQ(platform.Mixer(), nullptr);
    EXPECT_FALSE(platform.InBackground());
    EXPECT_TRUE(platform.PointerQueue().empty());
    // With no opener set, the request shows up as a log line instead.
    platform.OpenUrl("https://example.org/privacy");
    EXPECT_EQ(e.GetLog().CountCaptured("Open URL: https://example.org/privacy"), 1);
}

TEST_F(PlatformTest, TheEnginesScreenAndPointerForwardsReachThePlatform) {
    e.SetScreenSize(540, 960);
    EXPECT_EQ(platform.ScreenWidth(), 540);
    EXPECT_EQ(e.ScreenHeight(), 960);
    e.QueuePointer({PointerEvent::Kind::Down, 2, Vec2(10.0f, 20.0f)});
    // Stops the test here on an empty queue, as the next line indexes into it.
    ASSERT_EQ(platform.PointerQueue().size(), 1u);
    EXPECT_EQ(platform.PointerQueue()[0].pointerId, 2);
    // A queued event waits for the next frame, which empties the queue.
    e.Frame(1.0f / 60.0f);
    EXPECT_TRUE(platform.PointerQueue().empty());
}

TEST_F(PlatformTest, TheFrontEndsOpenerGetsTheAddressAndEmptyOnesAreRefused) {
    std::vector<std::string> opened;
    platform.SetUrlOpener(std::make_unique<RecordingOpener>(opened));
    // A null opener does not displace the one already set: the address opened next still reaches
    // the vector.
    platform.SetUrlOpener(nullptr);
    platform.OpenUrl("https://example.org");
    platform.OpenUrl("");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://example.org");
    // The three calls after the first opener leave two log lines, and neither is the headless line
    // for the address that was opened.
    EXPECT_EQ(e.GetLog().Captured().size(), 2u);
    EXPECT_FALSE(e.GetLog().Contains("Open URL: https"));
}

TEST_F(PlatformTest, ReplacingTheDeviceWarnsListenersWhileTheOldOneIsStillThere) {
    bool firstAlive = false;
    bool secondAlive = false;
    std::vector<AudioMixer*> seen;
    // Ends as true, true, false. make_unique builds the first device before SetMixer is entered,
    // so its flag is already true at the first notification, while Mixer() is still null.
    std::vector<bool> firstAliveWhenRaised;
    platform.OnMixerChanging().Add([&] {
        seen.push_back(platform.Mixer());
        firstAliveWhenRaised.push_back(firstAlive);
    });
    platform.SetMixer(std::make_unique<MarkerMixer>(firstAlive));
    AudioMixer* first = platform.Mixer();
    platform.SetMixer(std::make_unique<MarkerMixer>(secondAlive));
    EXPECT_FALSE(firstAlive);
    // Also needed for lifetime: the fixture's engine outlives this test's locals, so a device left
    // in it would write to a dead flag when destroyed.
    platform.SetMixer(nullptr);  // back to headless
    EXPECT_FALSE(secondAlive);
    EXPECT_EQ(platform.Mixer(), nullptr);
    // One notification for each SetMixer call, those from and to null included; each listener call
    // saw the outgoing device.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], nullptr);
    EXPECT_EQ(seen[1], first);
    EXPECT_NE(seen[2], nullptr);
    // The first device is still alive while the second one replaces it.
    EXPECT_EQ(firstAliveWhenRaised, (std::vector<bool>{true, true, false}));
}

enum class Step { Background, Foreground, LowMemory };

struct LifecycleCase {
    const char* name;
    std::vector<Step> steps;
    int background;  // times each notification reaches its listener
    int foreground;
    int lowMemory;
    bool inBackground;  // afterwards
};

TEST_F(PlatformTest, LifecycleNotificationsReachTheirListenersOncePerChange) {
    const LifecycleCase cases[] = {
        {"nothing happens", {}, 0, 0, 0, false},
        {"to the background", {Step::Background}, 1, 0, 0, true},
        {"unfocused, then minimised too", {Step::Background, Step::Background}, 1, 0, 0, true},
        {"and back", {Step::Background, Step::Foreground}, 1, 1, 0, false},
        {"foreground while in front", {Step::Foreground}, 0, 0, 0, false},
        {"twice away and back",
         {Step::Background, Step::Foreground, Step::Background, Step::Foreground},
         2,
         2,
         0,
         false},
        {"every low-memory warning counts", {Step::LowMemory, Step::LowMemory}, 0, 0, 2, false},
        {"low memory in the background", {Step::Background, Step::LowMemory}, 1, 0, 1, true},
    };
    for (const LifecycleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each row, so that neither the background state nor the listeners of one
        // row reach the next.
        Engine fresh;
        Platform& p = fresh.GetPlatform();
        int background = 0;
        int foreground = 0;
        int lowMemory = 0;
        p.OnEnterBackground().Add([&] { ++background; });
        p.OnEnterForeground().Add([&] { ++foreground; });
        p.OnLowMemory().Add([&] { ++lowMemory; });
        for (Step s : c.steps) {
            switch (s) {
                case Step::Background:
                    p.EnterBackground();
                    break;
                case Step::Foreground:
                    p.EnterForeground();
                    break;
                case Step::LowMemory:
                    p.ReportLowMemory();
                    break;
            }
        }
        EXPECT_EQ(background, c.background);
        // Entering and leaving count only as changes: two Background steps in a row give one call,
        // and Foreground while in front gives none. Low memory has no such state, so two reports
        // give two calls.
        EXPECT_EQ(foreground, c.foreground);
        EXPECT_EQ(lowMemory, c.lowMemory);
        EXPECT_EQ(p.InBackground(), c.inBackground);
    }
}

TEST_F(PlatformTest, AListenerThatLeftHearsNothingMore) {
    std::vector<std::string> heard;
    const Event::Token away = platform.OnEnterBackground().Add([&] { heard.push_back("away"); });
    platform.OnEnterBackground().Add([&] { heard.push_back("other"); });
    const Event::Token back = platform.OnEnterForeground().Add([&] { heard.push_back("back"); });
    const Event::Token memory = platform.OnLowMemory().Add([&] { heard.push_back("memory"); });
    platform.EnterBackground();
    platform.EnterForeground();
    platform.ReportLowMemory();
    platform.OnEnterBackground().Remove(away);
    platform.OnEnterForeground().Remove(back);
    platform.OnLowMemory().Remove(memory);
    // This counts as a change only because the platform came back to the foreground above;
    // otherwise "other" would not be heard a second time.
    platform.EnterBackground();
    platform.EnterForeground();
    platform.ReportLowMemory();
    // The first round gives the first four entries. In the second only "other" is left, which
    // shows that removing one listener keeps its neighbour on the same event.
    EXPECT_EQ(heard, (std::vector<std::string>{"away", "other", "back", "memory", "other"}));
}

}  // namespace
}  // namespace engine
