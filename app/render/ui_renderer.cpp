/*
 * Turns the UI items of one frame into textured quads and draws them in two batches, world items
 * first and screen items on top. Each item becomes a rectangle with an origin, two unit axes and a
 * size, so images and labels share the same placement code whether they are measured in pixels or
 * world units. World items are first rotated towards the camera, using run state carried from one
 * item to the next, so the order of items in the frame matters. Quads are only gathered during the
 * loop; the glyph upload and the two draw calls follow once the last label is laid out.
 */
#include "app/render/ui_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace app {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

Vec4 ToVec4(const engine::Color& c) {
    return Vec4(c.r, c.g, c.b, c.a);
}

// The shadow and glyph styles have no sprite counterpart; AddImage and AddText set those directly.
// A value outside the enum falls through to Plain.
UiStyle StyleOf(SpriteAtlas::Style s) {
    switch (s) {
        case SpriteAtlas::Style::Plain:
            return UiStyle::Plain;
        case SpriteAtlas::Style::Picture:
            return UiStyle::Picture;
        case SpriteAtlas::Style::Rounded:
            return UiStyle::Rounded;
        case SpriteAtlas::Style::Panel:
            return UiStyle::Panel;
        case SpriteAtlas::Style::Button:
            return UiStyle::Button;
        case SpriteAtlas::Style::BarBack:
            return UiStyle::BarBack;
        case SpriteAtlas::Style::BarFill:
            return UiStyle::BarFill;
        case SpriteAtlas::Style::Circle:
            return UiStyle::Circle;
    }
    return UiStyle::Plain;
}

// Screen pixels per world unit at the camera's focus.
float PixelsPerWorldUnit(const engine::RenderCamera& cam, int drawableHeight, const Vec3& at) {
    const float h = static_cast<float>(drawableHeight);
    if (cam.orthographic) {
        // An orthographic view shows twice its size in height: 1080 pixels at size 5 give 108
        // pixels per unit.
        return h / (2.0f * std::max(cam.orthographicSize, 1e-3f));
    }
    const Vec3 forward = cam.rotation * Vec3(0.0f, 0.0f, 1.0f);
    // Depth is measured along the view direction, not as straight-line distance. The near plane is
    // the lower bound, so a point beside or behind the camera can't give a zero or negative scale.
    const float distance = std::max(glm::dot(at - cam.position, forward), cam.nearClipPlane);
    // At 60 degrees, depth 10 and 1080 pixels this is 1080 / (20 * 0.577), about 94 pixels per
    // unit.
    return h / (2.0f * distance * std::tan(glm::radians(cam.fieldOfView) * 0.5f));
}

}  // namespace

bool UiRenderer::Init(std::string& error) {
    atlas_.Init();
    // The chain stops at the first failure, so later members stay uninitialised when this returns
    // false.
    return glyphs_.Init(error) && worldBatch_.Init(error) && screenBatch_.Init(error);
}

void UiRenderer::Draw(const engine::RenderFrame& frame, int width, int height, RenderStats& stats) {
    glyphs_.BeginFrame();
    worldBatch_.Clear();
    screenBatch_.Clear();
    // A run must not carry over from the previous frame, or the first world item could be placed
    // around a stale pivot.
    runOpen_ = false;
    const auto items = frame.Ui();
    for (size_t i = 0; i < items.size(); ++i) {
        const engine::RenderUiItem& item = items[i];
        if (!item.worldSpace) {
            // A screen item ends the run, so world items on either side of it never share a pivot.
            // Its corners are already in pixels, hence the scale of 1.
            runOpen_ = false;
            AddItem(item, item.corners, 1.0f, screenBatch_);
            continue;
        }
        if (!frame.camera.present) {
            continue;
        }
        // Billboard overwrites this copy, and leaves it as it is for a degenerate item.
        std::array<Vec3, 4> corners = item.corners;
        Billboard(frame, i, corners);
        const Vec3 center = 0.5f * (corners[0] + corners[2]);
        AddItem(item, corners, PixelsPerWorldUnit(frame.camera, height, center), worldBatch_);
    }
    // Layout works against the glyph cache, so the upload waits for the last label and still
    // precedes the draws that sample the texture.
    glyphs_.Upload();
    stats.glyphs = glyphs_.GlyphCount();

    // With depth testing off, the order in which quads were added decides what covers what.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of ONE so that coverage adds up properly: 0.5 over an opaque
    // target stays at 0.5 + 0.5 = 1, where SRC_ALPHA would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (frame.camera.present) {
        worldBatch_.Draw(frame.camera.projection * frame.camera.view, atlas_.Texture(),
                         glyphs_.Texture(), stats);
    }
    // One unit is one pixel, with the origin at the lower-left and y pointing up.
    const engine::Mat4 screen =
        glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    screenBatch_.Draw(screen, atlas_.Texture(), glyphs_.Texture(), stats);
}

