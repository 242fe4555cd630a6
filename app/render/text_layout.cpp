/*
 * Turns a UTF-8 string into positioned glyph rectangles in two stages. Layout first cuts the text
 * into lines_, measuring with Advance in raster pixels, then scales the widths to canvas units and
 * walks the lines again to place glyphs from the top down. Both stages decode through
 * NextCodepoint and take advances from the same cache, so measured and drawn widths agree. The
 * block's size stays in extent_, which is what Fits compares, so Fits speaks for the latest Layout
 * call.
 */
#include "app/render/text_layout.h"

#include <algorithm>

namespace app {

uint32_t TextLayout::NextCodepoint(std::string_view s, size_t& i) {
    const auto byte = [&s](size_t k) { return static_cast<uint8_t>(s[k]); };
    // Needs `i` inside the text. The byte is consumed before it is judged, so broken input still
    // moves forward and the callers' loops end.
    const uint8_t b0 = byte(i++);
    if (b0 < 0x80) {
        return b0;
    }
    int extra = 0;
    uint32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed and starts the next code point: E2 41 yields U+FFFD,
        // then 'A'.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) {
            return 0xFFFD;
        }
        // Each continuation byte adds six bits. E2 82 AC goes 0x2, 0x82, 0x20AC, the euro sign.
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

// `end` is a space, a line break or the text's end, so no valid multi-byte sequence straddles it.
float TextLayout::Advance(std::string_view text, size_t begin, size_t end, int size, bool bold,
                          GlyphCache& glyphs) const {
    float w = 0.0f;
    for (size_t i = begin; i < end;) {
        w += glyphs.Get(NextCodepoint(text, i), size, bold).advance;
    }
    return w;
}

bool TextLayout::Fits(engine::Vec2 box) const {
    // Half a unit of slack keeps rounding from rejecting text that just fits.
    return extent_.x <= box.x + 0.5f && extent_.y <= box.y + 0.5f;
}

void TextLayout::Layout(std::string_view text, float fontSize, int rasterSize, bool bold,
                        engine::Vec2 box, int alignment, GlyphCache& glyphs,
                        std::vector<Placed>& out) {
    out.clear();
    lines_.clear();
    extent_ = engine::Vec2(0.0f);
    // Leaves the extent at zero and also guards the division by rasterSize below.
    if (text.empty() || rasterSize <= 0) {
        return;
    }
    // Font size 20 from 40-pixel glyphs gives 0.5, so a box 100 units wide holds 200 raster
    // pixels.
    const float k = fontSize / static_cast<float>(rasterSize);  // canvas units per pixel
    const float maxWidth = box.x / k;
    // Break into lines: hard breaks, then words that no longer fit.
    size_t lineStart = 0;
    // The test includes the end position, so text that ends in a line break gets a final empty
    // line.
    while (lineStart <= text.size()) {
        size_t hard = text.find('\n', lineStart);
        if (hard == std::string_view::npos) {
            hard = text.size();
        }
        size_t begin = lineStart;
        while (true) {
            const float full = Advance(text, begin, hard, rasterSize, bold, glyphs);
            // A box without width turns wrapping off.
            if (full <= maxWidth || box.x <= 0.0f) {
                lines_.push_back({begin, hard, full});
                break;
            }
            // The last space that still fits; a single long word stays whole.
            size_t cut = std::string_view::npos;
            for (size_t sp = text.find(' ', begin); sp != std::string_view::npos && sp < hard;
                 sp = text.find(' ', sp + 1)) {
                if (Advance(text, begin, sp, rasterSize, bold, glyphs) > maxWidth) {
                    break;
                }
                cut = sp;
            }
            if (cut == std::string_view::npos || cut == begin) {
                lines_.push_back({begin, hard, full});
                break;
            }
            lines_.push_back({begin, cut, Advance(text, begin, cut, rasterSize, bold, glyphs)});
            // The space at the break belongs to neither line. Since cut lies beyond begin, each
            // round makes progress.
            begin = cut + 1;
        }
        lineStart = hard + 1;
    }

    const GlyphCache::Metrics& m = glyphs.GetMetrics(rasterSize, bold);
    const float lineSkip = m.lineSkip * k;
    const float ascent = m.ascent * k;
    const float descent = m.descent * k;
    // At least one line exists by now, so the subtraction cannot wrap. Three lines with skip 24,
    // ascent 18 and descent 6 make 2 * 24 + 24 = 72.
    const float blockHeight = static_cast<float>(lines_.size() - 1) * lineSkip + ascent + descent;
    float widest = 0.0f;
    for (const Line& line : lines_) {
        widest = std::max(widest, line.width * k);
    }
    extent_ = engine::Vec2(widest, blockHeight);
    // Alignment 5, for instance, gives column 2 and row 1: right, middle.
    const int column = alignment % 3;  // left, centre, right
    const int row = alignment / 3;     // upper, middle, lower
    // y grows upwards. With a box 100 high and a block of 40, the top lies at 100, 70 or 40 for
    // upper, middle and lower.
    float top = box.y;
    if (row == 1) {
        top = 0.5f * (box.y + blockHeight);
    } else if (row == 2) {
        top = blockHeight;
    }
    float baseline = top - ascent;
    for (const Line& line : lines_) {
        const float width = line.width * k;
        float x = 0.0f;
        if (column == 1) {
            x = 0.5f * (box.x - width);
        } else if (column == 2) {
            x = box.x - width;
        }
        for (size_t i = line.begin; i < line.end;) {
            const GlyphCache::Glyph& g = glyphs.Get(NextCodepoint(text, i), rasterSize, bold);
            if (g.present) {
                const engine::Vec2 min(x + g.left * k, baseline + (g.top - g.height) * k);
                // Stores a pointer to the cache's glyph, so the entry is usable only while that
                // glyph stays where it is.
                out.push_back({&g, min, min + engine::Vec2(g.width, g.height) * k});
            }
            // A glyph with nothing to draw still moves the pen.
            x += g.advance * k;
        }
        baseline -= lineSkip;
    }
}

}  // namespace app
