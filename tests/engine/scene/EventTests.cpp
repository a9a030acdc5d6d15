/*
 * Checks how Event<int> adds, removes, clears and raises its subscriptions. Each Listener writes
 * id * 100 + value into a vector owned by the test, so listener 2 raised with 1 leaves 201, and
 * one comparison shows who was called, with what and in which order.
 */
#include "engine/scene/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Brakk::Engine;

namespace {
struct Listener : Lifetime {
    std::vector<int>* seen;
    int id;
    Event<int>* event = nullptr;
    void Handle(int v) { seen->push_back(id * 100 + v); }
    void HandleAndLeave(int v) {
        seen->push_back(id * 100 + v);
        event->Remove(this, &Listener::HandleAndLeave);
    }
    void HandleAndClear(int v) {
        seen->push_back(id * 100 + v);
        event->Clear();
    }
};
}  // namespace

TEST(Event, RemoveThenAddLeavesOneSubscription) {
    std::vector<int> seen;
    Event<int> event;
    Listener a{{}, &seen, 1};
    event.Add(&a, &Listener::Handle);
    event.Add(&a, &Listener::Handle);
    // Had one entry for a survived this Remove, the Add below would make two and Raise would leave
    // 107 twice.
    event.Remove(&a, &Listener::Handle);
    event.Add(&a, &Listener::Handle);
    event.Raise(7);
    EXPECT_EQ(seen, (std::vector<int>{107}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Event, HandlersMayUnsubscribeOrClearWhileRaised) {
    std::vector<int> seen;
    Event<int> event;
    Listener a{{}, &seen, 1, &event}, b{{}, &seen, 2, &event}, c{{}, &seen, 3, &event};
    event.Add(&a, &Listener::HandleAndLeave);
    event.Add(&b, &Listener::HandleAndClear);
    event.Add(&c, &Listener::Handle);
    event.Raise(1);
    // a left, b cleared the event before c's turn: c is not called.
    EXPECT_EQ(seen, (std::vector<int>{101, 201}));
    // Neither a's own removal nor b's Clear was undone when the first Raise ended, so the size
    // stays 2.
    event.Raise(2);
    EXPECT_EQ(seen.size(), 2u);
}

TEST(Event, ASubscriptionEndsWithItsSubscriber) {
    std::vector<int> seen;
    Event<int> event;
    {
        auto temp = std::make_unique<Listener>(Listener{{}, &seen, 4});
        event.Add(temp.get(), &Listener::Handle);
        event.Raise(1);
    }
    // The listener was deleted at the brace without calling Remove; a subscription still held here
    // would call through a dangling pointer.
    event.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{401}));
    EXPECT_TRUE(event.Empty());
}
