/*
 * Keeps the coin total in step between memory, its label and the save file. Start loads it; a
 * credit reloads the file before adding, while spending checks the total in memory, and both then
 * update the label and save. The save manager is fetched from the provider at each use; without
 * one nothing is written and loading falls back to 0.
 */
#include "game/progress/economy_manager.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/ui/label.h"
#include "game/progress/economy_save_obj.h"
#include "game/progress/menu_manager_provider.h"
#include "game/progress/progress_paths.h"
#include "game/progress/save_manager.h"

namespace game {

namespace {

// Callers do the sum in 64 bits and clip it here, so 2147483647 + 5 stays 2147483647 instead of
// overflowing.
int32_t Saturated(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

SaveManager* Saves(engine::Engine& engine) {
    MenuManagerProvider* provider = MenuManagerProvider::Instance(engine);
    return provider != nullptr ? provider->GetSaveManager() : nullptr;
}

}  // namespace

void EconomyManager::Start() {
    LoadData();
}

void EconomyManager::OnApplicationQuit() {
    SaveData();
}

void EconomyManager::LoadData() {
    SaveManager* saves = Saves(GetEngine());
    bool exists = false;
    EconomySaveObj record;
    if (saves != nullptr && saves->LoadInto(record, SavePath(GetEngine(), saveFileName), exists)) {
        totalCoin = record.totalCoin;
        SetToText(totalCoin);
        return;
    }
    // With no record to load, the total becomes 0, replacing any scene preset, and is saved at
    // once so that later loads have a record to read.
    totalCoin = 0;
    SetToText(0);
    SaveData();
}

void EconomyManager::SaveData() {
    if (SaveManager* saves = Saves(GetEngine())) {
        EconomySaveObj record(totalCoin);
        saves->SaveObject(record, SavePath(GetEngine(), saveFileName));
    }
}

void EconomyManager::AddCoins(int32_t amount) {
    // With 50 coins stored, a credit of 30 loads 50, then shows and saves 80, whatever the total
    // in memory was.
    LoadData();
    totalCoin = Saturated(int64_t{totalCoin} + amount);
    SetToText(totalCoin);
    SaveData();
}

void EconomyManager::SpendCoins(int32_t amount) {
    // Holding exactly the amount is enough: 100 coins cover a price of 100 and leave 0.
    if (totalCoin < amount) {
        return;
    }
    totalCoin = Saturated(int64_t{totalCoin} - amount);
    SetToText(totalCoin);
    SaveData();
}

void EconomyManager::GetReward(const Reward& reward) {
    AddCoins(reward.gold);
}

void EconomyManager::SetToDummyText(int32_t value) {
    totalCoin = value;
    SetToText(value);
}

void EconomyManager::SetToText(int32_t value) {
    if (engine::Label* label = goldText.Get()) {
        label->text = std::to_string(value);
    }
}

void EconomyManager::Describe(nlohmann::json& out) const {
    out["totalCoin"] = totalCoin;
    out["saveFileName"] = saveFileName;
}

}  // namespace game
