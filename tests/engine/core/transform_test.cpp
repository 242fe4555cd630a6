/*
 * Checks transform geometry, sibling order, tree stamps and remembered world positions, along with
 * random ranges and the local clock. The transforms are references to objects made by an Engine
 * local to the test or to one pass of its loop, so they are valid only as long as that engine. The
 * two longest tests run tables of changes: a row's function is applied to a freshly built tree,
 * and stamps or positions are read on both sides of it. Computed poses are compared within a
 * tolerance, remembered positions bit for bit.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/watch_listener.h"

using namespace engine;

namespace {

// The tolerance is absolute and applies to each axis separately, so it suits the small coordinates
// used here. The checks don't stop the test, so one call can report several wrong axes.
void ExpectVec(const Vec3& got, const Vec3& want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// Carries no state or behaviour: the tree stamp test needs some component to add and destroy.
class Part final : public Component {
public:
    ONETHUMB_COMPONENT(Part)
};

}  // namespace

// Pins the handedness that the other poses rely on: a quarter turn about +Y takes forward from +Z
// to +X and right from +X to -Z, while up stays put.
TEST(Transforms, PositiveTurnAboutUpTurnsForwardTowardsRight) {
    Engine e;
    Transform& t = e.CreateObject("o")->GetTransform();
    t.SetRotation(Euler(0, 90, 0));
    ExpectVec(t.Forward(), {1, 0, 0});
    ExpectVec(t.Right(), {0, 0, -1});
    ExpectVec(t.Up(), {0, 1, 0});
}

// Scale applies first, then rotation, then translation. The local point (0, 0, 1) doubles to (0,
// 0, 2), turns to (2, 0, 0) and lands at (12, 0, 0). Placing the child at (10, 5, 0) runs this
// backwards: the offset (0, 5, 0) lies on the turning axis, so only the scale changes it, to (0,
// 2.5, 0).
TEST(Transforms, WorldPoseComposesThroughParents) {
    Engine e;
    Transform& parent = e.CreateObject("p")->GetTransform();
    Transform& child = e.CreateObject("c", &parent)->GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Euler(0, 90, 0));
    parent.SetLocalScale(Vec3(2.0f));
    child.SetLocalPosition({0, 0, 1});
    ExpectVec(child.Position(), {12, 0, 0});
    child.SetPosition({10, 5, 0});
    ExpectVec(child.LocalPosition(), {0, 2.5f, 0});
    ExpectVec(parent.InverseTransformPoint(parent.TransformPoint({1, 2, 3})), {1, 2, 3});
}

// Keeping the world pose is the default. Under a at (5, 0, 0), c stays at (1, 1, 1) by taking the
// local position (-4, 1, 1). Passing false carries those local values over to b unchanged and lets
// the world position follow from them.
TEST(Transforms, ReparentingKeepsTheWorldPoseWhenAsked) {
    Engine e;
    Transform& a = e.CreateObject("a")->GetTransform();
    Transform& b = e.CreateObject("b")->GetTransform();
    Transform& c = e.CreateObject("c")->GetTransform();
    a.SetPosition({5, 0, 0});
    c.SetPosition({1, 1, 1});
    c.SetParent(&a);
    ExpectVec(c.Position(), {1, 1, 1});
    c.SetParent(&b, false);
    ExpectVec(c.LocalPosition(), {-4, 1, 1});
    // A parent can't become the child of its own descendant.
    c.SetParent(&a);
    // Here c already hangs under a, so accepting this call would close a loop. It is ignored and a
    // stays a root.
    a.SetParent(&c);
    EXPECT_EQ(a.Parent(), nullptr);
}

// Children start in the order of creation, so the list goes from x, y, z to z, x, y and then to z,
// y, x. Moving one child shifts the indices of the others, which is why y ends at 1 without being
// moved itself.
TEST(Transforms, SiblingOrder) {
    Engine e;
    Transform& p = e.CreateObject("p")->GetTransform();
    Transform& x = e.CreateObject("x", &p)->GetTransform();
    Transform& y = e.CreateObject("y", &p)->GetTransform();
    Transform& z = e.CreateObject("z", &p)->GetTransform();
    EXPECT_EQ(z.GetSiblingIndex(), 2);
    z.SetAsFirstSibling();
    EXPECT_EQ(p.GetChild(0), &z);
    EXPECT_EQ(p.GetChild(1), &x);
    x.SetAsLastSibling();
    EXPECT_EQ(p.GetChild(2), &x);
    EXPECT_EQ(y.GetSiblingIndex(), 1);
}

// Looking from (0, 10, -10) at the origin goes down as far as it goes forward. That reads as a
// pitch of +45 degrees, so a positive X angle tips forward downwards.
TEST(Transforms, LookAtAndEulerRoundTrip) {
    Engine e;
    Transform& t = e.CreateObject("o")->GetTransform();
    t.SetPosition({0, 10, -10});
    t.LookAt({0, 0, 0});
    ExpectVec(t.Forward(), glm::normalize(Vec3(0, -1, 1)));
    const Vec3 angles = t.EulerAnglesWorld();
    EXPECT_NEAR(angles.x, 45.0f, 1e-3f);
    EXPECT_NEAR(angles.y, 0.0f, 1e-3f);
    struct Case {
        Vec3 deg;
    };
    // The angles themselves are not compared, because different triples can name the same turn,
    // such as 300 and -60 degrees about Z. A quaternion and its negative are also the same
    // rotation, hence the absolute value of the dot product.
    for (const Case& c : {Case{{30, 40, 50}}, Case{{10, 200, 0}}, Case{{0, 0, 300}}}) {
        const Quat q = Euler(c.deg);
        const Quat back = Euler(EulerAngles(q));
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << c.deg.x << " " << c.deg.y;
    }
}

// The integer overload draws from 0, 1 and 2 for Range(0, 3), while the float overload may return
// either end. An empty or reversed integer range gives its first argument instead of failing, as
// with (5, 5) and (5, 2).
TEST(RandomDraws, IntegerRangeExcludesTheTopAndFloatRangeIncludesBothEnds) {
    Random r(7);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow = sawLow || v == 0;
        const float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    Random a(1);
    Random b(1);
    // Two generators put in the same state must agree draw by draw, which is what makes a run
    // repeatable.
    a.InitState(42);
    b.InitState(42);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    }
}

TEST(LocalClock, ManualClockGivesLocalTimeWithMilliseconds) {
    // 2026-12-23 02:15:30.789 UTC, two hours east.
    const int64_t ms = ToUnixMillis({2026, 12, 23, 2, 15, 30, 789});
    // The offset is in seconds and is added to the UTC instant, turning 02:15 into 04:15.
    // Advancing by 250 ms takes 789 to 1039, so the millisecond part wraps to 39.
    ManualClock clock(ms, 2 * 3600);
    const LocalDateTime now = clock.Now();
    EXPECT_EQ(now, (LocalDateTime{2026, 12, 23, 4, 15, 30, 789}));
    EXPECT_EQ(clock.Millisecond(), 789);
    clock.Advance(250);
    EXPECT_EQ(clock.Millisecond(), 39);
    // Goes there and back through the last millisecond of a leap day, where a wrong day count or a
    // lost millisecond would show.
    EXPECT_EQ(FromUnixMillis(ToUnixMillis({2024, 2, 29, 23, 59, 59, 999})),
              (LocalDateTime{2024, 2, 29, 23, 59, 59, 999}));
}

// A change of what hangs in the tree moves the tree stamp of the transform and of everything
// above it, and of nothing beside it; a move of the pose leaves it.
TEST(Transforms, TreeStampsMoveWithTheTreeUpTheChainOnly) {
    // The lambdas capture nothing, so they convert to plain function pointers and get what they
    // change through their arguments.
    struct Case {
        const char* what;
        void (*change)(Engine& e, GameObject& leaf, GameObject& other);
    };
    const Case cases[] = {
        {"child made", [](Engine& e, GameObject& leaf,
                          GameObject&) { e.CreateObject("n", &leaf.GetTransform()); }},
        {
            "switched off",
            [](Engine&, GameObject& leaf, GameObject&) { leaf.SetActive(false); },
        },
        {"component added",
         [](Engine&, GameObject& leaf, GameObject&) { leaf.AddComponent<Part>(); }},
        {"component destroyed",
         [](Engine& e, GameObject& leaf, GameObject&) {
             // A frame is run after the request so that the destruction has taken effect by the
             // time the stamps are compared.
             e.Destroy(leaf.GetComponent<Part>());
             e.Frame(1.0f / 60.0f);
         }},
        {"moved among siblings",
         [](Engine&, GameObject& leaf, GameObject&) { leaf.GetTransform().SetAsFirstSibling(); }},
        {"hung elsewhere",
         [](Engine&, GameObject& leaf, GameObject& other) {
             leaf.GetTransform().SetParent(&other.GetTransform());
         }},
        {"destroyed",
         [](Engine& e, GameObject& leaf, GameObject&) {
             e.Destroy(&leaf);
             e.Frame(1.0f / 60.0f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new engine for each row keeps stamps and leftovers of one change from reaching the
        // next.
        Engine e;
        e.GetLog().SetEcho(false);
        GameObject* root = e.CreateObject("root");
        GameObject* mid = e.CreateObject("mid", &root->GetTransform());
        // Puts a sibling ahead of leaf. Without it leaf would already be first and the row that
        // moves it to the front would change nothing.
        e.CreateObject("first", &mid->GetTransform());
        GameObject* leaf = e.CreateObject("leaf", &mid->GetTransform());
        leaf->AddComponent<Part>();
        GameObject* beside = e.CreateObject("beside", &root->GetTransform());
        GameObject* other = e.CreateObject("other");
        // Lets the setup settle, so that a later rise in a stamp comes from the change being
        // tested.
        e.Frame(1.0f / 60.0f);
        const uint64_t rootBefore = root->GetTransform().TreeStamp();
        const uint64_t midBefore = mid->GetTransform().TreeStamp();
        const uint64_t besideBefore = beside->GetTransform().TreeStamp();
        // Moves both the top and the bottom of the chain, so a pose change that leaked into the
        // stamps from either end would be seen.
        root->GetTransform().SetPosition({1, 2, 3});
        leaf->GetTransform().SetLocalRotation(Euler(0, 30, 0));
        EXPECT_EQ(root->GetTransform().TreeStamp(), rootBefore);
        EXPECT_EQ(mid->GetTransform().TreeStamp(), midBefore);

        c.change(e, *leaf, *other);
        // The stamps only have to grow, since a single change may move them by more than one. When
        // leaf is hung elsewhere or destroyed, it is the chain it left that must notice.
        EXPECT_GT(root->GetTransform().TreeStamp(), rootBefore);
        EXPECT_GT(mid->GetTransform().TreeStamp(), midBefore);
        EXPECT_EQ(beside->GetTransform().TreeStamp(), besideBefore);
    }
}

namespace {

// The world position worked out from scratch, without anything remembered from before.
Vec3 FreshPosition(const Transform& t) {
    return t.Parent() != nullptr ? t.Parent()->TransformPoint(t.LocalPosition())
                                 : t.LocalPosition();
}

// Comparing bytes is stricter than comparing floats: even 0 and -0 differ. A remembered position
// must therefore equal the freshly computed one exactly, with no drift allowed.
void ExpectSameBits(const Vec3& got, const Vec3& want) {
    EXPECT_EQ(std::memcmp(&got, &want, sizeof(Vec3)), 0)
        << "got " << got.x << ", " << got.y << ", " << got.z << "; want " << want.x << ", "
        << want.y << ", " << want.z;
}

// Reads the changed transform's world position while its change is being told.
class ReadingListener final : public WatchListener {
public:
    // The result is dropped on purpose. Reading may store a position while the change is still
    // under way, and the comparisons that follow would reveal a stale one.
    void OnWatchedChange(Transform& changed) override { changed.Position(); }
};

}  // namespace

// Changes the leaf, its parent or its grandparent and then compares the reported positions with
// fresh ones. The second pass repeats the table with a listener that reads during the
// notification.
TEST(Transforms, WorldPositionFollowsEveryChangeUpTheChain) {
    struct Case {
        const char* what;
        void (*change)(Transform& top, Transform& mid, Transform& leaf, Transform& other);
    };
    const Case cases[] = {
        {"leaf moved",
         [](Transform&, Transform&, Transform& leaf, Transform&) {
             leaf.SetLocalPosition({0.5f, -2, 7});
         }},
        {"leaf placed in the world",
         [](Transform&, Transform&, Transform& leaf, Transform&) {
             leaf.SetPosition({-3, 1, 2});
         }},
        {"middle moved",
         [](Transform&, Transform& mid, Transform&, Transform&) {
             mid.SetLocalPosition({1, 1, 1});
         }},
        {"middle turned", [](Transform&, Transform& mid, Transform&,
                             Transform&) { mid.SetLocalRotation(Euler(10, 70, 0)); }},
        {"top scaled",
         [](Transform& top, Transform&, Transform&, Transform&) {
             top.SetLocalScale({2, 0.5f, 3});
         }},
        {"top translated",
         [](Transform& top, Transform&, Transform&, Transform&) {
             top.Translate({0, 0, 4});
         }},
        {"top turned about a point",
         [](Transform& top, Transform&, Transform&, Transform&) {
             top.RotateAround({1, 0, 1}, {0, 1, 0}, 33.0f);
         }},
        {"middle looks elsewhere",
         [](Transform&, Transform& mid, Transform&, Transform&) {
             mid.LookAt({5, 2, -9});
         }},
        {"leaf hung elsewhere, keeping its place",
         [](Transform&, Transform&, Transform& leaf, Transform& other) {
             leaf.SetParent(&other, true);
         }},
        {"leaf hung elsewhere, keeping its local values",
         [](Transform&, Transform&, Transform& leaf, Transform& other) {
             leaf.SetParent(&other, false);
         }},
        {"middle hung elsewhere", [](Transform&, Transform& mid, Transform&,
                                     Transform& other) { mid.SetParent(&other, false); }},
        {"leaf made a root", [](Transform&, Transform&, Transform& leaf,
                                Transform&) { leaf.SetParent(nullptr, false); }},
    };
    for (const bool watched : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (watched ? ", read while told" : ""));
            Engine e;
            ReadingListener listener;
            WatchListener* const before = e.GetWatchListener();
            Transform& top = e.CreateObject("top")->GetTransform();
            Transform& mid = e.CreateObject("mid", &top)->GetTransform();
            Transform& leaf = e.CreateObject("leaf", &mid)->GetTransform();
            Transform& other = e.CreateObject("other")->GetTransform();
            // Turns, uneven offsets and a scale above the leaf make changes higher up show in its
            // world position.
            top.SetPosition({3, 0, -1});
            top.SetRotation(Euler(0, 40, 0));
            mid.SetLocalPosition({0, 2, 5});
            mid.SetLocalScale({1.5f, 1.5f, 1.5f});
            leaf.SetLocalPosition({1, 0, 0});
            other.SetPosition({-7, 3, 2});
            other.SetRotation(Euler(0, -120, 0));
            if (watched) {
                e.SetWatchListener(&listener);
                for (Transform* t : {&top, &mid, &leaf}) {
                    t->SetWatched(kWatchPosition | kWatchPose | kWatchStructure);
                }
            }
            // Read first, so whatever is remembered is from before the change.
            leaf.Position();
            mid.Position();
            c.change(top, mid, leaf, other);
            ExpectSameBits(mid.Position(), FreshPosition(mid));
            ExpectSameBits(leaf.Position(), FreshPosition(leaf));
            // And again once nothing moved in between.
            ExpectSameBits(leaf.Position(), FreshPosition(leaf));
            // The listener is declared after the engine and so is destroyed first. Putting the old
            // one back keeps the engine from calling a dead object while it tears down its tree.
            e.SetWatchListener(before);
        }
    }
}
