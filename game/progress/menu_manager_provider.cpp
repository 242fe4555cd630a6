#include "game/progress/menu_manager_provider.h"

#include "engine/core/engine.h"
#include "game/progress/economy_manager.h"
#include "game/progress/inventory_manager.h"
#include "game/progress/level_manager.h"

namespace game {

MenuManagerProvider* MenuManagerProvider::instance = nullptr;

void MenuManagerProvider::Awake() {
    if (instance != nullptr && instance != this) {
        GetEngine().Destroy(&GetGameObject());
        return;
    }
    instance = this;
}

void MenuManagerProvider::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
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
