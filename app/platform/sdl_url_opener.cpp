#include "app/platform/sdl_url_opener.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"

namespace app {

void SdlUrlOpener::Open(std::string_view url) {
    const std::string address(url);
    log_.Info("Open URL: " + address);
    if (SDL_OpenURL(address.c_str()) != 0) {
        log_.Warning("Could not open '" + address + "': " + SDL_GetError());
    }
}

}  // namespace app
