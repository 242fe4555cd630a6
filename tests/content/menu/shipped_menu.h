#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"

namespace game {
class MenuManagerProvider;
}  // namespace game

namespace menutest {

// The shipped game opened on its menu over a temp data folder of its own and a hand-set clock,
// and launched again on the same folder as often as a test likes.
class ShippedMenu : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;
    // Quits the engine that runs (its quit steps save the progress) and starts a new one on the
    // menu; with `developer`, the menu shows the developer controls.
    void Launch(bool developer = false);
    void Frames(int n);
    game::MenuManagerProvider* Menu();

    std::string dir;
    std::unique_ptr<engine::Engine> e;
};

}  // namespace menutest
