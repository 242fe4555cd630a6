#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/content_registry.h"
#include "content/kit/game_assets.h"
#include "content/menu/inventory_builder.h"
#include "content/menu/main_menu_scene.h"
#include "content/menu/menu_options.h"
#include "content/menu/settings_builder.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/storage/storage_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_system.h"
#include "game/hero/char_base.h"
#include "game/menu_ui/bag_scroll.h"
#include "game/menu_ui/detail_menu_view.h"
#include "game/menu_ui/inventory_menu_view.h"
#include "game/menu_ui/level_detail_menu_view.h"
#include "game/menu_ui/settings_menu_view.h"
#include "game/menu_ui/view_manager.h"
#include "game/progress/economy_manager.h"
#include "game/progress/inventory_manager.h"
#include "game/progress/item_base.h"
#include "game/progress/item_repo.h"
#include "game/progress/menu_manager_provider.h"
#include "game/services/manager_provider.h"
#include "game/sound/audio_manager.h"
#include "game/sound/sound_settings.h"
#include "tests/content/menu/shipped_menu.h"

namespace {

// The shipped menu over a temp data folder, relaunchable on the same folder.
class ItemScreens : public menutest::ShippedMenu {
protected:
    engine::UISystem& Ui() { return e->GetSystem<engine::UISystem>(); }
    bool Tap(const std::string& name) {
        const bool hit = Ui().ClickByName(name);
        Frames(1);
        return hit;
    }
    game::ViewManager* Views() { return Menu()->GetViewManager(); }
    game::InventoryManager* Inventory() { return Menu()->GetInventoryManager(); }
    game::InventoryMenuView* Bag() { return Views()->GetView<game::InventoryMenuView>(); }
    game::DetailMenuView* Detail() { return Views()->GetView<game::DetailMenuView>(); }
    const game::ItemBase* Item(const char* name) {
        return content::GameAssets::Of(*e).Items().GetItem(name, e->GetLog());
    }
    int32_t Add(const char* name) {
        Inventory()->AddItem(Item(name));
        return Inventory()->lastID;
    }
    std::string Text(const char* name) {
        engine::GameObject* go = Ui().FindElement(name);
        engine::Label* label = go != nullptr ? go->GetComponent<engine::Label>() : nullptr;
        return label != nullptr ? label->text : "<none>";
    }
    std::string Picture(const char* name) {
        engine::GameObject* go = Ui().FindElement(name);
        engine::Image* image = go != nullptr ? go->GetComponent<engine::Image>() : nullptr;
        return image != nullptr ? image->sprite : "<none>";
    }
    // The cells of the current grid, in build order.
    std::vector<engine::Transform*> Cells() {
        engine::GameObject* holder = Bag()->newParentItems.Get();
        if (holder == nullptr) {
            return {};
        }
        const auto& children = holder->GetTransform().Children();
        return {children.begin(), children.end()};
    }
    std::string CellPicture(engine::Transform& cell) {
        engine::Transform* picture = cell.GetChild(1);
        auto* image =
            picture != nullptr ? picture->GetGameObject().GetComponent<engine::Image>() : nullptr;
        return image != nullptr ? image->sprite : "<none>";
    }
    bool Logged(const std::string& text) {
        for (const engine::LogEntry& line : e->GetLog().Captured()) {
            if (line.text.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    void OpenBag() {
        ASSERT_TRUE(Tap("InventoryButton"));
        ASSERT_EQ(Views()->CurrentView(), Bag());
    }
    // Presses the grid cell showing `itemId`'s picture and waits out the pop-up lock.
    void OpenCellOf(const char* picture) {
        for (engine::Transform* cell : Cells()) {
            if (CellPicture(*cell) == picture) {
                ASSERT_TRUE(Ui().Click(cell->GetGameObject()));
                Frames(1);
                return;
            }
        }
        FAIL() << "no cell shows " << picture;
    }
};

struct Cell {
    float x;
    float y;
    float scale;
};

void ExpectCells(const std::vector<engine::Transform*>& cells, const std::vector<Cell>& want) {
    ASSERT_EQ(cells.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_FLOAT_EQ(cells[i]->LocalPosition().x, want[i].x) << i;
        EXPECT_FLOAT_EQ(cells[i]->LocalPosition().y, want[i].y) << i;
        EXPECT_FLOAT_EQ(cells[i]->LocalScale().x, want[i].scale) << i;
    }
}

// Five items fill a row of four and start the next; the materials begin on a row of their
// own at 1.5 times, showing their counts.
TEST_F(ItemScreens, GridOfFiveItemsThenTwoMaterials) {
    for (const char* name : {"Dagger", "Ring", "Belt", "Helmet", "RubyRing"}) {
        Add(name);
    }
    Inventory()->materialDict.Clear();
    Inventory()->materialDict.Set("Weapon_Rune_", 7);
    Inventory()->materialDict.Set("Ring_Rune_", 12);
    OpenBag();
    Bag()->SetItemsandMaterials();
    const std::vector<engine::Transform*> cells = Cells();
    ExpectCells(cells, {{-400, -250, 1},
                        {-150, -250, 1},
                        {100, -250, 1},
                        {350, -250, 1},
                        {-400, -500, 1},
                        {-400, -750, 1.5f},
                        {-150, -750, 1.5f}});
    EXPECT_EQ(CellPicture(*cells[0]), Item("Dagger")->itemImage);
    EXPECT_EQ(cells[5]->GetGameObject().Name(), "Weapon_Rune_");
    EXPECT_EQ(cells[5]->Find("Count")->GetGameObject().GetComponent<engine::Label>()->text, "7");
    EXPECT_EQ(cells[6]->Find("Count")->GetGameObject().GetComponent<engine::Label>()->text, "12");
}

// With no unequipped items the materials start on row 1; a material without a cell is
// logged and the next one takes its place.
TEST_F(ItemScreens, NoItemsAndAMaterialWithoutACell) {
    ASSERT_TRUE(Inventory()->itemDict.empty());
    Inventory()->materialDict.Clear();
    Inventory()->materialDict.Set("Weapon_Rune_", 1);
    Inventory()->materialDict.Set("Feather", 3);
    Inventory()->materialDict.Set("Belt_Rune_", 2);
    OpenBag();
    const std::vector<engine::Transform*> cells = Cells();
    ExpectCells(cells, {{-400, -500, 1.5f}, {-150, -500, 1.5f}});
    EXPECT_EQ(cells[1]->GetGameObject().Name(), "Belt_Rune_");
    EXPECT_TRUE(Logged("There is no material in these name in the List"));
}

// The pop-up names the item, its level of its highest, and the next upgrade's cost.
TEST_F(ItemScreens, DetailShowsLevelAndCost) {
    game::ItemBase five("Five");
    five.itemName = "Test Blade";
    five.itemGroup = "Weapon";
    five.maxUpgradeCount = 5;
    five.itemImage = "item_dagger";
    five.itemImageFrame = "panel";
    game::ItemInstance item;
    item.itemBase = &five;
    item.upgCount = 3;
    Detail()->SetItem(42, item);
    EXPECT_EQ(Text("ItemUpgradeLevel"), "Lv.3/5");
    EXPECT_EQ(Text("UpgradeCost"), "900");
    EXPECT_EQ(Text("ItemName"), "Test Blade");
    EXPECT_EQ(Picture("ItemImage"), "item_dagger");
    EXPECT_EQ(Detail()->currentItemID, 42);
}

// Equipping a ring from its pop-up: the slot shows it, the grid loses it and gets the old
// ring back, the totals change on screen, and the next run's hero starts from them.
TEST_F(ItemScreens, EquipARingFromThePopUp) {
    const int32_t copper = Add("Ring");
    Inventory()->EquipItem(copper);
    Add("MoonRing");
    const game::Stats before = Inventory()->SetStats();
    OpenBag();
    EXPECT_EQ(Picture("RingSlot"), Item("Ring")->itemImage);
    OpenCellOf(Item("MoonRing")->itemImage.c_str());
    ASSERT_TRUE(Detail()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Bag()->GetGameObject().ActiveSelf());
    EXPECT_EQ(Text("ItemName"), "Moonstone Ring");
    EXPECT_TRUE(e->GetSystem<engine::StorageSystem>().Prefs().HasKey("ItemBtn"));
    ASSERT_TRUE(Tap(content::InventoryBuilder::kEquipButton));

    EXPECT_FALSE(Detail()->GetGameObject().ActiveSelf());
    EXPECT_EQ(Views()->CurrentView(), Bag());
    EXPECT_EQ(Picture("RingSlot"), Item("MoonRing")->itemImage);
    std::vector<std::string> shown;
    for (engine::Transform* cell : Cells()) {
        shown.push_back(CellPicture(*cell));
    }
    EXPECT_EQ(std::count(shown.begin(), shown.end(), Item("MoonRing")->itemImage), 0);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), Item("Ring")->itemImage), 1);
    const game::Stats after = Inventory()->SetStats();
    EXPECT_NE(after.charachterHP + after.characterDefense + after.attackDamage,
              before.charachterHP + before.characterDefense + before.attackDamage);
    EXPECT_EQ(Text("HpText"), game::LevelDetailMenuView::StatText(after.charachterHP));
    EXPECT_EQ(Text("ArmorText"), game::LevelDetailMenuView::StatText(after.characterDefense));
    EXPECT_EQ(Text("AttackDamageText"), game::LevelDetailMenuView::StatText(after.attackDamage));

