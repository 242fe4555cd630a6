#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Button;
}

namespace game {

// Developer controls: add or remove 10 of each test material in the inventory.
class TestButtons : public engine::Component {
public:
    ONETHUMB_COMPONENT(TestButtons)

    static constexpr int32_t kStep = 10;

    engine::Ref<engine::Button> _addBolt;
    engine::Ref<engine::Button> _deleteBolt;
    engine::Ref<engine::Button> _addCog;
    engine::Ref<engine::Button> _deleteCog;
    engine::Ref<engine::Button> _addScrew;
    engine::Ref<engine::Button> _deleteScrew;
    int32_t _selectedLevel = 0;

    void Start() override;
};

}  // namespace game
