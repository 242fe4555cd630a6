#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace content {

// One level scene as authored in levels.json; the keys are these field names, with the tier
// lists as "tier1Rooms" ... "tier3Rooms" and "tier1RoomNumbers" ... "tier3RoomNumbers".
struct LevelDef {
    static constexpr const char* kTutorialScene = "Tutorial";

    std::string scene;  // "Level1" ... "Level5" or "Tutorial"
    std::string theme;
    // Room names of rooms.json; the scene registers one template per room and level.
    std::array<std::vector<std::string>, 3> tierRooms;
    // Rooms drawn from each tier per run; each 0..the number of rooms its tier lists.
    std::array<int32_t, 3> tierRoomNumbers{0, 0, 0};
    std::vector<std::string> bossRooms;
    // Applied to every enemy of the level's rooms, bosses included.
    float enemyHealth = 1.0f;  // multiplies the enemies' health; [0.01, 100]
    float enemyDamage = 1.0f;  // multiplies their damage; [0, 100]
    float enemyGold = 1.0f;    // multiplies their gold; [0, 100]

    bool IsTutorial() const { return scene == kTutorialScene; }
    // The number in "LevelN"; 0 for the tutorial or any other name.
    int32_t Number() const;
};

}  // namespace content
