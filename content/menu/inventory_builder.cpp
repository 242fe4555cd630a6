/*
 * Builds the inventory screen and registers the templates for the cells in its bag.
 * RegisterTemplates stores one item cell and seven material cells under fixed names, and Build
 * passes the same names to the view, so the two have to agree. Build creates the screen from back
 * to front: backdrop, bag, a cover above the bag, title and back button, equipment, and last the
 * detail pop-up, because later children lie over earlier ones. The helpers return the image, label
 * or object that a view needs, and the builders store these pointers in the view's fields.
 */
#include "content/menu/inventory_builder.h"

#include <string>

#include "content/kit/palette.h"
#include "content/kit/ui_builder.h"
#include "content/menu/menu_kit.h"
#include "content/sound/sound_kit.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/menu_ui/bag_scroll.h"
#include "game/menu_ui/detail_menu_view.h"
#include "game/menu_ui/equipment_view.h"
#include "game/menu_ui/inventory_menu_view.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Used for the backdrop and again for TopCover. Both need the same colour at full alpha, or the
// cover would show as a band and the rows under it would shine through.
constexpr Color kBackdrop{0.07f, 0.09f, 0.17f, 1.0f};
constexpr Color kBoard{0.12f, 0.14f, 0.26f, 0.98f};
constexpr Color kTile{0.20f, 0.24f, 0.40f, 1.0f};
constexpr Color kSlot{0.16f, 0.20f, 0.34f, 1.0f};
constexpr Color kCaption{0.70f, 0.76f, 0.95f, 1.0f};
constexpr Color kShade{0.0f, 0.0f, 0.05f, 0.72f};
constexpr Color kRed{0.80f, 0.25f, 0.30f, 1.0f};
constexpr Vec2 kItemCellSize{200.0f, 200.0f};
// Shown at 1.5 times, a material cell is as wide as the columns allow.
constexpr Vec2 kMaterialCellSize{140.0f, 140.0f};

// The look of one material cell. The names have to match kMaterials in the header, from which
// Build fills the view, so a new material needs an entry in both lists.
struct MaterialLook {
    const char* name;
    const char* picture;
    Color tint;
};

// The runes have their own pictures; the test parts borrow plain icons.
constexpr MaterialLook kMaterialLooks[] = {
    {"Weapon_Rune_", "Weapon_Rune_", palette::kWhite},
    {"Helmet_Rune_", "Helmet_Rune_", palette::kWhite},
    {"Ring_Rune_", "Ring_Rune_", palette::kWhite},
    {"Belt_Rune_", "Belt_Rune_", palette::kWhite},
    {"BoltMaterial", "energy", Color(0.80f, 0.84f, 0.92f, 1.0f)},
    {"CogMaterial", "settings", Color(0.80f, 0.84f, 0.92f, 1.0f)},
    {"ScrewMaterial", "gem", Color(0.80f, 0.84f, 0.92f, 1.0f)},
};

// Pairs the button with its click sound, so no control made through here stays silent. It adds no
// image: the object needs one that takes presses, its own or a child's as in the item cell.
engine::Button* AddButton(GameObject& go) {
    SoundKit::PlayOnClick(go, SoundKit::kButton);
    return go.AddComponent<engine::Button>();
}

// Only the circle takes presses, through the final true; the icon is decoration. No Button is
// added here, so the caller has to pass the result to AddButton.
GameObject* RoundButton(engine::Engine& e, GameObject& parent, const char* name, Vec2 position,
                        const char* icon, const Color& color) {
    GameObject* go = MenuKit::Centered(e, parent, name, position, Vec2(130.0f));
    UiBuilder::AddImage(*go, "circle", color, true);
    UiBuilder::AddImage(*MenuKit::Centered(e, *go, "Icon", Vec2(0.0f), Vec2(80.0f)), icon,
                        palette::kWhite);
    return go;
}

// The picture on the plate takes the presses, not the plate. Its image is returned so that the
// caller can hand it to the view; until it is changed it shows the icon of the group. Plates are
// 210 wide and the slots 230 apart, which leaves 20 units between neighbours.
engine::Image* Slot(engine::Engine& e, GameObject& board, const char* name, const char* group,
                    const char* caption, float x) {
    GameObject* plate = MenuKit::Centered(e, board, (std::string(name) + "Plate").c_str(),
                                          Vec2(x, 50.0f), Vec2(210.0f));
    UiBuilder::AddImage(*plate, "panel", kSlot);
    GameObject* slot = MenuKit::Centered(e, *plate, name, Vec2(0.0f), Vec2(170.0f));
    engine::Image* image = UiBuilder::AddImage(*slot, group, palette::kWhite, true);
    AddButton(*slot);
    MenuKit::Text(e, board, (std::string(name) + "Caption").c_str(), caption, Vec2(x, -85.0f),
                  Vec2(220.0f, 44.0f), 32.0f, kCaption);
    return image;
}

