#pragma once

#include "app/render/gl_api.h"

// A phone build reads the fonts packed in the app (a relative path opens a packed asset).
#ifndef ONETHUMB_FONT_DIR
#define ONETHUMB_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

typedef struct _TTF_Font TTF_Font;

namespace app {

// Glyphs rasterised with SDL_ttf (DejaVu Sans, regular and bold) on first use, per pixel size,
// into one single-channel atlas texture. Steady text costs no rasterising and no allocation.
class GlyphCache {
public:
    struct Glyph {
        bool present = false;  // false: nothing to draw (spaces) or the atlas is full
        float advance = 0.0f;  // pixels
        float left = 0.0f;     // from the pen to the bitmap's left edge, pixels
        float top = 0.0f;      // from the baseline up to the bitmap's top edge, pixels
        float width = 0.0f;
        float height = 0.0f;
        engine::Vec4 uv{0.0f};  // u0, v0 (top), u1, v1 (bottom)
    };
    struct Metrics {
        float ascent = 0.0f;   // pixels above the baseline
        float descent = 0.0f;  // pixels below it (positive)
        float lineSkip = 0.0f;
    };

    static constexpr int kAtlasSize = 2048;
    static constexpr const char* kRegularFont = ONETHUMB_FONT_DIR "/DejaVuSans.ttf";
    static constexpr const char* kBoldFont = ONETHUMB_FONT_DIR "/DejaVuSans-Bold.ttf";

    GlyphCache() = default;
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    bool Init(std::string& error);
    // Starts a frame; a full atlas is emptied here so it refills with what is on screen.
    void BeginFrame();
    const Glyph& Get(uint32_t codepoint, int pixelSize, bool bold);
    const Metrics& GetMetrics(int pixelSize, bool bold);
    // Sends newly rasterised glyphs to the texture.
    void Upload();
    GLuint Texture() const { return texture_; }
    int GlyphCount() const { return static_cast<int>(glyphs_.size()); }

    // The pixel size to rasterise for a wanted size: coarser steps for big text keep the
    // atlas small while text animates its size.
    static int RasterSize(float wantedPixels);

private:
    Glyph Rasterise(uint32_t codepoint, int pixelSize, bool bold);
    bool Reserve(int w, int h, int& x, int& y);
    void Clear();

    TTF_Font* regular_ = nullptr;
    TTF_Font* bold_ = nullptr;
    bool ownsTtf_ = false;
    GLuint texture_ = 0;
    std::vector<uint8_t> pixels_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_map<uint32_t, Metrics> metrics_;
    int shelfX_ = 1;
    int shelfY_ = 1;
    int shelfHeight_ = 0;
    int dirtyMin_ = kAtlasSize;
    int dirtyMax_ = -1;
    bool full_ = false;
    Glyph none_;
};

}  // namespace app
