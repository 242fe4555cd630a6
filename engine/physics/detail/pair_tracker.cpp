#include "engine/physics/detail/pair_tracker.h"

#include <algorithm>

namespace engine::detail {

PairTracker::PairTracker() {
    previous_.reserve(512);
    current_.reserve(512);
    began_.reserve(128);
    ended_.reserve(128);
}

void PairTracker::Finish() {
    std::sort(current_.begin(), current_.end());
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
