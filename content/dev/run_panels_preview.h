#pragma once

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace content {

// "RunPanelsPreview": a room of a run with the whole run interface over it. The plain scene
// plays on with gold and experience coming in (level-ups open the skill choice);
// "RunPanelsPreviewSuccess" and "RunPanelsPreviewFail" end the run at once and open the
// result panel with a sample reward (two items, gold and scrolls).
class RunPanelsPreview {
public:
    static constexpr const char* kName = "RunPanelsPreview";
    static constexpr const char* kSuccessName = "RunPanelsPreviewSuccess";
    static constexpr const char* kFailName = "RunPanelsPreviewFail";

    static void Register(engine::Engine& engine);
};

}  // namespace content
