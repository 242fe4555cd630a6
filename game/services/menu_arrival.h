#pragma once

namespace game {

class DataTransfer;

// The menu scene's side of a run coming home: whoever registers as this in the engine's
// instance slots takes the run's outcome when the menu has loaded after a run.
class MenuArrival {
public:
    virtual ~MenuArrival() = default;
    virtual void TakeRun(const DataTransfer& transfer) = 0;
};

}  // namespace game
