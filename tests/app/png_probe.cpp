// Checks a screenshot: its size, the colour at a pixel, and how many pixels of a region are
// near a colour. Reads the 8-bit RGB/RGBA PNGs the game writes (any filter type).
//
//   png_probe FILE [--size W H] [--pixel X Y R G B TOL] [--count X0 Y0 X1 Y1 R G B TOL MIN]
//
// Coordinates are pixels from the top-left corner. Exit status 0 when every check passes.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // 3 bytes a pixel, top row first
};

// Reads four bytes, highest first: 00 00 01 2C gives 300. Each byte is widened before its shift so
// that one above 127 cannot overflow a signed int.
uint32_t ReadU32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// Picks whichever of left (a), above (b) and above-left (c) lies closest to a + b - c. With 10, 20
// and 15 the estimate is 15, so c is chosen. Ties go to a, then b, and that order must stay, as
// the encoder made the same choice.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

// Collects the compressed data from the chunks, inflates it, undoes the row filters and keeps the
// colour bytes. On failure it returns false with the reason in error, and out may already hold a
// width and height but no pixels. A file that cannot be opened reads as empty and is reported as
// not a PNG.
bool Load(const char* path, Image& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), {});
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin())) {
        error = "not a PNG file";
        return false;
    }
    int channels = 0;
    std::vector<uint8_t> packed;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so 12 bytes
    // surround the data. The checksum is stepped over without being compared.
    for (size_t at = 8; at + 12 <= file.size();) {
        const uint32_t length = ReadU32(&file[at]);
        const std::string type(file.begin() + static_cast<long>(at) + 4,
                               file.begin() + static_cast<long>(at) + 8);
        const uint8_t* data = &file[at + 8];
        if (at + 12 + length > file.size()) {
            error = "truncated chunk " + type;
            return false;
        }
        if (type == "IHDR") {
            out.width = static_cast<int>(ReadU32(data));
            out.height = static_cast<int>(ReadU32(data + 4));
            if (data[8] != 8 || (data[9] != 6 && data[9] != 2) || data[12] != 0) {
                error = "only 8-bit RGB or RGBA without interlacing is read";
                return false;
            }
            channels = data[9] == 6 ? 4 : 3;
        } else if (type == "IDAT") {
            // The image is one zlib stream that may be cut at any byte, so the pieces are joined
            // before inflating.
            packed.insert(packed.end(), data, data + length);
        }
        at += 12 + length;
    }
    // Channels stays 0 when no header chunk was met. A size too large for an int turns negative
    // and is refused here as well.
    if (channels == 0 || out.width <= 0 || out.height <= 0) {
        error = "no image header";
        return false;
    }
    const size_t stride = static_cast<size_t>(out.width) * static_cast<size_t>(channels);
    // Each row is preceded by one filter byte: a 10 pixel wide RGB image has a stride of 30 and
    // takes 31 bytes a row.
    std::vector<uint8_t> raw((stride + 1) * static_cast<size_t>(out.height));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // rawSize goes in as the buffer's capacity and comes back as the bytes written. Too much data
    // fails the call, and too little is caught by the size comparison.
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) !=
            Z_OK ||
        rawSize != raw.size()) {
        error = "image data does not inflate to the header's size";
        return false;
    }
    std::vector<uint8_t> rows(stride * static_cast<size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        const uint8_t filter = raw[static_cast<size_t>(y) * (stride + 1)];
        const uint8_t* src = &raw[static_cast<size_t>(y) * (stride + 1) + 1];
        uint8_t* dst = &rows[static_cast<size_t>(y) * stride];
        // Points into the finished output, not the filtered input, since filters predict from
        // reconstructed bytes. Rows must therefore be decoded from the top down.
        const uint8_t* up = y > 0 ? dst - stride : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            // The same channel of the pixel to the left, or 0 for the first pixel of a row.
            const int a =
                i >= static_cast<size_t>(channels) ? dst[i - static_cast<size_t>(channels)] : 0;
            const int b = up != nullptr ? up[i] : 0;
            const int c = (up != nullptr && i >= static_cast<size_t>(channels))
                              ? up[i - static_cast<size_t>(channels)]
                              : 0;
            int predicted = 0;
            switch (filter) {
                case 0:
                    predicted = 0;
                    break;
                case 1:
                    predicted = a;
                    break;
                case 2:
                    predicted = b;
                    break;
                case 3:
                    // The sum is made in int, so 200 and 100 average to 150 instead of wrapping
                    // first.
                    predicted = (a + b) / 2;
                    break;
                case 4:
                    predicted = Paeth(a, b, c);
                    break;
                default:
                    error = "bad filter type";
                    return false;
            }
            // The cast keeps the sum modulo 256, as the format requires: 250 + 10 is stored as 4.
            dst[i] = static_cast<uint8_t>(src[i] + predicted);
        }
    }
    out.rgb.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 3);
    // Copies the first three channels of each pixel, which drops alpha from RGBA images.
    for (size_t p = 0; p < static_cast<size_t>(out.width) * static_cast<size_t>(out.height); ++p) {
        for (int k = 0; k < 3; ++k) {
            out.rgb[p * 3 + static_cast<size_t>(k)] =
                rows[p * static_cast<size_t>(channels) + static_cast<size_t>(k)];
        }
    }
    return true;
}

