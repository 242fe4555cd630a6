/*
 * Turns each active canvas's transform tree into a flat list of UI items. Walk goes depth first
 * and appends as it goes, so the order of its visits is the drawing order. Place fills in the
 * geometry that images and labels share, and the rest is copied from the component.
 */
#include "engine/render/ui_render_extractor.h"

#include <array>

#include "engine/core/engine.h"
#include "engine/render/render_frame.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

void Place(const RectTransform& rect, const Canvas& canvas, RenderUiItem& item) {
    rect.GetWorldCorners(item.corners);
    item.worldSpace = !canvas.IsScreenSpace();
    item.size = rect.GetLocalRect().size;
    // Corners 0 and 3 are lower-left and lower-right, so this is the drawn width: 300 pixels for a
    // rectangle 100 units wide gives a scale of 3. A width near zero cannot be divided by, so the
    // canvas's own factor is used instead.
    const float across = glm::length(item.corners[3] - item.corners[0]);
    item.unitScale = item.size.x > 1e-6f ? across / item.size.x : canvas.ScaleFactor();
}

}  // namespace

void UiRenderExtractor::Extract(Engine& engine, RenderFrame& frame) {
    auto* ui = engine.FindSystem<UISystem>();
    if (ui == nullptr) {
        return;
    }
    for (const Canvas* canvas : ui->CanvasesInDrawOrder()) {
        if (canvas->IsActiveAndEnabled()) {
            Walk(canvas->GetTransform(), *canvas, true, frame);
        }
    }
}

void UiRenderExtractor::Walk(Transform& node, const Canvas& canvas, bool isRoot,
                             RenderFrame& frame) {
    GameObject& go = node.GetGameObject();
    // Returning here drops the whole subtree. The object's own flag is enough, because the walk
    // reaches a child only through parents that passed the same test.
    if (!go.ActiveSelf()) {
        return;
    }
    // An enabled nested canvas gets its own walk from Extract, so going on here would add its
    // elements twice. A disabled one does not stop the walk, and its children count as part of the
    // outer canvas. The root is exempt, or every walk would end at its own canvas.
    if (!isRoot) {
        if (const auto* nested = go.GetComponent<Canvas>();
            nested != nullptr && nested->Enabled()) {
            return;
        }
    }
    if (const auto* rect = go.GetComponent<RectTransform>()) {
        const auto* image = go.GetComponent<Image>();
        if (image != nullptr && image->Enabled()) {
            const Color color = image->DisplayColor();
            // A fully transparent element takes up no item, but its children are still walked.
            if (color.a > 0.0f) {
                RenderUiItem& item = frame.AddUi();
                item.kind = RenderUiKind::Image;
                Place(*rect, canvas, item);
                item.color = color;
                // Assigning into the recycled string lets it reuse the memory that AddUi kept.
                item.sprite.assign(image->sprite);
                item.fillAmount = image->FillFraction();
                item.fillMethod = static_cast<int>(image->fillMethod);
                item.fillOrigin = image->fillOrigin;
                item.fillClockwise = image->fillClockwise;
                item.preserveAspect = image->preserveAspect;
            }
        }
        const auto* label = go.GetComponent<Label>();
        if (label != nullptr && label->Enabled() && !label->text.empty()) {
            const Color color = label->DisplayColor();
            if (color.a > 0.0f) {
                RenderUiItem& item = frame.AddUi();
                item.kind = RenderUiKind::Text;
                Place(*rect, canvas, item);
                item.color = color;
                item.text.assign(label->text);
                item.fontSize = label->fontSize;
                item.alignment = static_cast<int>(label->alignment);
                item.bold = label->bold;
                item.shrinkToFit = label->shrinkToFit;
            }
        }
    }
    for (size_t i = 0; i < node.Children().size(); ++i) {
        Walk(*node.Children()[i], canvas, false, frame);
    }
}

}  // namespace engine
