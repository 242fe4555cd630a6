/*
 * Builds the level map screen from constant tables of lands and marker positions. Build makes the
 * view's root and the map object, then calls the helpers in turn. The order matters because later
 * siblings are drawn over earlier ones, so the ground comes before the scenery, path, highlight
 * and markers. Objects the view needs to reach later are stored in its fields, either by the
 * helper itself or from its return value. Places on the map are measured from its centre, while
 * the bars and counters are anchored to the screen's edges.
 */
#include "content/menu/level_map_builder.h"

#include <array>
#include <cmath>
#include <string>

#include "content/kit/palette.h"
#include "content/kit/ui_builder.h"
#include "content/menu/menu_kit.h"
#include "content/sound/sound_kit.h"
#include "engine/core/engine.h"
#include "engine/fx/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/menu_ui/main_menu_view.h"
#include "game/menu_ui/map_drag.h"
#include "game/run_ui/button_base.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using Align = engine::Label::Alignment;

// With the origin at the centre, x runs from -1080 to 1080 and y from -1200 to 1200. The outer
// edges in kLands and the x values of the shore bumps are written out to match, so change them
// together.
constexpr Vec2 kMapSize{2160.0f, 2400.0f};
constexpr float kMarkerSize = 190.0f;

// One horizontal band of the map. Each band's top equals the next one's bottom, such as -520
// between Meadow and Desert; a gap would let the map's own ground colour show through.
struct Land {
    // Serves both as the band's object name and as the text on the marker's name plate.
    const char* name;
    // Also colours the shore bumps, so that they read as part of the band they rise from.
    Color ground;
    Color bump;
    Color detail;
    float bottom;  // map units from the centre
    float top;
};

// Bottom to top, the order the levels are played in.
constexpr std::array<Land, 5> kLands{{
    {"Meadow",
     {0.42f, 0.74f, 0.40f, 1.0f},
     {0.36f, 0.66f, 0.35f, 1.0f},
     {0.20f, 0.50f, 0.26f, 1.0f},
     -1200.0f,
     -520.0f},
    {"Desert",
     {0.93f, 0.80f, 0.50f, 1.0f},
     {0.88f, 0.72f, 0.42f, 1.0f},
     {0.74f, 0.56f, 0.30f, 1.0f},
     -520.0f,
     -250.0f},
    {"Frost",
     {0.80f, 0.90f, 0.98f, 1.0f},
     {0.70f, 0.83f, 0.95f, 1.0f},
     {0.50f, 0.66f, 0.86f, 1.0f},
     -250.0f,
     20.0f},
    {"Lava",
     {0.42f, 0.20f, 0.20f, 1.0f},
     {0.34f, 0.15f, 0.16f, 1.0f},
     {1.0f, 0.50f, 0.16f, 1.0f},
     20.0f,
     290.0f},
    {"Void",
     {0.20f, 0.14f, 0.36f, 1.0f},
     {0.16f, 0.11f, 0.30f, 1.0f},
     {0.70f, 0.55f, 1.0f, 1.0f},
     290.0f,
     1200.0f},
}};

// Marker centres on the map, level 1 first.
constexpr std::array<Vec2, 5> kMarkers{{{-230.0f, -650.0f},
                                        {230.0f, -390.0f},
                                        {-200.0f, -120.0f},
                                        {220.0f, 150.0f},
                                        {-40.0f, 430.0f}}};

constexpr Color kPath{1.0f, 0.97f, 0.88f, 0.85f};
constexpr Color kBarBack{0.09f, 0.11f, 0.19f, 0.92f};
constexpr Color kPill{0.06f, 0.08f, 0.15f, 0.82f};
constexpr Color kWarning{0.62f, 0.16f, 0.22f, 0.96f};

// Adds one piece of decoration. It leaves AddImage's last argument at its default, where the map's
// ground passes true to catch drags.
void Blob(engine::Engine& e, GameObject& parent, const char* name, Vec2 at, Vec2 size,
          const char* sprite, const Color& color) {
    UiBuilder::AddImage(*MenuKit::Centered(e, parent, name, at, size), sprite, color);
}

