/*
 * Sends each line through Write, which handles echo and capture separately, so a muted log can
 * still be captured. The two queries scan the captured lines in order.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}

void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    if (echo_) {
        // The explicit length is needed because a string_view need not end in a zero byte.
        std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Info ? "[info]" : "[warn]",
                     static_cast<int>(text.size()), text.data());
    }
    if (capturing_) {
        // Stores a copy, as the caller's text may not outlive the call.
        captured_.push_back({level, std::string(text)});
    }
}

int Log::CountCaptured(std::string_view text) const {
    int n = 0;
    for (const auto& e : captured_) {
        if (e.text == text) {
            ++n;
        }
    }
    return n;
}

bool Log::Contains(std::string_view fragment) const {
    for (const auto& e : captured_) {
        if (e.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
