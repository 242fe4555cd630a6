/*
 * Builds a complete PNG in memory and hands it to the disk in a single write. Write checks the
 * sizes, lays the rows out with their filter bytes, compresses them with zlib, then has Chunk
 * frame header, pixels and end marker in that order. The file is opened after compression has
 * succeeded, so an earlier failure leaves whatever is at the path untouched.
 */
#include "app/render/png_writer.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

namespace app {

namespace {

// PNG integers are big-endian; shifting gives that order on any CPU, so 258 becomes 0, 0, 1, 2.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    // Taken after the length field, because the checksum covers the type and the data but not the
    // length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<uint32_t>(crc));
}

}  // namespace

bool PngWriter::Write(const std::string& path, int width, int height,
                      std::span<const uint8_t> rgba) {
    const size_t row = static_cast<size_t>(width) * 4;
    // A negative width has already wrapped `row` to a huge value, but the sign tests come first
    // and reject it.
    if (width <= 0 || height <= 0 || rgba.size() < row * static_cast<size_t>(height)) {
        return false;
    }
    std::vector<uint8_t> raw;
    raw.reserve((row + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        const uint8_t* src = rgba.data() + static_cast<size_t>(y) * row;
        raw.insert(raw.end(), src, src + row);
    }
    // Goes into compress2 as the room available and comes back as the bytes used, hence the resize
    // afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) !=
        Z_OK) {
        return false;
    }
    packed.resize(packedSize);

    std::vector<uint8_t> file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutU32(header, static_cast<uint32_t>(width));
    PutU32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no filter, no interlace
    Chunk(file, "IHDR", header);
    Chunk(file, "IDAT", packed);
    Chunk(file, "IEND", {});

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // fclose runs first so the file is closed even after a short write, and its result counts
    // because it flushes buffered bytes.
    return std::fclose(f) == 0 && ok;
}

}  // namespace app