// Lays down one rectangle per land, with a wavy upper edge made of circles. The index is signed
// because the loop counts down past zero; an unsigned one would wrap and never end.
void BuildLands(engine::Engine& e, GameObject& map) {
    // Top land first: each lower land's bumps overlap the one above it.
    for (int i = static_cast<int>(kLands.size()) - 1; i >= 0; --i) {
        const Land& land = kLands[static_cast<size_t>(i)];
        // Meadow, from -1200 to -520, gets a height of 680 and a centre at y = -860.
        const float height = land.top - land.bottom;
        Blob(e, map, land.name, Vec2(0.0f, (land.top + land.bottom) * 0.5f),
             Vec2(kMapSize.x, height), "white", land.ground);
        // The topmost land has no neighbour above it, so it gets no shore.
        if (i + 1 < static_cast<int>(kLands.size())) {
            for (int b = 0; b < 9; ++b) {
                // Nine bumps at steps of 270 run from -1080 to 1080, the full width of the map.
                // Each is 300 wide, so neighbours overlap by 30.
                const float x = -1080.0f + 270.0f * static_cast<float>(b);
                // Shifts each bump by at most 30 units, using a sine of the two indices so the
                // coast looks uneven yet comes out the same on each build. A bump reaches 70 above
                // and below its centre, so it still straddles the border.
                const float wobble = 30.0f * std::sin(static_cast<float>(b * 7 + i));
                Blob(e, map, "Shore", Vec2(x, land.top + wobble), Vec2(300.0f, 140.0f), "circle",
                     land.ground);
            }
        }
    }
}

// Scatters fixed decorations over the lands. The positions are absolute map units and don't follow
// kLands, so moving a band's edges means moving its scenery too. Within each group, later pieces
// cover earlier ones.
void BuildScenery(engine::Engine& e, GameObject& map) {
    // Meadow: trees.
    const std::array<Vec2, 8> trees{{{-430.0f, -860.0f},
                                     {-40.0f, -800.0f},
                                     {380.0f, -700.0f},
                                     {-470.0f, -560.0f},
                                     {60.0f, -560.0f},
                                     {440.0f, -900.0f},
                                     {-250.0f, -960.0f},
                                     {180.0f, -1000.0f}}};
    for (const Vec2& at : trees) {
        // The trunk goes in before the crown, which hides its upper part. It reaches 65 below the
        // tree's position and the crown 50, which leaves 15 units showing.
        Blob(e, map, "Trunk", at + Vec2(0.0f, -40.0f), Vec2(22.0f, 50.0f), "white",
             Color(0.45f, 0.30f, 0.18f, 1.0f));
        Blob(e, map, "Tree", at, Vec2(110.0f, 100.0f), "circle", kLands[0].detail);
        Blob(e, map, "Leaves", at + Vec2(-12.0f, 14.0f), Vec2(60.0f, 50.0f), "circle",
             kLands[0].bump);
    }
    // Desert: dunes and rocks.
    for (const Vec2& at : std::array<Vec2, 5>{{{-450.0f, -330.0f},
                                               {-20.0f, -470.0f},
                                               {430.0f, -300.0f},
                                               {0.0f, -300.0f},
                                               {-380.0f, -460.0f}}}) {
        Blob(e, map, "Dune", at, Vec2(200.0f, 60.0f), "circle", kLands[1].bump);
        Blob(e, map, "Rock", at + Vec2(40.0f, 10.0f), Vec2(46.0f, 36.0f), "panel",
             kLands[1].detail);
    }
    // Frost: snowdrifts.
    for (const Vec2& at : std::array<Vec2, 5>{{{-460.0f, -40.0f},
                                               {60.0f, -200.0f},
                                               {430.0f, -80.0f},
                                               {80.0f, -20.0f},
                                               {-420.0f, -210.0f}}}) {
        Blob(e, map, "Drift", at, Vec2(150.0f, 64.0f), "circle", kLands[2].bump);
        Blob(e, map, "Snow", at + Vec2(-10.0f, 8.0f), Vec2(110.0f, 44.0f), "circle",
             palette::kWhite);
    }
    // Lava: glowing pools.
    for (const Vec2& at : std::array<Vec2, 4>{
             {{-430.0f, 200.0f}, {-10.0f, 70.0f}, {460.0f, 250.0f}, {0.0f, 240.0f}}}) {
        // The faint glow is larger than the pool drawn over it, leaving a rim of 25 units at the
        // sides and 17 above and below.
        Blob(e, map, "Glow", at, Vec2(170.0f, 90.0f), "circle", Color(1.0f, 0.45f, 0.10f, 0.35f));
        Blob(e, map, "Pool", at, Vec2(120.0f, 56.0f), "circle", kLands[3].detail);
    }
    // Void: stars.
    for (const Vec2& at : std::array<Vec2, 7>{{{-440.0f, 390.0f},
                                               {300.0f, 420.0f},
                                               {-260.0f, 560.0f},
                                               {420.0f, 620.0f},
                                               {120.0f, 700.0f},
                                               {-480.0f, 760.0f},
                                               {250.0f, 330.0f}}}) {
        Blob(e, map, "Star", at, Vec2(46.0f, 46.0f), "star", kLands[4].detail);
    }
}

