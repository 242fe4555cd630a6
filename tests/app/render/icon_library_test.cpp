#include "app/render/icon_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/render/icon_canvas.h"
#include "content/kit/data_loader.h"
#include "content/kit/game_data.h"
#include "content/kit/skill_list_loader.h"

namespace app {
namespace {

constexpr int kCell = 96;

using Pixels = std::vector<uint8_t>;

// A picture as the atlas would store it; empty when the library has no picture of that name.
Pixels Paint(std::string_view name) {
    IconCanvas canvas(kCell);
    if (!IconLibrary::Paint(name, canvas)) {
        return {};
    }
    Pixels out(static_cast<size_t>(kCell * kCell * 4));
    canvas.CopyTo(out, kCell * 4);
    return out;
}

int Coverage(const Pixels& p) {
    int covered = 0;
    for (size_t i = 3; i < p.size(); i += 4) {
        covered += p[i] > 127 ? 1 : 0;
    }
    return covered;
}

// Share of the pixels covered by either picture that only one of them covers.
float Difference(const Pixels& a, const Pixels& b) {
    int either = 0;
    int one = 0;
    for (size_t i = 3; i < a.size(); i += 4) {
        const bool inA = a[i] > 127;
        const bool inB = b[i] > 127;
        either += inA || inB ? 1 : 0;
        one += inA != inB ? 1 : 0;
    }
    return either == 0 ? 0.0f : static_cast<float>(one) / static_cast<float>(either);
}

content::SkillList ShippedSkills() {
    std::vector<std::string> errors;
    content::SkillList list =
        content::SkillListLoader::Load(content::SkillListLoader::DefaultPath(), errors);
    for (const std::string& e : errors) {
        ADD_FAILURE() << e;
    }
    return list;
}

TEST(IconLibraryTest, EveryListedPictureIsVisibleAndKeepsItsOutlineInsideTheCell) {
    for (std::string_view name : IconLibrary::Names()) {
        SCOPED_TRACE(std::string(name));
        if (name == "vignette") {
            continue;  // full-bleed by design: its own test below
        }
        const Pixels p = Paint(name);
        ASSERT_FALSE(p.empty());
        EXPECT_GT(Coverage(p), kCell * kCell / 20);
        // A shape cut by the cell edge loses its outline there, and filtering would pull the
        // neighbouring cell's pixels in.
        int edgeAlpha = 0;
        for (int i = 0; i < kCell; ++i) {
            for (int at : {i * 4, ((kCell - 1) * kCell + i) * 4, (i * kCell) * 4,
                           (i * kCell + kCell - 1) * 4}) {
                edgeAlpha = std::max(edgeAlpha, static_cast<int>(p[static_cast<size_t>(at) + 3]));
            }
        }
        EXPECT_LT(edgeAlpha, 40);
    }
}

// Stretched over the screen: clear in the middle, so the play stays in view, and strong at the
// edges and corners, where it warns.
TEST(IconLibraryTest, TheVignetteIsClearInTheMiddleAndRedAtTheEdges) {
    const Pixels p = Paint("vignette");
    ASSERT_FALSE(p.empty());
    auto alpha = [&p](int x, int y) {
        return static_cast<int>(p[static_cast<size_t>((y * kCell + x) * 4 + 3)]);
    };
    EXPECT_EQ(alpha(kCell / 2, kCell / 2), 0);
    EXPECT_LT(alpha(kCell / 2, kCell / 3), 10);
    EXPECT_GT(alpha(0, 0), 240);
    EXPECT_GT(alpha(0, kCell / 2), 120);
    EXPECT_GT(alpha(kCell / 2, kCell - 1), 120);
}

TEST(IconLibraryTest, EachShippedSkillHasAPictureOfItsOwn) {
    const content::SkillList list = ShippedSkills();
    ASSERT_GE(list.skills.size(), 7u);
    const std::set<std::string> listed(IconLibrary::Names().begin(), IconLibrary::Names().end());
    std::vector<Pixels> pictures;
    for (const game::UpgadeNamePair& skill : list.skills) {
        // Listed, so it is painted up front and never left to the guess by name.
        EXPECT_TRUE(listed.contains(skill.skillImage)) << skill.skillImage;
        pictures.push_back(Paint(skill.skillImage));
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
        for (size_t j = i + 1; j < pictures.size(); ++j) {
            EXPECT_GT(Difference(pictures[i], pictures[j]), 0.15f)
                << list.skills[i].skillImage << " looks like " << list.skills[j].skillImage;
        }
    }
}

TEST(IconLibraryTest, TheThreeArrowSkillsDoNotFallBackOnTheFanOfArrows) {
    const Pixels fan = Paint("skill_multishot");
    for (std::string_view name : {"skill_diagonal", "skill_front", "skill_multi"}) {
        EXPECT_GT(Difference(Paint(name), fan), 0.15f) << name;
    }
}

TEST(IconLibraryTest, AnUnlistedSkillTakesThePictureOfWhatItsNameMentions) {
    struct Case {
        std::string_view name;
        std::string_view sameAs;
    };
    const Case cases[] = {
        {"skill_Side_Shot", "skill_diagonal"},  {"skill_twin_front", "skill_front"},
        {"skill_double_volley", "skill_multi"}, {"skill_max_health", "skill_health"},
        {"skill_heal_more", "skill_heal"},      {"skill_attack_up", "skill_damage"},
        {"skill_fire_rate", "skill_speed"},     {"skill_back_arrow", "skill_multishot"},
    };
    for (const Case& c : cases) {
        const Pixels p = Paint(c.name);
        ASSERT_FALSE(p.empty()) << c.name;
        EXPECT_EQ(p, Paint(c.sameAs)) << c.name;
    }
    // Any other skill still gets a picture; any other name is not the library's.
    EXPECT_FALSE(Paint("skill_mystery").empty());
    EXPECT_TRUE(Paint("mystery").empty());
}

TEST(IconLibraryTest, EveryItemPictureOfTheShippedDataIsListed) {
    content::GameData data;
    std::string error;
    ASSERT_TRUE(content::DataLoader::Load(content::DataLoader::DefaultDir(), data, error)) << error;
    ASSERT_FALSE(data.items.empty());
    const std::set<std::string> listed(IconLibrary::Names().begin(), IconLibrary::Names().end());
    // Frames ("panel") are the atlas's own; the picture inside must be one of ours.
    for (const auto& item : data.items) {
        EXPECT_TRUE(listed.contains(item->itemImage)) << item->name << ": " << item->itemImage;
    }
}

}  // namespace
}  // namespace app
