#pragma once

#include "game/progress/item_base.h"

namespace game {

// A kind of item asset of its own so the editor data can say what it authors; code treats it
// as any ItemBase.
class Ring final : public ItemBase {
public:
    using ItemBase::ItemBase;
};

}  // namespace game
