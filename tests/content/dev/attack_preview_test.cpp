/*
 * Runs the attack preview scene headless and measures whether its four enemies fight: how often
 * each one strikes, whether the hero loses health and whether the log reports broken wiring. Load
 * brings the scene up and finds the hero and the attack components, so it must come before Fight,
 * which steps the engine and counts strikes. One test keeps all four enemies for a minute and also
 * inspects the state dump; the other runs once per enemy with the rest switched off.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/dev/attack_preview.h"
#include "content/dev/attack_preview_room.h"
#include "content/templates/area_attack_templates.h"
#include "engine/core/engine.h"
#include "engine/core/inspector.h"
#include "game/enemies/attacks/flyer_attack.h"
#include "game/enemies/attacks/mage_attack.h"
#include "game/enemies/attacks/mage_attack_object.h"
#include "game/enemies/attacks/shaman_attack.h"
#include "game/enemies/attacks/wretched_attack.h"
#include "game/enemies/enemy_base.h"
#include "game/hero/char_base.h"

namespace content {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// How often each attack reached its strike during a run, counted on the frame it began.
struct Strikes {
    int flyerBursts = 0;
    int wretchedDashes = 0;
    int mageBlasts = 0;
    int shamanShells = 0;
};

// The preview scene as the game registers it, run headless at 60 frames per second. `keep`
// names the one enemy left in the yard; empty keeps all four.
class AttackPreviewFight : public ::testing::Test {
protected:
    AttackPreviewFight() {
        engine.GetLog().SetEcho(false);
        engine.GetLog().StartCapture();
        AttackPreview::Register(engine);
    }

    void Load(const std::string& keep = {}) {
        // Subscribing has to come before LoadScene, or the handler would miss the load. The token
        // lives in the fixture so that the handler can unsubscribe itself when it runs.
        loadedToken =
            engine.Scenes().SceneLoaded().Add([this, keep](engine::Scene&, engine::LoadSceneMode) {
                engine.Scenes().SceneLoaded().Remove(loadedToken);
                if (keep.empty()) {
                    return;
                }
                // Before any start step: the room wakes only the enemy that is kept.
                auto* room = engine.FindObjectOfType<AttackPreviewRoom>();
                // The predicate does two jobs: it switches the enemy off and, by returning true,
                // drops it from the room's list.
                std::erase_if(*room->enemyList, [&keep](const engine::Ref<game::EnemyBase>& e) {
                    if (e->GetGameObject().Name() == keep) {
                        return false;
                    }
                    e->GetGameObject().SetActive(false);
                    return true;
                });
            });
        engine.Scenes().LoadScene(AttackPreview::kName);
        engine.Frame(kFrame);
        hero = engine.FindObjectOfType<game::CharBase>();
        ASSERT_NE(hero, nullptr);
        flyer = engine.FindObjectOfType<game::FlyerAttack>();
        wretched = engine.FindObjectOfType<game::WretchedAttack>();
        mage = engine.FindObjectOfType<game::MageAttack>();
        shaman = engine.FindObjectOfType<game::ShamanAttack>();
    }

    // Counts beginnings, not frames: a strike adds one only when its sign is there now and was not
    // on the frame before. Off, on, on, off, on makes two.
    Strikes Fight(float seconds) {
        Strikes s;
        bool wasBursting = false;
        bool wasDashing = false;
        bool wasBlasting = false;
        const engine::GameObject* lastShell = nullptr;
        // The cast drops any fraction, so 60 seconds come to about 3600 frames and float rounding
        // can cost one.
        const int frames = static_cast<int>(seconds / kFrame);
        for (int i = 0; i < frames; ++i) {
            engine.Frame(kFrame);
            if (flyer != nullptr) {
                // Each enemy shows its strike differently: the flyer by a running routine, the
                // wretched by IsAttacking, the mage by a pending DestroyOrder call on its area,
                // the shaman by a new shell.
                const bool bursting = flyer->IsRoutineRunning("YellowLaserRoutine");
                s.flyerBursts += bursting && !wasBursting ? 1 : 0;
                wasBursting = bursting;
            }
            if (wretched != nullptr) {
                const bool dashing = wretched->IsAttacking();
                s.wretchedDashes += dashing && !wasDashing ? 1 : 0;
                wasDashing = dashing;
            }
            if (mage != nullptr) {
                const game::MageAttackObject* area = mage->mageAttackScript.Get();
                const bool blasting = area != nullptr && area->IsInvoking("DestroyOrder");
                s.mageBlasts += blasting && !wasBlasting ? 1 : 0;
                wasBlasting = blasting;
            }
            if (shaman != nullptr) {
                const engine::GameObject* shell = shaman->attackObject.Get();
                // A shell counts when it is a different object from the last frame's. lastShell is
                // only compared, never dereferenced, so it may outlive the object it pointed to.
                s.shamanShells += shell != nullptr && shell != lastShell ? 1 : 0;
                lastShell = shell;
            }
        }
        return s;
    }

    float HeroDamageTaken() const {
        // Net loss against the preview's kHeroHealth, so any healing would lower it.
        return AttackPreview::kHeroHealth - hero->charStats.currentHealth;
    }

    // Searches the captured log for fragments of messages, so it depends on the StartCapture call
    // in the constructor and on the wording of those messages.
    bool LoggedWiringProblem() {
        for (const engine::LogEntry& entry : engine.GetLog().Captured()) {
            const std::string& t = entry.text;
            if (t.find("Unknown template") != std::string::npos ||
                t.find("There is no redWarningBeam") != std::string::npos ||
                t.find("carries no") != std::string::npos ||
                t.find("has no") != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    engine::Engine engine;
    engine::Event::Token loadedToken = 0;
    game::CharBase* hero = nullptr;
    game::FlyerAttack* flyer = nullptr;
    game::WretchedAttack* wretched = nullptr;
    game::MageAttack* mage = nullptr;
    game::ShamanAttack* shaman = nullptr;
};

// Components of the given type anywhere in a dumped object tree.
void Collect(const nlohmann::json& object, const std::string& type,
             std::vector<nlohmann::json>& out) {
    // Walks depth first: an object's own matches come before those of its children.
    for (const nlohmann::json& c : object["components"]) {
        if (c["type"] == type) {
            out.push_back(c["fields"]);
        }
    }
    for (const nlohmann::json& child : object["children"]) {
        Collect(child, type, out);
    }
}

std::vector<nlohmann::json> InDump(const nlohmann::json& dump, const std::string& type) {
    std::vector<nlohmann::json> out;
    for (const nlohmann::json& root : dump["scene"]["objects"]) {
        Collect(root, type, out);
    }
    return out;
}

TEST_F(AttackPreviewFight, AllFourFightTheHeroForAMinuteAndShowInTheDump) {
    Load();
    ASSERT_NE(flyer, nullptr);
    ASSERT_NE(wretched, nullptr);
    ASSERT_NE(mage, nullptr);
    ASSERT_NE(shaman, nullptr);

    const Strikes s = Fight(60.0f);

    EXPECT_GE(s.flyerBursts, 4);
    EXPECT_GE(s.wretchedDashes, 4);
    EXPECT_GE(s.mageBlasts, 4);
    EXPECT_GE(s.shamanShells, 4);
    // Both bounds matter: the hero must have been hurt, and must still be alive after the minute.
    EXPECT_GT(HeroDamageTaken(), 0.0f);
    EXPECT_GT(hero->charStats.currentHealth, 0.0f);
    EXPECT_FALSE(LoggedWiringProblem());

    const nlohmann::json dump = engine::Inspector::Dump(engine);
    // The frame that Load runs counts towards the time too; 0.1 s leaves room for six frames.
    EXPECT_NEAR(dump["time"].get<double>(), 60.0, 0.1);
    for (const char* type : {"FlyerAttack", "WretchedAttack", "MageAttack", "ShamanAttack",
                             "RedLaserBeam", "RedWarningBeam"}) {
        const std::vector<nlohmann::json> found = InDump(dump, type);
        // A missing component and a duplicate both fail here, and the [0] lookups below rely on
        // there being one.
        ASSERT_EQ(found.size(), 1u) << type;
        EXPECT_FALSE(found[0].empty()) << type;
    }
    EXPECT_TRUE(InDump(dump, "FlyerAttack")[0].contains("damageCollecter"));
    EXPECT_TRUE(InDump(dump, "WretchedAttack")[0].contains("isAttacking"));
    EXPECT_TRUE(InDump(dump, "RedWarningBeam")[0].contains("lastRange"));
}

class AttackPreviewAlone : public AttackPreviewFight,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(AttackPreviewAlone, EachEnemyHurtsTheHeroOnItsOwn) {
    Load(GetParam());

    const Strikes s = Fight(30.0f);

    EXPECT_GT(HeroDamageTaken(), 0.0f);
    // The other three are switched off, so the sum comes down to the strikes of the enemy under
    // test.
    EXPECT_GE(s.flyerBursts + s.wretchedDashes + s.mageBlasts + s.shamanShells, 3);
    EXPECT_FALSE(LoggedWiringProblem());
}

// Each name serves twice: as the object name that Load keeps and as the suffix of the test's name,
// where GoogleTest accepts only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Enemies, AttackPreviewAlone,
                         ::testing::Values(AreaAttackTemplates::kFlyer,
                                           AreaAttackTemplates::kWretched,
                                           AreaAttackTemplates::kMage,
                                           AreaAttackTemplates::kShaman),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace content
