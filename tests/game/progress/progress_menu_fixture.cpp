/*
 * Builds a menu scene that tests can drive frame by frame. The constructor describes the items and
 * makes an engine with its scenes registered but none loaded; Open then loads the menu, and only
 * after that can the managers be reached. Relaunch swaps the engine while the folder, the items
 * and the transfer record stay, so progress held by the managers carries over only through the
 * saved files.
 */
#include "tests/game/progress/progress_menu.h"

#include "engine/storage/storage_system.h"
#include "game/progress/economy_manager.h"
#include "game/progress/energy_manager.h"
#include "game/progress/inventory_manager.h"
#include "game/progress/level_manager.h"
#include "game/progress/menu_manager_provider.h"
#include "game/progress/save_manager.h"
#include "game/services/scene_loader.h"

namespace progress_test {

namespace {

// A frame lasts 0.02 s, so Frames(50) passes one second of frame time.
constexpr float kFrame = 1.0f / 50.0f;

void Describe(game::ItemBase& item, const char* group, int maxLevel, float damage, float speed,
              float armor, float hp) {
    item.itemGroup = group;
    item.maxUpgradeCount = maxLevel;
    item.baseAttackDamage = damage;
    item.baseAttackSpeed = speed;
    item.baseArmor = armor;
    item.baseHp = hp;
}

}  // namespace

ProgressMenu::ProgressMenu() {
    Describe(torch, "Weapon", 4, 5.0f, 1.2f, 0.0f, 10.0f);
    Describe(dagger, "Weapon", 6, 8.0f, 0.8f, 0.0f, 0.0f);
    Describe(cap, "Helmet", 6, 0.0f, 0.0f, 2.0f, 10.0f);
    Describe(helm, "Helmet", 6, 0.0f, 0.0f, 4.0f, 18.0f);
    Describe(ring, "Ring", 6, 2.0f, 0.0f, 0.0f, 5.0f);
    // These point at the fixture's own members, so they stay valid across a Relaunch.
    repo.items = {&torch, &dagger, &cap, &helm, &ring};
    MakeEngine(kNewYear2024);
}

ProgressMenu::~ProgressMenu() = default;

void ProgressMenu::MakeEngine(int64_t now) {
    engine_ = std::make_unique<engine::Engine>();
    engine_->GetLog().SetEcho(false);
    engine_->GetLog().StartCapture();
    auto clock = std::make_unique<engine::ManualClock>(now);
    // The raw pointer is taken before the move hands the clock to the engine, and holds only as
    // long as that engine lives.
    clock_ = clock.get();
    engine_->SetClock(std::move(clock));
    // Set before any scene loads, so the managers read and write in the test's own folder.
    engine_->GetSystem<engine::StorageSystem>().SetDataPath(folder.Path());
    engine::Engine& e = *engine_;
    e.Scenes().Register("MainMenu", [this](engine::Engine& en, engine::Scene&) {
        engine::GameObject* managers = en.CreateObject("Managers");
        auto* level = managers->AddComponent<game::LevelManager>();
        auto* economy = managers->AddComponent<game::EconomyManager>();
        auto* energy = managers->AddComponent<game::EnergyManager>();
        energy->maxEnergy = kMaxEnergy;
        energy->periodTimeSeconds = kPeriod;
        // Read when the scene loads, not at registration, so a test can still change presetEnergy
        // before Open.
        energy->currEnergy = presetEnergy;
        auto* inventory = managers->AddComponent<game::InventoryManager>();
        inventory->itemRepo = &repo;
        auto* loader = managers->AddComponent<game::SceneLoader>();
        loader->dataTransfer = &transfer;
        auto* provider =
            en.CreateObject("MenuManagerProvider")->AddComponent<game::MenuManagerProvider>();
        provider->levelManager = level;
        provider->sceneLoader = loader;
        // Unlike the managers, this is no component: the provider owns it, and it reports to this
        // engine's log.
        provider->saveManager = std::make_unique<game::SaveManager>(en.GetLog());
        provider->energyManager = energy;
        provider->economyManager = economy;
        provider->inventoryManager = inventory;
    });
    for (int n = 1; n <= 5; ++n) {
        // Captured by copy below, because this string is gone by the time the callback runs.
        const std::string name = "Level" + std::to_string(n);
        e.Scenes().Register(
            name, [this, name](engine::Engine&, engine::Scene&) { lastLoadedLevel = name; });
    }
}

void ProgressMenu::Open() {
    engine_->Scenes().LoadScene("MainMenu");
    Frames(1);
}

void ProgressMenu::Relaunch() {
    // The time is read first because the clock dies with the old engine; the new one carries on
    // from the same moment.
    const int64_t now = clock_->NowUnixMillis();
    engine_->Quit();
    engine_.reset();
    MakeEngine(now);
}

void ProgressMenu::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine_->Frame(kFrame);
    }
}

game::MenuManagerProvider* ProgressMenu::Provider() {
    return engine_->Instances().Get<game::MenuManagerProvider>();
}
// This getter and the three below go through Provider(), so they need a loaded menu: call Open
// first, and again after a Relaunch.
game::EconomyManager* ProgressMenu::Economy() {
    return Provider()->economyManager.Get();
}
game::EnergyManager* ProgressMenu::Energy() {
    return Provider()->energyManager.Get();
}
game::InventoryManager* ProgressMenu::Inventory() {
    return Provider()->inventoryManager.Get();
}
game::LevelManager* ProgressMenu::Level() {
    return Provider()->levelManager.Get();
}

// Counts entries of Warning level alone, and starts again from zero after a Relaunch because the
// new engine has its own log.
int ProgressMenu::Warnings() const {
    int n = 0;
    for (const engine::LogEntry& line : engine_->GetLog().Captured()) {
        n += line.level == engine::LogLevel::Warning ? 1 : 0;
    }
    return n;
}

}  // namespace progress_test