// The label itself carries the given name and the pill around it gets the suffix, as in HpText
// inside HpTextPill, so a search for the plain name finds the text and not its background.
engine::Label* StatPill(engine::Engine& e, GameObject& board, const char* name, const char* icon,
                        float x) {
    GameObject* pill = MenuKit::Centered(e, board, (std::string(name) + "Pill").c_str(),
                                         Vec2(x, -180.0f), Vec2(290.0f, 110.0f));
    UiBuilder::AddImage(*pill, "button", kTile);
    UiBuilder::AddImage(*MenuKit::Centered(e, *pill, "Icon", Vec2(-90.0f, 0.0f), Vec2(76.0f)), icon,
                        palette::kWhite);
    return MenuKit::Text(e, *pill, name, "0", Vec2(40.0f, 2.0f), Vec2(190.0f, 90.0f), 56.0f,
                         palette::kCream);
}

GameObject* Pointer(engine::Engine& e, GameObject& parent, const char* name, Vec2 position) {
    GameObject* arrow = MenuKit::Centered(e, parent, name, position, Vec2(110.0f));
    UiBuilder::AddImage(*arrow, "arrow", palette::kGold);
    return arrow;
}

// Fills two components: the slot images go to an EquipmentView on the board, the three totals
// straight to the inventory view. The inventory view also receives the EquipmentView and reaches
// the slots through it.
void BuildEquipment(engine::Engine& e, GameObject& root, game::InventoryMenuView& view) {
    GameObject* board =
        MenuKit::Centered(e, root, "EquipmentBoard", Vec2(0.0f, 330.0f), Vec2(1000.0f, 520.0f));
    UiBuilder::AddImage(*board, "panel", kBoard);
    MenuKit::Text(e, *board, "EquippedTitle", "EQUIPPED", Vec2(0.0f, 205.0f), Vec2(900.0f, 70.0f),
                  52.0f, palette::kGold);
    auto* slots = board->AddComponent<game::EquipmentView>();
    slots->weapon = Slot(e, *board, "WeaponSlot", "weapon", "Weapon", -345.0f);
    slots->helmet = Slot(e, *board, "HelmetSlot", "helmet", "Helmet", -115.0f);
    slots->ring = Slot(e, *board, "RingSlot", "ring", "Ring", 115.0f);
    slots->belt = Slot(e, *board, "BeltSlot", "belt", "Belt", 345.0f);
    view.equipmentView = slots;
    // Pills 290 wide and 320 apart span -465 to 465 on a board that ends at 500. Their top edge,
    // -180 + 55 = -125, stays clear of the slot captions, which end at -85 - 22 = -107.
    view.attackDamageText = StatPill(e, *board, "AttackDamageText", "sword", -320.0f);
    view.hpText = StatPill(e, *board, "HpText", "heart", 0.0f);
    view.armorText = StatPill(e, *board, "ArmorText", "helmet", 320.0f);
}

