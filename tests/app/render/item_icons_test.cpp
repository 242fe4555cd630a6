/*
 * Paints the picture of every loaded item and of four runes, then compares raw pixels to show that
 * no two pictures match and that each sits on its group's plate. Paint gives the RGBA bytes,
 * PlateColor samples one point of them, and Distance turns two samples into a number for the
 * thresholds. A second test checks the icon names against the library's list.
 */
#include "app/render/item_icons.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/render/icon_library.h"
#include "content/kit/data_loader.h"
#include "content/kit/game_data.h"
#include "game/progress/item_base.h"

namespace app {
namespace {

constexpr int kCell = 96;

// A name the library refuses gives an empty vector, which the caller has to rule out before
// PlateColor indexes into it.
std::vector<uint8_t> Paint(std::string_view name) {
    IconCanvas canvas(kCell);
    if (!IconLibrary::Paint(name, canvas)) {
        return {};
    }
    std::vector<uint8_t> out(static_cast<size_t>(kCell * kCell * 4));
    canvas.CopyTo(out, kCell * 4);
    return out;
}

// The plate's colour just inside its rim, near the lower left corner, where no object reaches.
std::array<uint8_t, 3> PlateColor(const std::vector<uint8_t>& p) {
    // Integer maths on a 96-pixel cell gives x = 15 and y = 76, so i = (76 * 96 + 15) * 4 = 29244.
    const size_t x = kCell * 16 / 100;
    const size_t y = kCell * 80 / 100;  // rows run from the top
    const size_t i = (y * kCell + x) * 4;
    return {p[i], p[i + 1], p[i + 2]};
}

// Sums the three channel differences, from 0 for equal colours to 765 for black against white.
int Distance(const std::array<uint8_t, 3>& a, const std::array<uint8_t, 3>& b) {
    int d = 0;
    for (size_t i = 0; i < 3; ++i) {
        d += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
    }
    return d;
}

TEST(ItemIconsTest, EveryItemAndRuneHasItsOwnPictureOnItsGroupsPlate) {
    content::GameData data;
    std::string error;
    ASSERT_TRUE(content::DataLoader::Load(content::DataLoader::DefaultDir(), data, error)) << error;
    std::map<std::string, std::vector<std::string>> pictures;  // group -> picture names
    for (const auto& item : data.items) {
        pictures[item->itemGroup].push_back(item->itemImage);
    }
    for (const char* group : {"Weapon", "Helmet", "Ring", "Belt"}) {
        pictures[group].push_back(std::string(group) + "_Rune_");
    }
    // The loop above creates the four keys itself, so a fifth could only come from an item with
    // another group.
    ASSERT_EQ(pictures.size(), 4u);

    // Pictures kept as byte strings: the same pixels, the same key.
    std::set<std::string> seen;
    std::map<std::string, std::array<uint8_t, 3>> plates;
    for (const auto& [group, names] : pictures) {
        for (const std::string& name : names) {
            const std::vector<uint8_t> p = Paint(name);
            ASSERT_FALSE(p.empty()) << name;
            EXPECT_TRUE(seen.insert(std::string(p.begin(), p.end())).second)
                << name << " looks like another picture";
            const auto plate = PlateColor(p);
            // emplace keeps the colour already stored, so every later picture is measured against
            // the first one of its group.
            auto [it, first] = plates.emplace(group, plate);
            if (!first) {
                EXPECT_LT(Distance(it->second, plate), 30)
                    << name << " is not on the " << group << " plate";
            }
        }
    }
    // The four plates are far apart.
    for (const auto& [a, ca] : plates) {
        for (const auto& [b, cb] : plates) {
            // Takes each pair once and skips a plate against itself: six checks for four groups.
            if (a < b) {
                EXPECT_GT(Distance(ca, cb), 120) << a << " and " << b;
            }
        }
    }
}

TEST(ItemIconsTest, TheLibraryListsThemAndNamesNothingElse) {
    const std::set<std::string_view> listed(IconLibrary::Names().begin(),
                                            IconLibrary::Names().end());
    for (std::string_view name : ItemIcons::Names()) {
        EXPECT_TRUE(listed.contains(name)) << name;
    }
    IconCanvas canvas(8);
    EXPECT_FALSE(ItemIcons::Paint("item_kazoo", canvas));
}

}  // namespace
}  // namespace app
