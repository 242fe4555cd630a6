#pragma once

#include <cassert>
#include <cstddef>
#include <type_traits>

#include "engine/core/object.h"
#include "game/hero/aim_target.h"

namespace game {

class EnemyBase;

// One entry of a room's enemy list: a weak handle to the enemy that also hands the hero's
// targeting the enemy's aim side, so the hero reads the list without including the enemies.
// It is made from an enemy wherever EnemyBase is known (rooms, world manager, content) and
// stands in for an engine::Ref<EnemyBase> everywhere else.
class EnemyRef {
public:
    EnemyRef() = default;
    EnemyRef(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    template <typename E>
    requires std::is_convertible_v<E*, AimTarget*> && std::is_convertible_v<E*, EnemyBase*>
    EnemyRef(E* enemy) : enemy_(enemy), aim_(enemy) {}  // NOLINT(google-explicit-constructor)

    EnemyBase* Get() const { return enemy_.Get(); }
    // The same enemy as the hero sees it; none once it has gone.
    AimTarget* Aim() const { return aim_.Get(); }
    EnemyBase* operator->() const {
        EnemyBase* enemy = Get();
        assert(enemy != nullptr && "EnemyRef: dereferenced an absent enemy (it is gone)");
        return enemy;
    }
    explicit operator bool() const { return Get() != nullptr; }
    operator const engine::Ref<EnemyBase>&() const { return enemy_; }  // NOLINT
    bool operator==(const EnemyRef& other) const { return Get() == other.Get(); }
    bool operator==(const EnemyBase* enemy) const { return Get() == enemy; }
    void Reset() {
        enemy_.Reset();
        aim_.Reset();
    }

private:
    engine::Ref<EnemyBase> enemy_;
    engine::Ref<AimTarget> aim_;
};

}  // namespace game
