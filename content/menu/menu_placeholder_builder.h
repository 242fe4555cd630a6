#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {
class View;
}

namespace content {

// The inventory, item detail and settings views as plain screens with a title and a back
// button, until their own screens are built.
class MenuPlaceholderBuilder {
public:
    static constexpr const char* kBackButton = "BackButton";

    static game::View* Inventory(engine::Engine& e, engine::GameObject& canvas);
    static game::View* ItemDetail(engine::Engine& e, engine::GameObject& canvas);
    static game::View* Settings(engine::Engine& e, engine::GameObject& canvas);
};

}  // namespace content
