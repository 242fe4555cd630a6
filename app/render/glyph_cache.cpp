/*
 * Turns characters into rectangles of one shared atlas. Get looks a glyph up by codepoint, size
 * and weight; on a miss Rasterise draws it, Reserve finds room for it and its pixels go into a
 * copy in main memory, from which Upload sends the changed rows to the texture. After a successful
 * Init, a frame therefore runs BeginFrame, the lookups, then Upload before the text is drawn. Once
 * room runs out, `full_` holds back new glyphs until the next BeginFrame empties the atlas.
 */
#include "app/render/glyph_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

// Empty texels between neighbours, so that linear filtering does not bleed one glyph into the
// next.
constexpr int kPadding = 1;

// The codepoint sits from bit 20 up, the size in bits 1 to 19 and the weight in bit 0. 'A' (65) at
// 32 pixels bold gives (65 << 20) + 64 + 1 = 68157505.
uint64_t GlyphKey(uint32_t codepoint, int size, bool bold) {
    return (static_cast<uint64_t>(codepoint) << 20) | (static_cast<uint64_t>(size) << 1) |
           (bold ? 1u : 0u);
}

uint32_t MetricsKey(int size, bool bold) {
    return (static_cast<uint32_t>(size) << 1) | (bold ? 1u : 0u);
}

}  // namespace

GlyphCache::~GlyphCache() {
    if (regular_ != nullptr) {
        TTF_CloseFont(regular_);
    }
    if (bold_ != nullptr) {
        TTF_CloseFont(bold_);
    }
    // The fonts must be closed before SDL_ttf shuts down, and it is shut down only if Init started
    // it.
    if (ownsTtf_) {
        TTF_Quit();
    }
    if (texture_ != 0) {
        glDeleteTextures(1, &texture_);
    }
}

bool GlyphCache::Init(std::string& error) {
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0) {
            error = std::string("SDL_ttf: ") + TTF_GetError();
            return false;
        }
        ownsTtf_ = true;
    }
    // This size does not last: Rasterise and GetMetrics set their own before they use a font.
    regular_ = TTF_OpenFont(kRegularFont, 32);
    bold_ = TTF_OpenFont(kBoldFont, 32);
    if (regular_ == nullptr || bold_ == nullptr) {
        error = std::string("cannot open the DejaVu fonts (install fonts-dejavu-core): ") +
                TTF_GetError();
        // If one of the two fonts did open, it stays in its member for the destructor to close.
        return false;
    }
    TTF_SetFontHinting(regular_, TTF_HINTING_LIGHT);
    TTF_SetFontHinting(bold_, TTF_HINTING_LIGHT);
    pixels_.assign(static_cast<size_t>(kAtlasSize * kAtlasSize), 0);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels_.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glyphs_.reserve(1024);
    metrics_.reserve(64);
    return true;
}

// Whole pixels up to 24, even sizes up to 64, multiples of four above that. 24.6 rounds to 25 and
// becomes 26; 70 becomes 72; 3 is raised to 6.
int GlyphCache::RasterSize(float wanted) {
    int px = static_cast<int>(std::lround(wanted));
    if (px > 64) {
        px = (px + 2) / 4 * 4;
    } else if (px > 24) {
        px = (px + 1) / 2 * 2;
    }
    return std::clamp(px, 6, 160);
}

// Ends the life of glyph references handed out by Get. The metrics stay, as they do not depend on
// the atlas.
void GlyphCache::Clear() {
    glyphs_.clear();
    std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
    shelfX_ = 1;
    shelfY_ = 1;
    shelfHeight_ = 0;
    // Marks all rows, so the next Upload also wipes the old glyphs from the texture.
    dirtyMin_ = 0;
    dirtyMax_ = kAtlasSize - 1;
    full_ = false;
}

// Emptying waits for a frame's start: in mid-frame it would hand the room of glyphs already laid
// out to others.
void GlyphCache::BeginFrame() {
    if (full_) {
        SDL_Log("onethumb: the glyph atlas is full; starting it afresh");
        Clear();
    }
}

// Asks the font once per size and weight. The reference stays good as long as the cache, since
// `metrics_` is not cleared and an unordered_map does not move its elements when it grows.
const GlyphCache::Metrics& GlyphCache::GetMetrics(int size, bool bold) {
    const uint32_t key = MetricsKey(size, bold);
    if (auto it = metrics_.find(key); it != metrics_.end()) {
        return it->second;
    }
    TTF_Font* font = bold ? bold_ : regular_;
    TTF_SetFontSize(font, size);
    Metrics m;
    m.ascent = static_cast<float>(TTF_FontAscent(font));
    // SDL_ttf reports the descent as a negative number.
    m.descent = static_cast<float>(-TTF_FontDescent(font));
    m.lineSkip = static_cast<float>(TTF_FontLineSkip(font));
    return metrics_.emplace(key, m).first->second;
}