// Dots along a gentle curve from each marker to the next.
void BuildPath(engine::Engine& e, GameObject& map) {
    // Stops one short of the end because each step joins marker i to marker i + 1: five markers
    // make four stretches.
    for (size_t i = 0; i + 1 < kMarkers.size(); ++i) {
        const Vec2 a = kMarkers[i];
        const Vec2 b = kMarkers[i + 1];
        // Control point of a quadratic Bezier curve: the midpoint pushed 120 sideways, left and
        // right in turn so the path winds. The first stretch has its midpoint at (0, -520) and
        // bends through (-120, -520). The curve itself strays half that far, 60 units at its
        // middle.
        const Vec2 bend = (a + b) * 0.5f + Vec2(i % 2 == 0 ? -120.0f : 120.0f, 0.0f);
        constexpr int kDots = 9;
        // Starts at 1 and stops before kDots, since t = 0 and t = 1 are the marker centres. That
        // gives eight dots per stretch.
        for (int d = 1; d < kDots; ++d) {
            const float t = static_cast<float>(d) / static_cast<float>(kDots);
            // For the first stretch, d = 3 gives t = 1/3 and weights of 4/9, 4/9 and 1/9, which
            // puts the dot at about (-130, -563).
            const Vec2 p = (1 - t) * (1 - t) * a + 2 * (1 - t) * t * bend + t * t * b;
            // A dark, slightly larger dot set 4 units lower goes in first and shows as a shadow
            // under the light one.
            Blob(e, map, "PathDot", p + Vec2(0.0f, -4.0f), Vec2(30.0f, 24.0f), "circle",
                 Color(0.0f, 0.0f, 0.1f, 0.22f));
            Blob(e, map, "PathDot", p, Vec2(26.0f, 22.0f), "circle", kPath);
        }
    }
}

// Makes the glow that marks a level, at the map's centre and hidden. At 300 units, with a ring of
// 240, it shows all round a 190-unit marker when placed behind one.
GameObject* BuildHighlight(engine::Engine& e, GameObject& map) {
    GameObject* highlight = MenuKit::Centered(e, map, "LevelHighlight", Vec2(0.0f), Vec2(300.0f));
    UiBuilder::AddImage(*highlight, "circle", Color(1.0f, 0.86f, 0.35f, 0.30f));
    Blob(e, *highlight, "Ring", Vec2(0.0f), Vec2(240.0f), "circle",
         Color(1.0f, 0.93f, 0.6f, 0.35f));
    Blob(e, *highlight, "Sparkle", Vec2(-120.0f, 95.0f), Vec2(44.0f), "star", palette::kWhite);
    Blob(e, *highlight, "Sparkle", Vec2(125.0f, 70.0f), Vec2(32.0f), "star", palette::kWhite);
    // Breathes while the map is up.
    engine::Ref<GameObject> ref = highlight;
    // Scales the whole object, and its children with it, between 0.92 and 1.08, so the 300-unit
    // glow swells from 276 to 324. The tween repeats without end, so the callback holds a Ref and
    // checks it rather than trusting a raw pointer to a destroyed object.
    e.GetSystem<engine::Tweens>()
        .TweenFloat(*highlight, 0.92f, 1.08f, 0.9f,
                    [ref](float s) {
                        if (GameObject* go = ref.Get()) {
                            go->GetTransform().SetLocalScale(engine::Vec3(s, s, 1.0f));
                        }
                    })
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
    highlight->SetActive(false);
    return highlight;
}

