#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/run/room_unit.h"
#include "game/services/execution_order.h"
#include "game/services/item_reward_map.h"

namespace game {

class EnemyBase;
class ItemRepo;
class WorldManager;

// The level of a run: draws rooms from tiers of templates, lays them out 250 units apart
// along x, activates them one after another and turns each kill into a reward.
class LevelBase : public engine::Component {
public:
    ONETHUMB_COMPONENT(LevelBase)

    // Rooms stand this far apart; the hero's room change moves it by the same step.
    static constexpr float kRoomSpacing = 250.0f;

    // The laid-out rooms in run order.
    std::vector<RoomUnit> roomlist;
    // Rooms by Tiers: names of room templates, each with a RoomBase on its root. Drawn
    // templates are taken out of these lists.
    std::vector<std::string> tier1Rooms;
    std::vector<std::string> tier2Rooms;
    std::vector<std::string> tier3Rooms;
    std::vector<std::string> bossRooms;
    // RoomNumbers by Tiers: how many rooms to draw from each tier.
    int32_t tier1RoomNumbers = 0;
    int32_t tier2RoomNumbers = 0;
    int32_t tier3RoomNumbers = 0;
    // Scene data: the items that can drop.
    ItemRepo* itemRepo = nullptr;

    // The run is won.
    virtual void LevelCompleted();
    // A room's enemy has died; its kill reward gets the random bonus and goes to the run.
    void EnemyKilled(EnemyBase* enemy);

    const RoomUnit& GetActiveRoomUnit() const { return activeRoomUnit; }

    int ExecutionOrder() const override { return execution_order::kLevel; }
    void Start() override;
    void Describe(nlohmann::json& out) const override;

protected:
    int32_t levelNo = 0;

private:
    void SetupRooms();
    void SelectRooms(std::vector<std::string>& rooms, int32_t maxRoomNumber);
    void ActivateNextRoom();
    RoomUnit GetRoom(int32_t no) const;
    void ActiveRoomCompletedHandler();
    // An empty item map for a kill reward: one no reward holds any more, else a new one.
    std::shared_ptr<ItemRewardMap> TakeKillItemMap(size_t itemCount);

    // How many kill-reward item maps are made ahead, at the level's start.
    static constexpr size_t kKillItemMapsKept = 8;

    std::vector<std::string> selectedRooms;
    // Item maps of kill rewards; a map is handed out again once its enemy has gone with it.
    std::vector<std::shared_ptr<ItemRewardMap>> killItemMaps;
    RoomUnit activeRoomUnit;
    engine::Ref<WorldManager> worldManager;
};

}  // namespace game
