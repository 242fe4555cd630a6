/*
 * Builds each boss by copying an enemy that is already loaded, laying the entry's own values over
 * the copy and comparing the result with that base. The file-level reader and the entry readers
 * share one error string, so the first problem recorded through either ends the read. A boss joins
 * data.bosses as soon as it passes, so the bosses ahead of a failing entry stay in the list.
 */
#include "content/kit/bosses_file.h"

#include <array>
#include <set>
#include <string_view>

#include "content/kit/data_entry.h"
#include "content/kit/game_data.h"

namespace content {

namespace {

constexpr std::array<std::string_view, 4> kCrowns{"Crown", "Horns", "Spikes", "Halo"};

}  // namespace

bool BossesFile::Read(const engine::JsonReader& doc, GameData& data, std::string& error) {
    DataEntry file(doc, kFileName, "", error);
    file.OnlyKeys({"bosses"});
    std::vector<engine::JsonReader> entries = file.Objects("bosses", true);
    if (!file.Ok()) {
        return false;
    }
    std::set<std::string, std::less<>> names;
    for (size_t i = 0; i < entries.size(); ++i) {
        DataEntry entry(entries[i], kFileName, "bosses[" + std::to_string(i) + "]", error);
        BossDef boss;
        const std::string name = entry.String("name");
        // The index is kept and the name added, so later messages say `bosses[0] "BossBrute"`. A
        // missing name is reported by index alone.
        entry.SetEntry(entry.Entry() + " \"" + name + "\"");
        entry.OnlyKeys({"name", "base", "crown", "maxHealth", "damage", "gold", "exp",
                        "collisionDamage", "size", "color", "moveSpeed"});
        boss.base = entry.String("base");
        boss.crown = entry.String("crown", boss.crown);
        if (!entry.Ok()) {
            return false;
        }
        if (name.empty()) {
            return entry.Fail("the name is empty");
        }
        if (!names.insert(name).second || data.FindEnemy(name) != nullptr) {
            return entry.Fail("the name is already taken by another enemy");
        }
        const EnemyDef* base = data.FindEnemy(boss.base);
        if (base == nullptr) {
            return entry.Fail("the base \"" + boss.base + "\" is not an enemy of enemies.json");
        }
        bool knownCrown = false;
        for (std::string_view crown : kCrowns) {
            knownCrown = knownCrown || crown == boss.crown;
        }
        if (!knownCrown) {
            return entry.Fail("unknown crown '" + boss.crown + "' (Crown, Horns, Spikes or Halo)");
        }
        EnemyDef& e = boss.enemy;
        // The whole base is copied first, so what a boss cannot set, such as movement, attack and
        // animator, carries over. The copy also brings the base's name, which is why the name is
        // set afterwards.
        e = *base;
        e.name = name;
        e.maxHealth = entry.Number("maxHealth", e.maxHealth, 0.0f, 1e6f);
        e.damage = entry.Number("damage", e.damage, 0.0f, 1e6f);
        e.gold = entry.Integer("gold", e.gold, 0, 1000000);
        e.exp = entry.Integer("exp", e.exp, 0, 1000000);
        e.collisionDamage = entry.Number("collisionDamage", e.collisionDamage, 0.0f, 1e6f);
        e.size = entry.Vector("size", e.size);
        e.color = entry.Colour("color", e.color);
        e.moveSpeed = entry.Number("moveSpeed", e.moveSpeed, 0.0f, 100.0f);
        if (!entry.Ok()) {
            return false;
        }
        // An entry without "maxHealth" inherits the base's value and fails here, since equal is
        // not enough: over a base of 120, 120 is refused and 121 passes.
        if (e.maxHealth <= base->maxHealth) {
            return entry.Fail("maxHealth must be above the base's " +
                              std::to_string(static_cast<int>(base->maxHealth)) +
                              ": a boss is stronger than its kin");
        }
        // Leaving out "size" fails in the same way. Depth is not compared.
        if (e.size.x <= base->size.x || e.size.y <= base->size.y) {
            return entry.Fail("size must be bigger than the base's in width and height");
        }
        if (e.size.y < e.size.x) {
            return entry.Fail("size needs a width no larger than the height");
        }
        // The ranged reads above have already refused negative values; what is left to catch is a
        // moveSpeed of 0, which lies within 0..100. A boss on a motionless base must therefore
        // give its own speed.
        if (e.damage < 0.0f || e.gold < 0 || e.exp < 0 || e.collisionDamage < 0.0f ||
            e.moveSpeed <= 0.0f) {
            return entry.Fail("damage, rewards and speeds must not be negative");
        }
        data.bosses.push_back(std::move(boss));
    }
    return true;
}

}  // namespace content
