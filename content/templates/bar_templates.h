#pragma once

namespace engine {
class Engine;
}

namespace content {

// Template names the bodies clone their bars and damage texts from.
inline constexpr const char* kHeroHealthBarTemplate = "HeroHealthBar";
inline constexpr const char* kEnemyHealthBarTemplate = "EnemyHealthBar";
inline constexpr const char* kFloatingTextTemplate = "FloatingDamageText";

// Registers the hero's and the enemies' world-space health bars and the floating damage text.
void RegisterBarTemplates(engine::Engine& engine);

}  // namespace content