// Makes one button per entry in kMarkers and returns their common parent. The parent sits at the
// map's centre with no size, so the marker positions mean the same here as in BuildPath.
GameObject* BuildMarkers(engine::Engine& e, GameObject& map) {
    GameObject* holder = MenuKit::Centered(e, map, "LevelButtons", Vec2(0.0f), Vec2(0.0f));
    for (size_t i = 0; i < kMarkers.size(); ++i) {
        // Names and numbers count from 1 while the tables count from 0, so kMarkers[0] becomes the
        // prefix followed by "1".
        const std::string name = LevelMapBuilder::kMarkerPrefix + std::to_string(i + 1);
        GameObject* marker =
            MenuKit::Centered(e, *holder, name.c_str(), kMarkers[i], Vec2(kMarkerSize));
        // Each marker starts with the locked picture, the same sprite name that Build gives the
        // view as _lockedImage.
        UiBuilder::AddImage(*marker, "level_locked", palette::kWhite, true);
        MenuKit::AddPressButton(*marker);
        MenuKit::Text(e, *marker, "Number", std::to_string(i + 1), Vec2(0.0f, 14.0f),
                      Vec2(kMarkerSize), 84.0f, palette::kWhite);
        // The plate spans y from -147 to -93, so its upper edge just covers the marker's lower
        // edge at -95.
        GameObject* plate =
            MenuKit::Centered(e, *marker, "NamePlate", Vec2(0.0f, -120.0f), Vec2(210.0f, 54.0f));
        UiBuilder::AddImage(*plate, "button", kPill);
        // Indexes kLands with a marker's index, so kLands needs at least as many entries as
        // kMarkers; a shorter table would be read past its end.
        MenuKit::Text(e, *plate, "Name", kLands[i].name, Vec2(0.0f, 2.0f), Vec2(210.0f, 54.0f),
                      32.0f, palette::kCream);
    }
    return holder;
}

void BuildBottomBar(engine::Engine& e, GameObject& view, game::MainMenuView& map) {
    // Anchored to both lower corners, so the width follows the parent and the 0 in the size adds
    // nothing to it. A centre at 110, half the height of 220, sets the bar flush with the bottom
    // edge.
    GameObject* bar = UiBuilder::Element(e, view, "BottomBar", Vec2(0.0f, 0.0f), Vec2(1.0f, 0.0f),
                                         Vec2(0.0f, 110.0f), Vec2(0.0f, 220.0f));
    UiBuilder::AddImage(*bar, "white", kBarBack, true);

    GameObject* inventory =
        UiBuilder::Element(e, *bar, LevelMapBuilder::kInventoryButton, Vec2(0.17f, 0.5f),
                           Vec2(0.0f, 0.0f), Vec2(250.0f, 170.0f));
    UiBuilder::AddImage(*inventory, "button", palette::kBlue, true);
    // The view takes an engine::Button here, so the click sound is added separately. The settings
    // button below gets its sound from AddPressButton and needs no second one.
    map._inventoryButton = inventory->AddComponent<engine::Button>();
    SoundKit::PlayOnClick(*inventory, SoundKit::kButton);
    UiBuilder::AddImage(*MenuKit::Centered(e, *inventory, "Icon", Vec2(0.0f, 22.0f), Vec2(90.0f)),
                        "helmet", palette::kWhite);
    MenuKit::Text(e, *inventory, "Caption", "HERO", Vec2(0.0f, -50.0f), Vec2(250.0f, 50.0f), 36.0f,
                  palette::kWhite);

    // Raised by 16, the tab reaches 231 above the screen's bottom and so stands 11 units proud of
    // the bar.
    GameObject* tab = UiBuilder::Element(e, *bar, "LevelTab", Vec2(0.5f, 0.5f), Vec2(0.0f, 16.0f),
                                         Vec2(330.0f, 210.0f));
    UiBuilder::AddImage(*tab, "button", palette::kGold);
    MenuKit::Text(e, *tab, "Caption", "LEVEL", Vec2(0.0f, 50.0f), Vec2(330.0f, 60.0f), 40.0f,
                  palette::kInk);
    engine::Label* level = MenuKit::Text(e, *tab, "MaxLevelText", "1", Vec2(0.0f, -30.0f),
                                         Vec2(330.0f, 110.0f), 96.0f, palette::kInk);
    // The view keeps the label's object rather than the label. The "1" is just the text it starts
    // with.
    map._maxLevelText = &level->GetGameObject();

    GameObject* settings =
        UiBuilder::Element(e, *bar, LevelMapBuilder::kSettingsButton, Vec2(0.83f, 0.5f),
                           Vec2(0.0f, 0.0f), Vec2(250.0f, 170.0f));
    UiBuilder::AddImage(*settings, "button", palette::kBlue, true);
    MenuKit::AddPressButton(*settings);
    map._settingsButton = settings;
    UiBuilder::AddImage(*MenuKit::Centered(e, *settings, "Icon", Vec2(0.0f, 22.0f), Vec2(90.0f)),
                        "settings", palette::kWhite);
    MenuKit::Text(e, *settings, "Caption", "SETTINGS", Vec2(0.0f, -50.0f), Vec2(250.0f, 50.0f),
                  36.0f, palette::kWhite);
}

