#include "app/platform/sdl_url_opener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace {

// Without an opener installed the open fails, and says so, instead of passing for a success.
TEST(SdlUrlOpener, NoOpenerInstalledIsReportedAsAFailure) {
    const char* saved = std::getenv("PATH");
    const std::string path = saved != nullptr ? saved : "";
    ::setenv("PATH", "/nonexistent-onethumb-bin", 1);
    engine::Log log;
    log.SetEcho(false);
    log.StartCapture();
    app::SdlUrlOpener opener(log);
    opener.Open("https://example.org/privacy");
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_TRUE(log.Contains("Could not open 'https://example.org/privacy'"));
    EXPECT_TRUE(log.Contains("no browser opener"));
}

}  // namespace
