#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class Transform;

// The rectangle of a UI element, laid out inside its parent's rectangle. It sits beside the
// object's Transform and drives that Transform's local x/y: the local position is the pivot's
// place in the parent's rectangle space (relative to the parent's pivot), in canvas units.
//
// Anchors are fractions of the parent rectangle; when they differ the element stretches with
// its parent and `sizeDelta` is added to the stretched size. `anchoredPosition` is the
// pivot's offset from the anchor reference point (the anchors' box at the pivot fraction).
// Moving the Transform directly (SetLocalPosition, SetPosition, reparenting) is taken over
// into `anchoredPosition` at the next read, so either way of placing an element works.
//
// On a screen canvas, world positions are screen pixels; on a world canvas they are world
// units (canvas units times the canvas object's scale).
class RectTransform : public Component {
public:
    ONETHUMB_COMPONENT(RectTransform)

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vec2& position);
    const Vec2& SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vec2& size);
    const Vec2& AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vec2& anchor);
    const Vec2& AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vec2& anchor);
    void SetAnchors(const Vec2& min, const Vec2& max);
    const Vec2& Pivot() const { return pivot_; }
    void SetPivot(const Vec2& pivot);

    // The element's rectangle in its own space, relative to its pivot (unscaled).
    Rect GetLocalRect() const;
    // The pivot's position in the parent's space (the Transform's local x/y).
    Vec2 LocalPosition() const;
    void SetLocalPosition(const Vec2& position);
    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(std::array<Vec3, 4>& out) const;
    // Bounds of the world corners on the x/y plane; screen pixels on a screen canvas.
    Rect GetWorldRect() const;
    // Bounds in canvas units, from the canvas's lower-left corner.
    Rect GetCanvasRect() const;
    // A screen pixel in the element's own space (relative to its pivot). False when the
    // element is not on an enabled screen canvas.
    bool ScreenPointToLocal(const Vec2& screenPoint, Vec2& local) const;
    bool ContainsScreenPoint(const Vec2& screenPoint) const;

    // The canvas this element belongs to: the nearest one on it or above it.
    Canvas* GetCanvas() const;
    // Whether the element's position follows a parent rectangle (false for canvas roots and
    // for elements without a UI parent, whose Transform is left alone).
    bool HasLayoutParent() const;

    // Re-lays this element and everything below it against the current parent rectangles.
    void SyncTree();
    // Re-lays the elements below `parent`, whose rectangle is `parentRect` (none when the
    // parent is not a UI element).
    static void SyncChildren(Transform& parent, const Rect* parentRect);

    void Describe(nlohmann::json& out) const override;
    void OnAttached() override;

private:
    friend class Canvas;
    bool ParentRect(Rect& out) const;
    Rect RectIn(const Rect* parentRect) const;
    Vec2 AnchorReference(const Rect& parentRect) const;
    // Takes over a moved Transform, then writes the pivot's place.
    void SyncPosition(const Rect* parentRect) const;
    void SyncTreeFrom(const Rect* parentRect);
    template <typename Change>
    void ChangeLayout(Change change);

    Vec2 sizeDelta_{100.0f, 100.0f};
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    // Synchronised lazily from const readers, so these two are mutable.
    mutable Vec2 anchoredPosition_{0.0f};
    // The local x/y this component last wrote; a different value means someone moved the
    // Transform. A fresh Transform sits at the origin.
    mutable Vec2 lastWritten_{0.0f};
};

}  // namespace engine
