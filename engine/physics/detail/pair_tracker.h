#pragma once

#include <cstdint>
#include <vector>

namespace engine::detail {

// Touching pairs of one step against those of the step before. Pairs are opaque 64-bit keys;
// the sets are sorted vectors swapped between steps, so steady tracking does not allocate.
class PairTracker {
public:
    PairTracker();

    void Begin() { current_.clear(); }
    void Add(uint64_t pair) { current_.push_back(pair); }
    // Sorts this step's pairs and finds those that began and those that ended.
    void Finish();

    const std::vector<uint64_t>& Began() const { return began_; }
    const std::vector<uint64_t>& Ended() const { return ended_; }
    const std::vector<uint64_t>& Touching() const { return previous_; }

private:
    std::vector<uint64_t> previous_;
    std::vector<uint64_t> current_;
    std::vector<uint64_t> began_;
    std::vector<uint64_t> ended_;
    std::vector<uint64_t> scratch_;  // for sorting
};

}  // namespace engine::detail
