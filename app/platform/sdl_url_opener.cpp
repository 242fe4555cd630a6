#include "app/platform/sdl_url_opener.h"

#include <SDL.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace app {

namespace {

// SDL hands the address to xdg-open in a child process and reports success once the child
// starts, so a desktop without the opener would look like a success.
bool OpenerInstalled() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "";
    while (true) {
        const size_t colon = rest.find(':');
        const std::string dir(rest.substr(0, colon));
        if (!dir.empty() && ::access((dir + "/xdg-open").c_str(), X_OK) == 0) {
            return true;
        }
        if (colon == std::string_view::npos) {
            return false;
        }
        rest.remove_prefix(colon + 1);
    }
#else
    return true;
#endif
}

}  // namespace

void SdlUrlOpener::Open(std::string_view url) {
    const std::string address(url);
    log_.Info("Open URL: " + address);
    if (!OpenerInstalled()) {
        log_.Warning("Could not open '" + address +
                     "': no browser opener (xdg-open) is installed on this system");
        return;
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        log_.Warning("Could not open '" + address + "': " + SDL_GetError());
    }
}

}  // namespace app
