#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/templates/enemy_builder.h"

namespace engine {
class Engine;
class GameObject;
class Log;
}  // namespace engine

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
// Their stats are authored in enemies.json, in the list "areaEnemies": each of the four exactly
// once, by template name, with "maxHealth" (above 0), "damage", "gold", "exp" (whole numbers)
// and "collisionDamage", none negative. The flyer's damage is dealt per frame of laser contact.
// Their looks and behaviour tuning are set here.
class AreaAttackTemplates {
public:
    static constexpr const char* kFlyer = "LaserFlyer";
    static constexpr const char* kWretched = "WretchedDasher";
    static constexpr const char* kMage = "AreaMage";
    static constexpr const char* kShaman = "ArtilleryShaman";

    static constexpr const char* kRedLaser = "FlyerRedLaser";
    static constexpr const char* kWarningLine = "WretchedWarningLine";
    static constexpr const char* kMageArea = "MageAttackArea";
    static constexpr const char* kShamanShell = "ShamanShell";
    static constexpr const char* kShamanImpactMarker = "ShamanImpactMarker";
    static constexpr const char* kShamanExplosion = "ShamanExplosion";

    // The animator files of the projectile enemies serve these too: the walker's for the
    // walking two, the turret's for the standing two.
    static constexpr const char* kWalkerAnimator = "enemy_animator_walker.json";
    static constexpr const char* kStandingAnimator = "enemy_animator_turret.json";

    static constexpr const char* kListKey = "areaEnemies";

    // One enemy's authored stats.
    struct AreaEnemy {
        std::string name;  // the template name
        EnemyBuilder::Stats stats;
    };

    // The entries that read cleanly, in the file's order. Each problem (a bad entry, a name not
    // of the four or given twice, one of the four absent) is appended to `errors` as
    // "<file>: <entry>: <reason>".
    static std::vector<AreaEnemy> Parse(std::string_view text, std::string_view fileName,
                                        std::vector<std::string>& errors);
    // The shipped file's, each problem logged as a warning.
    static std::vector<AreaEnemy> LoadDefault(engine::Log& log);

    // The attack pieces and the four enemies with the shipped stats.
    static void Register(engine::Engine& engine);
    // The attack pieces, and each enemy that `stats` holds an entry for; an enemy without one
    // is not registered, so no room can field it with made-up numbers.
    static void Register(engine::Engine& engine, const std::vector<AreaEnemy>& stats);

    static void BuildRedLaser(engine::GameObject& root);
    static void BuildWarningLine(engine::GameObject& root);
    static void BuildMageArea(engine::GameObject& root);
    static void BuildShamanShell(engine::GameObject& root);
    static void BuildShamanImpactMarker(engine::GameObject& root);
    static void BuildShamanExplosion(engine::GameObject& root);
};

}  // namespace content
