/*
 * Builds a full-screen page with the level's title and name, three hero stats, a row for equipped
 * items and a play button with its price. RegisterTemplates supplies the cell for that row under
 * kItemCell, and Build gives the view this name together with the labels, holder and buttons it
 * works with. The texts set here are starting values. Blocks are created from back to front, so
 * their order decides what lies on top.
 */
#include "content/menu/level_detail_builder.h"

#include <string>

#include "content/kit/palette.h"
#include "content/kit/ui_builder.h"
#include "content/menu/menu_kit.h"
#include "engine/core/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/menu_ui/level_detail_menu_view.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kBackdrop{0.07f, 0.09f, 0.17f, 1.0f};
constexpr Color kBoard{0.12f, 0.14f, 0.26f, 0.98f};
constexpr Color kHeader{0.30f, 0.58f, 0.98f, 1.0f};
constexpr Color kTile{0.20f, 0.24f, 0.40f, 1.0f};
constexpr Color kCaption{0.70f, 0.76f, 0.95f, 1.0f};
constexpr Vec2 kCell{190.0f, 190.0f};

// Returns only the value label, the part that changes. The children have the same names in every
// tile, so a search by name has to start from the tile. Tiles 280 wide and 310 apart leave gaps of
// 30.
engine::Label* StatTile(engine::Engine& e, GameObject& board, const char* name, const char* icon,
                        const char* caption, float x) {
    GameObject* tile = MenuKit::Centered(e, board, name, Vec2(x, 170.0f), Vec2(280.0f, 240.0f));
    UiBuilder::AddImage(*tile, "panel", kTile);
    UiBuilder::AddImage(*MenuKit::Centered(e, *tile, "Icon", Vec2(0.0f, 50.0f), Vec2(100.0f)), icon,
                        palette::kWhite);
    MenuKit::Text(e, *tile, "Caption", caption, Vec2(0.0f, -22.0f), Vec2(260.0f, 44.0f), 32.0f,
                  kCaption);
    return MenuKit::Text(e, *tile, "Value", "0", Vec2(0.0f, -76.0f), Vec2(260.0f, 70.0f), 58.0f,
                         palette::kCream);
}

}  // namespace

void LevelDetailBuilder::RegisterTemplates(engine::Engine& engine) {
    // The cell has no button and its frame takes no presses: the row only shows what is equipped.
    engine.Templates().Register(kItemCell, [](GameObject& root) {
        engine::Engine& e = root.GetEngine();
        root.AddComponent<engine::RectTransform>()->SetSizeDelta(kCell);
        UiBuilder::AddImage(*MenuKit::Centered(e, root, "Frame", Vec2(0.0f), kCell), "panel",
                            kTile);
        UiBuilder::AddImage(*MenuKit::Centered(e, root, "Picture", Vec2(0.0f), kCell * 0.66f), "",
                            palette::kWhite);
    });
}

game::LevelDetailMenuView* LevelDetailBuilder::Build(engine::Engine& e, GameObject& canvas,
                                                     int playCost) {
    GameObject* root = MenuKit::FullScreen(e, canvas, kViewName);
    UiBuilder::AddImage(*root, "white", kBackdrop, true);
    auto* view = root->AddComponent<game::LevelDetailMenuView>();
    // The view gets the same price that is printed on the play button below. That label is not
    // handed over, so a later change to this field alone would leave the old number on the button.
    view->playCost = playCost;
    view->itemTemplate = kItemCell;
    // The order is the level order; the first entry matches the starting texts of the header.
    view->levelNames = {"Meadow", "Desert", "Frost", "Lava", "Void"};

    GameObject* board =
        MenuKit::Centered(e, *root, "Board", Vec2(0.0f, -60.0f), Vec2(1000.0f, 1320.0f));
    UiBuilder::AddImage(*board, "panel", kBoard);

    // The board's top edge is at -60 + 660 = 600 and the header reaches down to 630 - 115 = 515,
    // so it has to be created after the board to lie over it.
    GameObject* header =
        MenuKit::Centered(e, *root, "Header", Vec2(0.0f, 630.0f), Vec2(860.0f, 230.0f));
    UiBuilder::AddImage(*header, "button", kHeader);
    view->levelTitleText = MenuKit::Text(e, *header, "LevelTitle", "Level 1", Vec2(0.0f, 30.0f),
                                         Vec2(840.0f, 120.0f), 96.0f, palette::kWhite);
    view->levelNameText = MenuKit::Text(e, *header, "LevelName", "Meadow", Vec2(0.0f, -62.0f),
                                        Vec2(840.0f, 60.0f), 46.0f, palette::kCream);

    MenuKit::Text(e, *board, "HeroTitle", "HERO", Vec2(0.0f, 400.0f), Vec2(900.0f, 70.0f), 56.0f,
                  palette::kGold);
    view->charHPText = StatTile(e, *board, "HealthTile", "heart", "Health", -310.0f);
    view->charAttackText = StatTile(e, *board, "AttackTile", "sword", "Attack", 0.0f);
    view->charArmorText = StatTile(e, *board, "ArmorTile", "helmet", "Armor", 310.0f);

    MenuKit::Text(e, *board, "EquippedTitle", "EQUIPPED", Vec2(0.0f, -50.0f), Vec2(900.0f, 70.0f),
                  56.0f, palette::kGold);
    // Columns 1 to 4 of the row lie centred on the holder.
    GameObject* place = MenuKit::Centered(e, *board, "ItemPlace", Vec2(0.0f, -200.0f), Vec2(0.0f));
    view->itemPlace = place;

    GameObject* play =
        MenuKit::Centered(e, *board, kPlayButton, Vec2(0.0f, -450.0f), Vec2(600.0f, 180.0f));
    // Only this background takes presses; the caption, energy icon and cost on top of it are
    // decoration.
    UiBuilder::AddImage(*play, "button", palette::kGreen, true);
    MenuKit::AddPressButton(*play);
    MenuKit::Text(e, *play, "Caption", "PLAY", Vec2(-60.0f, 6.0f), Vec2(360.0f, 150.0f), 86.0f,
                  palette::kWhite);
    UiBuilder::AddImage(*MenuKit::Centered(e, *play, "Energy", Vec2(150.0f, 4.0f), Vec2(80.0f)),
                        "energy", palette::kWhite);
    MenuKit::Text(e, *play, "Cost", std::to_string(playCost), Vec2(215.0f, 4.0f),
                  Vec2(80.0f, 100.0f), 64.0f, palette::kWhite);
    view->_playButton = play;

    // Created last because it overlaps the header: the button spans -505 to -375, while the header
    // starts at -430.
    GameObject* back =
        MenuKit::Centered(e, *root, kBackButton, Vec2(-440.0f, 560.0f), Vec2(130.0f, 130.0f));
    UiBuilder::AddImage(*back, "circle", Color(0.80f, 0.25f, 0.30f, 1.0f), true);
    UiBuilder::AddImage(*MenuKit::Centered(e, *back, "Icon", Vec2(0.0f), Vec2(80.0f)), "close",
                        palette::kWhite);
    MenuKit::AddPressButton(*back);
    view->_backButton = back;
    return view;
}

}  // namespace content
