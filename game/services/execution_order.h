#pragma once

namespace game::execution_order {

// The engine runs creation and start steps by ascending order. Every creation step asks a
// service locator for its partners, so the locators come first; the world manager sets the
// hero up in its start step, which the level (room layout hands enemies to the hero) and the
// skill manager (base values from the set-up hero) rely on. In the menu the view manager
// comes right after the locator: the progress managers show their values through it from
// their own creation steps. Everything else keeps 0.
inline constexpr int kServiceLocator = -1000;
inline constexpr int kViewManager = -900;
inline constexpr int kWorldManager = -200;
inline constexpr int kLevel = -100;

}  // namespace game::execution_order
