/*
 * Builds a run and steps it forward. Start finds the world manager and the level number, prepares
 * item maps for kills, then draws and places the rooms and enters the first. From there each
 * room's OnRoomCompleted leads to ActivateNextRoom, which enters the following number or, past the
 * last room, completes the level. Kills take a separate path: EnemyKilled completes the enemy's
 * reward and passes it to the world manager.
 */
#include "game/run/level_base.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/compact_ref.h"
#include "engine/core/engine.h"
#include "game/enemies/enemy_base.h"
#include "game/progress/item_repo.h"
#include "game/run/game_manager.h"
#include "game/run/kill_bonus.h"
#include "game/run/room_base.h"
#include "game/run/world_manager.h"
#include "game/services/manager_provider.h"

namespace game {

namespace {

// Caps a tier's count at the templates it has: 5 wanted from a list of 3 logs the warning and
// becomes 3. The member itself is changed, so the lowered count stays.
void LowerToTierSize(int32_t& number, const std::vector<std::string>& rooms, engine::Log& log,
                     const char* warning) {
    const auto size = static_cast<int32_t>(rooms.size());
    if (size < number) {
        log.Warning(warning);
        number = size;
    }
}

}  // namespace

void LevelBase::Start() {
    if (ManagerProvider* provider = ManagerProvider::Instance(GetEngine())) {
        worldManager = provider->GetWM();
        if (GameManager* gm = provider->GetGM()) {
            levelNo = gm->currentLevelNo;
        }
    }
    // Every kill's reward needs an item map for the moment of its death; a few are made now so
    // that the kills of a run take them over and over.
    const size_t itemCount = itemRepo != nullptr ? itemRepo->GetFullList().size() : 0;
    // Room for 16 maps, twice the 8 made here, so the list can grow during play before it has to
    // reallocate.
    killItemMaps.reserve(2 * kKillItemMapsKept);
    for (size_t i = 0; i < kKillItemMapsKept; ++i) {
        killItemMaps.push_back(std::make_shared<ItemRewardMap>());
        killItemMaps.back()->Reserve(itemCount);
    }
    SetupRooms();
    ActivateNextRoom();
}

// A pool by reference count: the first map that only the list still holds is reused. If all are in
// use, a new one joins the list for later kills, so the list grows to the largest number held at
// once.
std::shared_ptr<ItemRewardMap> LevelBase::TakeKillItemMap(size_t itemCount) {
    for (const std::shared_ptr<ItemRewardMap>& map : killItemMaps) {
        // Held by this list alone: its enemy and every copy of that reward are gone.
        if (map.use_count() == 1) {
            // The map still carries the entries of an earlier kill, and EnemyKilled counts on an
            // empty one.
            map->Clear();
            map->Reserve(itemCount);
            return map;
        }
    }
    auto map = std::make_shared<ItemRewardMap>();
    map->Reserve(itemCount);
    killItemMaps.push_back(map);
    return map;
}

void LevelBase::SetupRooms() {
    engine::Log& log = GetLog();
    LowerToTierSize(tier1RoomNumbers, tier1Rooms, log,
                    "tier1RoomNumbers should not bigger than total room prefabs");
    LowerToTierSize(tier2RoomNumbers, tier2Rooms, log,
                    "tier2RoomNumbers should not bigger than total room prefabs");
    LowerToTierSize(tier3RoomNumbers, tier3Rooms, log,
                    "tier3RoomNumbers should not bigger than total room prefabs");

    // The order of these calls is the order of the run: tiers 1 to 3, then the boss room.
    SelectRooms(tier1Rooms, tier1RoomNumbers);
    SelectRooms(tier2Rooms, tier2RoomNumbers);
    SelectRooms(tier3Rooms, tier3RoomNumbers);
    if (bossRooms.empty()) {
        // The run still works: leaving the last room then ends it (see ActivateNextRoom).
        log.Warning("bossRooms should hold at least one room prefab");
    } else {
        SelectRooms(bossRooms, 1);
    }

    engine::Engine& engine = GetEngine();
    int32_t k = 0;
    for (const std::string& name : selectedRooms) {
        // `k` counts placed rooms, not names: if the second of three templates fails, the third
        // becomes room 2 at x = 250.
        const engine::Vec3 position(kRoomSpacing * static_cast<float>(k), 0.0f, 0.0f);
        engine::GameObject* clone = engine.Instantiate(name, position);
        if (clone == nullptr) {
            continue;
        }
        RoomBase* room = clone->GetComponent<RoomBase>();
        if (room == nullptr) {
            log.Warning("Room template \"" + name + "\" has no room component");
            engine.Destroy(clone);
            continue;
        }
        // Only laid-out rooms take a place, so a room's number always matches its position.
        roomlist.push_back(RoomUnit{k + 1, room});
        ++k;
    }
    // A second pass, so roomlist is complete before any room gets its Setup call.
    for (const RoomUnit& unit : roomlist) {
        if (RoomBase* room = unit.room.Get()) {
            room->Setup(this);
        }
    }
}

// Draws without repeats by erasing each picked name from the caller's list, with `max` kept equal
// to the list's size. From A, B, C an index of 1 takes B and leaves A, C with `max` at 2.
void LevelBase::SelectRooms(std::vector<std::string>& rooms, int32_t maxRoomNumber) {
    if (maxRoomNumber <= 0) {
        return;
    }
    auto max = static_cast<int32_t>(rooms.size());
    engine::Random& random = GetRandom();
    for (int32_t i = 0; i < maxRoomNumber && max > 0; ++i) {
        random.InitState(GetEngine().GetClock().Millisecond());
        const int32_t index = random.Range(0, max);
        selectedRooms.push_back(rooms[static_cast<size_t>(index)]);
        rooms.erase(rooms.begin() + index);
        --max;
    }
}

void LevelBase::ActivateNextRoom() {
    // Rooms are numbered from 1, so 0 stands for "none active yet".
    const int32_t number = activeRoomUnit.roomNo == 0 ? 1 : activeRoomUnit.roomNo + 1;
    const RoomUnit next = GetRoom(number);
    RoomBase* room = next.room.Get();
    if (room == nullptr) {
        if (activeRoomUnit.roomNo == 0) {
            GetLog().Warning("The level has no room to activate");
            return;
        }
        // The last room has been left through an ordinary gate (a level without a boss room,
        // or one whose boss room ends in a plain gate): that is the end of the run.
        LevelCompleted();
        return;
    }
    // Recorded and announced before Enter, because entering can already have consequences: a
    // ChestRoom completes the level from inside it.
    activeRoomUnit = next;
    if (WorldManager* wm = worldManager.Get()) {
        wm->SetActiveRoom(activeRoomUnit);
    }
    room->Enter();
    // Compact, so the handler fits the event's own storage.
    engine::CompactRef<LevelBase> self = this;
    // Room numbers only go up, so each room gets this handler once.
    room->OnRoomCompleted.Add([self] {
        if (LevelBase* level = self.Get()) {
            level->ActiveRoomCompletedHandler();
        }
    });
    // A room without spawn points leaves the world manager's present ones untouched.
    if (room->spawnPoints != nullptr && !room->spawnPoints->empty()) {
        if (WorldManager* wm = worldManager.Get()) {
            wm->spawnPoints = room->spawnPoints;
        }
    }
}

RoomUnit LevelBase::GetRoom(int32_t no) const {
    for (const RoomUnit& unit : roomlist) {
        if (unit.roomNo == no) {
            return unit;
        }
    }
    // An empty unit means "no such number"; ActivateNextRoom detects it by its null room.
    return {};
}

void LevelBase::ActiveRoomCompletedHandler() {
    ActivateNextRoom();
}

void LevelBase::EnemyKilled(EnemyBase* enemy) {
    if (enemy == nullptr) {
        return;
    }
    // Stands in when there is no repository; with an empty list the roll can still give a scroll
    // but no item.
    static const std::vector<const ItemBase*> kNoItems;
    const std::vector<const ItemBase*>* items = &kNoItems;
    if (itemRepo != nullptr) {
        items = &itemRepo->GetFullList();
    } else {
        GetLog().Warning("Attach item repo to Level!!!!");
    }
    Reward& reward = enemy->killReward;
    // A reward that already has a map keeps it. Otherwise each item is entered with a count of 0,
    // and the roll below then adds 1 to at most one of them.
    if (reward.itemRewards == nullptr) {
        reward.itemRewards = TakeKillItemMap(items->size());
        for (const ItemBase* item : *items) {
            reward.itemRewards->Add(item, 0);
        }
    }
    engine::Random& random = GetRandom();
    // Draws are made only as far as needed: 0.4 then 0.07 misses the weapon scroll, gives a helmet
    // scroll and stops. `reward` is a reference, so the bonus also stays on the enemy.
    KillBonus::Roll(
        reward, *items, [&random] { return random.Value(); },
        [&random](int32_t n) { return random.Range(0, n); });
    if (WorldManager* wm = worldManager.Get()) {
        wm->UpdateEarnedReward(reward);
    } else {
        GetLog().Warning("Attach world manager to Manager Provider!!!!");
    }
}

// Reached from a chest room, a final gate or the exit of the last room. Repeated calls are not
// filtered here; each is passed on.
void LevelBase::LevelCompleted() {
    if (WorldManager* wm = worldManager.Get()) {
        wm->LevelCompleted();
    } else {
        GetLog().Warning("Attach world manager to Manager Provider!!!!");
    }
}

void LevelBase::Describe(nlohmann::json& out) const {
    out["levelNo"] = levelNo;
    out["rooms"] = roomlist.size();
    out["activeRoom"] = activeRoomUnit.roomNo;
}

}  // namespace game
