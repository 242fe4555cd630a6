#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "game/enemies/enemy_base.h"
#include "game/enemies/movement/enemy_movement_base.h"
#include "game/hero/char_base.h"
#include "game/hero/char_battle.h"
#include "game/hero/char_control.h"
#include "game/hero/joystick_handler.h"
#include "game/run/gate.h"
#include "game/run/level.h"
#include "game/run/room_base.h"
#include "game/run/world_manager.h"
#include "game/run_ui/fail_panel.h"
#include "game/run_ui/in_game_panel.h"
#include "game/run_ui/success_panel.h"
#include "game/services/manager_provider.h"
#include "game/skills/attack_damage_upgrade.h"
#include "game/skills/skill_button.h"
#include "game/skills/skill_manager.h"
#include "game/skills/skill_panel.h"
#include "tests/content/run_flow/run_flow_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using run_flow_test::FoeSpot;
using run_flow_test::RunFlowFixture;
using run_flow_test::RunFlowSetup;

// Each foe of a cleared room pays this; two of them make one level at 10 points per level,
// with points to spare that the level-up drops.
constexpr int32_t kFoeGold = 4;
constexpr int32_t kFoeExp = 6;
constexpr int32_t kPointsPerLevel = 10;
constexpr float kHeroDamage = 10.0f;

// A standing turret of the shipped kind that falls to one shot.
content::EnemyDef Weakling() {
    content::EnemyDef def;
    def.name = "RunFlowWeakling";
    def.movement = "Static";
    def.attack = "SingleProjectile";
    def.animator = "enemy_animator_turret.json";
    def.maxHealth = kHeroDamage;
    def.damage = 3.0f;
    def.gold = kFoeGold;
    def.exp = kFoeExp;
    return def;
}

// Stands through the whole fight and hits hard.
content::EnemyDef Brute() {
    content::EnemyDef def = Weakling();
    def.name = "RunFlowBrute";
    def.maxHealth = 100000.0f;
    def.damage = 25.0f;
    def.gold = 50;
    return def;
}

// The first foe stands nearer the hero's start, so it is the first target.
constexpr Vec2 kNearSpot{-2.0f, 2.0f};
constexpr Vec2 kFarSpot{2.5f, 5.0f};

RunFlowSetup MakeSetup(float heroHealth, std::vector<FoeSpot> foes) {
    RunFlowSetup setup;
    setup.heroHealth = heroHealth;
    setup.heroDamage = kHeroDamage;
    setup.foes = std::move(foes);
    setup.experiencePerLevel = kPointsPerLevel;
    return setup;
}

float BarFill(game::InGamePanel& panel) {
    return panel.experienceBar->GetComponent<engine::Image>()->fillAmount;
}

bool Shown(GameObject* object) {
    return object != nullptr && object->ActiveInHierarchy();
}

bool Shown(const engine::Ref<GameObject>& object) {
    return Shown(object.Get());
}

template <typename Panel>
bool Shown(Panel* panel) {
    return panel != nullptr && panel->GetGameObject().ActiveInHierarchy();
}

// Whether one of the result panel's reward tiles reads `amount`.
template <typename Panel>
bool HasTile(Panel& panel, const std::string& amount) {
    GameObject* grid = panel.newParentItems.Get();
    if (grid == nullptr) {
        return false;
    }
    for (engine::Transform* tile : grid->GetTransform().Children()) {
        const auto* label = tile->GetGameObject().GetComponentInChildren<engine::Label>(true);
        if (label != nullptr && label->text == amount) {
            return true;
        }
    }
    return false;
}

std::vector<game::SkillButton*> Cards(game::SkillPanel& panel) {
    std::vector<game::SkillButton*> cards;
    for (engine::Transform* child : panel.GetTransform().Children()) {
        if (child->GetGameObject().IsDestroyPending()) {
            continue;
        }
        if (auto* card = child->GetGameObject().GetComponent<game::SkillButton>()) {
            cards.push_back(card);
        }
    }
    return cards;
}

