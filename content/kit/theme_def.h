#pragma once

#include <string>

#include "engine/core/color.h"

namespace content {

// The colours a level is painted in, as authored in levels.json under "themes".
struct ThemeDef {
    std::string name;
    engine::Color background{0.12f, 0.14f, 0.20f, 1.0f};  // the sky behind everything
    engine::Color outside{0.30f, 0.45f, 0.28f, 1.0f};     // the land around the rooms
    engine::Color floor{0.55f, 0.78f, 0.55f, 1.0f};
    engine::Color floorTile{0.50f, 0.72f, 0.50f, 1.0f};
    engine::Color wall{0.45f, 0.42f, 0.55f, 1.0f};
    engine::Color wallTop{0.60f, 0.58f, 0.72f, 1.0f};
    engine::Color crate{0.90f, 0.62f, 0.35f, 1.0f};    // Crate and Barrel
    engine::Color stone{0.62f, 0.62f, 0.68f, 1.0f};    // Block, Pillar and Rock
    engine::Color foliage{0.28f, 0.62f, 0.32f, 1.0f};  // scenery crowns and bushes
    engine::Color trunk{0.45f, 0.30f, 0.20f, 1.0f};
    engine::Color accent{1.0f, 0.80f, 0.30f, 1.0f};  // gate posts, torches, runes
};

}  // namespace content
