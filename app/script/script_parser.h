#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/script/script_step.h"

namespace app {

// Reads a scripted session: a JSON array of steps, each an object with one action key
// (docs/scripting.md). The whole file is checked before anything runs, so a typo in the
// last step does not surface after minutes of play.
class ScriptParser {
public:
    // False with `error` naming the file, the 1-based step and the reason.
    static bool Parse(std::string_view text, std::string_view fileName,
                      std::vector<ScriptStep>& out, std::string& error);
    // Reads the file first; an unreadable file is an error like a malformed one.
    static bool Load(const std::string& path, std::vector<ScriptStep>& out, std::string& error);
};

}  // namespace app