// Measures each corner as an offset from the run's pivot along the run's axes, then rebuilds it
// along the camera's right and up. A bar's fill that sits 0.2 left of the pivot therefore stays
// 0.2 left on screen. Any offset out of the run's plane is dropped, which puts the whole run in
// one plane through the pivot.
void UiRenderer::Billboard(const engine::RenderFrame& frame, size_t index,
                           std::array<Vec3, 4>& corners) {
    const engine::RenderUiItem& item = frame.Ui()[index];
    const Vec3 across = item.corners[3] - item.corners[0];
    const Vec3 upward = item.corners[1] - item.corners[0];
    const float w = glm::length(across);
    const float h = glm::length(upward);
    // Returning here avoids a division by zero and leaves the run untouched; AddItem drops such an
    // item by the same limit.
    if (w < 1e-6f || h < 1e-6f) {
        return;
    }
    const Vec3 ax = across / w;
    const Vec3 ay = upward / h;
    const Vec3 center = 0.5f * (item.corners[0] + item.corners[2]);
    // A dot product above 0.999 allows the axes to differ by about 2.5 degrees.
    bool sameRun = runOpen_ && glm::dot(ax, runAxisX_) > 0.999f && glm::dot(ay, runAxisY_) > 0.999f;
    if (sameRun) {
        // Items of one canvas sit inside the first one's neighbourhood.
        const Vec3 lo = glm::min(runMin_, runMax_);
        const Vec3 hi = glm::max(runMin_, runMax_);
        // The box is that of the run's first item and does not grow with later ones. If it is 2
        // wide, a centre may lie up to 0.5 past either side. The small constant keeps the test
        // usable along an axis where a flat rectangle has no extent.
        const Vec3 margin = (hi - lo) * 0.25f + Vec3(1e-4f);
        sameRun = glm::all(glm::greaterThanEqual(center, lo - margin)) &&
                  glm::all(glm::lessThanEqual(center, hi + margin));
    }
    // The item that opens a run pivots on its own centre, so it turns in place.
    if (!sameRun) {
        runOpen_ = true;
        runPivot_ = center;
        runAxisX_ = ax;
        runAxisY_ = ay;
        runMin_ = item.corners[0];
        runMax_ = item.corners[2];
    }
    const engine::Quat& rot = frame.camera.rotation;
    const Vec3 right = rot * Vec3(1.0f, 0.0f, 0.0f);
    const Vec3 up = rot * Vec3(0.0f, 1.0f, 0.0f);
    for (size_t k = 0; k < 4; ++k) {
        const Vec3 d = item.corners[k] - runPivot_;
        corners[k] = runPivot_ + right * glm::dot(d, runAxisX_) + up * glm::dot(d, runAxisY_);
    }
}

void UiRenderer::AddItem(const engine::RenderUiItem& item, const std::array<Vec3, 4>& corners,
                         float pixelsPerUnit, UiBatch& batch) {
    Frame f;
    const Vec3 across = corners[3] - corners[0];
    const Vec3 upward = corners[1] - corners[0];
    f.size = Vec2(glm::length(across), glm::length(upward));
    if (f.size.x < 1e-6f || f.size.y < 1e-6f) {
        return;
    }
    f.origin = corners[0];
    f.axisX = across / f.size.x;
    f.axisY = upward / f.size.y;
    if (item.kind == engine::RenderUiKind::Image) {
        AddImage(item, f, batch);
    } else {
        AddText(item, f, pixelsPerUnit, batch);
    }
}

