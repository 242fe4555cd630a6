#pragma once

namespace game {

class CharBase;
class Pistol;

// What taking a skill does to the hero. One shared instance per skill of the list; the fields
// of a subclass only hold the values of its latest application.
class UpgradeBase {
public:
    UpgradeBase() = default;
    UpgradeBase(const UpgradeBase&) = delete;
    UpgradeBase& operator=(const UpgradeBase&) = delete;
    virtual ~UpgradeBase() = default;

    virtual void Upgrade(CharBase& character) = 0;

protected:
    // The pistol held by the hero's battle component; none, with a warning, when the hero
    // carries another weapon or none.
    static Pistol* HeroPistol(CharBase& character);
};

}  // namespace game
