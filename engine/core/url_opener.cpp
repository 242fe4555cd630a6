/*
 * Copies the viewed address into a string and logs it.
 */
#include "engine/core/url_opener.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

void LogUrlOpener::Open(std::string_view url) {
    log_.Info("Open URL: " + std::string(url));
}

}  // namespace engine
