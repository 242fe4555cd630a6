#pragma once

namespace engine {
class GameObject;
class TemplateRegistry;
}  // namespace engine

namespace content {

// What the line and area enemies' attacks clone: the flyer's aiming line, the dasher's warning
// line, the mage's blast area, and the shaman's shell with its impact marker and explosion.
class AreaAttackPieces {
public:
    static constexpr const char* kRedLaser = "FlyerRedLaser";
    static constexpr const char* kWarningLine = "WretchedWarningLine";
    static constexpr const char* kMageArea = "MageAttackArea";
    static constexpr const char* kShamanShell = "ShamanShell";
    static constexpr const char* kShamanImpactMarker = "ShamanImpactMarker";
    static constexpr const char* kShamanExplosion = "ShamanExplosion";

    // The six, in this order.
    static void Register(engine::TemplateRegistry& templates);

    static void BuildRedLaser(engine::GameObject& root);
    static void BuildWarningLine(engine::GameObject& root);
    static void BuildMageArea(engine::GameObject& root);
    static void BuildShamanShell(engine::GameObject& root);
    static void BuildShamanImpactMarker(engine::GameObject& root);
    static void BuildShamanExplosion(engine::GameObject& root);
};

}  // namespace content
