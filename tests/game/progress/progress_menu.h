#pragma once

#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "game/progress/helmet.h"
#include "game/progress/item_repo.h"
#include "game/progress/ring.h"
#include "game/progress/torch.h"
#include "game/services/data_transfer.h"
#include "tests/game/progress/temp_data_folder.h"

namespace game {
class EconomyManager;
class EnergyManager;
class InventoryManager;
class LevelManager;
class MenuManagerProvider;
}  // namespace game

namespace progress_test {

// 2024-01-01 00:00:00 UTC.
inline constexpr int64_t kNewYear2024 = 1'704'067'200'000;

// A menu scene with the four progress managers and their locator over a temp data folder, a
// hand-set clock (UTC) and a small item repository. Relaunch starts a new engine on the same
// folder, as a new launch of the game would.
class ProgressMenu {
public:
    static constexpr int kMaxEnergy = 20;
    static constexpr int kPeriod = 300;

    ProgressMenu();
    ~ProgressMenu();

    // Loads "MainMenu" and runs one frame (creation and start steps).
    void Open();
    void Relaunch();
    void Frames(int count);

    engine::Engine& E() { return *engine_; }
    engine::ManualClock& Clock() { return *clock_; }
    game::MenuManagerProvider* Provider();
    game::EconomyManager* Economy();
    game::EnergyManager* Energy();
    game::InventoryManager* Inventory();
    game::LevelManager* Level();
    int Warnings() const;

    TempDataFolder folder;
    game::DataTransfer transfer;
    game::Torch torch{"Torch"};
    game::Torch dagger{"Dagger"};
    game::Helmet cap{"Cap"};
    game::Helmet helm{"Helm"};
    game::Ring ring{"Ring"};
    game::ItemRepo repo;
    // The energy manager's preset before its load; scene data like the tuning above.
    int presetEnergy = 20;
    // Scenes loaded besides the menu (so StartLevel has somewhere to go).
    std::string lastLoadedLevel;

private:
    void MakeEngine(int64_t now);

    std::unique_ptr<engine::Engine> engine_;
    engine::ManualClock* clock_ = nullptr;
};

}  // namespace progress_test
