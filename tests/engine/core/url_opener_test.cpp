/*
 * Follows an address from Platform::OpenUrl to either the log or an installed opener, using
 * captured log lines and a recording opener as witnesses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/url_opener.h"

namespace engine {
namespace {

class RecordingOpener final : public UrlOpener {
public:
    // Keeps a reference, because Platform takes ownership of the opener while the test still needs
    // to read the list.
    explicit RecordingOpener(std::vector<std::string>& opened) : opened_(opened) {}
    void Open(std::string_view url) override { opened_.emplace_back(url); }

private:
    std::vector<std::string>& opened_;
};

TEST(Platform, HeadlessOpenerOnlyLogsTheAddress) {
    Engine e;
    e.GetLog().SetEcho(false);
    e.GetLog().StartCapture();
    e.GetSystem<Platform>().OpenUrl("https://example.org/privacy");
    EXPECT_EQ(e.GetLog().CountCaptured("Open URL: https://example.org/privacy"), 1);
}

TEST(Platform, TheFrontEndsOpenerGetsTheAddressAndEmptyOnesAreRefused) {
    Engine e;
    e.GetLog().SetEcho(false);
    e.GetLog().StartCapture();
    std::vector<std::string> opened;
    Platform& platform = e.GetSystem<Platform>();
    platform.SetUrlOpener(std::make_unique<RecordingOpener>(opened));
    // A null opener does not displace the recorder, so the next address still reaches it.
    platform.SetUrlOpener(nullptr);
    platform.OpenUrl("https://example.org");
    platform.OpenUrl("");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://example.org");
    // The headless message is not among the two captured lines.
    EXPECT_EQ(e.GetLog().Captured().size(), 2u);
    EXPECT_FALSE(e.GetLog().Contains("Open URL: https"));
}

}  // namespace
}  // namespace engine
