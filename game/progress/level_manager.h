#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

class SceneLoader;

// The player's level progress: the highest level reached (levels up to it are playable) and
// the level selected for the next run, both kept in "/LevelManager".
class LevelManager : public engine::Component {
public:
    ONETHUMB_COMPONENT(LevelManager)

    static constexpr int32_t kLastLevel = 5;

    int32_t level = 1;
    // 0: nothing selected yet, read as `level`.
    int32_t currentLevel = 1;

    // The reached level, freshly read from the file.
    int32_t GetMaxLevel();
    // After a won run of the reached level, the next level opens (up to 5).
    void SetMaxLevel(bool isSuccess);
    // Names the selected level in the transfer record and loads its scene.
    void StartLevel();
    void SetLevelNo(int32_t levelNo);
    int32_t GetCurrentLevel();

    void Awake() override;
    void Start() override;
    void Describe(nlohmann::json& out) const override;

private:
    void LoadData();
    void SaveData();

    std::string saveFileName = "/LevelManager";
    engine::Ref<SceneLoader> sceneLoader;
};

}  // namespace game
