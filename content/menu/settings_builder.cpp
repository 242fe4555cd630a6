/*
 * Builds the settings screen as a tree of objects under the canvas and returns its
 * SettingsMenuView with the sprite names, the privacy address and the button pointers filled in.
 * Build lays out the backdrop, board and header, then calls the row and button helpers, which
 * create the objects and hand back the engine::Button that the view stores. Clicks are not handled
 * here: the builder only wires the view and, for developers, a TestButtons component on a panel of
 * its own.
 */
#include "content/menu/settings_builder.h"

#include "content/kit/palette.h"
#include "content/kit/ui_builder.h"
#include "content/menu/menu_kit.h"
#include "content/sound/sound_kit.h"
#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/menu_ui/settings_menu_view.h"
#include "game/menu_ui/test_buttons.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kBackdrop{0.07f, 0.09f, 0.17f, 1.0f};
constexpr Color kBoard{0.12f, 0.14f, 0.26f, 0.98f};
constexpr Color kTile{0.20f, 0.24f, 0.40f, 1.0f};
constexpr Color kCaption{0.70f, 0.76f, 0.95f, 1.0f};

// Toggles, test buttons, privacy and back all go through here, so each has the click sound on the
// same object that carries the button.
engine::Button* AddButton(GameObject& go) {
    SoundKit::PlayOnClick(go, SoundKit::kButton);
    return go.AddComponent<engine::Button>();
}

// The toggle takes the plain name and the row gets the suffix, so kMusicToggle names the button
// object and "MusicToggleRow" its row. Only the square at the right is a button; the icon and the
// caption are not.
engine::Button* ToggleRow(engine::Engine& e, GameObject& board, const char* name, const char* icon,
                          const char* caption, float y) {
    // The joined string is a temporary that lives to the end of this statement, so the pointer
    // from c_str() is good for this call only.
    GameObject* row = MenuKit::Centered(e, board, (std::string(name) + "Row").c_str(),
                                        Vec2(0.0f, y), Vec2(840.0f, 160.0f));
    UiBuilder::AddImage(*row, "button", kTile);
    UiBuilder::AddImage(*MenuKit::Centered(e, *row, "Icon", Vec2(-330.0f, 0.0f), Vec2(96.0f)), icon,
                        palette::kWhite);
    engine::Label* text = MenuKit::Text(e, *row, "Caption", caption, Vec2(-60.0f, 2.0f),
                                        Vec2(420.0f, 100.0f), 54.0f, palette::kCream);
    text->alignment = engine::Label::Alignment::MiddleLeft;
    GameObject* toggle = MenuKit::Centered(e, *row, name, Vec2(320.0f, 0.0f), Vec2(120.0f));
    // No saved setting is read here: a toggle is first drawn as checked, and the view gets both
    // sprite names in Build.
    UiBuilder::AddImage(*toggle, SettingsBuilder::kChecked, palette::kWhite, true);
    return AddButton(*toggle);
}

engine::Button* SmallButton(engine::Engine& e, GameObject& parent, const char* name,
                            const char* caption, Vec2 position, const Color& color) {
    GameObject* go = MenuKit::CaptionButton(e, parent, name, caption, Vec2(0.5f), position,
                                            Vec2(250.0f, 90.0f), color, palette::kWhite);
    return AddButton(*go);
}

