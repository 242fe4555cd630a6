#pragma once

#include "app/render/gl_api.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Log;
}

namespace app {

// Named sprites for UI images. Pictures (coins, items, skills, controls) are painted in code
// into one texture; frames (panels, buttons, bars, circles) are drawn by the UI shader at any
// size with crisp rounded corners. An unknown name draws a rounded rectangle in the image's
// colour and is logged once.
class SpriteAtlas {
public:
    enum class Style {
        Plain,    // a flat rectangle (no sprite)
        Picture,  // a cell of the texture
        Rounded,  // unknown names
        Panel,
        Button,
        BarBack,
        BarFill,
        Circle,
    };
    struct Sprite {
        Style style = Style::Plain;
        engine::Vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0 (top), u1, v1 (bottom)
    };

    static constexpr int kCell = 128;
    static constexpr int kSize = 1024;

    explicit SpriteAtlas(engine::Log* log) : log_(log) {}
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // Paints every known picture and uploads the texture.
    void Init();
    Sprite Find(std::string_view name);
    GLuint Texture() const { return texture_; }
    int PictureCount() const { return static_cast<int>(pictures_.size()); }

private:
    bool AddPicture(std::string_view name);

    engine::Log* log_;
    GLuint texture_ = 0;
    std::vector<uint8_t> pixels_;
    std::map<std::string, Sprite, std::less<>> pictures_;
    std::set<std::string, std::less<>> reported_;
    int nextCell_ = 0;
};

}  // namespace app
