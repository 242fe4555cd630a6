/*
 * Builds the sandbox's screen UI on one canvas, with fixed positions and sample values, plus two
 * world-space canvases that hang from the object named Hero. Small helpers create an object with
 * its rectangle and put an image or label on it; the section builders call them with offsets from
 * an anchor. One SandboxHud on the main canvas is shared by several builders, which store pointers
 * to some images and labels in it. It has to exist before them, and Hero has to be in the active
 * scene before the last step.
 */
#include "content/dev/sandbox_ui.h"

#include <array>
#include <string>

#include "content/dev/sandbox_hud.h"
#include "content/kit/palette.h"
#include "engine/audio/audio_source.h"
#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/fx/feedback_player.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace content {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Color kSlot{0.22f, 0.26f, 0.40f, 0.92f};

// With both anchors at one point, the size delta is the element's real size and the position is an
// offset from that point of the parent. An anchor of (1, 0.5) with x -80 lies 80 units left of the
// middle of the right edge.
GameObject* Element(engine::Engine& e, GameObject& parent, const char* name, Vec2 anchor,
                    Vec2 position, Vec2 size) {
    GameObject* go = e.CreateObject(name, &parent.GetTransform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return go;
}

engine::Image* AddImage(GameObject& go, const char* sprite, Color color) {
    auto* image = go.AddComponent<engine::Image>();
    image->sprite = sprite;
    image->color = color;
    return image;
}

engine::Label* AddLabel(GameObject& go, const std::string& text, float size, Color color,
                        engine::Label::Alignment alignment, bool bold = true) {
    auto* label = go.AddComponent<engine::Label>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    label->bold = bold;
    return label;
}

// Returns the label so that a caller can keep it for later changes. No bold flag is passed on, so
// these labels take AddLabel's default and are bold.
engine::Label* Text(engine::Engine& e, GameObject& parent, const char* name, Vec2 anchor,
                    Vec2 position, Vec2 size, const std::string& text, float fontSize,
                    Color color = palette::kWhite,
                    engine::Label::Alignment align = engine::Label::Alignment::MiddleCenter) {
    GameObject* go = Element(e, parent, name, anchor, position, size);
    return AddLabel(*go, text, fontSize, color, align);
}

// A press feedback and a click sound, the way every button of the game behaves.
void MakePressable(GameObject& go) {
    auto* feedback = go.AddComponent<engine::FeedbackPlayer>();
    feedback->feedbacks.push_back(engine::ScalePunch{{}, -0.08f, 0.15f});
    auto* sound = go.AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    sound->SetClip("button");
    // The object must already carry a Button, because the pointer is used below without a test;
    // callers add it first.
    auto* button = go.GetComponent<engine::Button>();
    // The handler outlives this call, so it holds Refs and tests them on each press; a component
    // that is gone is skipped.
    engine::Ref<engine::FeedbackPlayer> fb = feedback;
    engine::Ref<engine::AudioSource> sfx = sound;
    button->onClick.Add([fb, sfx] {
        if (fb) {
            fb->PlayFeedbacks();
        }
        if (sfx) {
            sfx->Play();
        }
    });
}

// Icons and texts are anchored to the bar's left edge and the pause button to its right edge. The
// coin icon, centred at 80 and 92 wide, ends at 126; its text, centred at 235 and 200 wide, starts
// at 135.
void BuildTopBar(engine::Engine& e, GameObject& canvas) {
    GameObject* bar =
        Element(e, canvas, "TopBar", Vec2(0.5f, 1.0f), Vec2(0.0f, -110.0f), Vec2(1020.0f, 150.0f));
    AddImage(*bar, "panel", palette::kHudPanel);

    GameObject* coinIcon =
        Element(e, *bar, "CoinIcon", Vec2(0.0f, 0.5f), Vec2(80.0f, 0.0f), Vec2(92.0f, 92.0f));
    AddImage(*coinIcon, "coin", palette::kWhite);
    Text(e, *bar, "CoinText", Vec2(0.0f, 0.5f), Vec2(235.0f, 0.0f), Vec2(200.0f, 80.0f), "1250",
         54.0f, palette::kCream, engine::Label::Alignment::MiddleLeft);

    GameObject* energyIcon =
        Element(e, *bar, "EnergyIcon", Vec2(0.0f, 0.5f), Vec2(420.0f, 0.0f), Vec2(88.0f, 88.0f));
    AddImage(*energyIcon, "energy", palette::kWhite);
    Text(e, *bar, "EnergyText", Vec2(0.0f, 0.5f), Vec2(570.0f, 0.0f), Vec2(200.0f, 80.0f), "25/30",
         54.0f, palette::kCream, engine::Label::Alignment::MiddleLeft);

    GameObject* pause =
        Element(e, *bar, "PauseButton", Vec2(1.0f, 0.5f), Vec2(-80.0f, 0.0f), Vec2(112.0f, 112.0f));
    AddImage(*pause, "button", palette::kBlue);
    pause->AddComponent<engine::Button>();
    MakePressable(*pause);
    GameObject* pauseIcon =
        Element(e, *pause, "Icon", Vec2(0.5f, 0.5f), Vec2(0.0f, 0.0f), Vec2(64.0f, 64.0f));
    // With raycastTarget off the icon takes no pointer hits, so a press on it goes to the button
    // below.
    AddImage(*pauseIcon, "pause", palette::kWhite)->raycastTarget = false;
}

void BuildTitle(engine::Engine& e, GameObject& canvas, SandboxHud& hud) {
    Text(e, canvas, "Title", Vec2(0.5f, 1.0f), Vec2(0.0f, -265.0f), Vec2(900.0f, 110.0f), "SANDBOX",
         92.0f, palette::kWhite);
    GameObject* xpBack =
        Element(e, canvas, "XpBar", Vec2(0.5f, 1.0f), Vec2(40.0f, -365.0f), Vec2(700.0f, 44.0f));
    AddImage(*xpBack, "bar_bg", Color(0.08f, 0.10f, 0.18f, 0.85f));
    // The fill is 12 units smaller than its back both ways (688 by 32 in 700 by 44), which leaves
    // an even rim of 6.
    GameObject* xpFill =
        Element(e, *xpBack, "Fill", Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(688.0f, 32.0f));
    engine::Image* fill = AddImage(*xpFill, "bar_fill", palette::kGold);
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0.6f;
    hud.xpFill = fill;
    // The badge spans x -393 to -297 and the bar starts at -310, so the two overlap by 13 units at
    // the bar's left end.
    GameObject* level = Element(e, canvas, "LevelBadge", Vec2(0.5f, 1.0f), Vec2(-345.0f, -365.0f),
                                Vec2(96.0f, 96.0f));
    AddImage(*level, "button", palette::kGold);
    AddLabel(*level, "3", 54.0f, Color(0.25f, 0.16f, 0.05f, 1.0f),
             engine::Label::Alignment::MiddleCenter);
}

// Unlike Element, takes two different anchors, so the rectangle follows the parent's size. Along a
// stretched axis the size delta is added to the distance between the anchors; where the anchors
// coincide it is the size itself. The position moves the pivot.
GameObject* Stretched(engine::Engine& e, GameObject& parent, const char* name, Vec2 anchorMin,
                      Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 sizeDelta) {
    GameObject* go = e.CreateObject(name, &parent.GetTransform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(sizeDelta);
    rt->SetAnchoredPosition(position);
    return go;
}

void BuildDock(engine::Engine& e, GameObject& canvas) {
    // The canvas's full width less 40, so 20 units stay free on each side. The pivot is on the
    // bottom edge, so the dock reaches from y 20 up to 660.
    GameObject* dock = Stretched(e, canvas, "Dock", Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(0.5f, 0.0f),
                                 Vec2(0.0f, 20.0f), Vec2(-40.0f, 640.0f));
    AddImage(*dock, "panel", palette::kHudPanel);
    constexpr std::array<const char*, 5> kIcons{"sword", "helmet", "ring", "belt", "heart"};
    for (size_t i = 0; i < kIcons.size(); ++i) {
        // Slots stand 190 apart, centred on 0: i = 0 gives -380, i = 2 gives 0 and i = 4 gives
        // 380. At 156 wide they leave gaps of 34. Another icon would need a new start value to
        // keep the row centred.
        const float x = -380.0f + 190.0f * static_cast<float>(i);
        // The slots are children of the canvas, not of the dock, so their y of 545 counts from the
        // canvas's bottom edge. They lie between 467 and 623, inside the dock.
        GameObject* slot =
            Element(e, canvas, "Slot", Vec2(0.5f, 0.0f), Vec2(x, 545.0f), Vec2(156.0f, 156.0f));
        AddImage(*slot, "panel", kSlot);
        GameObject* icon =
            Element(e, *slot, "Icon", Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(112.0f, 112.0f));
        AddImage(*icon, kIcons[i], palette::kWhite)->raycastTarget = false;
    }
}

void BuildButtons(engine::Engine& e, GameObject& canvas, SandboxHud& hud) {
    GameObject* tap = Element(e, canvas, "TapButton", Vec2(0.5f, 0.0f), Vec2(110.0f, 330.0f),
                              Vec2(360.0f, 130.0f));
    AddImage(*tap, "button", palette::kGreen);
    auto* button = tap->AddComponent<engine::Button>();
    MakePressable(*tap);
    hud.tapsLabel = Text(e, *tap, "Label", Vec2(0.5f, 0.5f), Vec2(0.0f, 6.0f), Vec2(340.0f, 110.0f),
                         "TAP ME", 58.0f);
    // Held as a Ref and tested at each click, for the same reason as in MakePressable.
    engine::Ref<SandboxHud> hudRef = &hud;
    button->onClick.Add([hudRef] {
        if (hudRef) {
            hudRef->OnTap();
        }
    });

    GameObject* skill = Element(e, canvas, "SkillButton", Vec2(0.5f, 0.0f), Vec2(400.0f, 330.0f),
                                Vec2(150.0f, 150.0f));
    AddImage(*skill, "button", Color(0.55f, 0.40f, 0.95f, 1.0f));
    GameObject* icon =
        Element(e, *skill, "Icon", Vec2(0.5f, 0.5f), Vec2(0.0f, 6.0f), Vec2(100.0f, 100.0f));
    AddImage(*icon, "skill_multishot", palette::kWhite)->raycastTarget = false;
    // As large as the button, so a full fill would cover it whole; 0.35 shades a little over a
    // third of the circle.
    GameObject* cooldown =
        Element(e, *skill, "Cooldown", Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(150.0f, 150.0f));
    engine::Image* radial = AddImage(*cooldown, "circle", Color(0.05f, 0.06f, 0.12f, 0.55f));
    radial->fillMethod = engine::Image::FillMethod::Radial360;
    radial->fillOrigin = 2;
    radial->fillAmount = 0.35f;
    radial->raycastTarget = false;
    hud.cooldownFill = radial;

    Text(e, canvas, "Hint", Vec2(0.5f, 0.0f), Vec2(230.0f, 160.0f), Vec2(560.0f, 120.0f),
         "Stick or WASD to walk\nEsc to pause", 38.0f, Color(1.0f, 0.97f, 0.9f, 0.75f));
}

void BuildJoystick(engine::Engine& e, GameObject& canvas) {
    // The anchors span the left half of the bottom edge and the height comes from the size delta.
    // The zone reaches from y 20 to 460, just under the dock's slots, which begin at 467.
    GameObject* zone = Stretched(e, canvas, "Joystick", Vec2(0.0f), Vec2(0.5f, 0.0f),
                                 Vec2(0.5f, 0.0f), Vec2(0.0f, 20.0f), Vec2(0.0f, 440.0f));
    GameObject* base = Element(e, *zone, "Background", Vec2(0.5f, 0.5f), Vec2(10.0f, -10.0f),
                               Vec2(300.0f, 300.0f));
    AddImage(*base, "joystick_base", palette::kWhite)->raycastTarget = false;
    GameObject* handle =
        Element(e, *base, "Handle", Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(140.0f, 140.0f));
    AddImage(*handle, "joystick_handle", palette::kWhite)->raycastTarget = false;
    // The component goes on the whole zone, not on the drawn base, once Background and Handle
    // exist beneath it.
    auto* stick = zone->AddComponent<engine::Joystick>();
    stick->mode = engine::Joystick::Mode::Fixed;
    stick->deadZone = 0.1f;
}

void BuildWorldUi(engine::Engine& e, SandboxHud& hud) {
    engine::GameObject* hero = nullptr;
    // Only root objects are looked at, and with several of that name the last one wins. With none,
    // the function warns and returns, which leaves the HUD's floating group and text unset.
    for (engine::GameObject* root : e.ActiveScene().Roots()) {
        if (root->Name() == "Hero") {
            hero = root;
        }
    }
    if (hero == nullptr) {
        e.GetLog().Warning("Sandbox: no Hero for the health bar");
        return;
    }
    GameObject* barCanvas = e.CreateObject("HealthBar", &hero->GetTransform());
    barCanvas->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 1.35f, 0.0f));
    // Brings UI units down to world units: the 120 by 22 bar becomes 1.32 by about 0.24, before
    // the hero's own scale.
    barCanvas->GetTransform().SetLocalScale(engine::Vec3(0.011f));
    auto* rect = barCanvas->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(Vec2(120.0f, 22.0f));
    barCanvas->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
    AddImage(*barCanvas, "bar_bg", Color(0.08f, 0.09f, 0.15f, 0.9f));
    GameObject* fill =
        Element(e, *barCanvas, "Fill", Vec2(0.5f, 0.5f), Vec2(0.0f), Vec2(112.0f, 14.0f));
    engine::Image* hp = AddImage(*fill, "bar_fill", Color(0.35f, 0.90f, 0.40f, 1.0f));
    hp->fillMethod = engine::Image::FillMethod::Horizontal;
    hp->fillAmount = 0.75f;

    // A canvas of its own, 0.35 above the bar, so that its CanvasGroup acts on the number and not
    // on the health bar.
    GameObject* floating = e.CreateObject("FloatingText", &hero->GetTransform());
    floating->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 1.7f, 0.0f));
    floating->GetTransform().SetLocalScale(engine::Vec3(0.012f));
    auto* frect = floating->AddComponent<engine::RectTransform>();
    frect->SetSizeDelta(Vec2(200.0f, 80.0f));
    floating->AddComponent<engine::Canvas>()->renderMode = engine::Canvas::RenderMode::WorldSpace;
    hud.floatingGroup = floating->AddComponent<engine::CanvasGroup>();
    hud.floatingText = floating->AddComponent<engine::Label>();
    hud.floatingText->text = "+25";
    hud.floatingText->fontSize = 56.0f;
    hud.floatingText->bold = true;
    hud.floatingText->color = palette::kGold;
}

}  // namespace

void SandboxUi::Build(engine::Engine& e) {
    GameObject* canvas = e.CreateObject("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* hud = canvas->AddComponent<SandboxHud>();
    BuildTopBar(e, *canvas);
    BuildTitle(e, *canvas, *hud);
    BuildDock(e, *canvas);
    BuildButtons(e, *canvas, *hud);
    BuildJoystick(e, *canvas);
    BuildWorldUi(e, *hud);
}

}  // namespace content
