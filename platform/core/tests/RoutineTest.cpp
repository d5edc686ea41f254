/*
 * Checks when routines run and when they end, by logging the frame number at each resumption and
 * comparing the whole list. A routine is started on an Owner component, host.Step advances the
 * frames, and the log held by that Owner shows which frame each wait ended on. The later tests
 * cover how routines end: with their owner, by being stopped from within, or by never being
 * started at all.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using testing::ElementsAre;

namespace {

struct Owner : Plat::Behaviour {
    std::vector<std::string> log;
    bool flag = false;
    int updates = 0;
    void Update() override { ++updates; }
};

struct Routines : testing::Test {
    Plat::Testing::TestHost host;
    Owner* owner = nullptr;
    void SetUp() override { owner = host.scene().CreateObject("O")->AddComponent<Owner>(); }
};

// Waits twice, so it spans three frames: started on frame 0 it logs 0, 1 and 2.
Plat::Routine Frames(Owner* o)
{
    o->log.push_back("start " + std::to_string(Plat::Time::frameCount()));
    co_await Plat::NextFrame{};
    o->log.push_back("next " + std::to_string(Plat::Time::frameCount()));
    co_await Plat::NextFrame{};
    o->log.push_back("end " + std::to_string(Plat::Time::frameCount()));
}

TEST_F(Routines, RunsAtOnceToFirstWaitThenOncePerFrame)
{
    auto h = owner->StartRoutine(Frames(owner));
    EXPECT_THAT(owner->log, ElementsAre("start 0"));
    EXPECT_FALSE(h.done());
    // The third step finds nothing left to resume, so the log still ends at frame 2.
    host.Step(3);
    EXPECT_THAT(owner->log, ElementsAre("start 0", "next 1", "end 2"));
    EXPECT_TRUE(h.done());
    EXPECT_EQ(Plat::RoutineScheduler::Global().count(), 0u);
}

Plat::Routine Seconds(Owner* o, float s)
{
    co_await Plat::WaitSeconds{s};
    o->log.push_back("at " + std::to_string(Plat::Time::frameCount()));
}

TEST_F(Routines, WaitSecondsResumesOnTheFrameThatReachesTheTime)
{
    struct Case {
        float seconds;
        int frame;
    };
    // A step is 1/60 s: 0.5 s takes 30 frames, and 0.51 s is 30.6 frames, so it resumes on the
    // 31st. Zero and negative waits still cost one frame.
    for (Case c : {Case{0.5f, 30}, Case{1.0f / 60.0f, 1}, Case{0.0f, 1}, Case{-1.0f, 1}, Case{0.51f, 31}}) {
        // A host of its own for each case, as the expected frame numbers count from zero.
        Plat::Testing::TestHost local;
        auto* o = local.scene().CreateObject("O")->AddComponent<Owner>();
        o->StartRoutine(Seconds(o, c.seconds));
        local.Step(40);
        EXPECT_THAT(o->log, ElementsAre("at " + std::to_string(c.frame))) << c.seconds;
    }
}

TEST_F(Routines, WaitSecondsFollowsTimeScale)
{
    Plat::Time::timeScale(0.5f);
    owner->StartRoutine(Seconds(owner, 0.5f));
    // At half scale each step adds 1/120 s, so 59 steps reach about 0.492 s and the 60th reaches
    // 0.5 s.
    host.Step(59);
    EXPECT_TRUE(owner->log.empty());
    host.Step(1);
    EXPECT_THAT(owner->log, ElementsAre("at 60"));
}

Plat::Routine Until(Owner* o)
{
    co_await Plat::WaitUntil{[o] { return o->flag; }};
    o->log.push_back("flag " + std::to_string(Plat::Time::frameCount()));
}

TEST_F(Routines, WaitUntilPollsOncePerFrameAfterUpdate)
{
    owner->StartRoutine(Until(owner));
    host.Step(3);
    EXPECT_TRUE(owner->log.empty());
    owner->flag = true;
    host.Step();
    EXPECT_THAT(owner->log, ElementsAre("flag 4"));
}

TEST_F(Routines, AwaitsOperationsAndNestedRoutines)
{
    auto op = std::make_shared<Plat::AsyncFlag>();
    // Owner and flag are parameters, not captures: a coroutine copies its parameters into its own
    // frame, while captures stay in the lambda object.
    auto body = [](Owner* o, std::shared_ptr<Plat::AsyncFlag> flag) -> Plat::Routine {
        co_await flag;
        o->log.push_back("op");
        co_await Frames(o);
        o->log.push_back("after child");
    };
    owner->StartRoutine(body(owner, op));
    host.Step(2);
    EXPECT_TRUE(owner->log.empty());
    op->Complete();
    host.Step();  // frame 3: op done, child starts
    host.Step(2);
    // The child starts in the frame that resumes its parent, and the parent goes on in the frame
    // the child ends, so neither handover costs a frame.
    EXPECT_THAT(owner->log, ElementsAre("op", "start 3", "next 4", "end 5", "after child"));
}

TEST_F(Routines, EndWithOwnerDestroyOrDeactivation)
{
    // Lives inside the coroutine's frame, so a count back at zero proves that the frame was
    // destroyed and not merely marked done.
    struct Counted {
        int* alive;
        explicit Counted(int* a) : alive(a) { ++*alive; }
        ~Counted() { --*alive; }
    };
    int alive = 0;
    auto forever = [](int* a) -> Plat::Routine {
        Counted c(a);
        for (;;) co_await Plat::NextFrame{};
    };
    auto h1 = owner->StartRoutine(forever(&alive));
    EXPECT_EQ(alive, 1);
    owner->enabled(false);  // disabling keeps it running
    host.Step();
    EXPECT_FALSE(h1.done());
    owner->sceneObject().SetActive(false);
    EXPECT_TRUE(h1.done());
    EXPECT_EQ(alive, 0);

    // Needed before the second start, which an inactive object would refuse.
    owner->sceneObject().SetActive(true);
    auto h2 = owner->StartRoutine(forever(&alive));
    // Destroys the component alone; its object stays, yet the routine ends.
    Plat::Object::DestroyImmediate(owner);
    EXPECT_TRUE(h2.done());
    EXPECT_EQ(alive, 0);
}

TEST_F(Routines, StartOnInactiveObjectIsRefusedWithLog)
{
    Plat::Testing::LogCapture log;
    owner->sceneObject().SetActive(false);
    auto h = owner->StartRoutine(Frames(owner));
    EXPECT_TRUE(h.empty());
    // Frames logs before its first wait, so an empty log shows that the body never began.
    EXPECT_TRUE(owner->log.empty());
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Error, "Routine couldn't be started because the object [O] is inactive"));
}

TEST_F(Routines, StopFromInsideItselfEndsAfterSuspension)
{
    // Filled in only when StartRoutine returns, after the body has run to its first wait; the body
    // therefore reads it through the pointer after that wait.
    Plat::RoutineHandle self;
    auto body = [](Owner* o, Plat::RoutineHandle* me) -> Plat::Routine {
        o->log.push_back("a");
        co_await Plat::NextFrame{};
        // Stopping does not cut the running body short: it carries on to its next wait, so "b" is
        // logged and "never" is not.
        o->StopRoutine(*me);
        o->log.push_back("b");
        co_await Plat::NextFrame{};
        o->log.push_back("never");
    };
    self = owner->StartRoutine(body(owner, &self));
    host.Step(3);
    EXPECT_THAT(owner->log, ElementsAre("a", "b"));
    EXPECT_TRUE(self.done());
}

TEST_F(Routines, ResumedBetweenUpdateAndLateUpdate)
{
    struct Probe : Plat::Behaviour {
        std::vector<std::string>* log;
        void Update() override { log->push_back("Update"); }
        void LateUpdate() override { log->push_back("LateUpdate"); }
    };
    auto* p = owner->sceneObject().AddComponent<Probe>();
    // Must be set before the first step, since Update and LateUpdate use the pointer unchecked.
    p->log = &owner->log;
    auto body = [](Owner* o) -> Plat::Routine {
        for (;;) {
            co_await Plat::NextFrame{};
            o->log.push_back("routine");
        }
    };
    owner->StartRoutine(body(owner));
    host.Step(2);
    EXPECT_THAT(owner->log, ElementsAre("Update", "routine", "LateUpdate", "Update", "routine", "LateUpdate"));
}

}  // namespace
