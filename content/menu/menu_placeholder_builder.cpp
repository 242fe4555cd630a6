/*
 * Builds three simple menu screens that share one layout: a backdrop, a board with a title and a
 * back button. The public functions pick the view type, the names and the backdrop colour, and the
 * Screen template does the rest.
 */
#include "content/menu/menu_placeholder_builder.h"

#include "content/kit/palette.h"
#include "content/kit/ui_builder.h"
#include "content/menu/menu_kit.h"
#include "content/sound/sound_kit.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "game/menu_ui/detail_menu_view.h"
#include "game/menu_ui/inventory_menu_view.h"
#include "game/menu_ui/settings_menu_view.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// T must be a component with a _backButton field that accepts an engine::Button pointer, and must
// convert to game::View for the callers' return type.
template <typename T>
T* Screen(engine::Engine& e, GameObject& canvas, const char* name, const char* title,
          const Color& backdrop) {
    GameObject* root = MenuKit::FullScreen(e, canvas, name);
    // The backdrop fills the screen and passes true, as the map's ground does to catch drags, so
    // touches beside the board land on it and not on a view behind.
    UiBuilder::AddImage(*root, "white", backdrop, true);
    auto* view = root->AddComponent<T>();
    GameObject* board =
        MenuKit::Centered(e, *root, "Board", Vec2(0.0f, -40.0f), Vec2(960.0f, 1100.0f));
    UiBuilder::AddImage(*board, "panel", Color(0.12f, 0.14f, 0.26f, 0.98f));
    MenuKit::Text(e, *board, "Title", title, Vec2(0.0f, 420.0f), Vec2(900.0f, 110.0f), 80.0f,
                  palette::kGold);
    GameObject* back = MenuKit::CaptionButton(
        e, *board, MenuPlaceholderBuilder::kBackButton, "BACK", Vec2(0.5f), Vec2(0.0f, -400.0f),
        Vec2(460.0f, 150.0f), palette::kBlue, palette::kWhite);
    // CaptionButton supplies just the looks, so the click component and its sound are added here.
    view->_backButton = back->AddComponent<engine::Button>();
    SoundKit::PlayOnClick(*back, SoundKit::kButton);
    return view;
}

}  // namespace

game::View* MenuPlaceholderBuilder::Inventory(engine::Engine& e, GameObject& canvas) {
    return Screen<game::InventoryMenuView>(e, canvas, "InventoryMenuView", "HERO",
                                           Color(0.07f, 0.09f, 0.17f, 1.0f));
}

// The backdrop has an alpha of 0.6, so the screen behind stays visible, dimmed. The other two are
// opaque.
game::View* MenuPlaceholderBuilder::ItemDetail(engine::Engine& e, GameObject& canvas) {
    return Screen<game::DetailMenuView>(e, canvas, "DetailMenuView", "ITEM",
                                        Color(0.0f, 0.0f, 0.05f, 0.6f));
}

game::View* MenuPlaceholderBuilder::Settings(engine::Engine& e, GameObject& canvas) {
    return Screen<game::SettingsMenuView>(e, canvas, "SettingsMenuView", "SETTINGS",
                                          Color(0.07f, 0.09f, 0.17f, 1.0f));
}

}  // namespace content
