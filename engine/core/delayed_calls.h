#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/object_id.h"

namespace engine {

// Calls that objects asked for at a moment of scaled game time, each under its owner's handle
// and a name (see Component::Invoke). A call whose owner has gone never runs.
class DelayedCalls {
public:
    explicit DelayedCalls(const ObjectRegistry& registry);

    void Add(ObjectId owner, uint32_t nameHash, double at, std::function<void()> fn);
    // The owner's calls of that name, or all of its calls.
    void Cancel(ObjectId owner, uint32_t nameHash, bool allNames);
    bool Has(ObjectId owner, uint32_t nameHash) const;
    // Runs the calls due at `now` in the order they were added; calls added meanwhile wait for
    // the next run.
    void Run(double now);

private:
    struct Call {
        ObjectId owner;  // none once run or cancelled
        uint32_t nameHash;
        double at;
        std::function<void()> fn;
    };

    const ObjectRegistry& registry_;
    std::vector<Call> calls_;
};

}  // namespace engine
