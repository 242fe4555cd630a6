#include "engine/core/delayed_calls.h"

namespace engine {

DelayedCalls::DelayedCalls(const ObjectRegistry& registry) : registry_(registry) {
    calls_.reserve(64);
}

void DelayedCalls::Add(ObjectId owner, uint32_t nameHash, double at, std::function<void()> fn) {
    calls_.push_back({owner, nameHash, at, std::move(fn)});
}

void DelayedCalls::Cancel(ObjectId owner, uint32_t nameHash, bool allNames) {
    for (Call& c : calls_) {
        if (c.owner == owner && (allNames || c.nameHash == nameHash)) {
            c.owner = {};
        }
    }
}

bool DelayedCalls::Has(ObjectId owner, uint32_t nameHash) const {
    for (const Call& c : calls_) {
        if (c.owner == owner && c.nameHash == nameHash) {
            return true;
        }
    }
    return false;
}

void DelayedCalls::Run(double now) {
    // As the timed waits: a call due a hair after `now` from rounding still runs.
    constexpr double kEpsilon = 1e-6;
    const size_t n = calls_.size();
    for (size_t i = 0; i < n; ++i) {
        Call& c = calls_[i];
        if (!c.owner || now + kEpsilon < c.at) {
            continue;
        }
        if (registry_.Resolve(c.owner) == nullptr) {
            c.owner = {};
            continue;
        }
        c.owner = {};
        // Moved out: the call may add calls and grow the list.
        std::function<void()> fn = std::move(c.fn);
        fn();
    }
    if (n > 0) {
        std::erase_if(calls_, [](const Call& c) { return !c.owner; });
    }
}

}  // namespace engine
