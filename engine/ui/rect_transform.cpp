/*
 * Works out an element's rectangle from its parent's and keeps the Transform's local x/y in step
 * with it. Parent rectangles are found by recursion: GetLocalRect asks ParentRect, which asks the
 * parent's GetLocalRect, until an enabled canvas or an object without a UI parent ends the climb.
 * SyncPosition is where the anchored position and the Transform are reconciled; readers reach it
 * through AnchoredPosition, and tree passes reach it through SyncTreeFrom. Setters of size,
 * anchors and pivot run a tree pass before and after the change, because the rectangles of the
 * elements below may depend on it.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

Vec2 XY(const Vec3& v) {
    return Vec2(v.x, v.y);
}

nlohmann::json Json(const Vec2& v) {
    return nlohmann::json::array({v.x, v.y});
}

nlohmann::json Json(const Rect& r) {
    return nlohmann::json::array({r.position.x, r.position.y, r.size.x, r.size.y});
}

// Takes the minimum and maximum over all four points because rotation or a negative scale can put
// any corner lowest. Starting from a real point instead of zero keeps boxes away from the origin
// tight.
Rect Bounds(const std::array<Vec2, 4>& points) {
    Vec2 lo = points[0];
    Vec2 hi = points[0];
    for (const Vec2& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect{lo, hi - lo};
}

}  // namespace

bool RectTransform::ParentRect(Rect& out) const {
    // An enabled canvas makes its object a layout root, even when it is nested below another
    // element.
    if (Canvas::EnabledOn(GetGameObject()) != nullptr) {
        return false;
    }
    const Transform* parent = GetTransform().Parent();
    if (parent == nullptr) {
        return false;
    }
    const GameObject& p = parent->GetGameObject();
    // Only the direct parent counts, so a plain object in between cuts an element off from the
    // rectangles above it. The canvas case below serves canvas objects that have no RectTransform;
    // with one, GetLocalRect already answers with the canvas's root rectangle.
    if (const auto* rt = p.GetComponent<RectTransform>()) {
        out = rt->GetLocalRect();
        return true;
    }
    if (const auto* canvas = Canvas::EnabledOn(p)) {
        out = canvas->RootRect();
        return true;
    }
    return false;
}

bool RectTransform::HasLayoutParent() const {
    Rect unused;
    return ParentRect(unused);
}

Rect RectTransform::RectIn(const Rect* parentRect) const {
    if (const auto* canvas = Canvas::EnabledOn(GetGameObject())) {
        return canvas->RootRect();
    }
    // Equal anchors leave the size at `sizeDelta_`. With anchors 0 and 1 in a parent 800 wide, a
    // delta of -20 gives 780. The lower-left corner is then placed so that the pivot falls on the
    // origin: size 100 with pivot 0.5 starts at -50.
    Vec2 size = sizeDelta_;
    if (parentRect != nullptr) {
        size += (anchorMax_ - anchorMin_) * parentRect->size;
    }
    return Rect{-pivot_ * size, size};
}

// The result is in the parent's own space, the same one the Transform's local x/y uses. For a
// parent spanning -100 to 100, anchors 0.25 and 0.75 give -50 to 50, and a pivot of 0 picks -50.
Vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
    const Vec2 lo = parentRect.position + anchorMin_ * parentRect.size;
    const Vec2 hi = parentRect.position + anchorMax_ * parentRect.size;
    return lo + (hi - lo) * pivot_;
}

void RectTransform::SyncPosition(const Rect* parentRect) const {
    if (parentRect == nullptr) {
        return;
    }
    Transform& t = GetTransform();
    const Vec3 local = t.LocalPosition();
    const Vec2 reference = AnchorReference(*parentRect);
    // The comparison is exact, since `lastWritten_` holds the very value left in the Transform.
    // With a reference of 10 and a last write of 15, a Transform found at 40 becomes an offset of
    // 30. If only the reference changed, the offset stays and the Transform moves instead.
    if (XY(local) != lastWritten_) {
        anchoredPosition_ = XY(local) - reference;
    }
    const Vec2 wanted = reference + anchoredPosition_;
    if (wanted != XY(local)) {
        t.SetLocalPosition(Vec3(wanted, local.z));
    }
    lastWritten_ = wanted;
}

void RectTransform::SyncTreeFrom(const Rect* parentRect) {
    SyncPosition(parentRect);
    // Derived from the rectangle handed down, so a tree pass does not climb the parents again for
    // each element.
    const Rect mine = RectIn(parentRect);
    SyncChildren(GetTransform(), &mine);
}

void RectTransform::SyncChildren(Transform& parent, const Rect* parentRect) {
    for (Transform* child : parent.Children()) {
        GameObject& c = child->GetGameObject();
        // A nested canvas lays itself out.
        if (Canvas::EnabledOn(c) != nullptr) {
            continue;
        }
        if (auto* rt = c.GetComponent<RectTransform>()) {
            rt->SyncTreeFrom(parentRect);
        } else {
            // Elements directly below a plain object get no parent rectangle and keep their
            // Transforms, but the walk goes on because elements further down may still have a UI
            // parent.
            SyncChildren(*child, nullptr);
        }
    }
}

void RectTransform::SyncTree() {
    Rect parent;
    const bool laidOut = ParentRect(parent);
    SyncTreeFrom(laidOut ? &parent : nullptr);
}

void RectTransform::OnAttached() {
    Transform& t = GetTransform();
    // Adds to the flags already set, so other watchers of this Transform keep theirs.
    t.SetWatched(t.Watched() | kWatchPosition | kWatchStructure);
}

template <typename Change>
void RectTransform::ChangeLayout(Change change) {
    // Size, anchors and pivot are fields of this component and setting them does not itself touch
    // the Transform, so the change is reported by hand.
    GetEngine().NoteWatchedChange(GetTransform());
    // Take over moved Transforms below against the old rectangles before they change.
    SyncTree();
    change();
    // Say a child was moved to 40 while its reference was 10, and the change makes the reference
    // 50. The first pass stored an offset of 30, so the child lands at 80; without that pass it
    // would stay at 40 with an offset of -10.
    SyncTree();
}

Vec2 RectTransform::AnchoredPosition() const {
    Rect parent;
    // A plain read can therefore write the Transform. Without a parent rectangle the stored value
    // is returned as it is.
    if (ParentRect(parent)) {
        SyncPosition(&parent);
    }
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vec2& position) {
    Rect parent;
    const bool laidOut = ParentRect(parent);
    // Settles a pending move of the Transform first. Otherwise the second sync would take that
    // move for the newer placement and overwrite `position`. Children need no pass, as they are
    // placed relative to this pivot and the rectangle keeps its size.
    SyncPosition(laidOut ? &parent : nullptr);
    anchoredPosition_ = position;
    SyncPosition(laidOut ? &parent : nullptr);
    GetEngine().NoteWatchedChange(GetTransform());
}

void RectTransform::SetSizeDelta(const Vec2& size) {
    ChangeLayout([&] { sizeDelta_ = size; });
}

void RectTransform::SetAnchorMin(const Vec2& anchor) {
    ChangeLayout([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(const Vec2& anchor) {
    ChangeLayout([&] { anchorMax_ = anchor; });
}

void RectTransform::SetAnchors(const Vec2& min, const Vec2& max) {
    ChangeLayout([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(const Vec2& pivot) {
    ChangeLayout([&] { pivot_ = pivot; });
}

Rect RectTransform::GetLocalRect() const {
    Rect parent;
    const bool laidOut = ParentRect(parent);
    return RectIn(laidOut ? &parent : nullptr);
}

Vec2 RectTransform::LocalPosition() const {
    AnchoredPosition();
    return XY(GetTransform().LocalPosition());
}

void RectTransform::SetLocalPosition(const Vec2& position) {
    Transform& t = GetTransform();
    t.SetLocalPosition(Vec3(position, t.LocalPosition().z));
    // Called for its side effect: the move becomes an anchored offset now, against the parent
    // rectangle as it currently is.
    AnchoredPosition();
}

void RectTransform::GetWorldCorners(std::array<Vec3, 4>& out) const {
    // Brings this element's Transform up to date before its matrix is read.
    AnchoredPosition();
    const Rect r = GetLocalRect();
    const Mat4 m = GetTransform().LocalToWorldMatrix();
    const Vec2 lo = r.Min();
    const Vec2 hi = r.Max();
    const std::array<Vec2, 4> local = {lo, Vec2(lo.x, hi.y), hi, Vec2(hi.x, lo.y)};
    for (size_t i = 0; i < 4; ++i) {
        out[i] = Vec3(m * Vec4(local[i], 0.0f, 1.0f));
    }
}

Rect RectTransform::GetWorldRect() const {
    std::array<Vec3, 4> corners;
    GetWorldCorners(corners);
    return Bounds({XY(corners[0]), XY(corners[1]), XY(corners[2]), XY(corners[3])});
}

Rect RectTransform::GetCanvasRect() const {
    std::array<Vec3, 4> corners;
    GetWorldCorners(corners);
    const Canvas* canvas = GetCanvas();
    if (canvas == nullptr) {
        return Bounds({XY(corners[0]), XY(corners[1]), XY(corners[2]), XY(corners[3])});
    }
    const Mat4 toCanvas = canvas->GetTransform().WorldToLocalMatrix();
    // The root rectangle need not start at the canvas's own origin. If it starts at (-400, -300),
    // that corner has to come out as (0, 0).
    const Vec2 origin = canvas->RootRect().position;
    std::array<Vec2, 4> points;
    for (size_t i = 0; i < 4; ++i) {
        points[i] = XY(Vec3(toCanvas * Vec4(corners[i], 1.0f))) - origin;
    }
    return Bounds(points);
}

bool RectTransform::ScreenPointToLocal(const Vec2& screenPoint, Vec2& local) const {
    const Canvas* canvas = GetCanvas();
    if (canvas == nullptr || !canvas->IsScreenSpace() || !canvas->IsActiveAndEnabled()) {
        return false;
    }
    AnchoredPosition();
    // World positions on a screen canvas are pixels, so the pixel serves directly as a world point
    // at depth zero.
    const Vec4 p = GetTransform().WorldToLocalMatrix() * Vec4(screenPoint, 0.0f, 1.0f);
    local = Vec2(p.x, p.y);
    return true;
}

bool RectTransform::ContainsScreenPoint(const Vec2& screenPoint) const {
    Vec2 local;
    return ScreenPointToLocal(screenPoint, local) && GetLocalRect().Contains(local);
}

Canvas* RectTransform::GetCanvas() const {
    return Canvas::Of(GetGameObject());
}

void RectTransform::Describe(nlohmann::json& out) const {
    out["anchoredPosition"] = Json(AnchoredPosition());
    out["sizeDelta"] = Json(sizeDelta_);
    out["anchorMin"] = Json(anchorMin_);
    out["anchorMax"] = Json(anchorMax_);
    out["pivot"] = Json(pivot_);
    out["rect"] = Json(GetLocalRect());
    out["canvasRect"] = Json(GetCanvasRect());
}

}  // namespace engine
