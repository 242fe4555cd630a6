#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The heap buffers of texts that went with their objects (names of clones, say), kept for the
// next texts: a clone named like the one destroyed before it takes that one's buffer instead
// of asking the heap. Only memory is shared; every string holds its own text.
class SpareStrings {
public:
    static constexpr size_t kKept = 64;

    // A string holding `text`, in the smallest kept buffer that is large enough, if any.
    static std::string Make(std::string_view text);
    // An empty string in the smallest kept buffer, or a plain empty one: for a text about to be
    // set whose length is not known yet.
    static std::string Take();
    // Keeps the buffer of a string that is going, when it has one of its own and there is room.
    static void Keep(std::string&& text) noexcept;
    // Buffers kept on this thread.
    static size_t KeptCount();
};

}  // namespace engine
