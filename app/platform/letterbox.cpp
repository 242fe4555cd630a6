/*
 * Picks the game's area by cross-multiplying the sides in 64 bits, so large sizes cannot overflow.
 */
#include "app/platform/letterbox.h"

#include <algorithm>
#include <cstdint>

namespace app {

Letterbox::Area Letterbox::Fit(int drawableWidth, int drawableHeight) {
    const int w = std::max(drawableWidth, 1);
    const int h = std::max(drawableHeight, 1);
    // Wider than 9:16: w / h > 9 / 16, in integers.
    if (static_cast<int64_t>(w) * kAspectHeight <= static_cast<int64_t>(h) * kAspectWidth) {
        return Area{0, 0, w, h};
    }
    // A 1600 x 900 drawable gives 900 * 9 / 16 = 506 wide, at x (1600 - 506) / 2 = 547.
    const int width =
        std::max(1, static_cast<int>(static_cast<int64_t>(h) * kAspectWidth / kAspectHeight));
    return Area{(w - width) / 2, 0, width, h};
}

}  // namespace app
