#pragma once

#include <vector>

#include "content/kit/area_attacks_file.h"
#include "content/templates/area_attack_pieces.h"

namespace engine {
class Engine;
}

namespace content {

// The enemies that strike with lines and areas, and the pieces their attacks clone:
// - "LaserFlyer": a hovering eye on wings; Walking; aims a red line, then burns with a yellow
//   laser (FlyerAttack).
// - "WretchedDasher": a low spiked crawler; Walking; draws a warning line along the ground and
//   dashes down it (WretchedAttack).
// - "AreaMage": a robed caster with an orb; Static; marks the hero's spot and blasts it
//   (MageAttack). Static, because the follow phase that marks the ground is Walking's and
//   Static's only: a Beam cycle would never give the mage an area to set off.
// - "ArtilleryShaman": a masked shaman with a burning staff; Static; lobs shells at the hero's
//   feet (ShamanAttack).
//
// The enemies share the layout of the projectile enemies: the root stands at the feet on the
// "Enemy" layer with SoldierEnemy, the two behaviours, a character mover and the animator;
// below it "Body" (the shape that flashes), "FirePoint", "AimedIndicator" (hidden),
// "HitFeedback" and "DeathHaptic". None carries a trigger volume of its own: the hero's trigger
// volume meeting the enemy's mover is the contact the dash hurts with, and a second volume
// would hear every bullet twice.
//
// Their stats are authored in enemies.json (AreaAttacksFile reads them); the flyer's damage is
// dealt per frame of laser contact. Their looks and behaviour tuning are AreaEnemyBuilders',
// the pieces AreaAttackPieces'.
class AreaAttackTemplates {
public:
    static constexpr const char* kFlyer = AreaAttacksFile::kFlyer;
    static constexpr const char* kWretched = AreaAttacksFile::kWretched;
    static constexpr const char* kMage = AreaAttacksFile::kMage;
    static constexpr const char* kShaman = AreaAttacksFile::kShaman;

    static constexpr const char* kRedLaser = AreaAttackPieces::kRedLaser;
    static constexpr const char* kWarningLine = AreaAttackPieces::kWarningLine;
    static constexpr const char* kMageArea = AreaAttackPieces::kMageArea;
    static constexpr const char* kShamanShell = AreaAttackPieces::kShamanShell;
    static constexpr const char* kShamanImpactMarker = AreaAttackPieces::kShamanImpactMarker;
    static constexpr const char* kShamanExplosion = AreaAttackPieces::kShamanExplosion;

    // The attack pieces and the four enemies with the shipped stats.
    static void Register(engine::Engine& engine);
    // The attack pieces, and each enemy that `stats` holds an entry for; an enemy without one
    // is not registered, so no room can field it with made-up numbers.
    static void Register(engine::Engine& engine,
                         const std::vector<AreaAttacksFile::AreaEnemy>& stats);
};

}  // namespace content
