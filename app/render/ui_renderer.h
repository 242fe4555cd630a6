#pragma once

#include <string>
#include <vector>

#include "app/render/glyph_cache.h"
#include "app/render/render_stats.h"
#include "app/render/sprite_atlas.h"
#include "app/render/text_layout.h"
#include "app/render/ui_batch.h"
#include "engine/render/render_frame.h"

namespace engine {
class Log;
}

namespace app {

// Draws the UI items of a RenderFrame: world canvases (bars, floating numbers) turned to face
// the camera and drawn over the world, then the screen canvases over everything. Images get
// their sprite (picture or frame style), fill and a soft drop shadow under frames; labels get
// their text, with a faint shadow under light text so it reads on any background.
class UiRenderer {
public:
    explicit UiRenderer(engine::Log* log) : atlas_(log) {}

    bool Init(std::string& error);
    void Draw(const engine::RenderFrame& frame, int drawableWidth, int drawableHeight,
              RenderStats& stats);

    SpriteAtlas& Atlas() { return atlas_; }
    GlyphCache& Glyphs() { return glyphs_; }

private:
    // Labels that shrink to fit try up to this many sizes, each this much smaller.
    static constexpr int kShrinkSteps = 8;
    static constexpr float kShrinkFactor = 0.9f;

    // The item's rectangle as a basis: origin at the lower-left corner, axes along its edges.
    struct Frame {
        engine::Vec3 origin;
        engine::Vec3 axisX;  // per element unit
        engine::Vec3 axisY;
        engine::Vec2 size;  // element units (pixels or world units)
    };

    void AddItem(const engine::RenderUiItem& item, const std::array<engine::Vec3, 4>& corners,
                 float pixelsPerUnit, UiBatch& batch);
    void AddImage(const engine::RenderUiItem& item, const Frame& f, UiBatch& batch);
    void AddText(const engine::RenderUiItem& item, const Frame& f, float pixelsPerUnit,
                 UiBatch& batch);
    // World items turned to face the camera, keeping the layout of items of one canvas.
    void Billboard(const engine::RenderFrame& frame, size_t index,
                   std::array<engine::Vec3, 4>& corners);

    SpriteAtlas atlas_;
    GlyphCache glyphs_;
    TextLayout layout_;
    std::vector<TextLayout::Placed> placed_;
    UiBatch worldBatch_;
    UiBatch screenBatch_;
    // Billboard state: the pivot and plane of the current run of world items.
    engine::Vec3 runPivot_{0.0f};
    engine::Vec3 runAxisX_{0.0f};
    engine::Vec3 runAxisY_{0.0f};
    engine::Vec3 runMin_{0.0f};
    engine::Vec3 runMax_{0.0f};
    bool runOpen_ = false;
};

}  // namespace app
