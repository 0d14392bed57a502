/*
 * Checks that an event's handler list may change while the event is being dispatched. Handlers are
 * keyed by an address, and they add, remove or invoke from inside their own calls.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Event, HandlersRemovedDuringDispatchAreNotCalledAndAddedOnesWaitForTheNext) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    // Never read: only their addresses matter, as keys for Add and Remove.
    int a, b, c, d;
    event.Add(&a, [&](int v) {
        calls.push_back("a" + std::to_string(v));
        event.Remove(&b); // later handler
        event.Remove(&a); // itself
        event.Add(&d, [&](int w) { calls.push_back("d" + std::to_string(w)); });
    });
    event.Add(&b, [&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Add(&c, [&](int v) { calls.push_back("c" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1"}));
    calls.clear();
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"c2", "d2"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST(Event, NestedDispatchAndRemovalOfAHandlerAddedDuringDispatch) {
    engine::Event<> event;
    int depth = 0, calls = 0, owner, late;
    event.Add(&owner, [&] {
        ++calls;
        // True for the first call only, so the nesting goes one level deep. The outer and nested
        // calls make 2, and the later Invoke adds one more for 3.
        if (depth++ == 0) {
            event.Add(&late, [&] { ADD_FAILURE() << "removed before it could run"; });
            event.Remove(&late);
            event.Invoke();
        }
    });
    event.Invoke();
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(event.Has(&late));
    event.Invoke();
    EXPECT_EQ(calls, 3);
}

} // namespace
