#include "game/menu_ui/detail_menu_view.h"

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "game/menu_ui/view_manager.h"
#include "game/progress/menu_manager_provider.h"

namespace game {

void DetailMenuView::Initialize() {
    if (engine::Button* back = _backButton.Get()) {
        engine::Engine& engine = GetEngine();
        back->onClick.Add([&engine] {
            MenuManagerProvider* provider = MenuManagerProvider::Instance(engine);
            if (ViewManager* views = provider != nullptr ? provider->GetViewManager() : nullptr) {
                views->ShowLast();
            }
        });
    }
}

}  // namespace game
