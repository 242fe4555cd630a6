/*
 * Holds the shared colours of the yard and its HUD as red, green, blue and alpha; being inline
 * constexpr, each has one definition however many sources include the header.
 */
#pragma once

#include "engine/core/color.h"

namespace content::sandbox_palette {

// One palette for the whole yard and its HUD: soft pastels on a deep navy.
inline constexpr engine::Color kBackground{0.13f, 0.16f, 0.25f, 1.0f};
inline constexpr engine::Color kFloor{0.55f, 0.80f, 0.72f, 1.0f};
// Each channel is slightly below kFloor, red 0.50 against 0.55, so the tiles show without standing
// out.
inline constexpr engine::Color kFloorTile{0.50f, 0.75f, 0.68f, 1.0f};
inline constexpr engine::Color kWall{0.35f, 0.40f, 0.62f, 1.0f};
inline constexpr engine::Color kHero{0.98f, 0.96f, 0.92f, 1.0f};
inline constexpr engine::Color kEnemy{0.93f, 0.42f, 0.45f, 1.0f};
inline constexpr engine::Color kCrate{0.95f, 0.66f, 0.36f, 1.0f};
inline constexpr engine::Color kPillar{0.99f, 0.83f, 0.38f, 1.0f};
inline constexpr engine::Color kOrb{0.62f, 0.52f, 0.93f, 1.0f};
inline constexpr engine::Color kPad{0.40f, 0.88f, 0.55f, 1.0f};
inline constexpr engine::Color kPadLit{0.75f, 1.0f, 0.70f, 1.0f};
inline constexpr engine::Color kLaser{1.0f, 0.35f, 0.40f, 0.9f};

}  // namespace content::sandbox_palette
