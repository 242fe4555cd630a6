#include "engine/physics/detail/pair_tracker.h"

#include <algorithm>
#include <array>

namespace engine::detail {

PairTracker::PairTracker() {
    previous_.reserve(512);
    current_.reserve(512);
    began_.reserve(128);
    ended_.reserve(128);
    scratch_.reserve(512);
}

namespace {

// Sorts by the bytes that differ among the keys, lowest first, each in one counting pass: no
// comparisons to mispredict, and a room's pairs differ in few bytes (slot numbers are small).
void RadixSort(std::vector<uint64_t>& keys, std::vector<uint64_t>& scratch) {
    if (keys.size() < 32) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    uint64_t differ = 0;
    for (const uint64_t k : keys) {
        differ |= k ^ keys.front();
    }
    scratch.resize(keys.size());
    for (int shift = 0; shift < 64; shift += 8) {
        if (((differ >> shift) & 0xFFu) == 0) {
            continue;
        }
        std::array<uint32_t, 257> start{};
        for (const uint64_t k : keys) {
            ++start[((k >> shift) & 0xFFu) + 1];
        }
        for (size_t d = 1; d < start.size(); ++d) {
            start[d] += start[d - 1];
        }
        for (const uint64_t k : keys) {
            scratch[start[(k >> shift) & 0xFFu]++] = k;
        }
        keys.swap(scratch);
    }
}

}  // namespace

void PairTracker::Finish() {
    RadixSort(current_, scratch_);
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
    began_.clear();
    ended_.clear();
    size_t i = 0;
    size_t j = 0;
    while (i < current_.size() || j < previous_.size()) {
        if (j == previous_.size() || (i < current_.size() && current_[i] < previous_[j])) {
            began_.push_back(current_[i++]);
        } else if (i == current_.size() || previous_[j] < current_[i]) {
            ended_.push_back(previous_[j++]);
        } else {
            ++i;
            ++j;
        }
    }
    previous_.swap(current_);
}

}  // namespace engine::detail
