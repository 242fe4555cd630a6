#pragma once

namespace engine {

// Mix-in for components whose element catches pointers (images, labels, the joystick's touch
// zone). Only elements with an enabled, willing raycast target can be hit.
class RaycastTarget {
public:
    virtual ~RaycastTarget() = default;
    virtual bool IsRaycastTarget() const = 0;
};

}  // namespace engine