void UiRenderer::AddImage(const engine::RenderUiItem& item, const Frame& f, UiBatch& batch) {
    const SpriteAtlas::Sprite sprite = atlas_.Find(item.sprite);
    const float unit = item.unitScale;  // element units per canvas unit
    const float shortSide = std::min(f.size.x, f.size.y);
    UiBatch::Quad q;
    q.style = StyleOf(sprite.style);
    q.color = ToVec4(item.color);
    q.uv = sprite.uv;
    q.size = f.size;
    // The shader unpacks these four in the same order to decide which pixels a partial fill hides.
    q.fill = Vec4(static_cast<float>(item.fillMethod), item.fillAmount,
                  static_cast<float>(item.fillOrigin), item.fillClockwise ? 1.0f : 0.0f);
    // Radii follow the short side, so corners scale with the element. A panel is also capped: at
    // unit 1, a 200x100 one gets min(34, 30) = 30 and a 400x300 one gets 34. Half the short side
    // gives bars fully round ends.
    switch (q.style) {
        case UiStyle::Panel:
            q.radius = std::min(34.0f * unit, shortSide * 0.3f);
            break;
        case UiStyle::Button:
            q.radius = shortSide * 0.3f;
            break;
        case UiStyle::Rounded:
            q.radius = shortSide * 0.2f;
            break;
        case UiStyle::BarBack:
        case UiStyle::BarFill:
            q.radius = shortSide * 0.5f;
            break;
        default:
            break;
    }
    Vec3 origin = f.origin;
    Vec2 size = f.size;
    // The picture shrinks to a centred square on the short side: a 120x80 box gives an 80x80
    // square moved 20 along x.
    if (item.preserveAspect && q.style == UiStyle::Picture) {
        const float side = shortSide;
        origin += f.axisX * (0.5f * (f.size.x - side)) + f.axisY * (0.5f * (f.size.y - side));
        size = Vec2(side);
        q.size = size;
    }
    auto place = [&f](Vec3 o, Vec2 s, std::array<Vec3, 4>& out) {
        out[0] = o;
        out[1] = o + f.axisY * s.y;
        out[2] = o + f.axisX * s.x + f.axisY * s.y;
        out[3] = o + f.axisX * s.x;
    };
    if ((q.style == UiStyle::Panel || q.style == UiStyle::Button) && q.color.w > 0.05f) {
        // A soft shadow below frames lifts them off the scene.
        UiBatch::Quad s = q;
        const float blur = 10.0f * unit;
        const float drop = 8.0f * unit;
        // The shader fades the shadow out at one blur width from the shape, so a pad of two keeps
        // the quad's border from cutting the soft edge.
        const Vec2 pad(2.0f * blur);
        s.style = UiStyle::Shadow;
        s.color = Vec4(0.02f, 0.03f, 0.10f, 0.32f * q.color.w);
        // Method 0 disables partial fill, and the last slot carries the blur instead of the
        // direction.
        s.fill = Vec4(0.0f, 1.0f, 0.0f, blur);
        // Local coordinates run past 0..1 so that the shader still measures from the element's own
        // box. For a width of 200 and a pad of 20 they go from -0.1 to 1.1, while s.size stays at
        // the element's size.
        s.local =
            Vec4(-pad.x / size.x, -pad.y / size.y, 1.0f + pad.x / size.x, 1.0f + pad.y / size.y);
        place(origin - f.axisX * pad.x - f.axisY * (pad.y + drop), size + 2.0f * pad, s.corners);
        // Added before the frame itself, which then covers the shadow's middle.
        batch.Add(s);
    }
    place(origin, size, q.corners);
    batch.Add(q);
}

void UiRenderer::AddText(const engine::RenderUiItem& item, const Frame& f, float pixelsPerUnit,
                         UiBatch& batch) {
    const float unit = item.unitScale;
    float fontSize = item.fontSize;
    const Vec2 box = f.size / unit;  // canvas units
    // A few steps down at most: a text that fits nowhere is drawn at the last one.
    for (int step = 0;; ++step) {
        const float wantedPixels = fontSize * unit * pixelsPerUnit;
        // Below one pixel the whole label is dropped, also when shrinking brought it there.
        if (wantedPixels < 1.0f) {
            return;
        }
        const int raster = GlyphCache::RasterSize(wantedPixels);
        layout_.Layout(item.text, fontSize, raster, item.bold, box, item.alignment, glyphs_,
                       placed_);
        if (!item.shrinkToFit || step == kShrinkSteps || layout_.Fits(box)) {
            break;
        }
        fontSize *= kShrinkFactor;
    }
    const Vec4 color = ToVec4(item.color);
    // Perceived brightness: yellow scores 0.89 and gets a shadow, pure red scores 0.3 and does
    // not.
    const float luminance = 0.3f * color.x + 0.59f * color.y + 0.11f * color.z;
    const bool shadow = luminance > 0.6f;
    const Vec2 shadowOffset(0.0f, -0.06f * fontSize);
    // The shadow of the whole text goes in before the first glyph of the text proper, so no shadow
    // falls on a neighbouring letter.
    for (int pass = shadow ? 0 : 1; pass < 2; ++pass) {
        const Vec2 offset = pass == 0 ? shadowOffset : Vec2(0.0f);
        const Vec4 c = pass == 0 ? Vec4(0.03f, 0.04f, 0.12f, 0.45f * color.w) : color;
        for (const TextLayout::Placed& p : placed_) {
            UiBatch::Quad q;
            q.style = UiStyle::Glyph;
            q.color = c;
            q.uv = p.glyph->uv;
            // Glyph boxes are in canvas units from the box's lower-left corner; unit converts them
            // to the units of the frame's axes.
            const Vec2 mn = (p.min + offset) * unit;
            const Vec2 mx = (p.max + offset) * unit;
            q.corners[0] = f.origin + f.axisX * mn.x + f.axisY * mn.y;
            q.corners[1] = f.origin + f.axisX * mn.x + f.axisY * mx.y;
            q.corners[2] = f.origin + f.axisX * mx.x + f.axisY * mx.y;
            q.corners[3] = f.origin + f.axisX * mx.x + f.axisY * mn.y;
            batch.Add(q);
        }
    }
}

}  // namespace app
