/*
 * Steps tweens through a test host and checks the values they set, their completion counts and
 * their handle states. The fixture's owner component records the last value written and the number
 * of completions, with -1 standing for a value not yet written. The expected numbers rest on 60
 * host frames a second, so 15 steps are 0.25 s. Values on the way are compared with a tolerance,
 * end values exactly.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Owner : Plat::Behaviour {
    float value = -1.0f;
    int completions = 0;
};

struct Tweens : testing::Test {
    Plat::Testing::TestHost host;
    Owner* owner = nullptr;
    void SetUp() override { owner = host.scene().CreateObject("O")->AddComponent<Owner>(); }
    // The callbacks capture the component pointer and write into it, so they may run only while
    // the owner exists. The returned handle refers to the running tween, so a test can still chain
    // an ease or delay onto it.
    Plat::TweenHandle Start(float from, float to, float duration)
    {
        Owner* o = owner;
        Plat::TweenHandle h = Plat::Tween::Value(*o, from, to, duration, [o](float v) { o->value = v; });
        h.OnComplete([o] { ++o->completions; });
        return h;
    }
};

TEST(TweenEase, CurvesMeetEndsAndShapeTheMiddle)
{
    struct Case {
        Plat::Ease ease;
        float half;
    };
    // Quadratic: 0.5 * 0.5 = 0.25 going in, 1 - 0.25 = 0.75 going out. Sine: sin(45 degrees) =
    // sqrt(0.5) going out, one minus that going in.
    const Case cases[] = {
        {Plat::Ease::Linear, 0.5f},
        {Plat::Ease::InQuad, 0.25f},
        {Plat::Ease::OutQuad, 0.75f},
        {Plat::Ease::InOutQuad, 0.5f},
        {Plat::Ease::OutSine, std::sqrt(0.5f)},
        {Plat::Ease::InSine, 1.0f - std::sqrt(0.5f)},
        {Plat::Ease::InOutSine, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Plat::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Plat::Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(Plat::Evaluate(c.ease, 0.5f), c.half, 1e-6f);
        EXPECT_EQ(Plat::Evaluate(c.ease, -3.0f), 0.0f);
        EXPECT_EQ(Plat::Evaluate(c.ease, 7.0f), 1.0f);
        EXPECT_EQ(Plat::Evaluate(c.ease, std::nanf("")), 0.0f);
    }
    // At 0.5 this curve equals Linear, so the quarters tell them apart: 2 * 0.25 * 0.25 = 0.125,
    // mirrored to 0.875.
    EXPECT_NEAR(Plat::Evaluate(Plat::Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
    EXPECT_NEAR(Plat::Evaluate(Plat::Ease::InOutQuad, 0.75f), 0.875f, 1e-6f);
}

TEST_F(Tweens, MovesOverItsDurationThenCompletesOnceAtTheEndValue)
{
    auto h = Start(2.0f, 4.0f, 0.5f).SetEase(Plat::Ease::Linear);
    EXPECT_EQ(owner->value, -1.0f);  // nothing before the first frame step
    host.Step(15);                   // 0.25 s
    EXPECT_NEAR(owner->value, 3.0f, 1e-4f);
    EXPECT_TRUE(h.isActive());
    host.Step(15);
    EXPECT_EQ(owner->value, 4.0f);
    EXPECT_EQ(owner->completions, 1);
    EXPECT_FALSE(h.isActive());
    host.Step(10);
    EXPECT_EQ(owner->completions, 1);
}

TEST_F(Tweens, EaseShapesTheValueInBetween)
{
    // The handle is dropped here, yet the tween must run on.
    Start(0.0f, 1.0f, 1.0f).SetEase(Plat::Ease::OutSine);
    host.Step(30);
    EXPECT_NEAR(owner->value, std::sqrt(0.5f), 1e-3f);
}

TEST_F(Tweens, DelayHoldsTheStart)
{
    auto h = Start(0.0f, 1.0f, 0.5f).SetEase(Plat::Ease::Linear).SetDelay(0.5f);
    host.Step(29);
    EXPECT_EQ(owner->value, -1.0f);
    // 45 frames are 0.75 s, less 0.5 s of delay: half of the duration. One frame moves the value
    // by 1/30, hence the 0.04 tolerance.
    host.Step(16);  // 0.25 s past the delay, give or take a frame
    EXPECT_NEAR(owner->value, 0.5f, 0.04f);
    host.Step(20);
    EXPECT_EQ(owner->value, 1.0f);
    EXPECT_FALSE(h.isActive());
}

TEST_F(Tweens, KillWithoutCompletionStopsWhereItIs)
{
    auto h = Start(0.0f, 10.0f, 1.0f).SetEase(Plat::Ease::Linear);
    host.Step(30);
    const float at = owner->value;
    h.Kill(false);
    EXPECT_FALSE(h.isActive());
    host.Step(60);
    EXPECT_EQ(owner->value, at);
    EXPECT_EQ(owner->completions, 0);
    h.Kill(true);  // already ended: nothing
    EXPECT_EQ(owner->completions, 0);
}

TEST_F(Tweens, KillWithCompletionJumpsToTheEnd)
{
    auto h = Start(0.0f, 10.0f, 1.0f);
    host.Step(3);
    // Three frames in, the value is far below 10, so only the kill itself can bring it there.
    h.Kill(true);
    EXPECT_EQ(owner->value, 10.0f);
    EXPECT_EQ(owner->completions, 1);
    host.Step(60);
    EXPECT_EQ(owner->completions, 1);
}

TEST_F(Tweens, ZeroOrNaNDurationFinishesInTheFirstStep)
{
    // NaN fails every ordered comparison, so it needs its own case beside zero and negative.
    for (float d : {0.0f, -1.0f, std::nanf("")}) {
        owner->value = -1.0f;
        owner->completions = 0;
        auto h = Start(0.0f, 3.0f, d);
        host.Step(1);
        EXPECT_EQ(owner->value, 3.0f);
        EXPECT_EQ(owner->completions, 1);
        EXPECT_FALSE(h.isActive());
    }
}

TEST_F(Tweens, DestroyedOwnerEndsItsTweensWithoutCompletion)
{
    auto h = Start(0.0f, 1.0f, 1.0f);
    host.Step(2);
    // The owner pointer dangles from here on, so the test checks the handle alone; the later steps
    // would expose a setter call into the destroyed component.
    Plat::Object::DestroyImmediate(&owner->sceneObject());
    EXPECT_FALSE(h.isActive());
    host.Step(60);
}

TEST_F(Tweens, KillFromTheCompletionOfAnotherAndRestartFromTheSetter)
{
    // A setter that kills its own tween and starts the next one, as callers
    // retargeting a factor do.
    Plat::TweenHandle first;
    // Both handles are declared ahead of the setter because it captures them by reference. The
    // first call comes a frame step later, when the handle is already assigned.
    Plat::TweenHandle second;
    Owner* o = owner;
    first = Plat::Tween::Value(*o, 0.0f, 1.0f, 1.0f, [&, o](float v) {
        o->value = v;
        // The check for an empty second handle limits the restart to one. With the default OutQuad
        // the value passes 0.1 in the fourth frame, and the second tween needs about six more,
        // well within the 20 steps.
        if (v > 0.1f && second.empty()) {
            first.Kill(false);
            second = Plat::Tween::Value(*o, v, 5.0f, 0.1f, [o](float w) { o->value = w; });
        }
    });
    host.Step(20);
    EXPECT_FALSE(first.isActive());
    EXPECT_EQ(owner->value, 5.0f);
}

TEST_F(Tweens, InactiveOwnerKeepsItsTweensRunning)
{
    owner->sceneObject().SetActive(false);
    auto h = Start(0.0f, 1.0f, 0.1f);
    EXPECT_TRUE(h.isActive());
    host.Step(10);
    EXPECT_EQ(owner->value, 1.0f);
    EXPECT_EQ(owner->completions, 1);
}

TEST_F(Tweens, MissingSetterGivesAnEmptyHandle)
{
    auto h = Plat::Tween::Value(*owner, 0.0f, 1.0f, 1.0f, {});
    EXPECT_TRUE(h.empty());
    h.Kill(true);
    EXPECT_EQ(Plat::Tween::RunningCount(), 0u);
}

TEST_F(Tweens, EndedTweensLeaveTheRunningList)
{
    Start(0.0f, 1.0f, 0.05f);
    auto killed = Start(0.0f, 1.0f, 5.0f);
    // Both tweens are counted on starting. The killed one may stay listed until the next frame
    // step, so the count is read again only after stepping; 0.05 s is three frames.
    EXPECT_EQ(Plat::Tween::RunningCount(), 2u);
    killed.Kill(false);
    host.Step(5);
    EXPECT_EQ(Plat::Tween::RunningCount(), 0u);
}

}  // namespace
