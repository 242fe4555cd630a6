#pragma once

#include <span>
#include <string>
#include <string_view>

#include "app/cli/app_options.h"

namespace app {

// The executable's flags. Parsing never prints; the caller reports the one-line error.
class CommandLine {
public:
    static constexpr int kUsageError = 2;

    // Arguments without the program name. False with `error` set on a bad flag or value.
    static bool Parse(std::span<const std::string_view> args, AppOptions& out, std::string& error);
    // Everything accepted, one flag a line.
    static std::string HelpText();
};

}  // namespace app
