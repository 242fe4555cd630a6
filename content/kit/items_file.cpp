/*
 * Turns the entries of items.json into item objects of the matching class, stopping at the first
 * problem. Each entry is read through a DataEntry, checked against the names seen so far and the
 * table of kinds, then built and appended to the data. The check for required items runs last,
 * because it needs the whole list in place. When the result is false, the data may already hold
 * earlier items, so a caller should drop it, as GameAssets::Load does with its local copy.
 */
#include "content/kit/items_file.h"

#include <array>
#include <memory>
#include <set>

#include "content/kit/data_entry.h"
#include "content/kit/game_data.h"
#include "game/progress/belt.h"
#include "game/progress/helmet.h"
#include "game/progress/ring.h"
#include "game/progress/torch.h"

namespace content {

namespace {

// Pairs a kind with the one group its items must state.
struct Kind {
    const char* kind;
    const char* group;
};

// The groups differ from kind to kind, and the check of the required items relies on that to tell
// kinds apart by group.
constexpr std::array<Kind, 4> kKinds{{
    {"Torch", "Weapon"},
    {"Helmet", "Helmet"},
    {"Ring", "Ring"},
    {"Belt", "Belt"},
}};

// The starting item and the names the menu's test button asks for.
constexpr std::array<const char*, 4> kRequired{"Torch", "Ring", "Belt", "Helmet"};

// Expects a kind that FindKind has accepted: whatever is not one of the first three becomes a
// Belt. A kind added to the table therefore needs its own branch here.
std::unique_ptr<game::ItemBase> MakeOfKind(const std::string& kind, const std::string& name) {
    if (kind == "Torch") {
        return std::make_unique<game::Torch>(name);
    }
    if (kind == "Helmet") {
        return std::make_unique<game::Helmet>(name);
    }
    if (kind == "Ring") {
        return std::make_unique<game::Ring>(name);
    }
    return std::make_unique<game::Belt>(name);
}

// The result points into the constant table, so it stays valid for the whole program; null means
// an unknown kind.
const Kind* FindKind(const std::string& kind) {
    for (const Kind& k : kKinds) {
        if (kind == k.kind) {
            return &k;
        }
    }
    return nullptr;
}

}  // namespace

bool ItemsFile::Read(const engine::JsonReader& doc, GameData& data, std::string& error) {
    DataEntry file(doc, kFileName, "", error);
    file.OnlyKeys({"items"});
    std::vector<engine::JsonReader> entries = file.Objects("items", true);
    if (!file.Ok()) {
        return false;
    }
    if (entries.empty()) {
        return file.Fail("'items' lists no item");
    }
    std::set<std::string, std::less<>> names;
    for (size_t i = 0; i < entries.size(); ++i) {
        DataEntry entry(entries[i], kFileName, "items[" + std::to_string(i) + "]", error);
        const std::string name = entry.String("name");
        // Later messages carry the name as well as the index, as in items[0] "Torch".
        entry.SetEntry(entry.Entry() + " \"" + name + "\"");
        entry.OnlyKeys({"name", "kind", "itemName", "itemGroup", "itemUpgradeCount",
                        "maxUpgradeCount", "baseAttackDamage", "baseAttackSpeed", "baseArmor",
                        "baseHp", "itemImage", "itemImageFrame"});
        const std::string kindName = entry.String("kind");
        const std::string group = entry.String("itemGroup");
        // The checks below use these strings, so a failed read has to end the entry before its
        // values are judged.
        if (!entry.Ok()) {
            return false;
        }
        if (name.empty()) {
            return entry.Fail("the name is empty");
        }
        // insert reports false in second when the name is already in the set, so one call both
        // tests and records it.
        if (!names.insert(name).second) {
            return entry.Fail("the name is already taken by an earlier item");
        }
        const Kind* kind = FindKind(kindName);
        if (kind == nullptr) {
            return entry.Fail("unknown kind '" + kindName + "' (Torch, Helmet, Ring or Belt)");
        }
        if (group != kind->group) {
            return entry.Fail("a " + kindName + " belongs to the group '" + kind->group +
                              "', not '" + group + "'");
        }
        std::unique_ptr<game::ItemBase> item = MakeOfKind(kindName, name);
        item->itemGroup = group;
        item->itemName = entry.String("itemName");
        item->itemUpgradeCount = entry.Integer("itemUpgradeCount", 0, 0, 1000);
        item->maxUpgradeCount = entry.Integer("maxUpgradeCount", 1, 1000);
        item->baseAttackDamage = entry.Number("baseAttackDamage", 0.0f, 1e6f);
        item->baseAttackSpeed = entry.Number("baseAttackSpeed", 0.0f, 100.0f);
        item->baseArmor = entry.Number("baseArmor", 0.0f, 1e6f);
        item->baseHp = entry.Number("baseHp", 0.0f, 1e6f);
        item->itemImage = entry.String("itemImage");
        item->itemImageFrame = entry.String("itemImageFrame");
        if (!entry.Ok()) {
            return false;
        }
        if (item->itemName.empty()) {
            return entry.Fail("the itemName is empty");
        }
        // A count of 1 lies within the bounds given to the read above, so it is refused here, with
        // the reason spelled out.
        if (item->maxUpgradeCount < 2) {
            return entry.Fail("maxUpgradeCount must be at least 2, or the item cannot be upgraded");
        }
        if (item->baseAttackDamage < 0.0f || item->baseArmor < 0.0f || item->baseHp < 0.0f ||
            item->baseAttackSpeed < 0.0f) {
            return entry.Fail("base values must not be negative");
        }
        // Attack speed does not count as a benefit: an item with baseAttackSpeed 1 and zeros for
        // the other three is refused.
        if (item->baseAttackDamage == 0.0f && item->baseArmor == 0.0f && item->baseHp == 0.0f) {
            return entry.Fail("the item adds neither damage, armour nor health");
        }
        if (item->itemImage.empty() || item->itemImageFrame.empty()) {
            return entry.Fail("itemImage and itemImageFrame must name sprites");
        }
        // Reached only after every check of the entry has passed, so no half-read item gets into
        // the data.
        data.items.push_back(std::move(item));
    }
    // Each required name is an asset of the kind of the same name: the starting "Torch" must
    // be a weapon, and so on.
    for (const char* required : kRequired) {
        const game::ItemBase* found = nullptr;
        for (const auto& item : data.items) {
            if (item->name == required) {
                found = item.get();
            }
        }
        if (found == nullptr) {
            return file.Fail("the item \"" + std::string(required) + "\" is missing");
        }
        // Comparing groups is enough to prove the kind, since each item's group was matched to its
        // kind above. An item named "Torch" of kind "Ring" has the group "Ring", not "Weapon", and
        // fails. Every required name must also be a kind in the table, because the result of
        // FindKind is dereferenced unchecked.
        if (found->itemGroup != FindKind(required)->group) {
            return file.Fail("the item \"" + std::string(required) + "\" must be of kind " +
                             required);
        }
    }
    return true;
}

}  // namespace content
