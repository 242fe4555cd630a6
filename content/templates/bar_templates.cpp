/*
 * Builds the world-space bars over the hero and the enemies and the floating damage number. Each
 * builder first turns the root into a small scaled canvas, then hangs images or a label under it,
 * and last adds the game component that drives them and gives it pointers to the parts it changes.
 * Registration ties the builders to the names in the header, and EnemyBuilder::AddSoldier passes
 * two of those names on to its enemies.
 */
#include "content/templates/bar_templates.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/hero/char_h_bar.h"
#include "game/hero/enemy_h_bar.h"
#include "game/hero/floating_text.h"

namespace content {

namespace {

// World canvases are laid out in canvas units; this scale makes 100 units one world unit.
constexpr float kCanvasScale = 0.01f;

constexpr engine::Color kBarBackColor{0.08f, 0.08f, 0.10f, 0.85f};
constexpr engine::Color kHeroFillColor{0.30f, 0.85f, 0.35f, 1.0f};
constexpr engine::Color kEnemyFillColor{0.90f, 0.22f, 0.20f, 1.0f};
constexpr engine::Color kHealthTextColor{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kDamageTextColor{1.0f, 0.92f, 0.30f, 1.0f};

// Makes the root itself the canvas. Sizes below it are written in canvas units and shrink with the
// root's scale: the hero's 160 x 22 bar comes out 1.6 x 0.22 world units.
engine::RectTransform* MakeWorldCanvas(engine::GameObject& root, const engine::Vec2& size) {
    auto* canvas = root.AddComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::WorldSpace;
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    // The scale sits on the root alone and reaches the children through their parent, so an
    // element must not be scaled down a second time.
    root.GetTransform().SetLocalScale(engine::Vec3(kCanvasScale));
    return rect;
}

// Creates the element under the parent's transform, so the canvas scale applies to it and it
// belongs to the parent's hierarchy.
engine::GameObject* MakeElement(engine::GameObject& parent, std::string name,
                                const engine::Vec2& anchoredPosition, const engine::Vec2& size) {
    engine::GameObject* element =
        parent.GetEngine().CreateObject(std::move(name), &parent.GetTransform());
    auto* rect = element->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(anchoredPosition);
    rect->SetSizeDelta(size);
    return element;
}

engine::Image* MakeImage(engine::GameObject& parent, std::string name, const engine::Vec2& size,
                         const engine::Color& color) {
    engine::GameObject* element = MakeElement(parent, std::move(name), engine::Vec2(0.0f), size);
    auto* image = element->AddComponent<engine::Image>();
    image->color = color;
    // Keeps bars from catching pointer rays meant for something else.
    image->raycastTarget = false;
    return image;
}

// Background and a left-to-right filling in front of it.
engine::Image* MakeBar(engine::GameObject& root, const engine::Vec2& size,
                       const engine::Color& fillColor) {
    // Created before the filler and with the same size, so the filler covers it fully at first and
    // uncovers it from the right as the fill drops.
    MakeImage(root, "Background", size, kBarBackColor);
    engine::Image* filler = MakeImage(root, "Filler", size, fillColor);
    filler->fillMethod = engine::Image::FillMethod::Horizontal;
    filler->fillOrigin = 0;
    // Starts full. At 0.5 the hero's filler would show 80 of its 160 units.
    filler->fillAmount = 1.0f;
    return filler;
}

// The hero's bar is the one that also shows its health as a number, so its component takes a label
// besides the filler.
void BuildHeroHealthBar(engine::GameObject& root) {
    const engine::Vec2 barSize{160.0f, 22.0f};
    MakeWorldCanvas(root, barSize);
    engine::Image* filler = MakeBar(root, barSize, kHeroFillColor);

    // With centred pivots the 44 high label spans 12 to 56 above the canvas centre, while the 22
    // high bar ends at 11, which leaves a gap of one unit. A taller bar or a larger label needs a
    // new offset.
    engine::GameObject* countObject =
        MakeElement(root, "HealthCount", engine::Vec2(0.0f, 34.0f), engine::Vec2(200.0f, 44.0f));
    auto* count = countObject->AddComponent<engine::Label>();
    count->fontSize = 36.0f;
    count->bold = true;
    count->color = kHealthTextColor;
    count->alignment = engine::Label::Alignment::MiddleCenter;

    // Added once the filler and the label exist, since it works on these two objects and does not
    // create them.
    auto* bar = root.AddComponent<game::CharHBar>();
    bar->barFiller = filler;
    bar->healtCount = count;
}

// Same structure as the hero's bar but smaller, 1.3 x 0.18 world units, and without a number.
void BuildEnemyHealthBar(engine::GameObject& root) {
    const engine::Vec2 barSize{130.0f, 18.0f};
    MakeWorldCanvas(root, barSize);
    engine::Image* filler = MakeBar(root, barSize, kEnemyFillColor);

    auto* bar = root.AddComponent<game::EnemyHBAr>();
    bar->barFiller = filler;
}

// More than a full volley's numbers over several enemies within their one second.
constexpr size_t kFloatingTextsKept = 48;

void BuildFloatingText(engine::GameObject& root) {
    MakeWorldCanvas(root, engine::Vec2(240.0f, 90.0f));
    // Sits on the root so that it governs the whole text as one group; FloatingText receives it
    // together with the label.
    auto* group = root.AddComponent<engine::CanvasGroup>();
    group->blocksRaycasts = false;

    // The label's box equals the canvas, 240 x 90 units, and its text is centred in it, so numbers
    // of different length stay centred over the same point.
    engine::GameObject* textObject =
        MakeElement(root, "Text", engine::Vec2(0.0f), engine::Vec2(240.0f, 90.0f));
    auto* label = textObject->AddComponent<engine::Label>();
    label->fontSize = 64.0f;
    label->bold = true;
    label->color = kDamageTextColor;
    label->alignment = engine::Label::Alignment::MiddleCenter;

    auto* text = root.AddComponent<game::FloatingText>();
    text->floatingText = label;
    text->canvasGroup = group;
}

}  // namespace

void RegisterBarTemplates(engine::Engine& engine) {
    // Only the builder functions are stored under these names; no bar is built by registering.
    engine.Templates().Register(kHeroHealthBarTemplate, BuildHeroHealthBar);
    engine.Templates().Register(kEnemyHealthBarTemplate, BuildEnemyHealthBar);
    engine.Templates().Register(kFloatingTextTemplate, BuildFloatingText);
    // A damage number at every hit: kept for reuse rather than built each time. A text sets
    // itself up anew in UpdateText, and nobody follows one once it has faded.
    engine.RecycleTemplate(kFloatingTextTemplate, kFloatingTextsKept);
}

}  // namespace content
