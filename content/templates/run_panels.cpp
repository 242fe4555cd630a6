/*
 * Builds the interface of a level scene out of code. Register names the reward tile builders, and
 * Build makes one run canvas plus a separate fade canvas. Small builders create each element under
 * its parent, and siblings made later draw over earlier ones, so the order of calls in Build is
 * the stacking order of the screen. The builders also hand the created labels, buttons, images and
 * groups to the game components, which drive them afterwards. The in-game panel has to exist
 * before the skill choice and the pause cover, because both are wired into it.
 */
#include "content/templates/run_panels.h"

#include <string>

#include "content/kit/palette.h"
#include "content/kit/ui_builder.h"
#include "content/sound/sound_kit.h"
#include "content/templates/skill_templates.h"
#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/fx/feedback_player.h"
#include "engine/ui/alpha_follower.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/run/boss_bar.h"
#include "game/run_ui/button_feel.h"
#include "game/run_ui/fail_panel.h"
#include "game/run_ui/in_game_panel.h"
#include "game/run_ui/success_panel.h"
#include "game/run_ui/ui_manager.h"
#include "game/skills/skill_panel.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using Align = engine::Label::Alignment;

constexpr Color kHudBack{0.09f, 0.11f, 0.19f, 0.80f};
constexpr Color kBarBack{0.06f, 0.08f, 0.15f, 0.90f};
constexpr Color kExperience{0.42f, 0.80f, 1.0f, 1.0f};
constexpr Color kDummyStick{1.0f, 1.0f, 1.0f, 0.45f};
constexpr Color kFade{0.02f, 0.03f, 0.07f, 1.0f};
// Alpha 0 leaves the backdrop invisible as built. The picture is still created at full size,
// because it has to catch touches and be there for the panel that holds it.
constexpr Color kBackdrop{0.02f, 0.03f, 0.08f, 0.0f};
constexpr Color kBoard{0.10f, 0.12f, 0.22f, 0.96f};
constexpr Color kSlot{0.20f, 0.24f, 0.40f, 1.0f};
// Both header colours start at alpha 0 and carry only the tint. The title and stars follow the
// picture's opacity, so a visible alpha here would show the whole header from the start.
constexpr Color kVictory{0.99f, 0.72f, 0.20f, 0.0f};
constexpr Color kDefeat{0.80f, 0.25f, 0.30f, 0.0f};
constexpr Color kGreyStar{0.30f, 0.32f, 0.44f, 1.0f};
constexpr Color kSubtitlePlate{0.06f, 0.07f, 0.13f, 0.88f};
constexpr Color kPauseDim{0.02f, 0.03f, 0.08f, 0.62f};

// The in-game panel's top bar and the row beneath it.
constexpr float kTopBarY = -110.0f;
// With the bar centred on its position, a height of 150 at -110 covers 35 to 185 units below the
// top edge. The pause cover starts at 200 and so clears it; change these values together.
constexpr Vec2 kTopBarSize{1020.0f, 150.0f};
constexpr float kLevelRowY = -245.0f;
constexpr Vec2 kBarSize{800.0f, 46.0f};
// Taken off the whole size, so half of it shows on each side. The 800 x 46 experience bar gets a
// 788 x 34 fill with a 6 unit rim. The boss bar uses the same inset.
constexpr Vec2 kBarInset{12.0f, 12.0f};
// The picture of the stick sits where a thumb usually lands.
constexpr float kDummyStickY = 380.0f;
// The handle is drawn at 0.45 of this, which is 135 units, so both parts of the picture scale
// together.
constexpr float kDummyStickSize = 300.0f;

// The boss's bar runs across the top under the level row; its banner sits above the middle.
constexpr float kBossBarY = -350.0f;
constexpr Vec2 kBossBarSize{960.0f, 44.0f};
constexpr Vec2 kBossBannerSize{900.0f, 190.0f};
constexpr float kBossBannerY = 420.0f;
constexpr Color kBossFill{0.92f, 0.20f, 0.22f, 1.0f};
constexpr Color kBossPlate{0.10f, 0.04f, 0.08f, 0.86f};