// Has to run after the root's other children are made, or they would lie over the shade. The
// tutorial flag adds just the two arrows on the card's buttons; Build sets the item and main menu
// arrows on the returned view.
game::DetailMenuView* BuildDetail(engine::Engine& e, GameObject& root, bool tutorial) {
    GameObject* layer = MenuKit::FullScreen(e, root, InventoryBuilder::kDetailName);
    // The shade keeps presses off the grid underneath.
    UiBuilder::AddImage(*layer, "white", kShade, true);
    auto* detail = layer->AddComponent<game::DetailMenuView>();

    GameObject* card =
        MenuKit::Centered(e, *layer, "ItemCard", Vec2(0.0f, -20.0f), Vec2(900.0f, 1120.0f));
    UiBuilder::AddImage(*card, "panel", kBoard);
    GameObject* header =
        MenuKit::Centered(e, *card, "Header", Vec2(0.0f, 470.0f), Vec2(760.0f, 150.0f));
    UiBuilder::AddImage(*header, "button", palette::kBlue);
    detail->itemName = MenuKit::Text(e, *header, "ItemName", "", Vec2(0.0f, 4.0f),
                                     Vec2(740.0f, 130.0f), 64.0f, palette::kWhite);

    GameObject* frame = MenuKit::Centered(e, *card, "ItemFrame", Vec2(0.0f, 170.0f), Vec2(360.0f));
    detail->itemFrame = UiBuilder::AddImage(*frame, "panel", kTile);
    detail->itemImage = UiBuilder::AddImage(
        *MenuKit::Centered(e, *frame, "ItemImage", Vec2(0.0f), Vec2(280.0f)), "", palette::kWhite);

    GameObject* level =
        MenuKit::Centered(e, *card, "LevelPill", Vec2(0.0f, -70.0f), Vec2(320.0f, 90.0f));
    UiBuilder::AddImage(*level, "button", palette::kGold);
    detail->itemUpgradeLevel =
        MenuKit::Text(e, *level, "ItemUpgradeLevel", "Lv.1/1", Vec2(0.0f, 2.0f),
                      Vec2(300.0f, 80.0f), 50.0f, palette::kInk);

    MenuKit::Text(e, *card, "CostCaption", "UPGRADE COST", Vec2(0.0f, -165.0f), Vec2(700.0f, 50.0f),
                  36.0f, kCaption);
    GameObject* cost =
        MenuKit::Centered(e, *card, "CostPill", Vec2(0.0f, -240.0f), Vec2(380.0f, 100.0f));
    UiBuilder::AddImage(*cost, "button", kTile);
    UiBuilder::AddImage(*MenuKit::Centered(e, *cost, "Coin", Vec2(-120.0f, 0.0f), Vec2(70.0f)),
                        "coin", palette::kWhite);
    detail->upgradeCost = MenuKit::Text(e, *cost, "UpgradeCost", "0", Vec2(40.0f, 2.0f),
                                        Vec2(260.0f, 90.0f), 56.0f, palette::kGold);

    // At 380 wide and centred on -205 and 205, the two buttons leave 30 units between them: EQUIP
    // ends at -15 and UPGRADE begins at 15.
    GameObject* equip = MenuKit::CaptionButton(
        e, *card, InventoryBuilder::kEquipButton, "EQUIP", Vec2(0.5f), Vec2(-205.0f, -420.0f),
        Vec2(380.0f, 150.0f), palette::kGreen, palette::kWhite);
    detail->equipButton = AddButton(*equip);
    GameObject* upgrade = MenuKit::CaptionButton(
        e, *card, InventoryBuilder::kUpgradeButton, "UPGRADE", Vec2(0.5f), Vec2(205.0f, -420.0f),
        Vec2(380.0f, 150.0f), palette::kBlue, palette::kWhite);
    detail->upgradeButton = AddButton(*upgrade);
    // With a half size of 65 the button reaches 465 and 585, past the card's corner at 450 and
    // 560. It also overlaps the end of the header, so it is created later to lie on top.
    GameObject* exit =
        RoundButton(e, *card, InventoryBuilder::kExitButton, Vec2(400.0f, 520.0f), "close", kRed);
    detail->exitButton = AddButton(*exit);

    if (tutorial) {
        // The pointers walk the player through upgrade, then equip.
        detail->upgradeArrow = Pointer(e, *upgrade, "UpgradeArrow", Vec2(0.0f, 140.0f));
        GameObject* equipArrow = Pointer(e, *equip, "EquipArrow", Vec2(0.0f, 140.0f));
        // Equip is the second step, so its arrow starts hidden while the upgrade arrow starts
        // visible. The arrow's lower edge is 140 - 55 = 85, 10 units above the button's top at 75.
        equipArrow->SetActive(false);
        detail->equipArrow = equipArrow;
    }
    return detail;
}

}  // namespace

void InventoryBuilder::RegisterTemplates(engine::Engine& engine) {
    engine.Templates().Register(kItemCell, [](GameObject& root) {
        engine::Engine& e = root.GetEngine();
        root.AddComponent<engine::RectTransform>()->SetSizeDelta(kItemCellSize);
        UiBuilder::AddImage(*MenuKit::Centered(e, root, "Frame", Vec2(0.0f), kItemCellSize),
                            "panel", kTile, true);
        UiBuilder::AddImage(
            *MenuKit::Centered(e, root, "Picture", Vec2(0.0f), kItemCellSize * 0.7f), "",
            palette::kWhite);
        // The button sits on the root while the frame, a child of the same size, takes the press,
        // so the whole cell works as one button.
        AddButton(root);
    });
    for (const MaterialLook& look : kMaterialLooks) {
        // The look is captured by value, so the builder keeps its own copy however late it runs.
        // The names inside are string literals and live as long as the program.
        engine.Templates().Register(look.name, [look](GameObject& root) {
            engine::Engine& e = root.GetEngine();
            root.AddComponent<engine::RectTransform>()->SetSizeDelta(kMaterialCellSize);
            // Unlike the item cell, this one has no press flag and no button: materials are only
            // displayed.
            UiBuilder::AddImage(*MenuKit::Centered(e, root, "Frame", Vec2(0.0f), kMaterialCellSize),
                                "panel", kSlot);
            UiBuilder::AddImage(
                *MenuKit::Centered(e, root, "Picture", Vec2(0.0f, 8.0f), kMaterialCellSize * 0.7f),
                look.picture, look.tint);
            // The count is aligned right and its box ends at 30 + 40 = 70, the right edge of the
            // cell. The picture sits 8 higher than the centre to leave it more room.
            GameObject* count =
                MenuKit::Centered(e, root, "Count", Vec2(30.0f, -48.0f), Vec2(80.0f, 40.0f));
            UiBuilder::AddLabel(*count, "0", 30.0f, palette::kCream,
                                engine::Label::Alignment::MiddleRight);
        });
    }
}

