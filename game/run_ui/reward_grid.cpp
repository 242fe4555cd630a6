/*
 * Turns a reward into a grid of cloned tiles under a fresh container. Build walks the items and
 * then the material templates, filling each clone before placing it, and one Cursor shared by both
 * loops hands out the positions. A tile with a missing label or picture is still placed, with a
 * warning; an entry with nothing to show is passed over.
 */
#include "game/run_ui/reward_grid.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/progress/item_base.h"

namespace game {

namespace {

// Column and row of the next tile: the column runs 1..4, a fifth tile opens the next row.
struct Cursor {
    int column = 0;
    int row = 0;

    // The first call gives column 1, row 0, so x = 215 - 540 = -325 and y = 0. The fifth finds
    // column 4, goes back to column 1 and opens row 1 at y = -300. The test against 0 keeps the
    // very first tile from opening a row.
    engine::Vec3 Next() {
        if (column % RewardGrid::kTilesPerRow == 0 && column != 0) {
            column = 1;
            ++row;
        } else {
            ++column;
        }
        return engine::Vec3(
            RewardGrid::kColumnStep * static_cast<float>(column) - RewardGrid::kLeftOffset,
            -RewardGrid::kRowStep * static_cast<float>(row), 0.0f);
    }
};

engine::GameObject* CloneTile(engine::Engine& engine, std::string_view templateName) {
    return engine.Instantiate(templateName, engine::Vec3(0.0f), engine::IdentityQuat());
}

// The only place the cursor advances, so an entry skipped earlier leaves no gap. The parent is set
// first because the local position and scale are relative to it.
void Place(engine::GameObject& tile, engine::GameObject& parent, Cursor& cursor) {
    engine::Transform& t = tile.GetTransform();
    t.SetParent(&parent.GetTransform(), false);
    t.SetLocalPosition(cursor.Next());
    t.SetLocalScale(engine::Vec3(1.0f));
}

void SetAmount(engine::GameObject& tile, int32_t amount) {
    if (engine::Label* label = tile.GetComponentInChildren<engine::Label>(true)) {
        label->text = "x" + std::to_string(amount);
    } else {
        tile.GetEngine().GetLog().Warning("Reward tile '" + tile.Name() +
                                          "' has no text label for its amount");
    }
}

void SetChildSprite(engine::GameObject& tile, int child, const std::string& sprite) {
    // The index is checked before the child is fetched; a child that is absent and one without an
    // image end in the same warning.
    engine::Transform* t =
        child < tile.GetTransform().ChildCount() ? tile.GetTransform().GetChild(child) : nullptr;
    engine::Image* image =
        t != nullptr ? t->GetGameObject().GetComponent<engine::Image>() : nullptr;
    if (image == nullptr) {
        tile.GetEngine().GetLog().Warning("Item reward tile '" + tile.Name() +
                                          "' has no image at child " + std::to_string(child));
        return;
    }
    image->sprite = sprite;
}

}  // namespace

// Names must match exactly, case included. On false, `amount` is left as it was.
bool RewardGrid::AmountFor(std::string_view name, const Reward& reward, int32_t& amount) {
    if (name == "Gold") {
        amount = reward.gold;
    } else if (name == "WeaponScroll") {
        amount = reward.weaponScroll;
    } else if (name == "BeltScroll") {
        amount = reward.beltScroll;
    } else if (name == "HelmetScroll") {
        amount = reward.helmetScroll;
    } else if (name == "RingScroll") {
        amount = reward.ringScroll;
    } else {
        return false;
    }
    return true;
}

engine::GameObject* RewardGrid::Build(engine::Engine& engine, engine::GameObject& itemPlace,
                                      std::string_view itemRewardTemplate,
                                      const std::vector<RewardNamePair>& rewardTemplates,
                                      const Reward& reward) {
    // Made even when the reward is empty, so the caller then gets a container without tiles.
    engine::GameObject* parent = engine.CreateObject("Parent Item", &itemPlace.GetTransform());
    parent->AddComponent<engine::RectTransform>();
    parent->GetTransform().SetLocalPosition(engine::Vec3(0.0f));
    parent->GetTransform().SetLocalScale(engine::Vec3(1.0f));

    Cursor cursor;
    if (reward.itemRewards) {
        for (const auto& [item, count] : *reward.itemRewards) {
            // Checked before cloning, so no tile is created that would have to be removed again.
            if (item == nullptr || count < 1) {
                continue;
            }
            engine::GameObject* tile = CloneTile(engine, itemRewardTemplate);
            if (tile == nullptr) {
                continue;
            }
            SetChildSprite(*tile, 0, item->itemImageFrame);
            SetChildSprite(*tile, 1, item->itemImage);
            SetAmount(*tile, count);
            Place(*tile, *parent, cursor);
        }
    }
    // Materials continue where the items stopped: after two items the first material takes column
    // 3, at x = 3 * 215 - 540 = 105.
    for (const RewardNamePair& pair : rewardTemplates) {
        int32_t amount = 0;
        // AmountFor has to run first, as it fills the amount the second test reads.
        if (!AmountFor(pair.name, reward, amount) || amount <= 0) {
            continue;
        }
        engine::GameObject* tile = CloneTile(engine, pair.rewardTemplate);
        if (tile == nullptr) {
            continue;
        }
        SetAmount(*tile, amount);
        Place(*tile, *parent, cursor);
    }
    return parent;
}

}  // namespace game
