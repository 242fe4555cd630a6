/*
 * Writes small images through PngWriter and reads the bytes back at fixed offsets, with zlib
 * checking the CRC and unpacking the pixels. The second test covers calls that have to return
 * false.
 */
#include "app/render/png_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace app {
namespace {

// PNG stores its integers with the high byte first.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
           b[at + 3];
}

TEST(PngWriterTest, WritesAValidFileWhosePixelsInflateBackRowByRow) {
    const int w = 3;
    const int h = 2;
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < rgba.size(); ++i) {
        // The largest value is 23 * 11 = 253, so nothing wraps and all 24 bytes differ, which
        // exposes swapped channels or rows.
        rgba[i] = static_cast<uint8_t>(i * 11);
    }
    const auto path = std::filesystem::temp_directory_path() / "onethumb_png_writer_test.png";
    ASSERT_TRUE(PngWriter::Write(path.string(), w, h, rgba));
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> f((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(path);
    // Signature, the whole IHDR chunk and the 12 bytes that even an empty chunk takes.
    ASSERT_GT(f.size(), 8u + 25u + 12u);
    EXPECT_EQ(f[1], 'P');
    // IHDR: size, 8-bit RGBA, and a CRC over type and data.
    EXPECT_EQ(U32(f, 16), 3u);
    EXPECT_EQ(U32(f, 20), 2u);
    EXPECT_EQ(f[24], 8);
    EXPECT_EQ(f[25], 6);
    // The CRC covers 4 type bytes and 13 data bytes from offset 12, and is stored right after them
    // at 29.
    EXPECT_EQ(U32(f, 29), static_cast<uint32_t>(crc32(0, &f[12], 17)));
    const uint32_t idatLength = U32(f, 33);
    ASSERT_EQ(std::string(f.begin() + 37, f.begin() + 41), "IDAT");
    // Each row is one filter byte plus 12 pixel bytes, so two rows inflate to 26.
    std::vector<uint8_t> raw(static_cast<size_t>(h * (1 + w * 4)));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    ASSERT_EQ(uncompress(raw.data(), &rawSize, &f[41], idatLength), Z_OK);
    ASSERT_EQ(rawSize, raw.size());
    for (int y = 0; y < h; ++y) {
        EXPECT_EQ(raw[static_cast<size_t>(y * (1 + w * 4))], 0) << "filter byte";
        for (int i = 0; i < w * 4; ++i) {
            EXPECT_EQ(raw[static_cast<size_t>(y * (1 + w * 4) + 1 + i)],
                      rgba[static_cast<size_t>(y * w * 4 + i)]);
        }
    }
    EXPECT_EQ(std::string(f.end() - 8, f.end() - 4), "IEND");
}

TEST(PngWriterTest, RefusesShortBuffersAndUnwritablePaths) {
    std::vector<uint8_t> few(8);
    EXPECT_FALSE(PngWriter::Write("/tmp/onethumb_never.png", 4, 4, few));
    std::vector<uint8_t> enough(16);
    // These 16 bytes are just enough for 2 x 2, so the path is what has to make this call fail.
    EXPECT_FALSE(PngWriter::Write("/nonexistent-folder/x.png", 2, 2, enough));
}

}  // namespace
}  // namespace app
