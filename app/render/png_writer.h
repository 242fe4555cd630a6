#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace app {

// Writes 8-bit RGBA images as PNG (zlib-compressed, no filtering).
class PngWriter {
public:
    // `rgba` holds `height` rows of `width` pixels, top row first. False when the file
    // cannot be written.
    static bool Write(const std::string& path, int width, int height,
                      std::span<const uint8_t> rgba);
};

}  // namespace app
