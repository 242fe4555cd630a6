/*
 * Resolves sprite names to a style and, for painted pictures, to a rectangle in one shared
 * texture. Init paints the library's pictures into pixels_ and uploads them together; later Find
 * paints an unfamiliar name on demand and patches the texture. pixels_ stays in memory as the
 * source for those patches. Init comes before Find, because a name that fails while there are no
 * pixels is remembered as unknown.
 */
#include "app/render/sprite_atlas.h"

#include <span>

#include "app/render/icon_canvas.h"
#include "app/render/icon_library.h"
#include "engine/core/log.h"

namespace app {

namespace {

struct StyleName {
    std::string_view name;
    SpriteAtlas::Style style;
};

constexpr StyleName kStyles[] = {
    {"panel", SpriteAtlas::Style::Panel},    {"button", SpriteAtlas::Style::Button},
    {"bar_bg", SpriteAtlas::Style::BarBack}, {"bar_fill", SpriteAtlas::Style::BarFill},
    {"circle", SpriteAtlas::Style::Circle},  {"white", SpriteAtlas::Style::Plain},
};

// 1024 / 128 gives 8 cells a row, so the atlas holds 64 pictures.
constexpr int kCellsPerRow = SpriteAtlas::kSize / SpriteAtlas::kCell;

}  // namespace

SpriteAtlas::~SpriteAtlas() {
    // Zero means Init never made a texture. Otherwise the GL context has to be current here.
    if (texture_ != 0) {
        glDeleteTextures(1, &texture_);
    }
}

void SpriteAtlas::Init() {
    // Painting comes before the texture exists, so AddPicture touches just the CPU copy and a
    // single upload carries all the pictures.
    pixels_.assign(static_cast<size_t>(kSize * kSize * 4), 0);
    for (std::string_view name : IconLibrary::Names()) {
        AddPicture(name);
    }
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels_.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenerateMipmap(GL_TEXTURE_2D);
}

bool SpriteAtlas::AddPicture(std::string_view name) {
    if (nextCell_ >= kCellsPerRow * kCellsPerRow) {
        return false;
    }
    IconCanvas canvas(kCell);
    // A name that cannot be painted leaves nextCell_ alone, so its cell goes to the next picture.
    if (!IconLibrary::Paint(name, canvas)) {
        return false;
    }
    const int cx = nextCell_ % kCellsPerRow;
    const int cy = nextCell_ / kCellsPerRow;
    ++nextCell_;
    // Byte position of the cell's first pixel. Cell 9 is column 1, row 1: (128 * 1024 + 128) * 4 =
    // 524800.
    const size_t offset = static_cast<size_t>((cy * kCell * kSize + cx * kCell) * 4);
    canvas.CopyTo(std::span<uint8_t>(pixels_).subspan(offset), kSize * 4);
    // Half a texel in, so filtering never reaches the neighbour.
    const float s = 1.0f / static_cast<float>(kSize);
    // For cell 0 this runs from 0.5 / 1024 to 127.5 / 1024.
    const float u0 = (static_cast<float>(cx * kCell) + 0.5f) * s;
    const float v0 = (static_cast<float>(cy * kCell) + 0.5f) * s;
    const float u1 = (static_cast<float>((cx + 1) * kCell) - 0.5f) * s;
    const float v1 = (static_cast<float>((cy + 1) * kCell) - 0.5f) * s;
    pictures_.emplace(std::string(name), Sprite{Style::Picture, engine::Vec4(u0, v0, u1, v1)});
    if (texture_ != 0) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        // The source rows lie a full atlas width apart, not a cell width. The setting is global GL
        // state, so it goes back to 0 or later uploads would be read with the wrong stride.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, kSize);
        glTexSubImage2D(GL_TEXTURE_2D, 0, cx * kCell, cy * kCell, kCell, kCell, GL_RGBA,
                        GL_UNSIGNED_BYTE, pixels_.data() + offset);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        // The smaller levels still lack the new cell until they are rebuilt.
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    return true;
}

// May paint and upload, so it needs the GL context and can change the bound texture. Pictures are
// searched before styles and win when both have the name.
SpriteAtlas::Sprite SpriteAtlas::Find(std::string_view name) {
    if (name.empty()) {
        return {};
    }
    if (auto it = pictures_.find(name); it != pictures_.end()) {
        return it->second;
    }
    for (const StyleName& s : kStyles) {
        if (s.name == name) {
            return Sprite{s.style, {}};
        }
    }
    // Tested before painting, so a name that failed once is neither tried nor logged again.
    if (reported_.contains(name)) {
        return Sprite{Style::Rounded, {}};
    }
    // Skill pictures are drawn the first time a new skill name shows up, once the atlas has
    // its pixels.
    if (!pixels_.empty() && AddPicture(name)) {
        return pictures_.find(name)->second;
    }
    reported_.emplace(name);
    if (log_ != nullptr) {
        log_->Warning("Unknown sprite '" + std::string(name) + "': drawn as a rounded rectangle");
    }
    return Sprite{Style::Rounded, {}};
}

}  // namespace app
