#include "engine/core/spare_strings.h"

#include <utility>

#include "engine/core/thread_store.h"

namespace engine {

namespace {

struct Kept {
    std::string buffers[SpareStrings::kKept];
    size_t count = 0;
};

Kept* ThreadKept() {
    return ThreadStore<Kept>::Get();
}

// The kept buffer that holds `size` characters with the least room to spare, so a long text
// does not find the buffers it fits taken by short ones; kKept when none holds them.
size_t TightestFit(const Kept& kept, size_t size) {
    size_t best = SpareStrings::kKept;
    for (size_t i = 0; i < kept.count; ++i) {
        const size_t capacity = kept.buffers[i].capacity();
        if (capacity >= size &&
            (best == SpareStrings::kKept || capacity < kept.buffers[best].capacity())) {
            best = i;
        }
    }
    return best;
}

std::string TakeAt(Kept& kept, size_t i) {
    std::string taken;
    taken.swap(kept.buffers[i]);
    kept.buffers[i].swap(kept.buffers[--kept.count]);
    return taken;
}

}  // namespace

std::string SpareStrings::Make(std::string_view text) {
    std::string made;
    // A short text lives inside the string itself: no buffer needed.
    if (text.size() > made.capacity()) {
        if (Kept* kept = ThreadKept()) {
            if (const size_t i = TightestFit(*kept, text.size()); i < kKept) {
                made = TakeAt(*kept, i);
            }
        }
    }
    made.assign(text);
    return made;
}

std::string SpareStrings::Take() {
    Kept* kept = ThreadKept();
    if (kept == nullptr || kept->count == 0) {
        return {};
    }
    // The length to come is not known: the smallest buffer, keeping the larger ones for the
    // texts that need them.
    return TakeAt(*kept, TightestFit(*kept, 0));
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
