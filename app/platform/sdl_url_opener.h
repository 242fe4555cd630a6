#pragma once

#include <string_view>

#include "engine/core/url_opener.h"

namespace engine {
class Log;
}

namespace app {

// Opens web addresses in the desktop's browser through SDL.
class SdlUrlOpener final : public engine::UrlOpener {
public:
    explicit SdlUrlOpener(engine::Log& log) : log_(log) {}
    void Open(std::string_view url) override;

private:
    engine::Log& log_;
};

}  // namespace app
