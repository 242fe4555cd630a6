#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

class GameObject;

// The root of a UI tree. Its UI elements are the object's descendants carrying a
// RectTransform.
//
// ScreenSpace: drawn over the screen. The canvas is `referenceResolution` canvas units large,
// scaled to the screen by matching its width (matchWidthOrHeight 0), its height (1) or a
// blend; the other axis follows the screen's aspect. The canvas object's Transform is driven
// so that world positions below it are screen pixels (origin bottom-left, y up).
// WorldSpace: placed in the world by its own Transform (bars, floating texts); its size comes
// from a RectTransform on the same object, if any. World canvases are not hit-tested.
// Screen canvases are root objects: the driven scale is their local scale.
//
// Canvases draw in ascending `sortingOrder`, equal orders in the order they were enabled;
// later ones are on top. A canvas below another one is a root of its own: it is laid out,
// sorted and hit-tested by itself, not as part of its parent.
class Canvas : public Component {
public:
    ONETHUMB_COMPONENT(Canvas)

    enum class RenderMode { ScreenSpace, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpace;
    Vec2 referenceResolution{1080.0f, 1920.0f};  // canvas units
    float matchWidthOrHeight = 0.0f;             // 0 width (portrait), 1 height
    int sortingOrder = 0;

    bool IsScreenSpace() const { return renderMode == RenderMode::ScreenSpace; }
    // Screen pixels per canvas unit; 1 for world canvases.
    float ScaleFactor() const;
    // The canvas's size in canvas units.
    Vec2 Size() const;
    // The root's rectangle relative to the canvas object's origin.
    Rect RootRect() const;
    // Screen pixels to canvas units from the canvas's lower-left corner, and back
    // (screen canvases).
    Vec2 ScreenToCanvas(const Vec2& screenPoint) const;
    Vec2 CanvasToScreen(const Vec2& canvasPoint) const;

    // The enabled canvas on this object, if any; a disabled one makes it a plain element.
    static Canvas* EnabledOn(const GameObject& object);
    // The nearest enabled canvas on the object or above it.
    static Canvas* Of(const GameObject& object);

    // Places a screen canvas over the current screen and re-lays every element. The UI
    // system runs it before pointer input and at the end of each frame.
    void Layout();

    // Whether the settings a layout depends on changed since the last Layout.
    bool SettingsChangedSinceLayout() const;
    // Whether an element below changed since the last Layout (kept by the UI system).
    bool LayoutDirty() const { return layoutDirty_; }
    void MarkLayoutDirty() { layoutDirty_ = true; }

    void OnAttached() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Describe(nlohmann::json& out) const override;

private:
    void Drive();

    // The settings the last Layout ran with.
    RenderMode laidOutMode_ = RenderMode::ScreenSpace;
    Vec2 laidOutResolution_{0.0f};
    float laidOutMatch_ = -1.0f;
    bool layoutDirty_ = true;
};

}  // namespace engine
