#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/services/execution_order.h"
#include "game/services/menu_arrival.h"

namespace engine {
class Engine;
}

namespace game {

class EconomyManager;
class InventoryManager;
class LevelManager;

// The menu scene's service locator, the counterpart of the level scene's ManagerProvider. It is
// also the menu's arrival point: a run coming home hands its outcome to it.
class MenuManagerProvider : public engine::Component, public MenuArrival {
public:
    ONETHUMB_COMPONENT(MenuManagerProvider)

    // The live locator of the engine's menu scene; none, with a warning, when the scene has no
    // locator.
    static MenuManagerProvider* Instance(engine::Engine& engine);
    // The same without the warning.
    static MenuManagerProvider* Find(engine::Engine& engine);

    engine::Ref<LevelManager> levelManager;
    engine::Ref<EconomyManager> economyManager;
    engine::Ref<InventoryManager> inventoryManager;

    LevelManager* GetLevelManager();
    EconomyManager* GetEconomyManager();
    InventoryManager* GetInventoryManager();

    // Credits the run's reward to the coins and the inventory and advances the reached level
    // after a win.
    void TakeRun(const DataTransfer& transfer) override;

    int ExecutionOrder() const override { return execution_order::kServiceLocator; }
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
