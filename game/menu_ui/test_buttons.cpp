/*
 * Connects six optional buttons to the inventory, each adding or removing a fixed step of one
 * material when clicked.
 */
#include "game/menu_ui/test_buttons.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "game/progress/inventory_manager.h"
#include "game/progress/menu_manager_provider.h"

namespace game {

void TestButtons::Start() {
    struct Wiring {
        engine::Ref<engine::Button>* button;
        const char* material;
        bool add;
    };
    const Wiring wiring[] = {
        {&_addBolt, "BoltMaterial", true},   {&_deleteBolt, "BoltMaterial", false},
        {&_addCog, "CogMaterial", true},     {&_deleteCog, "CogMaterial", false},
        {&_addScrew, "ScrewMaterial", true}, {&_deleteScrew, "ScrewMaterial", false},
    };
    engine::Engine* engine = &GetEngine();
    for (const Wiring& w : wiring) {
        engine::Button* button = w.button->Get();
        // A button left unwired in the scene is skipped, so the others still work.
        if (button == nullptr) {
            continue;
        }
        // The handler copies the material and direction because the table is gone once Start
        // returns. The inventory is looked up on every click, so a click while there is none does
        // nothing.
        button->onClick.Add([engine, material = std::string(w.material), add = w.add] {
            MenuManagerProvider* provider = MenuManagerProvider::Instance(*engine);
            InventoryManager* inventory =
                provider != nullptr ? provider->GetInventoryManager() : nullptr;
            if (inventory == nullptr) {
                return;
            }
            if (add) {
                inventory->AddMaterial(material, kStep);
            } else {
                inventory->DeleteMaterial(material, kStep);
            }
        });
    }
}

}  // namespace game
