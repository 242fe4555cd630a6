#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/common/execution_order.h"

namespace game {

class EconomyManager;
class InventoryManager;
class LevelManager;

// The menu scene's service locator, the counterpart of the level scene's ManagerProvider.
class MenuManagerProvider : public engine::Component {
public:
    ONETHUMB_COMPONENT(MenuManagerProvider)

    static MenuManagerProvider* Instance() { return instance; }

    engine::Ref<LevelManager> levelManager;
    engine::Ref<EconomyManager> economyManager;
    engine::Ref<InventoryManager> inventoryManager;

    LevelManager* GetLevelManager();
    EconomyManager* GetEconomyManager();
    InventoryManager* GetInventoryManager();

    int ExecutionOrder() const override { return execution_order::kServiceLocator; }
    void Awake() override;
    void OnDestroy() override;

private:
    static MenuManagerProvider* instance;
};

}  // namespace game
