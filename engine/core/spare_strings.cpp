#include "engine/core/spare_strings.h"

#include <utility>

namespace engine {

namespace {

// Set once this thread's buffers are gone; trivially destructible, so it can be read later.
thread_local bool keptGone = false;

struct Kept {
    std::string buffers[SpareStrings::kKept];
    size_t count = 0;
    ~Kept() { keptGone = true; }
};

Kept* ThreadKept() {
    if (keptGone) {
        return nullptr;
    }
    thread_local Kept kept;
    return &kept;
}

}  // namespace

std::string SpareStrings::Make(std::string_view text) {
    std::string made;
    // A short text lives inside the string itself: no buffer needed.
    if (text.size() > made.capacity()) {
        if (Kept* kept = ThreadKept()) {
            for (size_t i = kept->count; i > 0; --i) {
                std::string& buffer = kept->buffers[i - 1];
                if (buffer.capacity() >= text.size()) {
                    made.swap(buffer);
                    buffer.swap(kept->buffers[--kept->count]);
                    break;
                }
            }
        }
    }
    made.assign(text);
    return made;
}

std::string SpareStrings::Take() {
    std::string taken;
    if (Kept* kept = ThreadKept(); kept != nullptr && kept->count > 0) {
        taken.swap(kept->buffers[--kept->count]);
    }
    return taken;
}

void SpareStrings::Keep(std::string&& text) noexcept {
    if (text.capacity() <= std::string().capacity()) {
        return;
    }
    Kept* kept = ThreadKept();
    if (kept == nullptr || kept->count == kKept) {
        return;
    }
    std::string& slot = kept->buffers[kept->count++];
    slot.swap(text);
    slot.clear();
}

size_t SpareStrings::KeptCount() {
    const Kept* kept = ThreadKept();
    return kept != nullptr ? kept->count : 0;
}

}  // namespace engine
