#pragma once

namespace engine {

class Canvas;
class Engine;
class RenderFrame;
class Transform;

// Appends the UI of every enabled canvas to a RenderFrame, canvases back to front and, inside
// one, parents before children and earlier siblings before later ones; on one object the
// image comes before the text. Nested canvases are drawn in their own turn.
class UiRenderExtractor {
public:
    static void Extract(Engine& engine, RenderFrame& frame);

private:
    static void Walk(Transform& node, const Canvas& canvas, bool isRoot, RenderFrame& frame);
};

}  // namespace engine
