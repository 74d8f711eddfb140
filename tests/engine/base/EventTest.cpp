/*
 * Checks how event handlers are identified, removed during a raise, and dropped once their owner's
 * id is released.
 */
#include <gtest/gtest.h>

#include "engine/base/Event.h"

using namespace engine;

namespace {
struct Listener {
    int calls = 0;
    void OnValue(int) { ++calls; }
};
} // namespace

TEST(Event, MemberHandlersHaveIdentity) {
    Event<int> ev;
    Listener l;
    ev.Remove(&l, &Listener::OnValue);
    ev.Add(&l, &Listener::OnValue);
    // If this removal missed, the handler would be registered twice and calls would be 2.
    ev.Remove(&l, &Listener::OnValue);
    ev.Add(&l, &Listener::OnValue);
    ev.Raise(1);
    EXPECT_EQ(l.calls, 1);
    EXPECT_TRUE(ev.Contains(&l, &Listener::OnValue));
}

TEST(Event, RemovingDuringRaiseIsSafeAndTakesEffectNextRaise) {
    Event<> ev;
    int a = 0, b = 0;
    EventHandlerId idB = 0;
    // idB is captured by reference because the second handler's id is known only after this one is
    // added.
    ev.Add([&] {
        ++a;
        ev.Remove(idB);
    });
    idB = ev.Add([&] { ++b; });
    ev.Raise();
    ev.Raise();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST(Event, HandlersOfDeadObjectsAreSkipped) {
    struct Owner {
        ObjectId id = slots::Acquire(this);
        ObjectId GetObjectId() const { return id; }
    } owner;
    Event<> ev;
    int calls = 0;
    ev.AddBound(&owner, [&] { ++calls; });
    ev.Raise();
    // Only the id is released; the owner itself is still in scope.
    slots::Release(owner.id);
    ev.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ev.Count(), 0u);
}
