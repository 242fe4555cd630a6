#pragma once

namespace app {

// The game is portrait. In a window wider than 9:16 (landscape, or resized) it plays in the
// largest 9:16 area centred in the window, with bars either side; the engine's screen is that
// area, so the UI lays itself out on it exactly as on a phone. A window as narrow as 9:16 or
// narrower is used whole: the canvases match its width, so the HUD covers no more of it.
class Letterbox {
public:
    struct Area {
        int x = 0;  // drawable pixels from the window's lower-left corner
        int y = 0;
        int width = 1;
        int height = 1;
    };

    static constexpr int kAspectWidth = 9;
    static constexpr int kAspectHeight = 16;

    static Area Fit(int drawableWidth, int drawableHeight);
};

}  // namespace app