// The pause cover leaves the top bar uncovered, so its button still resumes.
constexpr float kPauseCoverTop = 200.0f;
// The title and button offsets count from the middle of the cover, not of the screen. The cover's
// middle lies 100 units lower, so a title at 160 ends up 60 above the screen's middle.
constexpr Vec2 kPauseTitleSize{900.0f, 180.0f};
constexpr float kPauseTitleY = 160.0f;
constexpr Vec2 kResumeButtonSize{520.0f, 150.0f};
constexpr float kResumeButtonY = -90.0f;

// Result panels: header above the board, the grid's first row under the board's title.
constexpr float kHeaderY = 640.0f;
// The header spans 540 to 740 above the middle and the board's top edge is at 410. The subtitle
// plate, 150 below the header's centre and 84 high, fills 448 to 532, just inside that gap.
constexpr Vec2 kHeaderSize{880.0f, 200.0f};
constexpr float kBoardY = -120.0f;
constexpr Vec2 kBoardSize{980.0f, 1060.0f};
constexpr float kBoardTitleY = 430.0f;
constexpr float kItemPlaceY = 200.0f;
constexpr float kNextButtonY = -410.0f;
// Title, item place and button are placed relative to the board. At -410 with a height of 150 the
// button ends at -485, which is 45 units above the board's lower edge at -530.
constexpr Vec2 kNextButtonSize{560.0f, 150.0f};

// Reward tiles: frame and picture above, the amount beneath.
constexpr Vec2 kTileSize{190.0f, 250.0f};
// Shifted up by 30, the frame covers -60 to 120 of a tile that spans -125 to 125. The amount's box
// begins at -70, so the number stays clear of the frame.
constexpr Vec2 kTileFrameSize{180.0f, 180.0f};
constexpr float kTileFrameY = 30.0f;
constexpr Vec2 kTilePictureSize{124.0f, 124.0f};
constexpr Vec2 kTileBadgeSize{64.0f, 64.0f};
// Relative to the frame's centre, not the tile's. The 64 unit badge reaches 58 + 32 = 90 to the
// right, exactly the frame's edge, and overlaps the lower right corner of the picture.
constexpr Vec2 kTileBadgePosition{58.0f, -28.0f};
constexpr float kTileAmountY = -100.0f;

// Anchors the element to the middle of its parent, so the position is an offset from there with y
// pointing up. Moving the parent carries the element along.
GameObject* Centered(engine::Engine& e, GameObject& parent, const char* name, Vec2 position,
                     Vec2 size) {
    return UiBuilder::Element(e, parent, name, Vec2(0.5f), position, size);
}

// Stretches over the parent by anchoring to its opposite corners with no extra size. It fills the
// screen only under a canvas or another stretched object: under the header it takes the header's
// 880 x 200.
GameObject* FullScreen(engine::Engine& e, GameObject& parent, const char* name) {
    GameObject* go = e.CreateObject(name, &parent.GetTransform());
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetAnchors(Vec2(0.0f), Vec2(1.0f));
    rect->SetSizeDelta(Vec2(0.0f));
    return go;
}

// Presses in on the way down, like every button of the game.
void AddPressFeel(GameObject& go) {
    auto* feedback = go.AddComponent<engine::FeedbackPlayer>();
    // The negative amount makes the punch shrink the button instead of enlarging it.
    feedback->feedbacks.push_back(engine::ScalePunch{{}, -0.08f, 0.15f});
    feedback->feedbacks.push_back(SoundKit::Cue(SoundKit::kButton));
    // The player sits on the same object as the component that points to it, so the pointer stays
    // valid as long as the button exists.
    go.AddComponent<game::ButtonFeel>()->scaleDownFeedback = feedback;
}