    // The next run, from a new launch.
    Launch();
    ASSERT_TRUE(Tap("LevelButton1"));
    ASSERT_TRUE(Tap("PlayButton"));
    Frames(2);
    ASSERT_EQ(e->Scenes().ActiveSceneName(), "Level1");
    game::CharBase* hero = game::ManagerProvider::Find(*e)->GetCharacter();
    ASSERT_NE(hero, nullptr);
    EXPECT_FLOAT_EQ(hero->charStats.maxHealth, after.charachterHP);
    EXPECT_FLOAT_EQ(hero->charStats.damage, after.attackDamage);
    EXPECT_FLOAT_EQ(hero->charStats.armor, after.characterDefense);
}

struct UpgradeCase {
    const char* what;
    int32_t coins;
    int32_t startLevel;  // 0: the item's highest level
    int32_t wantLevelStep;
    int32_t wantCoins;
};

class Upgrade : public ItemScreens, public ::testing::WithParamInterface<UpgradeCase> {};

// Upgrade from the pop-up: enough coins buy a level and the pop-up follows; too few coins
// or the highest level change nothing.
TEST_P(Upgrade, FromThePopUp) {
    const UpgradeCase& c = GetParam();
    const int32_t id = Add("Dagger");
    game::ItemInstance& dagger = Inventory()->itemDict.at(id);
    const int32_t max = dagger.itemBase->maxUpgradeCount;
    dagger.upgCount = c.startLevel > 0 ? c.startLevel : max;
    dagger.CalculateStats();
    Menu()->GetEconomyManager()->totalCoin = c.coins;
    const int32_t start = dagger.upgCount;
    OpenBag();
    OpenCellOf(Item("Dagger")->itemImage.c_str());
    ASSERT_TRUE(Tap(content::InventoryBuilder::kUpgradeButton));
    const int32_t level = Inventory()->itemDict.at(id).upgCount;
    EXPECT_EQ(level, start + c.wantLevelStep) << c.what;
    EXPECT_EQ(Menu()->GetEconomyManager()->totalCoin, c.wantCoins) << c.what;
    EXPECT_EQ(Text("ItemUpgradeLevel"), "Lv." + std::to_string(level) + "/" + std::to_string(max))
        << c.what;
    EXPECT_EQ(Text("UpgradeCost"), std::to_string(level * level * 100)) << c.what;
    EXPECT_TRUE(Detail()->GetGameObject().ActiveSelf()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Coins, Upgrade,
                         ::testing::Values(UpgradeCase{"enough", 1000, 2, 1, 600},
                                           UpgradeCase{"too few", 399, 2, 0, 399},
                                           UpgradeCase{"at the cap", 100000, 0, 0, 100000}));

// The grid rebuilt twice in one frame leaves one holder once the frame is over.
TEST_F(ItemScreens, TwoRebuildsInAFrameLeaveOneHolder) {
    Add("Dagger");
    OpenBag();
    Bag()->SetItemsandMaterials();
    Bag()->SetItemsandMaterials();
    Frames(1);
    engine::GameObject* place = Bag()->scrollPlace.Get();
    ASSERT_NE(place, nullptr);
    ASSERT_EQ(place->GetTransform().ChildCount(), 1);
    EXPECT_EQ(place->GetTransform().GetChild(0)->GetGameObject().Name(), "Parent Item");
    EXPECT_EQ(&place->GetTransform().GetChild(0)->GetGameObject(), Bag()->newParentItems.Get());
}

// A bag of more rows than it shows drags up as far as its last row and no further, and back
// down to where it started; a bag that fits does not move.
TEST_F(ItemScreens, FullBagScrollsWithinItsRows) {
    OpenBag();
    auto* scroll = Bag()
                       ->scrollPlace.Get()
                       ->GetTransform()
                       .Parent()
                       ->GetGameObject()
                       .GetComponent<game::BagScroll>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_FLOAT_EQ(scroll->Travel(), 0.0f);
    for (int i = 0; i < 20; ++i) {
        Add("Dagger");
    }
    Bag()->SetItemsandMaterials();
    Frames(1);
    // Five rows of items, the runes on the sixth at -1500.
    EXPECT_FLOAT_EQ(scroll->Travel(), 1500.0f + scroll->bottomMargin - scroll->visibleHeight);
    engine::PointerEventData drag;
    drag.delta = engine::Vec2(0.0f, 5000.0f);
    scroll->OnDrag(drag);
    EXPECT_FLOAT_EQ(scroll->Offset(), scroll->Travel());
    drag.delta = engine::Vec2(0.0f, -100.0f);
    scroll->OnDrag(drag);
    EXPECT_FLOAT_EQ(scroll->Offset(), scroll->Travel() - 100.0f);
    drag.delta = engine::Vec2(0.0f, -5000.0f);
    scroll->OnDrag(drag);
    EXPECT_FLOAT_EQ(scroll->Offset(), 0.0f);
}

// A second press inside the lock opens no second pop-up; the lock ends after 0.3 s.
TEST_F(ItemScreens, PopUpLock) {
    OpenBag();
    Bag()->ShowDetailMenu();
    EXPECT_TRUE(Bag()->isDetailButtonClicked);
    const size_t history = Views()->HistorySize();
    Bag()->ShowDetailMenu();
    EXPECT_EQ(Views()->HistorySize(), history);
    Frames(10);
    EXPECT_TRUE(Bag()->isDetailButtonClicked);
    Frames(10);
    EXPECT_FALSE(Bag()->isDetailButtonClicked);
}

// Music and sound switch the audio manager and are kept; a toggle pressed twice is back to
// its first picture; a picture that is neither does not react; all of it survives a relaunch.
TEST_F(ItemScreens, SettingsToggles) {
    using content::SettingsBuilder;
    ASSERT_TRUE(Tap("SettingsButton"));
    for (const char* toggle : {SettingsBuilder::kMusicToggle, SettingsBuilder::kSoundToggle,
                               SettingsBuilder::kNotificationsToggle}) {
        EXPECT_EQ(Picture(toggle), SettingsBuilder::kChecked) << toggle;
        ASSERT_TRUE(Tap(toggle));
        EXPECT_EQ(Picture(toggle), SettingsBuilder::kNotChecked) << toggle;
        ASSERT_TRUE(Tap(toggle));
        EXPECT_EQ(Picture(toggle), SettingsBuilder::kChecked) << toggle;
    }
    EXPECT_FALSE(game::SoundSettings::MusicMuted(*e));
    EXPECT_FALSE(game::SoundSettings::SoundsMuted(*e));
    EXPECT_FALSE(game::SettingsMenuView::NotificationsOff(*e));

    // A foreign picture: nothing flips and nothing is stored.
    Ui().FindElement(SettingsBuilder::kSoundToggle)->GetComponent<engine::Image>()->sprite = "coin";
    ASSERT_TRUE(Tap(SettingsBuilder::kSoundToggle));
    EXPECT_EQ(Picture(SettingsBuilder::kSoundToggle), "coin");
    EXPECT_FALSE(game::SoundSettings::SoundsMuted(*e));

    ASSERT_TRUE(Tap(SettingsBuilder::kMusicToggle));
    ASSERT_TRUE(Tap(SettingsBuilder::kNotificationsToggle));
    EXPECT_TRUE(game::SoundSettings::MusicMuted(*e));
    EXPECT_TRUE(game::SettingsMenuView::NotificationsOff(*e));
    game::AudioManager* audio = game::AudioManager::Instance(*e);
    ASSERT_NE(audio, nullptr);
    for (const game::Sound& music : audio->musics) {
        ASSERT_NE(music.source.Get(), nullptr);
        EXPECT_FLOAT_EQ(music.source.Get()->volume, 0.0f) << music.tag;
    }

    Launch();
    ASSERT_TRUE(Tap("SettingsButton"));
    EXPECT_EQ(Picture(SettingsBuilder::kMusicToggle), SettingsBuilder::kNotChecked);
    EXPECT_EQ(Picture(SettingsBuilder::kSoundToggle), SettingsBuilder::kChecked);
    EXPECT_EQ(Picture(SettingsBuilder::kNotificationsToggle), SettingsBuilder::kNotChecked);
    EXPECT_TRUE(game::SoundSettings::MusicMuted(*e));
    ASSERT_TRUE(Tap(SettingsBuilder::kSoundToggle));
    EXPECT_TRUE(game::SoundSettings::SoundsMuted(*e));
    for (const game::Sound& sound : game::AudioManager::Instance(*e)->sounds) {
        EXPECT_FLOAT_EQ(sound.source.Get()->volume, 0.0f) << sound.tag;
    }
}

// The privacy button hands the page's address to the platform, which logs it when headless.
TEST_F(ItemScreens, PrivacyPageOpensTheSetAddress) {
    ASSERT_TRUE(Tap("SettingsButton"));
    ASSERT_TRUE(Tap(content::SettingsBuilder::kPrivacyButton));
    const std::string& url = content::GameAssets::Of(*e).Data().progress.privacyUrl;
    ASSERT_FALSE(url.empty());
    EXPECT_TRUE(Logged(url));
}

// The developer controls show only with the flag; they add and remove test materials, and
// removing what was never added changes nothing.
TEST_F(ItemScreens, TestButtonsWithTheDeveloperFlag) {
    ASSERT_TRUE(Tap("SettingsButton"));
    EXPECT_EQ(Ui().FindElement("AddBolt"), nullptr);
    Launch(true);
    ASSERT_TRUE(Tap("SettingsButton"));
    ASSERT_TRUE(Tap("DeleteBolt"));
    EXPECT_TRUE(Logged("There is no material in this name!"));
    EXPECT_FALSE(Inventory()->materialDict.Contains("BoltMaterial"));
    ASSERT_TRUE(Tap("AddCog"));
    ASSERT_TRUE(Tap("AddCog"));
    ASSERT_TRUE(Tap("DeleteCog"));
    EXPECT_EQ(Inventory()->materialDict.CountOf("CogMaterial"), 10);
    ASSERT_TRUE(Tap(content::SettingsBuilder::kBackButton));
    OpenBag();
    bool shown = false;
    for (engine::Transform* cell : Cells()) {
        shown = shown || cell->GetGameObject().Name() == "CogMaterial";
    }
    EXPECT_TRUE(shown);
}

// In the tutorial menu the pop-up's buttons move the pointers on: upgrade hands over to
// equip, equip takes the item pointer away and points back to the map.
TEST_F(ItemScreens, TutorialPointers) {
    e->Scenes().LoadScene(content::MainMenuScene::kTutorialName);
    Frames(2);
    ASSERT_EQ(e->Scenes().ActiveSceneName(), "MainMenuTutorial");
    OpenBag();
    auto shown = [&](const char* name) {
        engine::GameObject* go = Ui().FindElement(name);
        return go != nullptr && go->ActiveInHierarchy();
    };
    EXPECT_TRUE(shown("ItemArrow"));
    EXPECT_FALSE(shown("MainMenuArrow"));
    ASSERT_TRUE(Tap("WeaponSlot"));
    EXPECT_TRUE(shown("UpgradeArrow"));
    EXPECT_FALSE(shown("EquipArrow"));
    ASSERT_TRUE(Tap(content::InventoryBuilder::kUpgradeButton));
    EXPECT_FALSE(shown("UpgradeArrow"));
    EXPECT_TRUE(shown("EquipArrow"));
    engine::Preferences& prefs = e->GetSystem<engine::StorageSystem>().Prefs();
    EXPECT_TRUE(prefs.HasKey("UpgradeBtn"));
    EXPECT_FALSE(prefs.HasKey("EquipBtn"));
    ASSERT_TRUE(Tap(content::InventoryBuilder::kEquipButton));
    EXPECT_FALSE(shown("ItemArrow"));
    EXPECT_FALSE(shown("TutorialItemHint"));
    EXPECT_TRUE(shown("MainMenuArrow"));
    EXPECT_TRUE(prefs.HasKey("EquipBtn"));
    EXPECT_EQ(Views()->CurrentView(), Bag());
}

// Outside the tutorial there are no pointers to move.
TEST_F(ItemScreens, NoPointersInTheMenu) {
    OpenBag();
    EXPECT_EQ(Ui().FindElement("ItemArrow"), nullptr);
    ASSERT_TRUE(Tap("WeaponSlot"));
    ASSERT_TRUE(Tap(content::InventoryBuilder::kUpgradeButton));
    EXPECT_FALSE(e->GetSystem<engine::StorageSystem>().Prefs().HasKey("UpgradeBtn"));
}

}  // namespace