// Both branches at the end assign the detail pointer, so whatever the caller had in it is
// replaced.
game::InventoryMenuView* InventoryBuilder::Build(engine::Engine& e, GameObject& canvas,
                                                 bool tutorial, game::DetailMenuView*& detail) {
    GameObject* root = MenuKit::FullScreen(e, canvas, kViewName);
    UiBuilder::AddImage(*root, "white", kBackdrop, true);
    auto* view = root->AddComponent<game::InventoryMenuView>();
    view->itemTemplate = kItemCell;
    for (const char* name : kMaterials) {
        view->materialObjects.emplace_back(name);
    }

    // The board's edges lie at -450 + 490 = 40 and -450 - 490 = -940. The holder below stands at
    // -450 + 590 = 140, which gives the scroll height of 140 + 940 = 1080. Whoever moves or
    // resizes the board has to work out that height again.
    GameObject* bag =
        MenuKit::Centered(e, *root, "BagBoard", Vec2(0.0f, -450.0f), Vec2(1000.0f, 980.0f));
    UiBuilder::AddImage(*bag, "panel", kBoard);
    // Columns 1 to 4 sit at -400 ... 350 of the holder: moved right by 25 they are centred,
    // and the first row lands near the top of the bag.
    GameObject* place = MenuKit::Centered(e, *bag, kScrollPlace, Vec2(25.0f, 590.0f), Vec2(0.0f));
    // The view and BagScroll get the same holder: the cells have to hang under the object that is
    // scrolled.
    view->scrollPlace = place;
    auto* scroll = bag->AddComponent<game::BagScroll>();
    scroll->content = place->GetComponent<engine::RectTransform>();
    // From the holder's place down to the bag's bottom edge.
    scroll->visibleHeight = 1080.0f;
    // Rows dragged up go under the top of the screen.
    UiBuilder::AddImage(
        *UiBuilder::Element(e, *root, "TopCover", Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f),
                            Vec2(0.0f, -460.0f), Vec2(0.0f, 920.0f)),
        "white", kBackdrop, true);

    // Title, back button and equipment are created after TopCover because they share its area and
    // would otherwise be hidden by it.
    MenuKit::Text(e, *root, "Title", "HERO", Vec2(0.0f, 670.0f), Vec2(700.0f, 110.0f), 84.0f,
                  palette::kGold);
    GameObject* back =
        RoundButton(e, *root, kBackButton, Vec2(-440.0f, 670.0f), "close", palette::kBlue);
    view->_mainMenuButton = AddButton(*back);

    BuildEquipment(e, *root, *view);

    if (tutorial) {
        GameObject* hint = MenuKit::Centered(e, *root, "TutorialItemHint", Vec2(0.0f), Vec2(0.0f));
        // Places the arrow over the weapon slot: the slot's picture ends at 330 + 50 + 85 = 465,
        // and the arrow's lower edge is 520 - 55 = 465.
        GameObject* holder =
            MenuKit::Centered(e, *hint, "PointerHolder", Vec2(-345.0f, 520.0f), Vec2(0.0f));
        GameObject* itemArrow = Pointer(e, *holder, "ItemArrow", Vec2(0.0f));
        GameObject* mainArrow = Pointer(e, *back, "MainMenuArrow", Vec2(0.0f, -130.0f));
        mainArrow->SetActive(false);
        // Created after the item arrow so that the pop-up covers it. The arrows can be handed over
        // only now, since their fields belong to the view returned here.
        detail = BuildDetail(e, *root, tutorial);
        detail->itemArrow = itemArrow;
        detail->mainMenuArrow = mainArrow;
    } else {
        detail = BuildDetail(e, *root, tutorial);
    }
    return view;
}

}  // namespace content