// The sorting order ranks whole canvases against each other: the fade canvas at 100 covers the run
// canvas at 10, whatever the order of their children.
engine::Canvas* MakeScreenCanvas(GameObject& root, int sortingOrder) {
    root.AddComponent<engine::RectTransform>();
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

// Tiles.

GameObject* TileBase(GameObject& root, const char* frameSprite) {
    // Has to run before a tile adds anything else. That makes the frame child 0 and puts it
    // beneath the picture, badge and amount.
    engine::Engine& e = root.GetEngine();
    root.AddComponent<engine::RectTransform>()->SetSizeDelta(kTileSize);
    GameObject* frame = Centered(e, root, "Frame", Vec2(0.0f, kTileFrameY), kTileFrameSize);
    UiBuilder::AddImage(*frame, frameSprite, kSlot);
    return frame;
}

// Added last by both tile builders, so the child positions of frame and picture don't depend on
// it.
void TileAmount(GameObject& root) {
    GameObject* amount = Centered(root.GetEngine(), root, "Amount", Vec2(0.0f, kTileAmountY),
                                  Vec2(kTileSize.x, 60.0f));
    UiBuilder::AddLabel(*amount, "x0", 52.0f, palette::kCream);
}

// Child 0 the frame, child 1 the picture: the panel sets both from the item's data.
void BuildItemTile(GameObject& root) {
    // No sprite is named for the picture because one template serves every item. The material
    // tiles below have theirs fixed when they are built.
    TileBase(root, "panel");
    UiBuilder::AddImage(
        *Centered(root.GetEngine(), root, "Picture", Vec2(0.0f, kTileFrameY), kTilePictureSize), "",
        palette::kWhite);
    TileAmount(root);
}

// Used for rewards whose picture is known in advance. Pass null for `badge` to leave the badge
// out, as the gold tile does; the four scroll tiles share one picture and differ only in the
// badge.
void BuildMaterialTile(GameObject& root, const char* picture, const char* badge) {
    TileBase(root, "panel");
    engine::Engine& e = root.GetEngine();
    UiBuilder::AddImage(*Centered(e, root, "Picture", Vec2(0.0f, kTileFrameY), kTilePictureSize),
                        picture, palette::kWhite);
    if (badge != nullptr) {
        // A scroll is the rune of one item group: its badge says which.
        GameObject* plate = Centered(e, root, "Badge", kTileBadgePosition + Vec2(0.0f, kTileFrameY),
                                     kTileBadgeSize);
        UiBuilder::AddImage(*plate, "circle", Color(0.12f, 0.14f, 0.26f, 1.0f));
        // The icon is a child of the plate and takes 0.78 of its size, about 50 of 64 units, so a
        // rim of the disc stays visible around it.
        UiBuilder::AddImage(*Centered(e, *plate, "Icon", Vec2(0.0f), kTileBadgeSize * 0.78f), badge,
                            palette::kWhite);
    }
    TileAmount(root);
}

// In-game panel.

void BuildTopBar(engine::Engine& e, GameObject& panelRoot, game::InGamePanel& panel) {
    // Hangs from the top edge, so the bar keeps its distance from it on taller screens. Inside it
    // the coin and the counter hold to the left end and the pause button to the right end.
    GameObject* bar = UiBuilder::Element(e, panelRoot, "TopBar", Vec2(0.5f, 1.0f),
                                         Vec2(0.0f, kTopBarY), kTopBarSize);
    UiBuilder::AddImage(*bar, "panel", kHudBack);
    UiBuilder::AddImage(*UiBuilder::Element(e, *bar, "CoinIcon", Vec2(0.0f, 0.5f),
                                            Vec2(80.0f, 0.0f), Vec2(92.0f, 92.0f)),
                        "coin", palette::kWhite);
    GameObject* gold = UiBuilder::Element(e, *bar, "GoldText", Vec2(0.0f, 0.5f), Vec2(275.0f, 0.0f),
                                          Vec2(300.0f, 90.0f));
    panel.goldValueText =
        UiBuilder::AddLabel(*gold, "0", 60.0f, palette::kCream, Align::MiddleLeft);

    GameObject* pause = UiBuilder::Element(e, *bar, "PauseButton", Vec2(1.0f, 0.5f),
                                           Vec2(-80.0f, 0.0f), Vec2(112.0f, 112.0f));
    // The last argument makes the picture take touches, which a button needs. The icons on top
    // leave it out.
    UiBuilder::AddImage(*pause, "button", palette::kBlue, true);
    panel.pauseButton = pause->AddComponent<engine::Button>();
    AddPressFeel(*pause);
    panel.pauseIcon =
        UiBuilder::AddImage(*Centered(e, *pause, "PauseIcon", Vec2(0.0f), Vec2(64.0f, 64.0f)),
                            "pause", palette::kWhite);
    // Both icons are built on the same button at nearly the same spot, and neither is switched off
    // here. The panel receives both pointers so that it can tell them apart.
    panel.resumeIcon = UiBuilder::AddImage(
        *Centered(e, *pause, "ResumeIcon", Vec2(6.0f, 0.0f), Vec2(64.0f, 64.0f)), "play",
        palette::kWhite);
}

void BuildExperienceRow(engine::Engine& e, GameObject& panelRoot, game::InGamePanel& panel) {
    // The bar is shifted 60 to the right to make room for the level badge. It spans -340 to 460
    // and the badge -480 to -310, so the badge covers the first 30 units of the bar.
    GameObject* back = UiBuilder::Element(e, panelRoot, "ExperienceBack", Vec2(0.5f, 1.0f),
                                          Vec2(60.0f, kLevelRowY), kBarSize);
    UiBuilder::AddImage(*back, "bar_bg", kBarBack);
    GameObject* fill = Centered(e, *back, "ExperienceBar", Vec2(0.0f), kBarSize - kBarInset);
    engine::Image* bar = UiBuilder::AddImage(*fill, "bar_fill", kExperience);
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->fillOrigin = 0;
    // Starts empty, matching the "Lv.1" label of a fresh run; the boss bar below starts full
    // instead.
    bar->fillAmount = 0.0f;
    // The panel gets the object that carries the fill picture, not the picture itself, unlike the
    // boss bar, which takes the image.
    panel.experienceBar = fill;
    panel.barSpeed = RunPanels::kBarSeconds;
    panel.baseExperiencePoint = RunPanels::kExperiencePerLevel;

    // Built after the bar so that it draws over the bar's left end.
    GameObject* badge = UiBuilder::Element(e, panelRoot, "LevelBadge", Vec2(0.5f, 1.0f),
                                           Vec2(-395.0f, kLevelRowY), Vec2(170.0f, 96.0f));
    UiBuilder::AddImage(*badge, "button", palette::kGold);
    GameObject* level = Centered(e, *badge, "LevelText", Vec2(0.0f, 4.0f), Vec2(170.0f, 90.0f));
    panel.levelText = UiBuilder::AddLabel(*level, "Lv.1", 50.0f, palette::kInk);
}

void BuildDummyJoystick(engine::Engine& e, GameObject& panelRoot, game::InGamePanel& panel) {
    // Hangs from the bottom edge, unlike the rest of this panel. It is only a picture: neither
    // part takes touches, and the working stick goes into the separate joystick layer.
    GameObject* dummy = UiBuilder::Element(e, panelRoot, "DummyJoystick", Vec2(0.5f, 0.0f),
                                           Vec2(0.0f, kDummyStickY), Vec2(kDummyStickSize));
    UiBuilder::AddImage(*dummy, "joystick_base", kDummyStick);
    UiBuilder::AddImage(*Centered(e, *dummy, "Handle", Vec2(0.0f), Vec2(kDummyStickSize * 0.45f)),
                        "joystick_handle", kDummyStick);
    panel.dummyJoystick = dummy;
}

game::InGamePanel* BuildInGamePanel(engine::Engine& e, GameObject& canvas) {
    GameObject* root = FullScreen(e, canvas, "InGamePanel");
    auto* panel = root->AddComponent<game::InGamePanel>();
    // The tag the panel registers under with the UI manager. Keep it distinct from the tags of the
    // skill, success and failure panels, or a lookup by tag becomes ambiguous.
    panel->panelName = "ingamepanel";
    auto* group = root->AddComponent<engine::CanvasGroup>();
    panel->canvasGroup = group;
    BuildTopBar(e, *root, *panel);
    BuildExperienceRow(e, *root, *panel);
    BuildDummyJoystick(e, *root, *panel);
    return panel;
}

void BuildBossBar(engine::Engine& e, GameObject& canvas) {
    GameObject* root = FullScreen(e, canvas, "BossHud");
    // The component sits on the full-screen root and gets the bar and the banner as separate
    // children. Either can be switched off without disabling the component itself.
    auto* boss = root->AddComponent<game::BossBar>();
    GameObject* bar = UiBuilder::Element(e, *root, "BossBar", Vec2(0.5f, 1.0f),
                                         Vec2(0.0f, kBossBarY), kBossBarSize);
    UiBuilder::AddImage(*bar, "bar_bg", kBarBack);
    GameObject* fill = Centered(e, *bar, "BossFill", Vec2(0.0f), kBossBarSize - kBarInset);
    engine::Image* image = UiBuilder::AddImage(*fill, "bar_fill", kBossFill);
    image->fillMethod = engine::Image::FillMethod::Horizontal;
    image->fillOrigin = 0;
    image->fillAmount = 1.0f;
    GameObject* name = Centered(e, *bar, "BossName", Vec2(0.0f, 50.0f), Vec2(900.0f, 60.0f));
    // Both texts start empty because the boss's name isn't known while the scene is being built.
    boss->title = UiBuilder::AddLabel(*name, "", 44.0f, palette::kCream);
    boss->bar = bar;
    boss->fill = image;

    GameObject* banner =
        Centered(e, *root, "BossBanner", Vec2(0.0f, kBossBannerY), kBossBannerSize);
    UiBuilder::AddImage(*banner, "panel", kBossPlate);
    // The group lets the plate and its title fade as one. It belongs to the banner alone and
    // leaves the health bar's opacity untouched.
    boss->bannerGroup = banner->AddComponent<engine::CanvasGroup>();
    boss->bannerTitle = UiBuilder::AddLabel(
        *Centered(e, *banner, "BossTitle", Vec2(0.0f, 6.0f), kBossBannerSize - Vec2(40.0f, 30.0f)),
        "", 104.0f, palette::kGold);
    // A boss's name can be of any length, so the 104 point title shrinks to stay inside its 860 x
    // 160 box.
    boss->bannerTitle->shrinkToFit = true;
    boss->banner = banner;
}

// Over the stick and the skill choice, under the result panels: while paused nothing behind it
// takes a touch.
void BuildPauseOverlay(engine::Engine& e, GameObject& canvas, game::InGamePanel& panel) {
    GameObject* root = FullScreen(e, canvas, "PauseOverlay");
    // Anchored to all four sides, then made 200 shorter and moved down by half of that. The lower
    // edge stays on the screen's edge and the upper edge drops by 200: on a 1920 high canvas the
    // cover is 1720 high.
    GameObject* cover =
        UiBuilder::Element(e, *root, "Dim", Vec2(0.0f), Vec2(1.0f),
                           Vec2(0.0f, -0.5f * kPauseCoverTop), Vec2(0.0f, -kPauseCoverTop));
    UiBuilder::AddImage(*cover, "", kPauseDim, true);
    UiBuilder::AddLabel(
        *Centered(e, *cover, "PausedTitle", Vec2(0.0f, kPauseTitleY), kPauseTitleSize), "Paused",
        130.0f, palette::kWhite);
    GameObject* resume =
        Centered(e, *cover, "ResumeButton", Vec2(0.0f, kResumeButtonY), kResumeButtonSize);
    UiBuilder::AddImage(*resume, "button", palette::kGreen, true);
    // A second way to resume besides the top bar's button. The in-game panel holds both, so the
    // overlay needs no logic of its own.
    panel.overlayResumeButton = resume->AddComponent<engine::Button>();
    AddPressFeel(*resume);
    UiBuilder::AddImage(*Centered(e, *resume, "Icon", Vec2(-170.0f, 0.0f), Vec2(72.0f)), "play",
                        palette::kWhite);
    UiBuilder::AddLabel(*Centered(e, *resume, "Label", Vec2(40.0f, 6.0f), Vec2(380.0f, 120.0f)),
                        "RESUME", 64.0f, palette::kWhite);
    panel.pauseOverlay = root;
}

// Result panels.

struct ResultLook {
    const char* objectName;
    // The tag for the UI manager, separate from the object's name in the scene.
    const char* panelName;
    const char* title;
    const char* subtitle;
    // Plates don't measure their text, so each look states a width that suits its subtitle: 460
    // for the short line, 940 for the long one. Change it along with the text.
    float subtitleWidth;
    Color headerColor;
    // Only picks the tint of the stars: white keeps the sprite's own colours, grey dulls them.
    bool victory;
};

// The values follow the field order of ResultLook, so reordering the fields means reordering both
// looks.
constexpr ResultLook kSuccessLook{"SuccessPanel", "successpanel", "VICTORY!", "Level cleared",
                                  460.0f,         kVictory,       true};
constexpr ResultLook kFailLook{"FailPanel", "failpanel", "DEFEAT", "You keep everything you earned",
                               940.0f,      kDefeat,     false};

// The header picture is what the panel fades; its title and stars follow its opacity.
engine::Image* BuildHeader(engine::Engine& e, GameObject& root, const ResultLook& look) {
    GameObject* header = Centered(e, root, "Header", Vec2(0.0f, kHeaderY), kHeaderSize);
    engine::Image* image = UiBuilder::AddImage(*header, "button", look.headerColor);
    // Title, stars and subtitle share one group because the picture's own alpha doesn't reach its
    // children. The follower copies that opacity to the group.
    GameObject* decor = FullScreen(e, *header, "HeaderDecor");
    auto* group = decor->AddComponent<engine::CanvasGroup>();
    // Matches the header colour's alpha of 0, so the decoration isn't visible before the follower
    // first runs.
    group->SetAlpha(0.0f);
    auto* follower = decor->AddComponent<engine::AlphaFollower>();
    follower->source = image;
    follower->group = group;
    UiBuilder::AddLabel(*Centered(e, *decor, "Title", Vec2(0.0f, 10.0f), Vec2(860.0f, 150.0f)),
                        look.title, 120.0f, palette::kWhite);
    // The middle star is larger and higher. It spans -85 to 85 and the side stars end at 105 from
    // the middle, which leaves 20 units between them.
    const float starX[] = {-170.0f, 0.0f, 170.0f};
    const float starY[] = {150.0f, 185.0f, 150.0f};
    const float starSize[] = {130.0f, 170.0f, 130.0f};
    for (int i = 0; i < 3; ++i) {
        GameObject* star = Centered(e, *decor, "Star", Vec2(starX[i], starY[i]), Vec2(starSize[i]));
        UiBuilder::AddImage(*star, "star", look.victory ? palette::kWhite : kGreyStar);
    }
    // On a plate of its own: the level behind the backdrop would show through the letters.
    GameObject* plate =
        Centered(e, *decor, "SubtitlePlate", Vec2(0.0f, -150.0f), Vec2(look.subtitleWidth, 84.0f));
    UiBuilder::AddImage(*plate, "panel", kSubtitlePlate);
    UiBuilder::AddLabel(
        *Centered(e, *plate, "Subtitle", Vec2(0.0f), Vec2(look.subtitleWidth, 70.0f)),
        look.subtitle, 46.0f, palette::kCream);
    return image;
}

// One layout for both outcomes. `Panel` must offer the members filled in below under the same
// names; the header is stored under a different name in each type, so it goes back through
// `header` for the caller to assign.
template <typename Panel>
Panel* BuildResultPanel(engine::Engine& e, GameObject& canvas, const ResultLook& look,
                        engine::Image*& header) {
    GameObject* root = FullScreen(e, canvas, look.objectName);
    auto* panel = root->AddComponent<Panel>();
    panel->panelName = look.panelName;

    // Catches every touch, so nothing behind the result reacts.
    panel->background =
        UiBuilder::AddImage(*FullScreen(e, *root, "Background"), "", kBackdrop, true);
    header = BuildHeader(e, *root, look);

    GameObject* board = Centered(e, *root, "Board", Vec2(0.0f, kBoardY), kBoardSize);
    UiBuilder::AddImage(*board, "panel", kBoard);
    auto* group = board->AddComponent<engine::CanvasGroup>();
    // The board starts invisible and has its own group, so it can appear independently of the
    // header.
    group->SetAlpha(0.0f);
    panel->board = group;
    UiBuilder::AddLabel(
        *Centered(e, *board, "BoardTitle", Vec2(0.0f, kBoardTitleY), Vec2(900.0f, 100.0f)),
        "REWARDS", 72.0f, palette::kGold);
    // An empty marker, not a container with a layout: its position is where the reward tiles
    // start.
    panel->itemPlace = Centered(e, *board, "ItemPlace", Vec2(0.0f, kItemPlaceY), Vec2(100.0f));

    GameObject* next = Centered(e, *board, "NextButton", Vec2(0.0f, kNextButtonY), kNextButtonSize);
    UiBuilder::AddImage(*next, "button", palette::kGreen, true);
    panel->nextButton = next->AddComponent<engine::Button>();
    AddPressFeel(*next);
    UiBuilder::AddLabel(*Centered(e, *next, "Label", Vec2(0.0f, 6.0f), kNextButtonSize), "CONTINUE",
                        64.0f, palette::kWhite);

    panel->itemRewardTemplate = RunPanels::kItemRewardTile;
    // Pairs a reward's name with the template of its tile. The template names are the constants
    // Register uses, so the two can't drift apart, but a new kind of reward needs an entry in both
    // places.
    panel->rewardTemplates = {
        {"Gold", RunPanels::kGoldRewardTile},       {"WeaponScroll", RunPanels::kWeaponScrollTile},
        {"BeltScroll", RunPanels::kBeltScrollTile}, {"HelmetScroll", RunPanels::kHelmetScrollTile},
        {"RingScroll", RunPanels::kRingScrollTile},
    };
    return panel;
}

GameObject* BuildFadeCanvas(engine::Engine& e) {
    // Created without a parent, so it isn't affected by anything that hides or fades the run
    // canvas.
    GameObject* root = e.CreateObject("FadeCanvas");
    MakeScreenCanvas(*root, RunPanels::kFadeSortingOrder);
    // Catches touches too: nothing is steered while the hero changes rooms.
    UiBuilder::AddImage(*FullScreen(e, *root, "Cover"), "", kFade, true);
    // The cover is fully opaque, so being inactive is all that keeps it from blacking out the
    // level and swallowing touches.
    root->SetActive(false);
    return root;
}

}  // namespace

