#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "game/menu_ui/detail_menu_view.h"
#include "game/menu_ui/inventory_menu_view.h"
#include "game/menu_ui/settings_menu_view.h"
#include "game/menu_ui/view_manager.h"

namespace {

// The map stand-in: counts its initialisations.
class ProbeMap : public game::View {
public:
    ONETHUMB_COMPONENT(ProbeMap)
    int initialized = 0;
    void Initialize() override { ++initialized; }
};

class ViewManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        e.GetLog().SetEcho(false);
        e.Scenes().Register("Menu", [this](engine::Engine& en, engine::Scene&) {
            map = en.CreateObject("Map")->AddComponent<ProbeMap>();
            inventory = en.CreateObject("Inventory")->AddComponent<game::InventoryMenuView>();
            detail = en.CreateObject("Detail")->AddComponent<game::DetailMenuView>();
            views = en.CreateObject("Views")->AddComponent<game::ViewManager>();
            views->_views = {map, inventory, detail};
            if (withStart) {
                views->_startingView = map;
            }
        });
        e.Scenes().LoadScene("Menu");
        e.Frame(0.02f);
    }
    bool Shown(game::View* v) { return v->GetGameObject().ActiveSelf(); }

    bool withStart = true;
    engine::Engine e;
    ProbeMap* map = nullptr;
    game::InventoryMenuView* inventory = nullptr;
    game::DetailMenuView* detail = nullptr;
    game::ViewManager* views = nullptr;
};

// Start-up initialises every view once and shows the starting one without remembering it.
TEST_F(ViewManagerTest, StartShowsTheStartingViewOnly) {
    EXPECT_EQ(map->initialized, 1);
    EXPECT_TRUE(Shown(map));
    EXPECT_FALSE(Shown(inventory));
    EXPECT_FALSE(Shown(detail));
    EXPECT_EQ(views->CurrentView(), map);
    EXPECT_EQ(views->HistorySize(), 0u);
    EXPECT_EQ(views->GetView<game::DetailMenuView>(), detail);
    EXPECT_EQ(views->GetView<game::SettingsMenuView>(), nullptr);
    // A type the registry lacks changes nothing.
    views->Show<game::SettingsMenuView>();
    views->ShowPopUp<game::SettingsMenuView>();
    EXPECT_EQ(views->CurrentView(), map);
    EXPECT_EQ(views->HistorySize(), 0u);
}

// The item pop-up: inventory over the map, detail laid over the inventory (which stays
// visible), then back: the inventory is current again and the detail hidden and remembered.
TEST_F(ViewManagerTest, PopUpOpensOverAndClosesBack) {
    views->Show<game::InventoryMenuView>();
    EXPECT_FALSE(Shown(map));
    EXPECT_TRUE(Shown(inventory));
    EXPECT_EQ(views->HistorySize(), 1u);

    views->ShowPopUp<game::DetailMenuView>();
    EXPECT_TRUE(Shown(inventory));
    EXPECT_TRUE(Shown(detail));
    EXPECT_EQ(views->CurrentView(), detail);
    EXPECT_EQ(views->HistorySize(), 2u);

    views->ShowLast();
    EXPECT_EQ(views->CurrentView(), inventory);
    EXPECT_TRUE(Shown(inventory));
    EXPECT_FALSE(Shown(detail));
    // Popped the inventory, pushed the detail.
    EXPECT_EQ(views->HistorySize(), 2u);

    // Going back again returns to the detail: going back remembers the view left.
    views->ShowLast();
    EXPECT_EQ(views->CurrentView(), detail);
    EXPECT_FALSE(Shown(inventory));
    views->Show(map, false);
    EXPECT_EQ(views->HistorySize(), 2u);
}

TEST_F(ViewManagerTest, ShowLastWithNothingRememberedDoesNothing) {
    views->ShowLast();
    EXPECT_EQ(views->CurrentView(), map);
    EXPECT_TRUE(Shown(map));
    EXPECT_EQ(views->HistorySize(), 0u);
}

class NoStartingView : public ViewManagerTest {
protected:
    void SetUp() override {
        withStart = false;
        ViewManagerTest::SetUp();
    }
};

// With no view current, showing one remembers nothing.
TEST_F(NoStartingView, ShowWithNoCurrentViewPushesNothing) {
    EXPECT_EQ(views->CurrentView(), nullptr);
    EXPECT_FALSE(Shown(map));
    views->Show(inventory);
    EXPECT_EQ(views->CurrentView(), inventory);
    EXPECT_EQ(views->HistorySize(), 0u);
    views->ShowPopUp<game::DetailMenuView>(false);
    EXPECT_EQ(views->HistorySize(), 0u);
    EXPECT_TRUE(Shown(inventory));
}

}  // namespace