// Columns 250 wide at -275, 0 and 275 leave gaps of 25 and span 800 of the panel's 840. The rows,
// 90 tall at 15 and -85, are 10 apart.
void BuildTestButtons(engine::Engine& e, GameObject& board) {
    GameObject* panel =
        MenuKit::Centered(e, board, "TestButtons", Vec2(0.0f, -480.0f), Vec2(840.0f, 260.0f));
    UiBuilder::AddImage(*panel, "button", Color(0.25f, 0.16f, 0.05f, 0.6f));
    MenuKit::Text(e, *panel, "Caption", "DEVELOPER", Vec2(0.0f, 95.0f), Vec2(800.0f, 50.0f), 34.0f,
                  palette::kPillar);
    auto* tests = panel->AddComponent<game::TestButtons>();
    const Color add = palette::kGreen;
    const Color remove = Color(0.80f, 0.25f, 0.30f, 1.0f);
    tests->_addBolt = SmallButton(e, *panel, "AddBolt", "+10 Bolt", Vec2(-275.0f, 15.0f), add);
    tests->_addCog = SmallButton(e, *panel, "AddCog", "+10 Cog", Vec2(0.0f, 15.0f), add);
    tests->_addScrew = SmallButton(e, *panel, "AddScrew", "+10 Screw", Vec2(275.0f, 15.0f), add);
    tests->_deleteBolt =
        SmallButton(e, *panel, "DeleteBolt", "-10 Bolt", Vec2(-275.0f, -85.0f), remove);
    tests->_deleteCog = SmallButton(e, *panel, "DeleteCog", "-10 Cog", Vec2(0.0f, -85.0f), remove);
    tests->_deleteScrew =
        SmallButton(e, *panel, "DeleteScrew", "-10 Screw", Vec2(275.0f, -85.0f), remove);
}

}  // namespace

game::SettingsMenuView* SettingsBuilder::Build(engine::Engine& e, GameObject& canvas,
                                               const std::string& privacyUrl,
                                               bool developerControls) {
    GameObject* root = MenuKit::FullScreen(e, canvas, kViewName);
    UiBuilder::AddImage(*root, "white", kBackdrop, true);
    auto* view = root->AddComponent<game::SettingsMenuView>();
    view->_checked = kChecked;
    view->_notChecked = kNotChecked;
    view->privacyUrl = privacyUrl;

    // The board is 1320 tall around -60, so it reaches up to 600. The header spans 545 to 715 and
    // straddles that edge.
    GameObject* board =
        MenuKit::Centered(e, *root, "Board", Vec2(0.0f, -60.0f), Vec2(960.0f, 1320.0f));
    UiBuilder::AddImage(*board, "panel", kBoard);
    GameObject* header =
        MenuKit::Centered(e, *root, "Header", Vec2(0.0f, 630.0f), Vec2(760.0f, 170.0f));
    UiBuilder::AddImage(*header, "button", palette::kBlue);
    UiBuilder::AddImage(*MenuKit::Centered(e, *header, "Icon", Vec2(-290.0f, 0.0f), Vec2(100.0f)),
                        "settings", palette::kWhite);
    MenuKit::Text(e, *header, "Title", "SETTINGS", Vec2(40.0f, 4.0f), Vec2(600.0f, 140.0f), 84.0f,
                  palette::kWhite);

    // Rows 160 tall and 180 apart leave gaps of 20. The last one ends at 10 and the privacy button
    // starts at -5, so a further row means moving everything below it.
    view->_musicButton = ToggleRow(e, *board, kMusicToggle, "music", "Music", 450.0f);
    view->_soundButton = ToggleRow(e, *board, kSoundToggle, "sound", "Sound", 270.0f);
    view->_notificationsButton =
        ToggleRow(e, *board, kNotificationsToggle, "energy", "Notifications", 90.0f);

    GameObject* privacy =
        MenuKit::CaptionButton(e, *board, kPrivacyButton, "PRIVACY POLICY", Vec2(0.5f),
                               Vec2(0.0f, -70.0f), Vec2(640.0f, 130.0f), kTile, palette::kCream);
    view->_privacyButton = AddButton(*privacy);
    GameObject* back =
        MenuKit::CaptionButton(e, *board, kBackButton, "BACK", Vec2(0.5f), Vec2(0.0f, -230.0f),
                               Vec2(460.0f, 150.0f), palette::kGreen, palette::kWhite);
    view->_backButton = AddButton(*back);
    // The test panel covers -610 to -350 and the version text sits at -560, so they share one
    // place and only one of them is built.
    if (developerControls) {
        BuildTestButtons(e, *board);
    } else {
        MenuKit::Text(e, *board, "Version", "onethumb", Vec2(0.0f, -560.0f), Vec2(600.0f, 50.0f),
                      30.0f, kCaption);
    }
    return view;
}

}  // namespace content
