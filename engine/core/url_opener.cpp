#include "engine/core/url_opener.h"

#include <string>

#include "engine/core/engine.h"

namespace engine {

void LogUrlOpener::Open(std::string_view url) {
    log_.Info("Open URL: " + std::string(url));
}

Platform::Platform(Engine& engine)
    : engine_(engine), urlOpener_(std::make_unique<LogUrlOpener>(engine.GetLog())) {}

void Platform::SetUrlOpener(std::unique_ptr<UrlOpener> opener) {
    if (opener == nullptr) {
        engine_.GetLog().Warning("Platform: no URL opener given; keeping the current one");
        return;
    }
    urlOpener_ = std::move(opener);
}

void Platform::OpenUrl(std::string_view url) {
    if (url.empty()) {
        engine_.GetLog().Warning("Open URL: no address given");
        return;
    }
    urlOpener_->Open(url);
}

}  // namespace engine
