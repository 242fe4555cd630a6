#pragma once

#include "engine/core/component.h"

namespace game {

// One screen of the menu, on its own scene object. The view manager initialises every view
// once per menu visit and switches between them by showing and hiding their objects.
class View : public engine::Component {
public:
    ONETHUMB_COMPONENT(View)

    // Wires the view's controls; called once, before the view is first hidden.
    virtual void Initialize() = 0;
    virtual void Hide();
    virtual void Show();
};

}  // namespace game
