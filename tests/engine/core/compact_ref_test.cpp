#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

#include "engine/core/compact_ref.h"
#include "engine/core/engine.h"
#include "tests/engine/core/core_fixture.h"

using namespace engine;
using enginetest::kFrame;

namespace {

class Marker : public Component {
public:
    ONETHUMB_COMPONENT(Marker)
    int value = 0;
};

// Two words and plainly copyable: what a callback needs to keep a closure holding one (and one
// more word) in its own storage.
static_assert(sizeof(CompactRef<Marker>) == 2 * sizeof(void*));
static_assert(std::is_trivially_copyable_v<CompactRef<Marker>>);

// A compact handle reads its target while it lives, and absent once it is gone, also when a
// new object has taken its slot (and, with pooled memory, its address).
TEST(CompactRef, ReadsAbsentOnceItsTargetIsGoneEvenWhenTheSlotIsReused) {
    Engine e;
    GameObject* holder = e.CreateObject("holder");
    Marker* marker = holder->AddComponent<Marker>();
    marker->value = 4;
    const CompactRef<Marker> ref = marker;
    const CompactRef<GameObject> objectRef = holder;
    int seen = 0;
    const std::function<void()> read = [ref, &seen] {
        if (Marker* m = ref.Get()) {
            seen = m->value;
        }
    };
    read();
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(objectRef.Get(), holder);

    e.Destroy(holder);
    e.Frame(kFrame);
    GameObject* successor = e.CreateObject("successor");
    successor->AddComponent<Marker>()->value = 9;
    seen = 0;
    read();
    EXPECT_EQ(seen, 0);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(CompactRef<Marker>());
    EXPECT_FALSE(CompactRef<Marker>(nullptr));
}

}  // namespace
