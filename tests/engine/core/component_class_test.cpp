// Component lookups answer type questions from per-class tables instead of dynamic_cast. They
// must give what dynamic_cast gives: the first match in the object's order, base classes
// found through every level of inheritance, interfaces beside Component, and no stale answer
// once components come and go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component_class.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/sphere_collider.h"
#include "tests/engine/core/core_fixture.h"

using namespace engine;
using namespace enginetest;

namespace {

// An interface that is not a component, as pointer handlers are.
class Marker {
public:
    virtual ~Marker() = default;
    virtual int Mark() const { return 1; }
};

class KindBase : public Component {
public:
    ONETHUMB_COMPONENT(KindBase)
};
class KindMid : public KindBase {
public:
    ONETHUMB_COMPONENT(KindMid)
};
// Three levels down, with the interface beside Component.
class KindLeaf final : public KindMid, public Marker {
public:
    ONETHUMB_COMPONENT(KindLeaf)
    int Mark() const override { return 3; }
};
class KindOther : public Component {
public:
    ONETHUMB_COMPONENT(KindOther)
};
class MarkedOther : public Component, public Marker {
public:
    ONETHUMB_COMPONENT(MarkedOther)
};

enum class Kind { Base, Mid, Leaf, Other, MarkedOther, Box, Sphere };

Component* Add(GameObject* o, Kind kind) {
    switch (kind) {
        case Kind::Base:
            return o->AddComponent<KindBase>();
        case Kind::Mid:
            return o->AddComponent<KindMid>();
        case Kind::Leaf:
            return o->AddComponent<KindLeaf>();
        case Kind::Other:
            return o->AddComponent<KindOther>();
        case Kind::MarkedOther:
            return o->AddComponent<MarkedOther>();
        case Kind::Box:
            return o->AddComponent<BoxCollider>();
        case Kind::Sphere:
            return o->AddComponent<SphereCollider>();
    }
    return nullptr;
}

// What dynamic_cast says, for comparison with the lookups.
template <typename T>
T* FirstByDynamicCast(const GameObject& o) {
    for (const auto& c : o.Components()) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}
template <typename T>
std::vector<T*> AllByDynamicCast(const GameObject& o) {
    std::vector<T*> out;
    for (const auto& c : o.Components()) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
        }
    }
    return out;
}

template <typename T>
void ExpectLookupsAgree(const GameObject& o, const char* type) {
    EXPECT_EQ(o.GetComponent<T>(), FirstByDynamicCast<T>(o)) << type;
    std::vector<T*> all;
    o.GetComponents<T>(all);
    EXPECT_EQ(all, AllByDynamicCast<T>(o)) << type;
}

void ExpectAllLookupsAgree(const GameObject& o) {
    ExpectLookupsAgree<Component>(o, "Component");
    ExpectLookupsAgree<KindBase>(o, "KindBase");
    ExpectLookupsAgree<KindMid>(o, "KindMid");
    ExpectLookupsAgree<KindLeaf>(o, "KindLeaf");
    ExpectLookupsAgree<KindOther>(o, "KindOther");
    ExpectLookupsAgree<Marker>(o, "Marker");
    ExpectLookupsAgree<const Marker>(o, "const Marker");
    ExpectLookupsAgree<Collider>(o, "Collider");
    ExpectLookupsAgree<BoxCollider>(o, "BoxCollider");
}

struct ObjectCase {
    const char* name;
    std::vector<Kind> components;
};

class ComponentLookup : public ::testing::TestWithParam<ObjectCase> {};

TEST_P(ComponentLookup, AgreesWithDynamicCastInOrderAndAcrossLevels) {
    Engine engine;
    GameObject* o = engine.CreateObject("Object");
    for (Kind k : GetParam().components) {
        Add(o, k);
    }
    // Twice: the first asks fill the tables, the second read them.
    ExpectAllLookupsAgree(*o);
    ExpectAllLookupsAgree(*o);
}

const ObjectCase kObjects[] = {
    {"Empty", {}},
    {"LeafOnly", {Kind::Leaf}},
    {"DeepestFirst", {Kind::Other, Kind::Leaf, Kind::Mid, Kind::Base}},
    {"ShallowestFirst", {Kind::Base, Kind::Mid, Kind::Leaf}},
    {"TwoMarkersOfUnrelatedClasses", {Kind::MarkedOther, Kind::Leaf, Kind::MarkedOther}},
    {"CollidersOfTwoShapes", {Kind::Other, Kind::Sphere, Kind::Box}},
    {"BoxBesideTheFamily", {Kind::Mid, Kind::Box, Kind::Leaf, Kind::Sphere}},
};