// The damage skill of the shipped list and its place in it.
int DamageSkillIndex(const game::SkillManager& skills) {
    for (size_t i = 0; i < skills.upgradeList.size(); ++i) {
        if (dynamic_cast<game::AttackDamageUpgrade*>(skills.upgradeList[i].upgrade.get()) !=
            nullptr) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

float Ground(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A whole won run, played by touch and clicks only: the first push wakes the room, letting go
// fires, the cleared room pays gold and experience into the in-game panel, the full bar opens
// the skill choice with the stick taken away, the picked card raises the damage and gives the
// stick back, the stick walks the hero through the open gate into the chest room, the success
// panel lists the gold, and its button carries the reward and the win to the menu.
TEST(RunFlow, ClearedRoomLevelsUpAndTheGateWinsTheRun) {
    RunFlowFixture f(MakeSetup(500.0f, {{Weakling(), kNearSpot}, {Weakling(), kFarSpot}}));
    engine::UISystem& ui = f.e.GetSystem<engine::UISystem>();
    game::RoomBase* room = f.Room(1);
    ASSERT_NE(room, nullptr) << f.Warnings();
    ASSERT_EQ(room->enemyList->size(), 2u);
    ASSERT_NE(f.Room(2), nullptr) << "the chest room follows";
    game::CharBase* hero = f.Hero();
    ASSERT_NE(hero, nullptr);
    game::Gate* gate = f.GateOf(*room);
    ASSERT_NE(gate, nullptr);
    game::InGamePanel* panel = f.run.inGamePanel;
    ASSERT_NE(panel, nullptr);
    game::SkillManager* skills = f.Skills();
    ASSERT_NE(skills, nullptr);
    const int damageSkill = DamageSkillIndex(*skills);
    ASSERT_GE(damageSkill, 0) << "the shipped list has no damage skill";
    const std::string damageName = skills->upgradeList[static_cast<size_t>(damageSkill)].name;
    const int32_t damageCount = skills->skillDict[damageName];
    // The draw reseeds from the clock's millisecond: this one offers the damage skill first.
    f.e.SetClock(std::make_unique<engine::ManualClock>(run_flow_test::ClockForFirstDraw(
        damageSkill, static_cast<int>(skills->upgradeList.size()))));

    EXPECT_EQ(panel->goldValueText->text, "0");
    EXPECT_EQ(panel->levelText->text, "Lv.1");
    EXPECT_FLOAT_EQ(BarFill(*panel), 0.0f);
    EXPECT_FALSE(Shown(f.run.skillPanel));
    EXPECT_FALSE(Shown(f.run.successPanel));
    EXPECT_FALSE(Shown(f.run.failPanel));
    EXPECT_TRUE(Shown(panel->dummyJoystick));

    // Holding the stick up the screen walks the hero up the room and wakes the foes.
    const Vec3 start = hero->GetTransform().Position();
    f.ThumbDown();
    f.Run(1);
    EXPECT_FALSE(Shown(panel->dummyJoystick)) << "the stick's picture hides under the thumb";
    f.Steer(Vec2(0.0f, 1.0f));
    f.RunSeconds(0.5f);
    EXPECT_TRUE(hero->control->isWalking);
    EXPECT_GT(hero->GetTransform().Position().z, start.z + 1.0f);
    for (const auto& foe : *room->enemyList) {
        ASSERT_TRUE(foe);
        EXPECT_TRUE(foe->movementBase && foe->movementBase->Enabled());
    }

    // Letting go stops the hero; it fires at the nearest foe, then at the other.
    f.Lift();
    f.Run(1);
    EXPECT_FALSE(hero->control->isWalking);
    EXPECT_TRUE(Shown(panel->dummyJoystick));
    const Vec3 firedFrom = hero->GetTransform().Position();
    ASSERT_TRUE(f.RunUntil([&] { return room->enemyList->empty(); }, 10.0f))
        << room->enemyList->size() << " foes left\n"
        << f.Warnings();
    EXPECT_LT(Ground(hero->GetTransform().Position(), firedFrom), 0.05f)
        << "the hero fires standing";
    EXPECT_GT(hero->charStats.currentHealth, 0.0f);

    // The clear opens the gate and sends the run's gold and the room's points to the panel.
    EXPECT_TRUE(gate->obstacle->IsTrigger());
    game::WorldManager* world = f.World();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->earnedReward.gold, 2 * kFoeGold);
    EXPECT_EQ(panel->experienceReceived, 2 * kFoeExp);
    const game::Reward earned = world->earnedReward;
    f.RunSeconds(0.25f);
    const int shownGold = std::stoi(panel->goldValueText->text);
    EXPECT_GT(shownGold, 0) << "the counter counts up";
    EXPECT_LT(shownGold, 2 * kFoeGold);
    EXPECT_GT(BarFill(*panel), 0.0f) << "the bar fills";
    EXPECT_LT(BarFill(*panel), 1.0f);
    f.RunSeconds(0.35f);
    EXPECT_EQ(panel->goldValueText->text, std::to_string(2 * kFoeGold));
    EXPECT_EQ(panel->currentGold, 2 * kFoeGold);

    // The full bar is a level-up: the stick goes and the skill choice opens with three cards.
    ASSERT_TRUE(f.RunUntil([&] { return Shown(f.run.skillPanel); }, 1.0f)) << f.Warnings();
    EXPECT_EQ(panel->levelText->text, "Lv.2");
    EXPECT_FLOAT_EQ(BarFill(*panel), 0.0f) << "the spare points are dropped";
    game::JoystickHandler* joystick = f.Joystick();
    ASSERT_NE(joystick, nullptr);
    EXPECT_FALSE(joystick->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(joystick->isOnLevelSelection);
    std::vector<game::SkillButton*> cards = Cards(*f.run.skillPanel);
    ASSERT_EQ(cards.size(), 3u);
    std::set<std::string> offered;
    for (size_t k = 0; k < cards.size(); ++k) {
        offered.insert(cards[k]->GetSkillName());
        EXPECT_TRUE(skills->skillDict.contains(cards[k]->GetSkillName()));
        EXPECT_FLOAT_EQ(cards[k]->GetTransform().LocalPosition().x,
                        300.0f * static_cast<float>(k) - 300.0f);
        const auto* name = cards[k]->text->GetComponent<engine::Label>();
        EXPECT_EQ(name->text, cards[k]->GetSkillName());
    }
    EXPECT_EQ(offered.size(), 3u) << "a draw never offers a skill twice";
    ASSERT_EQ(cards[0]->GetSkillName(), damageName);

    // While choosing, the thumb steers nothing.
    const Vec3 choosingAt = hero->GetTransform().Position();
    f.ThumbDown();
    f.Run(1);
    f.Steer(Vec2(1.0f, 0.0f));
    f.RunSeconds(0.3f);
    f.Lift();
    f.Run(1);
    EXPECT_LT(Ground(hero->GetTransform().Position(), choosingAt), 0.01f);
    EXPECT_FALSE(hero->control->isWalking);

    // Picking the damage card adds a tenth of the starting damage to every later shot, closes
    // the choice and gives the stick back.
    ASSERT_TRUE(ui.Click(cards[0]->GetGameObject())) << f.Warnings();
    f.Run(1);
    EXPECT_FLOAT_EQ(hero->charStats.damage, 1.1f * kHeroDamage);
    EXPECT_FLOAT_EQ(hero->battle->charStats.damage, 1.1f * kHeroDamage);
    EXPECT_EQ(skills->skillDict[damageName], damageCount - 1);
    EXPECT_FALSE(Shown(f.run.skillPanel));
    EXPECT_TRUE(f.run.skillPanel->GetTransform().Children().empty());
    EXPECT_TRUE(joystick->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(joystick->isOnLevelSelection);

    // The stick walks the hero into the open gate: the screen fades and the hero is carried
    // into the chest room, which wins the run.
    const Vec3 pickedAt = hero->GetTransform().Position();
    const Vec3 gateAt = gate->GetTransform().Position();
    ASSERT_TRUE(f.WalkTowards(
        gateAt + Vec3(0.0f, 0.0f, 1.0f), [&] { return Shown(f.run.fadeCanvas); }, 15.0f))
        << "the hero stopped at " << hero->GetTransform().Position().x << ", "
        << hero->GetTransform().Position().z << "\n"
        << f.Warnings();
    EXPECT_GT(Ground(hero->GetTransform().Position(), pickedAt), 5.0f);
    ASSERT_TRUE(f.RunUntil([&] { return Shown(f.run.successPanel); }, 2.0f)) << f.Warnings();
    EXPECT_EQ(f.Level()->GetActiveRoomUnit().roomNo, 2);
    EXPECT_NEAR(hero->GetTransform().Position().x, 250.0f, 0.01f);
    EXPECT_FALSE(Shown(f.run.fadeCanvas));
    EXPECT_FALSE(Shown(f.run.failPanel));
    EXPECT_FALSE(joystick->GetGameObject().ActiveInHierarchy());

    // The in-game panel fades out, the board fades in and lists the run's gold.
    f.RunSeconds(4.0f);
    EXPECT_FLOAT_EQ(panel->canvasGroup->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(f.run.successPanel->board->Alpha(), 1.0f);
    EXPECT_TRUE(HasTile(*f.run.successPanel, "x" + std::to_string(2 * kFoeGold)));

    // Its button takes the reward and the win to the menu. The record still holds a lost
    // run's outcome until then.
    f.transfer.levelCompleted = false;
    ASSERT_TRUE(ui.Click(f.run.successPanel->nextButton->GetGameObject())) << f.Warnings();
    EXPECT_TRUE(f.e.Scenes().HasPendingLoad());
    EXPECT_TRUE(f.transfer.levelCompleted);
    EXPECT_EQ(f.transfer.gameReward.gold, 2 * kFoeGold);
    EXPECT_EQ(f.transfer.gameReward.weaponScroll, earned.weaponScroll);
    EXPECT_EQ(f.transfer.gameReward.helmetScroll, earned.helmetScroll);
    EXPECT_EQ(f.transfer.gameReward.ringScroll, earned.ringScroll);
    EXPECT_EQ(f.transfer.gameReward.beltScroll, earned.beltScroll);
    f.Run(1);
    EXPECT_EQ(f.e.Scenes().ActiveSceneName(), RunFlowFixture::kMenuScene);
    EXPECT_EQ(game::ManagerProvider::Find(f.e), nullptr) << "the level scene is gone";
    EXPECT_TRUE(f.transfer.levelCompleted);
    EXPECT_EQ(f.transfer.gameReward.gold, 2 * kFoeGold);
}

// A fragile hero kills the weak foe and then falls to the brute: the room never clears, so
// no gold reaches the counter and no level-up comes, but the fail panel lists the gold earned
// and its button carries it, with the loss, to the menu.
TEST(RunFlow, FragileHeroDiesAndTheFailPanelTakesTheEarningsHome) {
    RunFlowFixture f(MakeSetup(20.0f, {{Weakling(), kNearSpot}, {Brute(), kFarSpot}}));
    engine::UISystem& ui = f.e.GetSystem<engine::UISystem>();
    game::RoomBase* room = f.Room(1);
    ASSERT_NE(room, nullptr) << f.Warnings();
    ASSERT_EQ(room->enemyList->size(), 2u);
    game::CharBase* hero = f.Hero();
    ASSERT_NE(hero, nullptr);
    game::InGamePanel* panel = f.run.inGamePanel;
    ASSERT_NE(panel, nullptr);

    f.ThumbDown();
    f.Run(1);
    f.Steer(Vec2(0.0f, 1.0f));
    f.RunSeconds(0.5f);
    f.Lift();
    ASSERT_TRUE(f.RunUntil([&] { return room->enemyList->size() == 1; }, 6.0f)) << f.Warnings();
    ASSERT_NE(f.World(), nullptr);
    EXPECT_EQ(f.World()->earnedReward.gold, kFoeGold);

    ASSERT_TRUE(f.RunUntil([&] { return Shown(f.run.failPanel); }, 40.0f))
        << "the hero still has " << hero->charStats.currentHealth << "\n"
        << f.Warnings();
    EXPECT_FLOAT_EQ(hero->charStats.currentHealth, 0.0f);
    EXPECT_FALSE(Shown(f.run.successPanel));
    EXPECT_FALSE(Shown(f.run.skillPanel));
    EXPECT_FALSE(f.Joystick()->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(f.GateOf(*room)->obstacle->IsTrigger()) << "the gate stays shut";
    EXPECT_EQ(panel->goldValueText->text, "0");
    EXPECT_EQ(panel->levelText->text, "Lv.1");

    f.RunSeconds(4.0f);
    EXPECT_FLOAT_EQ(panel->canvasGroup->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(f.run.failPanel->board->Alpha(), 1.0f);
    EXPECT_TRUE(HasTile(*f.run.failPanel, "x" + std::to_string(kFoeGold)));

    // The record still holds a won run's outcome until the button is pressed.
    f.transfer.levelCompleted = true;
    ASSERT_TRUE(ui.Click(f.run.failPanel->nextButton->GetGameObject())) << f.Warnings();
    EXPECT_TRUE(f.e.Scenes().HasPendingLoad());
    EXPECT_FALSE(f.transfer.levelCompleted);
    EXPECT_EQ(f.transfer.gameReward.gold, kFoeGold);
    f.Run(1);
    EXPECT_EQ(f.e.Scenes().ActiveSceneName(), RunFlowFixture::kMenuScene);
    EXPECT_EQ(game::ManagerProvider::Find(f.e), nullptr);
    EXPECT_FALSE(f.transfer.levelCompleted);
    EXPECT_EQ(f.transfer.gameReward.gold, kFoeGold);
}

}  // namespace
