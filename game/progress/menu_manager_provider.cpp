/*
 * Gives the menu's code one place to reach its managers and passes a finished run's results on to
 * them. Awake registers the object with the engine, Instance finds it there, and OnDestroy
 * withdraws it. The getters return null with a warning when a manager is not attached, so callers
 * have to check what they get.
 */
#include "game/progress/menu_manager_provider.h"

#include "engine/core/engine.h"
#include "engine/storage/storage_system.h"
#include "game/progress/economy_manager.h"
#include "game/progress/energy_manager.h"
#include "game/progress/inventory_manager.h"
#include "game/progress/level_manager.h"
#include "game/progress/save_manager.h"
#include "game/services/scene_loader.h"

namespace game {

// Defaulted here rather than inline because the headers above make the manager types complete for
// the members' construction and cleanup.
MenuManagerProvider::MenuManagerProvider() = default;
MenuManagerProvider::~MenuManagerProvider() = default;

MenuManagerProvider* MenuManagerProvider::Instance(engine::Engine& engine) {
    auto* provider = engine.Instances().Get<MenuManagerProvider>();
    if (provider == nullptr) {
        engine.GetLog().Warning("There is no Menu Manager Provider in the menu scene!!!!");
    }
    return provider;
}

void MenuManagerProvider::Awake() {
    engine::Engine& engine = GetEngine();
    // Only one provider stays registered. A second one destroys its own game object and returns
    // before registering, unless the registered one is already about to be destroyed, in which
    // case the newcomer takes its place.
    if (MenuManagerProvider* live = engine.Instances().Get<MenuManagerProvider>();
        live != nullptr && live != this && !live->IsDestroyPending()) {
        engine.Destroy(&GetGameObject());
        return;
    }
    engine.Instances().Set<MenuManagerProvider>(this);
    engine.Instances().Set<MenuArrival>(this);
    // A save that cannot be written waits in the engine's storage, which outlives the scene
    // and tries again when the app goes to the background.
    if (saveManager != nullptr && saveManager->Storage() == nullptr) {
        saveManager->SetStorage(&engine.GetSystem<engine::StorageSystem>());
    }
}

void MenuManagerProvider::OnDestroy() {
    GetEngine().Instances().Clear<MenuManagerProvider>(this);
    GetEngine().Instances().Clear<MenuArrival>(this);
}

namespace {

// Shared by the getters whose target is held in an engine::Ref; GetSaveManager makes the same
// check itself because saveManager is another kind of pointer.
template <typename T>
T* Wired(const engine::Ref<T>& ref, engine::Log& log, const char* warning) {
    T* target = ref.Get();
    if (target == nullptr) {
        log.Warning(warning);
    }
    return target;
}

}  // namespace

LevelManager* MenuManagerProvider::GetLevelManager() {
    return Wired(levelManager, GetLog(), "Attach level manager to Menu Manager Provider!!!!");
}

SceneLoader* MenuManagerProvider::GetSceneLoader() {
    return Wired(sceneLoader, GetLog(), "Attach scene loader to Menu Manager Provider!!!!");
}

ViewManager* MenuManagerProvider::GetViewManager() {
    return Wired(viewManager, GetLog(), "Attach view manager to Menu Manager Provider!!!!");
}

SaveManager* MenuManagerProvider::GetSaveManager() {
    if (saveManager == nullptr) {
        GetLog().Warning("Attach save manager to Menu Manager Provider!!!!");
    }
    return saveManager.get();
}

EnergyManager* MenuManagerProvider::GetEnergyManager() {
    return Wired(energyManager, GetLog(), "Attach energy manager to Menu Manager Provider!!!!");
}

EconomyManager* MenuManagerProvider::GetEconomyManager() {
    return Wired(economyManager, GetLog(), "Attach economy manager to Menu Manager Provider!!!!");
}

InventoryManager* MenuManagerProvider::GetInventoryManager() {
    return Wired(inventoryManager, GetLog(),
                 "Attach inventory manager to Menu Manager Provider!!!!");
}

// The managers are fetched first and each step is guarded separately, so a missing one costs only
// its own share of the results. A lost run still reaches SetMaxLevel, which then opens no level,
// and its rewards are still handed out.
void MenuManagerProvider::TakeRun(const DataTransfer& transfer) {
    EconomyManager* economy = GetEconomyManager();
    InventoryManager* inventory = GetInventoryManager();
    LevelManager* level = GetLevelManager();
    if (level != nullptr) {
        level->SetMaxLevel(transfer.levelCompleted);
    }
    if (economy != nullptr) {
        economy->GetReward(transfer.gameReward);
    }
    if (inventory != nullptr) {
        inventory->GetReward(transfer.gameReward);
    }
}

}  // namespace game