INSTANTIATE_TEST_SUITE_P(Objects, ComponentLookup, ::testing::ValuesIn(kObjects),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComponentClassTest, EachConcreteClassHasItsOwnNumber) {
    Engine engine;
    GameObject* o = engine.CreateObject("Object");
    const Component* base = o->AddComponent<KindBase>();
    const Component* mid = o->AddComponent<KindMid>();
    const Component* leaf = o->AddComponent<KindLeaf>();
    const Component* leaf2 = o->AddComponent<KindLeaf>();
    EXPECT_NE(base->ClassIndex(), mid->ClassIndex());
    EXPECT_NE(mid->ClassIndex(), leaf->ClassIndex());
    EXPECT_EQ(leaf->ClassIndex(), leaf2->ClassIndex());
    EXPECT_EQ(leaf->ClassIndex(), ComponentClass::IndexOf<KindLeaf>());
}

TEST(ComponentClassTest, AComponentMadeOutsideAnObjectIsStillTold) {
    // No class number: the lookup falls back to asking the language.
    KindLeaf loose;
    EXPECT_EQ(loose.ClassIndex(), ComponentClass::kNone);
    Component* c = &loose;
    EXPECT_EQ(ComponentClass::Cast<KindBase>(c), &loose);
    EXPECT_EQ(ComponentClass::Cast<Marker>(c), static_cast<Marker*>(&loose));
    EXPECT_EQ(ComponentClass::Cast<KindOther>(c), nullptr);
}

TEST(ComponentClassTest, CrossCastToAnInterfaceKeepsTheRightSubobject) {
    Engine engine;
    GameObject* o = engine.CreateObject("Object");
    o->AddComponent<KindOther>();
    KindLeaf* leaf = o->AddComponent<KindLeaf>();
    Marker* marker = o->GetComponent<Marker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker, static_cast<Marker*>(leaf));
    EXPECT_EQ(marker->Mark(), 3);
}

// Adds and removes components while the frame runs, and looks them up in the same update.
class Reshaper : public Component {
public:
    ONETHUMB_COMPONENT(Reshaper)
    void Update() override {
        GameObject& o = GetGameObject();
        ++frame;
        if (frame == 1) {
            added = o.AddComponent<KindLeaf>();
            seenAfterAdd = o.GetComponent<KindBase>();
        } else if (frame == 2) {
            GetEngine().Destroy(o.GetComponent<KindMid>());
            // Destruction waits for the frame's end: the rest of the frame still sees it.
            seenBeforeRemoval = o.GetComponent<KindBase>();
        }
    }
    int frame = 0;
    KindLeaf* added = nullptr;
    KindBase* seenAfterAdd = nullptr;
    KindBase* seenBeforeRemoval = nullptr;
};

TEST(ComponentClassTest, ComponentsAddedAndRemovedDuringAFrame) {
    Engine engine;
    GameObject* parent = engine.CreateObject("Parent");
    GameObject* o = engine.CreateObject("Object", &parent->GetTransform());
    o->AddComponent<KindOther>();
    auto* reshaper = o->AddComponent<Reshaper>();
    engine.Frame(kFrame);
    ASSERT_NE(reshaper->added, nullptr);
    // The leaf is a base, a mid and a marker.
    EXPECT_EQ(reshaper->seenAfterAdd, reshaper->added);
    EXPECT_EQ(o->GetComponent<KindMid>(), reshaper->added);
    EXPECT_EQ(parent->GetComponentInChildren<KindMid>(), reshaper->added);
    EXPECT_EQ(o->GetComponentInParent<Marker>(), static_cast<Marker*>(reshaper->added));
    EXPECT_EQ(engine.FindObjectOfType<KindBase>(), reshaper->added);

    engine.Frame(kFrame);
    EXPECT_EQ(reshaper->seenBeforeRemoval, reshaper->added);
    EXPECT_EQ(o->GetComponent<KindBase>(), nullptr);
    EXPECT_EQ(o->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<KindBase>(), nullptr);
    // Added again on the same object: found again, behind the others.
    KindBase* base = o->AddComponent<KindBase>();
    EXPECT_EQ(o->GetComponent<KindBase>(), base);
    EXPECT_EQ(o->GetComponent<KindMid>(), nullptr);
    ExpectAllLookupsAgree(*o);
}

}  // namespace
