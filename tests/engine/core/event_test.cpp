// Raising an event while its listeners change: who hears this raise, who hears the next, and
// that a handler may keep using its own captures after adding listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event.h"

namespace {

using engine::Event;

TEST(EventTest, AHandlerThatRemovesItselfHearsOnlyTheFirstRaise) {
    Event e;
    int calls = 0;
    Event::Token self = 0;
    self = e.Add([&] {
        ++calls;
        e.Remove(self);
    });
    int others = 0;
    e.Add([&] { ++others; });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(others, 2);
    EXPECT_EQ(e.Count(), 1);
}

TEST(EventTest, ListenersAddedWhileRaisingHearTheNextRaise) {
    Event e;
    std::vector<std::string> heard;
    // A capture too big to sit inside the handler object: adding many listeners while it runs
    // must not move it from under its own call.
    const std::string name = "a listener with a name long enough to live on the heap";
    bool added = false;
    e.Add([&, name] {
        heard.push_back(name.substr(0, 1));
        if (!added) {
            added = true;
            for (int i = 0; i < 64; ++i) {
                e.Add([&] { heard.push_back("n"); });
            }
        }
        heard.push_back(name.substr(2, 8));
    });
    EXPECT_EQ(e.Count(), 1);
    e.Invoke();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1], "listener");
    EXPECT_EQ(e.Count(), 65);
    heard.clear();
    e.Invoke();
    EXPECT_EQ(heard.size(), 66u);
}

TEST(EventTest, ANestedRaiseHearsWhatTheOuterRaiseAdded) {
    Event e;
    int inner = 0;
    int depth = 0;
    e.Add([&] {
        if (depth++ == 0) {
            e.Add([&] { ++inner; });
            e.Invoke();
        }
    });
    e.Invoke();
    EXPECT_EQ(inner, 1);
    e.Invoke();
    EXPECT_EQ(inner, 2);
}

TEST(EventTest, RemovingOrClearingWhileRaisingReachesTheNewcomersToo) {
    Event e;
    int newcomer = 0;
    Event::Token added = 0;
    e.Add([&] { added = e.Add([&] { ++newcomer; }); });
    e.Add([&] { e.Remove(added); });
    e.Invoke();
    EXPECT_EQ(e.Count(), 2);
    Event f;
    f.Add([&] {
        f.Add([&] { ++newcomer; });
        f.Clear();
    });
    f.Invoke();
    f.Invoke();
    EXPECT_EQ(newcomer, 0);
    EXPECT_FALSE(f.HasListeners());
}

}  // namespace