const GlyphCache::Glyph& GlyphCache::Get(uint32_t codepoint, int size, bool bold) {
    const uint64_t key = GlyphKey(codepoint, size, bold);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        return it->second;
    }
    if (full_) {
        return none_;
    }
    const Glyph g = Rasterise(codepoint, size, bold);
    // Rasterise may just have run out of room; the blank `none_`, with an advance of 0, is then
    // returned and nothing is stored.
    if (full_) {
        return none_;
    }
    return glyphs_.emplace(key, g).first->second;
}

// Fills a shelf from left to right, then opens one below its tallest glyph. At x 2040, y 1 and
// shelf height 30, a glyph 10 wide would need 2051 columns, so it goes to x 1, y 32.
bool GlyphCache::Reserve(int w, int h, int& x, int& y) {
    if (shelfX_ + w + kPadding > kAtlasSize) {
        shelfX_ = 1;
        shelfY_ += shelfHeight_ + kPadding;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPadding > kAtlasSize || w + 2 > kAtlasSize) {
        full_ = true;
        return false;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

// A step that fails gives a blank glyph, which keeps its advance if the metrics were read. A space
// ends the same way, having no inked pixel.
GlyphCache::Glyph GlyphCache::Rasterise(uint32_t codepoint, int size, bool bold) {
    TTF_Font* font = bold ? bold_ : regular_;
    TTF_SetFontSize(font, size);
    Glyph g;
    int minx = 0;
    int maxx = 0;
    int miny = 0;
    int maxy = 0;
    int advance = 0;
    if (TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) {
        // Missing from the font: draw a question mark's worth of nothing.
        return g;
    }
    g.advance = static_cast<float>(advance);
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
    if (raw == nullptr) {
        return g;
    }
    // In this format alpha is the top byte of each pixel read as a 32-bit integer, whatever the
    // machine's byte order.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (s == nullptr) {
        return g;
    }
    // Crop to the inked pixels.
    int x0 = s->w;
    int y0 = s->h;
    // The box starts inside out, so x1 stays below x0 when nothing is inked.
    int x1 = -1;
    int y1 = -1;
    SDL_LockSurface(s);
    auto alphaAt = [s](int x, int y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        const uint32_t px = reinterpret_cast<const uint32_t*>(row)[x];
        return static_cast<uint8_t>(px >> 24);
    };
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            if (alphaAt(x, y) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 >= x0) {
        const int w = x1 - x0 + 1;
        const int h = y1 - y0 + 1;
        int ax = 0;
        int ay = 0;
        if (Reserve(w, h, ax, ay)) {
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    pixels_[static_cast<size_t>((ay + y) * kAtlasSize + ax + x)] =
                        alphaAt(x0 + x, y0 + y);
                }
            }
            dirtyMin_ = std::min(dirtyMin_, ay);
            dirtyMax_ = std::max(dirtyMax_, ay + h - 1);
            const float inv = 1.0f / static_cast<float>(kAtlasSize);
            g.present = true;
            // The surface's left edge is the pen, moved left by any overhang.
            g.left = static_cast<float>(std::min(minx, 0) + x0);
            // The baseline lies one ascent below the surface's top: ascent 30 and first inked row
            // 5 give 25.
            g.top = static_cast<float>(TTF_FontAscent(font) - y0);
            g.width = static_cast<float>(w);
            g.height = static_cast<float>(h);
            g.uv = engine::Vec4(static_cast<float>(ax) * inv, static_cast<float>(ay) * inv,
                                static_cast<float>(ax + w) * inv, static_cast<float>(ay + h) * inv);
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return g;
}

void GlyphCache::Upload() {
    if (dirtyMax_ < dirtyMin_) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyMin_, kAtlasSize, dirtyMax_ - dirtyMin_ + 1, GL_RED,
                    GL_UNSIGNED_BYTE, pixels_.data() + static_cast<size_t>(dirtyMin_ * kAtlasSize));
    // Empty again, with min above max, so the next glyph's rows set both ends.
    dirtyMin_ = kAtlasSize;
    dirtyMax_ = -1;
}

}  // namespace app
