#pragma once

namespace app {

// What the last frame cost the GPU driver.
struct RenderStats {
    int drawCalls = 0;
    int instances = 0;  // shapes drawn through instancing
    int uiQuads = 0;
    int glyphs = 0;

    void Reset() { *this = RenderStats(); }
};

}  // namespace app
