#pragma once

#include "game/services/data_transfer.h"

namespace game {

// The menu scene's side of a run coming home: the scene loader hands the transfer record to
// whatever the menu registered under this slot, once the menu scene has loaded.
class MenuArrival {
public:
    virtual ~MenuArrival() = default;
    virtual void TakeRun(const DataTransfer& transfer) = 0;
};

}  // namespace game
