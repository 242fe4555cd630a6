#pragma once

namespace engine {

class EffectsSystem;
class Engine;
class RenderFrame;

// Fills a RenderFrame from an engine's visual components: the main camera, every drawn shape,
// every live particle and every line segment, each in creation order, then the UI through
// UiRenderExtractor. Reuses the frame's memory, so a warm frame extracts without allocating.
class RenderExtractor {
public:
    static void Extract(Engine& engine, RenderFrame& frame);

private:
    static void ExtractWorld(const EffectsSystem& fx, RenderFrame& frame);
};

}  // namespace engine