// Each channel may differ by up to tol, inclusive. The coordinates are not checked, so callers ask
// Inside first.
bool Near(const Image& img, int x, int y, int r, int g, int b, int tol) {
    const uint8_t* p = &img.rgb[(static_cast<size_t>(y) * static_cast<size_t>(img.width) +
                                 static_cast<size_t>(x)) *
                                3];
    return std::abs(p[0] - r) <= tol && std::abs(p[1] - g) <= tol && std::abs(p[2] - b) <= tol;
}

bool Inside(const Image& img, int x, int y) {
    return x >= 0 && y >= 0 && x < img.width && y < img.height;
}

}  // namespace

// Runs the checks in the order given and carries on after a failed one, so a single run reports
// them all. Exit status 1 means the image did not load or a check failed, 2 that the command line
// was wrong.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: png_probe FILE [--size W H] [--pixel X Y R G B TOL] "
                     "[--count X0 Y0 X1 Y1 R G B TOL MIN]\n");
        return 2;
    }
    Image img;
    std::string error;
    if (!Load(argv[1], img, error)) {
        std::fprintf(stderr, "png_probe: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    int failures = 0;
    // Text that is not a number reads as 0.
    auto arg = [&](int i) { return i < argc ? std::atoi(argv[i]) : 0; };
    for (int i = 2; i < argc;) {
        const std::string check = argv[i];
        // A check with too few arguments after it matches no branch and ends up as a bad check.
        // Each branch moves i past its own name and numbers.
        if (check == "--size" && i + 2 < argc) {
            const int w = arg(i + 1);
            const int h = arg(i + 2);
            if (img.width != w || img.height != h) {
                std::fprintf(stderr, "size is %dx%d, wanted %dx%d\n", img.width, img.height, w, h);
                ++failures;
            }
            i += 3;
        } else if (check == "--pixel" && i + 6 < argc) {
            const int x = arg(i + 1);
            const int y = arg(i + 2);
            if (!Inside(img, x, y) ||
                !Near(img, x, y, arg(i + 3), arg(i + 4), arg(i + 5), arg(i + 6))) {
                const uint8_t* p =
                    Inside(img, x, y)
                        ? &img.rgb[(static_cast<size_t>(y) * static_cast<size_t>(img.width) +
                                    static_cast<size_t>(x)) *
                                   3]
                        : nullptr;
                // A pixel outside the image is printed as -1 -1 -1.
                std::fprintf(stderr, "pixel %d,%d is %d %d %d, wanted %d %d %d within %d\n", x, y,
                             p ? p[0] : -1, p ? p[1] : -1, p ? p[2] : -1, arg(i + 3), arg(i + 4),
                             arg(i + 5), arg(i + 6));
                ++failures;
            }
            i += 7;
        } else if (check == "--count" && i + 9 < argc) {
            int count = 0;
            // The far corner is excluded, so 0 0 10 10 covers 100 pixels. Parts of the region
            // beyond the image are skipped and simply add nothing to the count.
            for (int y = arg(i + 2); y < arg(i + 4); ++y) {
                for (int x = arg(i + 1); x < arg(i + 3); ++x) {
                    if (Inside(img, x, y) &&
                        Near(img, x, y, arg(i + 5), arg(i + 6), arg(i + 7), arg(i + 8))) {
                        ++count;
                    }
                }
            }
            if (count < arg(i + 9)) {
                std::fprintf(stderr, "region %d,%d-%d,%d has %d pixels near %d %d %d, wanted %d\n",
                             arg(i + 1), arg(i + 2), arg(i + 3), arg(i + 4), count, arg(i + 5),
                             arg(i + 6), arg(i + 7), arg(i + 9));
                ++failures;
            } else {
                std::printf("region %d,%d-%d,%d: %d pixels\n", arg(i + 1), arg(i + 2), arg(i + 3),
                            arg(i + 4), count);
            }
            i += 10;
        } else {
            std::fprintf(stderr, "png_probe: bad check '%s'\n", check.c_str());
            return 2;
        }
    }
    return failures == 0 ? 0 : 1;
}
