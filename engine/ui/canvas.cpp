/*
 * Fits a UI tree to the screen and lays out its rectangles. ScaleFactor derives the pixels per
 * canvas unit, and Size, RootRect and Drive build on it, so they agree on one scale. Layout
 * records the settings it runs with, drives the root and then syncs the elements below;
 * SettingsChangedSinceLayout compares the present settings with that record. Enabling registers
 * the canvas with the UI system before laying it out, and disabling removes it again.
 */
#include "engine/ui/canvas.h"
#include "engine/core/component_class.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

Canvas* Canvas::EnabledOn(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (auto* canvas = ComponentClass::Cast<Canvas>(c.get());
            canvas != nullptr && canvas->Enabled()) {
            return canvas;
        }
    }
    return nullptr;
}

Canvas* Canvas::Of(const GameObject& object) {
    // The walk starts at the object itself, so an object with an enabled canvas yields its own. A
    // disabled canvas is passed over and the search goes on upwards.
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        if (Canvas* canvas = EnabledOn(t->GetGameObject())) {
            return canvas;
        }
    }
    return nullptr;
}

float Canvas::ScaleFactor() const {
    // A reference size of zero or less falls back to 1, which keeps the divisions and logarithms
    // below defined.
    if (!IsScreenSpace() || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    const Platform& screen = GetEngine().GetPlatform();
    // At least one pixel, because the logarithm of zero would be minus infinity.
    const float w = static_cast<float>(std::max(screen.ScreenWidth(), 1));
    const float h = static_cast<float>(std::max(screen.ScreenHeight(), 1));
    // Blending in log space keeps a half-way match symmetric between shrinking and growing.
    const float logW = std::log2(w / referenceResolution.x);
    const float logH = std::log2(h / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With a 1080 by 1920 reference on a 2160 by 1920 screen, logW is 1 and logH is 0. Match 0
    // then gives a scale of 2, match 1 gives 1, and match 0.5 gives 2 to the power 0.5, about
    // 1.41.
    return std::exp2(logW + (logH - logW) * match);
}

Vec2 Canvas::Size() const {
    if (IsScreenSpace()) {
        const Platform& screen = GetEngine().GetPlatform();
        return Vec2(static_cast<float>(screen.ScreenWidth()),
                    static_cast<float>(screen.ScreenHeight())) /
               ScaleFactor();
    }
    if (const auto* rt = GetGameObject().GetComponent<RectTransform>()) {
        return rt->SizeDelta();
    }
    return Vec2(0.0f);
}

Rect Canvas::RootRect() const {
    const Vec2 size = Size();
    if (IsScreenSpace()) {
        // The driven root has its origin in its centre, so a 1080 by 1920 canvas starts at (-540,
        // -960).
        return Rect{-0.5f * size, size};
    }
    const auto* rt = GetGameObject().GetComponent<RectTransform>();
    // Without a RectTransform the size is zero as well, so the fallback pivot merely yields an
    // empty rectangle at the origin.
    const Vec2 pivot = rt != nullptr ? rt->Pivot() : Vec2(0.5f);
    return Rect{-pivot * size, size};
}

Vec2 Canvas::ScreenToCanvas(const Vec2& screenPoint) const {
    return screenPoint / ScaleFactor();
}

Vec2 Canvas::CanvasToScreen(const Vec2& canvasPoint) const {
    return canvasPoint * ScaleFactor();
}

void Canvas::Drive() {
    if (!IsScreenSpace()) {
        return;
    }
    const float scale = ScaleFactor();
    const Vec2 size = Size();
    Transform& t = GetTransform();
    t.SetRotation(IdentityQuat());
    t.SetLocalScale(Vec3(scale, scale, 1.0f));
    // Size times scale is the screen in pixels again, so half of it puts the centred root in the
    // middle of the screen: (540, 960) on 1080 by 1920 pixels.
    t.SetPosition(Vec3(size * scale * 0.5f, 0.0f));
    // Readers of the root's RectTransform see the driven size.
    if (auto* rt = GetGameObject().GetComponent<RectTransform>()) {
        rt->sizeDelta_ = size;
        rt->pivot_ = Vec2(0.5f);
        rt->anchorMin_ = Vec2(0.5f);
        rt->anchorMax_ = Vec2(0.5f);
    }
}

bool Canvas::SettingsChangedSinceLayout() const {
    // A screen canvas under a parent is pinned to the screen against that parent, which may
    // move without telling it.
    return renderMode != laidOutMode_ || referenceResolution != laidOutResolution_ ||
           matchWidthOrHeight != laidOutMatch_ ||
           (IsScreenSpace() && GetTransform().Parent() != nullptr);
}

void Canvas::Layout() {
    // The system may be absent; the layout then still runs, only without the begin and end calls
    // around it.
    UISystem* ui = GetEngine().FindSystem<UISystem>();
    if (ui != nullptr) {
        ui->BeginCanvasLayout();
    }
    laidOutMode_ = renderMode;
    laidOutResolution_ = referenceResolution;
    laidOutMatch_ = matchWidthOrHeight;
    // A screen canvas drives its own Transform, so any move of it is undone by the next
    // layout; a world canvas is placed by whoever owns it and lays out nothing by moving.
    GetTransform().SetWatched(IsScreenSpace() ? (kWatchPosition | kWatchPose | kWatchStructure)
                                              : kWatchStructure);
    // Driven before the sync, so the elements are placed against the root's new size and not the
    // last one.
    Drive();
    if (auto* rt = GetGameObject().GetComponent<RectTransform>()) {
        rt->SyncTree();
    } else {
        const Rect root = RootRect();
        RectTransform::SyncChildren(GetTransform(), &root);
    }
    // Cleared after the sync, so a mark set while the elements are being placed is dropped too.
    layoutDirty_ = false;
    if (ui != nullptr) {
        ui->EndCanvasLayout();
    }
}

void Canvas::OnAttached() {
    GetTransform().SetWatched(kWatchPosition | kWatchPose | kWatchStructure);
}

void Canvas::Awake() {
    // Only the root is placed here; the elements below wait for the Layout in OnEnable.
    Drive();
}

void Canvas::OnEnable() {
    GetEngine().GetSystem<UISystem>().AddCanvas(*this);
    Layout();
}

void Canvas::OnDisable() {
    // A plain element again.
    GetTransform().SetWatched(kWatchPosition | kWatchPose | kWatchStructure);
    GetEngine().NoteWatchedChange(GetTransform());
    if (UISystem* ui = GetEngine().FindSystem<UISystem>()) {
        ui->RemoveCanvas(*this);
    }
}

void Canvas::Describe(nlohmann::json& out) const {
    out["renderMode"] = IsScreenSpace() ? "ScreenSpace" : "WorldSpace";
    out["referenceResolution"] =
        nlohmann::json::array({referenceResolution.x, referenceResolution.y});
    out["matchWidthOrHeight"] = matchWidthOrHeight;
    out["sortingOrder"] = sortingOrder;
    out["scaleFactor"] = ScaleFactor();
    const Vec2 size = Size();
    out["size"] = nlohmann::json::array({size.x, size.y});
}

}  // namespace engine
