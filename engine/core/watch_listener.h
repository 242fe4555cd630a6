#pragma once

namespace engine {

class Transform;

// Hears of every change a watched transform raises, as it happens (see TransformWatch): the
// UI layout uses it to tell which canvases need laying out again.
class WatchListener {
public:
    virtual ~WatchListener() = default;
    virtual void OnWatchedChange(Transform& changed) = 0;
};

}  // namespace engine
