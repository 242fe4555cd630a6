/*
 * Builds a complete run interface inside a fresh engine and returns pointers to its parts, so that
 * a test can drive the panels and services directly. BuildRunUiScene registers the tile templates,
 * creates the canvas with the in-game and result panels, then the services, wires them through
 * their public fields and runs one frame before handing the scene over. The local helpers create
 * an object under a given parent and return it or the component put on it, which lets the builders
 * nest their calls. From then on the scene's own run methods advance time in fixed steps of
 * kFrame.
 */
#include "tests/game/run_ui/run_ui_fixture.h"

#include <memory>
#include <utility>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/hero/joystick_handler.h"
#include "game/run/game_manager.h"
#include "game/run_ui/fail_panel.h"
#include "game/run_ui/in_game_panel.h"
#include "game/run_ui/success_panel.h"
#include "game/run_ui/ui_manager.h"
#include "game/services/manager_provider.h"
#include "game/services/scene_loader.h"
#include "game/skills/skill_manager.h"
#include "game/skills/skill_panel.h"
#include "game/skills/upgrade_base.h"

namespace runuitest {

namespace {

using engine::GameObject;
using engine::Vec2;

// The draw is what these tests watch, not what a skill does.
class NoUpgrade : public game::UpgradeBase {
public:
    void Upgrade(game::CharBase&) override {}
};

// The position is relative to the parent, so a next button at (0, -420) moves with its board and
// not with the canvas. The anchors keep the component's defaults.
GameObject* Element(engine::Engine& e, GameObject& parent, const char* name, Vec2 position,
                    Vec2 size) {
    GameObject* go = e.CreateObject(name, &parent.GetTransform());
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return go;
}

// Anchors at (0, 0) and (1, 1) tie the corners to those of the parent. The size delta comes on top
// of that span, so it has to be zero for an exact fit.
GameObject* FullScreen(engine::Engine& e, GameObject& parent, const char* name) {
    GameObject* go = e.CreateObject(name, &parent.GetTransform());
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetAnchors(Vec2(0.0f), Vec2(1.0f));
    rect->SetSizeDelta(Vec2(0.0f));
    return go;
}

engine::Image* AddImage(GameObject& go) {
    auto* image = go.AddComponent<engine::Image>();
    // Images made here are decoration. The pause icon, for one, lies over its button and would
    // otherwise take the pointer hit meant for the button below it.
    image->raycastTarget = false;
    return image;
}

// One builder serves three templates, and just the item tile gets a "Picture" child. The child
// names are part of the contract, since code that fills a tile can find its parts by them.
void RegisterTiles(engine::Engine& e) {
    auto tile = [](GameObject& root, bool item) {
        engine::Engine& en = root.GetEngine();
        root.AddComponent<engine::RectTransform>()->SetSizeDelta(Vec2(180.0f, 240.0f));
        AddImage(*Element(en, root, "Frame", Vec2(0.0f, 30.0f), Vec2(180.0f, 180.0f)));
        if (item) {
            AddImage(*Element(en, root, "Picture", Vec2(0.0f, 30.0f), Vec2(130.0f, 130.0f)));
        }
        Element(en, root, "Amount", Vec2(0.0f, -95.0f), Vec2(180.0f, 50.0f))
            ->AddComponent<engine::Label>();
    };
    // The builder is captured by value because the registered functions are kept beyond this call,
    // when the local lambda no longer exists.
    e.Templates().Register(kItemTile, [tile](GameObject& root) { tile(root, true); });
    e.Templates().Register(kGoldTile, [tile](GameObject& root) { tile(root, false); });
    e.Templates().Register(kScrollTile, [tile](GameObject& root) { tile(root, false); });
    // The name is repeated as a literal in BuildInGamePanel, where the skill panel is told which
    // button template to use; the two must stay equal.
    e.Templates().Register("TestSkillButton",
                           [](GameObject& root) { root.AddComponent<engine::RectTransform>(); });
}

// Works for both result panels because it touches just the fields they share. The header image has
// a different field name in each, so it is left in the parts for the caller to assign.
template <typename Panel>
Panel* BuildResultPanel(engine::Engine& e, GameObject& canvas, const char* name, const char* tag,
                        ResultParts& parts) {
    GameObject* root = FullScreen(e, canvas, name);
    parts.root = root;
    parts.background = AddImage(*FullScreen(e, *root, "Background"));
    // Background, header and board start fully transparent while the root stays active. A test
    // that later finds one of them visible knows that the panel's own show code did it.
    parts.background->color.a = 0.0f;
    parts.header = AddImage(*Element(e, *root, "Header", Vec2(0.0f, 640.0f), Vec2(800.0f, 200.0f)));
    parts.header->color.a = 0.0f;
    GameObject* board = Element(e, *root, "Board", Vec2(0.0f, -80.0f), Vec2(960.0f, 1080.0f));
    parts.board = board->AddComponent<engine::CanvasGroup>();
    parts.board->SetAlpha(0.0f);
    parts.itemPlace = Element(e, *board, "ItemPlace", Vec2(0.0f, 260.0f), Vec2(100.0f, 100.0f));
    GameObject* next = Element(e, *board, "NextButton", Vec2(0.0f, -420.0f), Vec2(520.0f, 150.0f));
    // Added directly and not through AddImage, so the button's image keeps its default
    // raycastTarget and can be hit.
    next->AddComponent<engine::Image>();
    parts.nextButton = next->AddComponent<engine::Button>();

    auto* panel = root->AddComponent<Panel>();
    panel->panelName = tag;
    panel->background = parts.background;
    panel->board = parts.board;
    panel->nextButton = parts.nextButton;
    panel->itemPlace = parts.itemPlace;
    panel->itemRewardTemplate = kItemTile;
    // Four reward names share the scroll template, so the template alone doesn't tell which scroll
    // a tile stands for.
    panel->rewardTemplates = {
        {"Gold", kGoldTile},           {"WeaponScroll", kScrollTile}, {"BeltScroll", kScrollTile},
        {"HelmetScroll", kScrollTile}, {"RingScroll", kScrollTile},
    };
    return panel;
}

// The pause overlay and the skill panel are created under the canvas, as siblings of the in-game
// root. The root's canvas group and active state therefore don't reach them.
void BuildInGamePanel(engine::Engine& e, GameObject& canvas, RunUiScene& s,
                      const RunUiOptions& options) {
    GameObject* root = FullScreen(e, canvas, "InGamePanel");
    s.inGame = root->AddComponent<game::InGamePanel>();
    s.inGame->panelName = "ingamepanel";
    s.inGame->canvasGroup = root->AddComponent<engine::CanvasGroup>();
    s.inGame->barSpeed = options.barSpeed;

    s.goldText = Element(e, *root, "GoldText", Vec2(-300.0f, 880.0f), Vec2(200.0f, 80.0f))
                     ->AddComponent<engine::Label>();
    s.goldText->text = "0";
    s.inGame->goldValueText = s.goldText;

    s.levelText = Element(e, *root, "LevelText", Vec2(-400.0f, 760.0f), Vec2(140.0f, 80.0f))
                      ->AddComponent<engine::Label>();
    s.levelText->text = "Lv.1";
    s.inGame->levelText = s.levelText;

    GameObject* bar = Element(e, *root, "ExperienceFill", Vec2(0.0f, 760.0f), Vec2(600.0f, 40.0f));
    s.experienceFill = AddImage(*bar);
    s.experienceFill->fillMethod = engine::Image::FillMethod::Horizontal;
    s.experienceFill->fillAmount = options.startFill;
    // The panel receives the bar's object while the scene keeps its Image, so a test reads the
    // fill from the same bar that the panel animates.
    s.inGame->experienceBar = bar;

    GameObject* pause =
        Element(e, *root, "PauseButton", Vec2(440.0f, 880.0f), Vec2(120.0f, 120.0f));
    pause->AddComponent<engine::Image>();
    s.pauseButton = pause->AddComponent<engine::Button>();
    s.pauseIcon = AddImage(*Element(e, *pause, "PauseIcon", Vec2(0.0f), Vec2(64.0f, 64.0f)));
    s.resumeIcon = AddImage(*Element(e, *pause, "ResumeIcon", Vec2(0.0f), Vec2(64.0f, 64.0f)));
    s.inGame->pauseButton = s.pauseButton;
    s.inGame->pauseIcon = s.pauseIcon;
    s.inGame->resumeIcon = s.resumeIcon;
    s.pauseOverlay = FullScreen(e, canvas, "PauseOverlay");
    GameObject* overlayResume =
        Element(e, *s.pauseOverlay, "ResumeButton", Vec2(0.0f, -100.0f), Vec2(400.0f, 150.0f));
    overlayResume->AddComponent<engine::Image>();
    s.inGame->overlayResumeButton = overlayResume->AddComponent<engine::Button>();
    s.inGame->pauseOverlay = s.pauseOverlay;

    s.inGame->dummyJoystick =
        Element(e, *root, "DummyJoystick", Vec2(0.0f, -600.0f), Vec2(300.0f, 300.0f));

    GameObject* skillPanelObject = FullScreen(e, canvas, "SkillPanel");
    s.skillPanel = skillPanelObject->AddComponent<game::SkillPanel>();
    s.skillPanel->panelName = "skillpanel";
    s.skillPanel->button = "TestSkillButton";
    // Switched off before the first frame, so that the scene starts without a skill choice on
    // screen.
    skillPanelObject->SetActive(false);
    s.inGame->skillPanel = skillPanelObject;
}

}  // namespace

// The engine and the transfer data are held by unique_ptr, so their addresses stay the same when
// the scene is moved. The raw pointers into them, such as the loader's dataTransfer, stay valid
// for that reason.
RunUiScene BuildRunUiScene(const RunUiOptions& options) {
    RunUiScene s;
    s.engine = std::make_unique<engine::Engine>();
    s.transfer = std::make_unique<game::DataTransfer>();
    engine::Engine& e = *s.engine;
    e.GetLog().SetEcho(false);
    e.GetLog().StartCapture();
    RegisterTiles(e);

    // Components get their fields after AddComponent returns, so creation and wiring share one
    // build bracket that closes when the last reference is set.
    e.BeginBuild();
    GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    BuildInGamePanel(e, *canvas, s, options);
    s.success = BuildResultPanel<game::SuccessPanel>(e, *canvas, "SuccessPanel", "successpanel",
                                                     s.successParts);
    s.success->victoryHeader = s.successParts.header;
    s.fail = BuildResultPanel<game::FailPanel>(e, *canvas, "FailPanel", "failpanel", s.failParts);
    s.fail->defeatHeader = s.failParts.header;
    s.fade = FullScreen(e, *canvas, "FadeCover");
    s.fade->SetActive(false);

    s.joystick = e.CreateObject("Joystick")->AddComponent<game::JoystickHandler>();
    s.skills = e.CreateObject("SkillManager")->AddComponent<game::SkillManager>();
    s.skills->sceneSkillNumber = 1;
    // A single entry leaves the draw no choice, so a test knows beforehand which skill can come
    // up.
    s.skills->upgradeList.push_back(
        {"skill_damage", std::make_shared<NoUpgrade>(), 10, "skill_damage", "+10 % damage"});
    s.skills->skillPanel = s.skillPanel;

    GameObject* services = e.CreateObject("Services");
    s.gameManager = services->AddComponent<game::GameManager>();
    auto* loader = services->AddComponent<game::SceneLoader>();
    loader->dataTransfer = s.transfer.get();
    s.ui = services->AddComponent<game::UIManager>();
    s.ui->fadeCanvas = s.fade;

    // Created after the services because it needs pointers to them. Level, camera service,
    // character and world manager are not wired, so asking this provider for one of those logs a
    // warning.
    s.provider = e.CreateObject("ManagerProvider")->AddComponent<game::ManagerProvider>();
    s.provider->joystick = s.joystick;
    s.provider->gameManager = s.gameManager;
    s.provider->uIManager = s.ui;
    s.provider->sceneLoader = loader;
    s.provider->skillManager = s.skills;
    e.EndBuild();
    // Start steps (the skill manager fills its counts there).
    s.RunFrames(1);
    // Drops what the build and the first frame logged. Tests count captured entries exactly and
    // rely on starting from none.
    e.GetLog().ClearCaptured();
    return s;
}

void RunUiScene::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine->Frame(kFrame);
    }
}

void RunUiScene::Run(float seconds) {
    // Adding a half before the cut to int rounds to the nearest frame, so a quotient of 5.9999
    // gives 6 frames and not 5. A time below half a frame runs nothing: 0.008 s is 0.48 frames,
    // 0.98 after the addition, and is cut to 0.
    RunFrames(static_cast<int>(seconds / kFrame + 0.5f));
}

double RunUiScene::Now() const {
    return engine->GetTime().time;
}

}  // namespace runuitest
