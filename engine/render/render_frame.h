#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/fx/shape_renderer.h"

namespace engine {

// The view to draw with. Matrices follow Camera: camera space x right, y up, z forward, clip
// z -1..1 from near to far. The view is left-handed, so a front end culling back faces must
// take clockwise as front.
struct RenderCamera {
    bool present = false;  // false: no enabled camera; draw only the background
    bool orthographic = true;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    float aspect = 1080.0f / 1920.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Vec3 position{0.0f};
    Quat rotation = IdentityQuat();
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Color background{0.0f, 0.0f, 0.0f, 1.0f};
};

// A unit mesh of `kind` drawn with world × scale(size).
struct RenderShape {
    ShapeKind kind = ShapeKind::Box;
    Mat4 world{1.0f};
    Vec3 size{1.0f};
    Color color;
    bool castShadows = true;
};

// A camera-facing square of side `size` at `position`.
struct RenderParticle {
    Vec3 position{0.0f};
    float size = 0.1f;
    Color color;
};

// One segment of a line, a flat strip of `width` from `a` to `b`.
struct RenderLine {
    Vec3 a{0.0f};
    Vec3 b{0.0f};
    float width = 0.1f;
    Color colorA;
    Color colorB;
};

enum class RenderUiKind { Image, Text };

// One element of the user interface, in drawing order (later ones on top). Corners run
// lower-left, upper-left, upper-right, lower-right: screen pixels (origin bottom-left) on a
// screen canvas, world positions on a world canvas.
struct RenderUiItem {
    RenderUiKind kind = RenderUiKind::Image;
    bool worldSpace = false;
    std::array<Vec3, 4> corners{};
    Vec2 size{0.0f};         // the element's rectangle, canvas units
    float unitScale = 1.0f;  // pixels (or world units) per canvas unit
    Color color;             // with tints and group opacity applied
    // Image.
    std::string sprite;  // empty draws a plain quad
    float fillAmount = 1.0f;
    int fillMethod = 0;  // Image::FillMethod
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Text.
    std::string text;
    float fontSize = 36.0f;  // canvas units
    int alignment = 0;       // Label::Alignment
    bool bold = false;
    bool shrinkToFit = false;
};

// A plain snapshot of what to draw this frame, made without the front end knowing game
// objects. Reused frame to frame: Clear keeps every list's memory, and UI items keep their
// strings' memory too.
class RenderFrame {
public:
    int screenWidth = 1080;
    int screenHeight = 1920;
    RenderCamera camera;
    std::vector<RenderShape> shapes;
    std::vector<RenderParticle> particles;
    std::vector<RenderLine> lines;

    void Clear();

    // A UI item to fill in, recycled from earlier frames when possible.
    RenderUiItem& AddUi();
    std::span<const RenderUiItem> Ui() const { return {ui_.data(), uiCount_}; }
    std::span<RenderUiItem> Ui() { return {ui_.data(), uiCount_}; }

private:
    std::vector<RenderUiItem> ui_;
    size_t uiCount_ = 0;
};

}  // namespace engine
