#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "app/render/glyph_cache.h"
#include "engine/core/math.h"

namespace app {

// Lays a label's text out in its rectangle: UTF-8, explicit line breaks, greedy word wrap at
// the rectangle's width, and the nine label alignments. Positions are in the label's canvas
// units from the rectangle's lower-left corner.
class TextLayout {
public:
    struct Placed {
        const GlyphCache::Glyph* glyph;
        engine::Vec2 min;  // bitmap's lower-left corner
        engine::Vec2 max;
    };

    // `rasterSize` is the pixel size glyphs come in; `fontSize` the size wanted, in canvas
    // units. Fills `out`, reusing its memory.
    void Layout(std::string_view text, float fontSize, int rasterSize, bool bold, engine::Vec2 box,
                int alignment, GlyphCache& glyphs, std::vector<Placed>& out);

    // Whether the text last laid out stays inside `box` (canvas units).
    bool Fits(engine::Vec2 box) const;

    // The next code point of UTF-8 text at `i` (moved past it); U+FFFD for broken bytes.
    static uint32_t NextCodepoint(std::string_view text, size_t& i);

private:
    struct Line {
        size_t begin;
        size_t end;
        float width;  // raster pixels
    };
    float Advance(std::string_view text, size_t begin, size_t end, int size, bool bold,
                  GlyphCache& glyphs) const;

    std::vector<Line> lines_;
    engine::Vec2 extent_{0.0f};  // canvas units: the widest line, the block's height
};

}  // namespace app
