#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Image;
}

namespace game {

class InventoryMenuView;
class DetailMenuView;
struct ItemInstance;

// The four equipment slots of the inventory, one per item group. A filled slot shows the
// equipped item's picture and opens its detail when pressed; an empty one keeps its own
// picture and does nothing.
class EquipmentView : public engine::Component {
public:
    ONETHUMB_COMPONENT(EquipmentView)

    // Each slot's image carries a button.
    engine::Ref<engine::Image> weapon;
    engine::Ref<engine::Image> ring;
    engine::Ref<engine::Image> helmet;
    engine::Ref<engine::Image> belt;

    void SetItem(const ItemInstance& item);
    void SetWeaponImage(const std::string& sprite);
    void SetRingImage(const std::string& sprite);
    void SetHelmetImage(const std::string& sprite);
    void SetBeltImage(const std::string& sprite);

    // The id of the item each slot shows; -1 while the slot is empty.
    int32_t weaponId = -1;
    int32_t ringId = -1;
    int32_t helmetId = -1;
    int32_t beltId = -1;

    void Start() override;
    void Describe(nlohmann::json& out) const override;

private:
    void OpenSlot(int32_t id);
};

}  // namespace game