// The lambdas fix the picture and badge, because a registered builder receives only the root
// object. Register these names before a result panel asks for a tile.
void RunPanels::Register(engine::Engine& engine) {
    engine::TemplateRegistry& templates = engine.Templates();
    templates.Register(kItemRewardTile, BuildItemTile);
    templates.Register(kGoldRewardTile,
                       [](GameObject& root) { BuildMaterialTile(root, "coin", nullptr); });
    templates.Register(kWeaponScrollTile,
                       [](GameObject& root) { BuildMaterialTile(root, "scroll", "weapon"); });
    templates.Register(kBeltScrollTile,
                       [](GameObject& root) { BuildMaterialTile(root, "scroll", "belt"); });
    templates.Register(kHelmetScrollTile,
                       [](GameObject& root) { BuildMaterialTile(root, "scroll", "helmet"); });
    templates.Register(kRingScrollTile,
                       [](GameObject& root) { BuildMaterialTile(root, "scroll", "ring"); });
}

// Children are added from back to front: vignette, in-game panel, boss bar, joystick layer, skill
// choice, pause cover, result panels. Moving a call changes both what is drawn on top and which
// element gets a touch first.
RunCanvas RunPanels::Build(engine::Engine& engine, game::UIManager* uiManager) {
    RunCanvas run;
    run.canvas = engine.CreateObject("RunCanvas");
    MakeScreenCanvas(*run.canvas, kCanvasSortingOrder);

    // Under everything else: the red edges of low health.
    GameObject* vignette = FullScreen(engine, *run.canvas, "LowHealthVignette");
    // White at alpha 0 keeps the sprite's own colours and shows nothing until something raises the
    // alpha.
    run.lowHealthVignette =
        UiBuilder::AddImage(*vignette, "vignette", Color(1.0f, 1.0f, 1.0f, 0.0f));
    run.inGamePanel = BuildInGamePanel(engine, *run.canvas);
    BuildBossBar(engine, *run.canvas);
    run.joystickLayer = FullScreen(engine, *run.canvas, "JoystickLayer");
    run.skillPanel = SkillTemplates::CreateSkillPanel(engine, run.canvas->GetTransform());
    // The skill panel is cloned from a template and may come back null. The rest of the canvas is
    // still built then, and the caller finds null in `run.skillPanel`.
    if (run.skillPanel != nullptr) {
        run.inGamePanel->skillPanel = &run.skillPanel->GetGameObject();
    }
    BuildPauseOverlay(engine, *run.canvas, *run.inGamePanel);

    // Shared by both result panels: each call overwrites it, so it has to be stored in the panel
    // before the next call.
    engine::Image* header = nullptr;
    run.successPanel =
        BuildResultPanel<game::SuccessPanel>(engine, *run.canvas, kSuccessLook, header);
    run.successPanel->victoryHeader = header;
    SoundKit::PlayOnShow(run.successPanel->GetGameObject(), SoundKit::kVictory);
    run.failPanel = BuildResultPanel<game::FailPanel>(engine, *run.canvas, kFailLook, header);
    run.failPanel->defeatHeader = header;
    SoundKit::PlayOnShow(run.failPanel->GetGameObject(), SoundKit::kDefeat);

    run.fadeCanvas = BuildFadeCanvas(engine);
    // The manager is optional; without it the caller still gets the cover through the returned
    // struct.
    if (uiManager != nullptr) {
        uiManager->fadeCanvas = run.fadeCanvas;
    }
    return run;
}

}  // namespace content