// Coins, energy and the refill countdown, over every view; the warning box beneath them.
void BuildCounters(engine::Engine& e, GameObject& overlay, game::MainMenuView& map) {
    // Hangs from the overlay, not the view's root, so hiding the map's root doesn't hide it. It is
    // flush with the top edge: half of 200 below it.
    GameObject* top = UiBuilder::Element(e, overlay, "TopBar", Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f),
                                         Vec2(0.0f, -100.0f), Vec2(0.0f, 200.0f));
    UiBuilder::AddImage(*top, "white", Color(0.05f, 0.06f, 0.12f, 0.55f));

    GameObject* energy = UiBuilder::Element(e, *top, "EnergyPill", Vec2(0.27f, 0.5f),
                                            Vec2(0.0f, 6.0f), Vec2(440.0f, 120.0f));
    UiBuilder::AddImage(*energy, "button", kPill);
    UiBuilder::AddImage(
        *UiBuilder::Element(e, *energy, "Icon", Vec2(0.0f, 0.5f), Vec2(62.0f, 0.0f), Vec2(96.0f)),
        "energy", palette::kWhite);
    // Spans x from 115 to 315 inside the pill, just right of the icon, which ends at 110.
    GameObject* energyText = UiBuilder::Element(e, *energy, "EnergyText", Vec2(0.0f, 0.5f),
                                                Vec2(215.0f, 16.0f), Vec2(200.0f, 80.0f));
    UiBuilder::AddLabel(*energyText, "20/20", 58.0f, palette::kCream, Align::MiddleLeft);
    map._energyText = energyText;
    GameObject* countText = UiBuilder::Element(e, *energy, "CountText", Vec2(0.0f, 0.5f),
                                               Vec2(215.0f, -34.0f), Vec2(200.0f, 40.0f));
    UiBuilder::AddLabel(*countText, "", 32.0f, Color(0.55f, 0.90f, 1.0f, 1.0f), Align::MiddleLeft);
    // The countdown starts empty and hidden; the view gets its object through _countText.
    countText->SetActive(false);
    map._countText = countText;

    GameObject* coins = UiBuilder::Element(e, *top, "CoinPill", Vec2(0.73f, 0.5f), Vec2(0.0f, 6.0f),
                                           Vec2(440.0f, 120.0f));
    UiBuilder::AddImage(*coins, "button", kPill);
    UiBuilder::AddImage(
        *UiBuilder::Element(e, *coins, "Icon", Vec2(0.0f, 0.5f), Vec2(62.0f, 0.0f), Vec2(96.0f)),
        "coin", palette::kWhite);
    GameObject* gold = UiBuilder::Element(e, *coins, "GoldText", Vec2(0.0f, 0.5f),
                                          Vec2(250.0f, 0.0f), Vec2(260.0f, 90.0f));
    UiBuilder::AddLabel(*gold, "0", 60.0f, palette::kGold, Align::MiddleLeft);
    map._gold = gold;

    // Covers 225 to 435 below the top edge, which leaves a gap of 25 under the 200-unit top bar.
    GameObject* box = UiBuilder::Element(e, overlay, "EnergyBox", Vec2(0.5f, 1.0f),
                                         Vec2(0.0f, -330.0f), Vec2(960.0f, 210.0f));
    UiBuilder::AddImage(*box, "panel", kWarning);
    UiBuilder::AddImage(
        *UiBuilder::Element(e, *box, "Icon", Vec2(0.0f, 0.5f), Vec2(90.0f, 0.0f), Vec2(120.0f)),
        "energy", palette::kWhite);
    // Shifted right by 60 so that its left edge, at -330 from the box's centre, begins where the
    // icon ends.
    GameObject* warning = UiBuilder::Element(e, *box, "EnergyWarningText", Vec2(0.5f),
                                             Vec2(60.0f, 0.0f), Vec2(780.0f, 190.0f));
    UiBuilder::AddLabel(*warning, "", 40.0f, palette::kWhite);
    map._energyBox = box;
    map._energyWarningText = warning;
    box->SetActive(false);
}

}  // namespace

