#pragma once

#include "engine/core/color.h"

// The colours that more than one builder paints with, each named for what it paints. A colour
// only one builder uses stays beside that builder.
namespace content::palette {

// The sketch look of the dev yard and the previews: soft pastels on a deep navy.
inline constexpr engine::Color kBackground{0.13f, 0.16f, 0.25f, 1.0f};
inline constexpr engine::Color kFloor{0.55f, 0.80f, 0.72f, 1.0f};
inline constexpr engine::Color kFloorTile{0.50f, 0.75f, 0.68f, 1.0f};
inline constexpr engine::Color kWall{0.35f, 0.40f, 0.62f, 1.0f};
inline constexpr engine::Color kHero{0.98f, 0.96f, 0.92f, 1.0f};
inline constexpr engine::Color kEnemy{0.93f, 0.42f, 0.45f, 1.0f};
inline constexpr engine::Color kCrate{0.95f, 0.66f, 0.36f, 1.0f};
// Pillars, gate posts and barrels: the yellow props.
inline constexpr engine::Color kPillar{0.99f, 0.83f, 0.38f, 1.0f};
inline constexpr engine::Color kOrb{0.62f, 0.52f, 0.93f, 1.0f};
inline constexpr engine::Color kPad{0.40f, 0.88f, 0.55f, 1.0f};
inline constexpr engine::Color kPadLit{0.75f, 1.0f, 0.70f, 1.0f};
inline constexpr engine::Color kLaser{1.0f, 0.35f, 0.40f, 0.9f};
// Behind the dev HUD's read-outs.
inline constexpr engine::Color kHudPanel{0.09f, 0.11f, 0.19f, 0.78f};

// Screens: text, titles and buttons.
inline constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kCream{1.0f, 0.97f, 0.90f, 1.0f};   // names and body text
inline constexpr engine::Color kGold{1.0f, 0.80f, 0.25f, 1.0f};    // titles, coins, badges
inline constexpr engine::Color kInk{0.25f, 0.16f, 0.05f, 1.0f};    // text on gold
inline constexpr engine::Color kBlue{0.30f, 0.58f, 0.98f, 1.0f};   // buttons
inline constexpr engine::Color kGreen{0.30f, 0.82f, 0.45f, 1.0f};  // go-on buttons

// Enemies.
inline constexpr engine::Color kVisor{0.12f, 0.12f, 0.16f, 1.0f};
inline constexpr engine::Color kShamanFlame{1.0f, 0.55f, 0.18f, 1.0f};  // staff orb and shells

}  // namespace content::palette
