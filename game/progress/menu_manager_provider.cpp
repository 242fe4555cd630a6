#include "game/progress/menu_manager_provider.h"

#include "engine/core/engine.h"
#include "game/progress/economy_manager.h"
#include "game/progress/inventory_manager.h"
#include "game/progress/level_manager.h"
#include "game/services/data_transfer.h"

namespace game {

MenuManagerProvider* MenuManagerProvider::Instance(engine::Engine& engine) {
    MenuManagerProvider* provider = Find(engine);
    if (provider == nullptr) {
        engine.GetLog().Warning("There is no Menu Manager Provider in the menu scene!!!!");
    }
    return provider;
}

MenuManagerProvider* MenuManagerProvider::Find(engine::Engine& engine) {
    return engine.Instances().Get<MenuManagerProvider>();
}

void MenuManagerProvider::Awake() {
    engine::Engine& engine = GetEngine();
    MenuManagerProvider* current = Find(engine);
    if (current != nullptr && current != this) {
        engine.Destroy(&GetGameObject());
        return;
    }
    engine.Instances().Set<MenuManagerProvider>(this);
    engine.Instances().Set<MenuArrival>(this);
}

void MenuManagerProvider::OnDestroy() {
    engine::InstanceSlots& slots = GetEngine().Instances();
    slots.Clear<MenuManagerProvider>(this);
    slots.Clear<MenuArrival>(this);
}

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

LevelManager* MenuManagerProvider::GetLevelManager() {
    LevelManager* manager = levelManager.Get();
    if (manager == nullptr) {
        GetLog().Warning("Attach level manager to Menu Manager Provider!!!!");
    }
    return manager;
}

EconomyManager* MenuManagerProvider::GetEconomyManager() {
    EconomyManager* manager = economyManager.Get();
    if (manager == nullptr) {
        GetLog().Warning("Attach economy manager to Menu Manager Provider!!!!");
    }
    return manager;
}

InventoryManager* MenuManagerProvider::GetInventoryManager() {
    InventoryManager* manager = inventoryManager.Get();
    if (manager == nullptr) {
        GetLog().Warning("Attach inventory manager to Menu Manager Provider!!!!");
    }
    return manager;
}

}  // namespace game
