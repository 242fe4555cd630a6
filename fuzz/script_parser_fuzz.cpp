// Any bytes as a --script file: a list of steps or one short error, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<app::ScriptStep> steps;
    std::string error;
    const bool ok = app::ScriptParser::Parse(text, "fuzz.json", steps, error);
    if (ok != error.empty() || error.size() > 1000) {
        std::abort();  // an error is always given, and always short
    }
    return 0;
}
