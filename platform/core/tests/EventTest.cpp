/*
 * Checks how an event orders, identifies and removes its handlers, and what a running fire sees
 * when handlers change the event. Each test builds its own event, lets the handlers write to a log
 * or counter, and compares that with the expected calls. The later tests rest on one rule: a fire
 * works from the handlers present when it began.
 */
#include "platform/core/Event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testing::ElementsAre;

namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string id;
    void On(int v) { log->push_back(id + std::to_string(v)); }
};

TEST(Event, HandlersRunInOrderAddedAndRemoveByIdentity)
{
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Plat::Event<int> ev;
    ev += {&a, &Listener::On};
    ev += {&b, &Listener::On};
    ev(1);
    ev -= {&a, &Listener::On};
    ev += {&a, &Listener::On};  // remove, then add: goes last
    ev(2);
    EXPECT_THAT(log, ElementsAre("a1", "b1", "b2", "a2"));
    EXPECT_TRUE(ev.Contains({&b, &Listener::On}));
    // Removing a handler that was never added reports false.
    EXPECT_FALSE(ev.Remove(Plat::Event<int>::Handler(&log, [](int) {})));
}

TEST(Event, OwnedLambdasCompareByOwnerAndType)
{
    std::vector<int> log;
    int ownerA = 0, ownerB = 0;
    Plat::Event<int> ev;
    // Both additions come from this one lambda expression and so share a type; only the owner
    // tells them apart.
    auto add = [&](int* owner) { ev += {owner, [&log](int v) { log.push_back(v); }}; };
    add(&ownerA);
    add(&ownerB);
    EXPECT_EQ(ev.Count(), 2u);
    // The same lambda expression from the same owner is the same handler.
    ev -= {&ownerA, [&log](int v) { log.push_back(v); }};  // a different lambda type: no match
    EXPECT_EQ(ev.Count(), 2u);
    EXPECT_EQ(ev.RemoveOwner(&ownerA), 1u);
    EXPECT_EQ(ev.Count(), 1u);
    ev(5);
    EXPECT_THAT(log, ElementsAre(5));
}

TEST(Event, TokensAndFreeFunctions)
{
    // Static, so that the local struct's function and the captureless lambda can both reach it.
    static int hits = 0;
    struct F {
        static void Hit(int v) { hits += v; }
    };
    Plat::Event<int> ev;
    ev += &F::Hit;
    auto token = ev.Add([](int v) { hits += 100 * v; });
    ev(1);
    // The free function adds 1 and the lambda 100.
    EXPECT_EQ(hits, 101);
    EXPECT_TRUE(ev.Remove(token));
    EXPECT_FALSE(ev.Remove(token));
    ev -= &F::Hit;
    ev(1);
    EXPECT_EQ(hits, 101);
}

TEST(Event, AddAndRemoveDuringFireAffectOnlyTheNextFire)
{
    std::vector<std::string> log;
    Plat::Event<> ev;
    int owner = 0;
    // The three handlers share an owner and differ in their number; this one is kept aside to be
    // added in mid-fire.
    Plat::Event<>::Handler late(&owner, 1, [&] { log.push_back("late"); });
    Plat::Event<>::Handler second(&owner, 2, [&] { log.push_back("second"); });
    ev += Plat::Event<>::Handler(&owner, 3, [&] {
        log.push_back("first");
        ev -= second;
        ev += late;
    });
    ev += second;
    ev();
    EXPECT_THAT(log, ElementsAre("first", "second"));
    log.clear();
    ev();
    // The second fire adds late again, but that addition is not seen until a later fire, so "late"
    // appears once.
    EXPECT_THAT(log, ElementsAre("first", "late"));
}

TEST(Event, NestedFireSeesItsOwnSnapshot)
{
    std::vector<int> log;
    Plat::Event<int> ev;
    ev.Add([&](int depth) {
        log.push_back(depth);
        if (depth < 2) ev(depth + 1);
    });
    ev.Add([&](int depth) { log.push_back(10 + depth); });
    ev(0);
    // The first handler fires depths 1 and 2 before the second handler has run at all, so the
    // second one's entries come out innermost first: 12, 11, 10.
    EXPECT_THAT(log, ElementsAre(0, 1, 2, 12, 11, 10));
}

TEST(Event, HandlerMayDestroyTheEvent)
{
    auto ev = std::make_unique<Plat::Event<>>();
    int calls = 0;
    ev->Add([&] {
        ++calls;
        ev.reset();
    });
    ev->Add([&] { ++calls; });
    (*ev)();
    // The second handler still runs although the first one destroyed the event.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(ev, nullptr);
}

}  // namespace
