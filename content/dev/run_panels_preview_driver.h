#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/services/reward.h"

namespace game {
class GameManager;
class UIManager;
}  // namespace game

namespace content {

// Plays the preview's run the way the world manager would: the in-game variant banks a
// cleared room's gold and experience every few seconds; the result variants end the run at
// once with a sample reward.
class RunPanelsPreviewDriver : public engine::Component {
public:
    ONETHUMB_COMPONENT(RunPanelsPreviewDriver)

    enum class Ending { None, Success, Fail };

    Ending ending = Ending::None;
    engine::Ref<game::UIManager> uiManager;
    engine::Ref<game::GameManager> gameManager;
    game::Reward reward;
    int32_t goldPerRoom = 37;
    int32_t experiencePerRoom = 4;
    float roomSeconds = 4.0f;

    void Start() override;
    void Update() override;

private:
    void RoomCleared();

    int32_t gold = 0;
    float untilNextRoom = 0.0f;
};

}  // namespace content
