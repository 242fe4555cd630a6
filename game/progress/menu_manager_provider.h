#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/services/execution_order.h"
#include "game/services/menu_arrival.h"

namespace engine {
class Engine;
}

namespace game {

class EconomyManager;
class EnergyManager;
class InventoryManager;
class LevelManager;
class SaveManager;
class SceneLoader;
class ViewManager;

// The menu scene's service locator, the counterpart of the level scene's ManagerProvider:
// the menu's managers and views find one another here. The references are scene data; each
// getter warns and gives none when its reference is missing or its object has been destroyed.
// It is also where a finished run comes home (TakeRun).
class MenuManagerProvider : public engine::Component, public MenuArrival {
public:
    ONETHUMB_COMPONENT(MenuManagerProvider)

    MenuManagerProvider();
    ~MenuManagerProvider() override;

    // The live menu locator of this engine, with a warning when the menu scene has none.
    static MenuManagerProvider* Instance(engine::Engine& engine);

    engine::Ref<LevelManager> levelManager;
    engine::Ref<SceneLoader> sceneLoader;
    engine::Ref<ViewManager> viewManager;
    // A plain object, not a scene component; the provider owns it.
    std::unique_ptr<SaveManager> saveManager;
    engine::Ref<EnergyManager> energyManager;
    engine::Ref<EconomyManager> economyManager;
    engine::Ref<InventoryManager> inventoryManager;

    LevelManager* GetLevelManager();
    SceneLoader* GetSceneLoader();
    ViewManager* GetViewManager();
    SaveManager* GetSaveManager();
    EnergyManager* GetEnergyManager();
    EconomyManager* GetEconomyManager();
    InventoryManager* GetInventoryManager();

    // Credits a finished run: the reached level, then the coins, then the runes and items.
    // Runs after the menu's creation steps and before its start steps.
    void TakeRun(const DataTransfer& transfer) override;

    int ExecutionOrder() const override { return execution_order::kServiceLocator; }
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
