#include "content/templates/skill_templates.h"

#include "content/kit/palette.h"
#include "content/sound/sound_kit.h"
#include "engine/core/color.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/skills/skill_button.h"
#include "game/skills/skill_panel.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;

constexpr Color kBandColor{0.08f, 0.10f, 0.19f, 0.94f};
constexpr Color kPlateColor{0.36f, 0.30f, 0.78f, 1.0f};

// The band: nearly full width, its pivot low enough that the cards' row (the pivot's
// height) leaves room for the title above.
constexpr Vec2 kBandSize{1040.0f, 760.0f};
constexpr Vec2 kBandPivot{0.5f, 0.52f};
constexpr Vec2 kBandPosition{0.0f, 80.0f};
constexpr float kTitleSize = 112.0f;

// A card: the picture on the button itself, the name plate below it and the line of what the
// skill does under the plate. Cards stand 300 units apart, so 270 wide plates keep a gap.
// Both texts shrink rather than spill out of their boxes.
constexpr Vec2 kPictureSize{230.0f, 230.0f};
constexpr Vec2 kPlateSize{270.0f, 118.0f};
constexpr float kPlateY = -190.0f;
constexpr Vec2 kNameBox{250.0f, 110.0f};
constexpr float kNameSize = 40.0f;
constexpr Vec2 kDescriptionSize{290.0f, 46.0f};
constexpr float kDescriptionY = -282.0f;
constexpr float kDescriptionFontSize = 32.0f;

engine::RectTransform* Rect(engine::GameObject& go, const Vec2& size) {
    auto* rect = go.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    return rect;
}

}  // namespace

void SkillTemplates::Register(engine::Engine& engine) {
    engine.Templates().Register(kSkillPanel, BuildSkillPanel);
    engine.Templates().Register(kSkillButton, BuildSkillButton);
}

void SkillTemplates::BuildSkillPanel(engine::GameObject& root) {
    // Hidden before the clone's creation steps run, so nothing of it wakes before a level-up.
    root.SetActive(false);
    engine::RectTransform* rect = Rect(root, kBandSize);
    rect->SetPivot(kBandPivot);
    rect->SetAnchoredPosition(kBandPosition);

    auto* band = root.AddComponent<engine::Image>();
    band->sprite = "panel";
    band->color = kBandColor;

    auto* title = root.AddComponent<engine::Label>();
    title->text = "LEVEL UP!";
    title->fontSize = kTitleSize;
    title->bold = true;
    title->color = palette::kGold;
    title->alignment = engine::Label::Alignment::UpperCenter;

    auto* panel = root.AddComponent<game::SkillPanel>();
    panel->panelName = kPanelName;
    panel->button = kSkillButton;
}

void SkillTemplates::BuildSkillButton(engine::GameObject& root) {
    Rect(root, kPictureSize);
    auto* picture = root.AddComponent<engine::Image>();
    picture->color = palette::kWhite;
    picture->preserveAspect = true;
    root.AddComponent<engine::Button>();
    SoundKit::PlayOnClick(root, SoundKit::kSkill);

    engine::GameObject* plate = root.GetEngine().CreateObject("Text", &root.GetTransform());
    Rect(*plate, kPlateSize)->SetAnchoredPosition(Vec2(0.0f, kPlateY));
    auto* plateImage = plate->AddComponent<engine::Image>();
    plateImage->sprite = "button";
    plateImage->color = kPlateColor;
    // The name sits in a box a little inside the plate, so it never touches the edge.
    engine::GameObject* nameBox = root.GetEngine().CreateObject("Name", &plate->GetTransform());
    Rect(*nameBox, kNameBox);
    auto* name = nameBox->AddComponent<engine::Label>();
    name->fontSize = kNameSize;
    name->bold = true;
    name->color = palette::kCream;
    name->alignment = engine::Label::Alignment::MiddleCenter;
    name->shrinkToFit = true;

    engine::GameObject* line = root.GetEngine().CreateObject("Description", &root.GetTransform());
    Rect(*line, kDescriptionSize)->SetAnchoredPosition(Vec2(0.0f, kDescriptionY));
    auto* what = line->AddComponent<engine::Label>();
    what->fontSize = kDescriptionFontSize;
    what->color = palette::kCream;
    what->alignment = engine::Label::Alignment::UpperCenter;
    what->shrinkToFit = true;

    auto* button = root.AddComponent<game::SkillButton>();
    button->text = nameBox;
    button->description = line;
}

game::SkillPanel* SkillTemplates::CreateSkillPanel(engine::Engine& engine,
                                                   engine::Transform& canvas) {
    engine::GameObject* panel =
        engine.Instantiate(kSkillPanel, engine::Vec3(0.0f), engine::IdentityQuat(), &canvas);
    if (panel == nullptr) {
        return nullptr;
    }
    // Instantiate placed the root at a world position; the band is laid out by its anchors.
    panel->GetComponent<engine::RectTransform>()->SetAnchoredPosition(kBandPosition);
    panel->GetTransform().SetLocalScale(engine::Vec3(1.0f));
    return panel->GetComponent<game::SkillPanel>();
}

}  // namespace content