// Returns the view component, which belongs to the root object made here. The view keeps a pointer
// to `items`, so the repository must outlive it.
game::MainMenuView* LevelMapBuilder::Build(engine::Engine& e, GameObject& canvas,
                                           GameObject& overlay, game::ItemRepo& items,
                                           bool developerControls, bool tutorial) {
    GameObject* root = MenuKit::FullScreen(e, canvas, kViewName);
    auto* view = root->AddComponent<game::MainMenuView>();
    view->itemRepo = &items;
    view->_normalImage = "level_done";
    view->_activatedImage = "level_current";
    view->_lockedImage = "level_locked";

    // A child of the root made before the hint and the bars, so the map slides beneath them when
    // dragged.
    GameObject* map = MenuKit::Centered(e, *root, kMapName, Vec2(0.0f), kMapSize);
    // The ground catches the drags the markers let through.
    UiBuilder::AddImage(*map, "white", kLands[0].ground, true);
    map->AddComponent<game::MapDrag>();
    BuildLands(e, *map);
    BuildScenery(e, *map);
    BuildPath(e, *map);
    view->_particleObject = BuildHighlight(e, *map);
    view->_levelObjects = BuildMarkers(e, *map);

    // The hint covers 270 to 390 above the bottom edge, clear of the 220-unit bar and the raised
    // level tab.
    if (tutorial) {
        GameObject* hint = UiBuilder::Element(e, *root, "TutorialHint", Vec2(0.5f, 0.0f),
                                              Vec2(0.0f, 330.0f), Vec2(900.0f, 120.0f));
        UiBuilder::AddImage(*hint, "button", Color(0.06f, 0.08f, 0.15f, 0.9f));
        MenuKit::Text(e, *hint, "Text", "Tap a level, then PLAY to start your adventure",
                      Vec2(0.0f, 2.0f), Vec2(880.0f, 110.0f), 38.0f, palette::kGold);
    }
    BuildBottomBar(e, *root, *view);
    if (developerControls) {
        GameObject* dummy = MenuKit::CaptionButton(
            e, *root, kDummyButton, "DEV +items +300", Vec2(1.0f, 0.0f), Vec2(-170.0f, 300.0f),
            Vec2(300.0f, 90.0f), palette::kPillar, palette::kInk);
        // _dummyButton is set on this branch alone, so code that uses it must allow for a menu
        // without developer controls.
        view->_dummyButton = MenuKit::AddPressButton(*dummy);
    }
    BuildCounters(e, overlay, *view);
    return view;
}

}  // namespace content
