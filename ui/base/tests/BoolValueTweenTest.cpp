#include "engine/base/CaelixActionValue.h"
#include "testing/TestHost.h"
#include "ui/base/BoolValueTween.h"

#include <gtest/gtest.h>

namespace {

using Caelix::BoolValueTween;

// Frames of 1/60 s until the tween stands still; returns the count.
int FramesToFinish(Plat::Testing::TestHost& host, BoolValueTween& t, int limit = 10000)
{
    int frames = 0;
    while (!t.Finished() && frames < limit) {
        host.Step();
        t.Frame();
        ++frames;
    }
    return frames;
}

TEST(BoolValueTween, LinearRiseTakesItsDurationAndReversesFromWhereItStands)
{
    Plat::Testing::TestHost host;
    BoolValueTween t(false);
    t.Play(true);
    EXPECT_EQ(t.v(), 0.0f);
    EXPECT_EQ(FramesToFinish(host, t), 12);  // 0.2 s
    EXPECT_EQ(t.v(), 1.0f);
    EXPECT_TRUE(t.vBool());

    t.GotoAndStop(false);
    t.Play(true);
    for (int i = 0; i < 6; ++i) {
        host.Step();
        t.Frame();
    }
    EXPECT_NEAR(t.v(), 0.5f, 1e-5f);
    t.Play(false);
    host.Step();
    t.Frame();
    EXPECT_NEAR(t.v(), 0.5f - 1.0f / 12.0f, 1e-5f);
    EXPECT_EQ(FramesToFinish(host, t), 5);
    EXPECT_EQ(t.v(), 0.0f);
}

TEST(BoolValueTween, EasedDirectionsSwitchWithoutJump)
{
    Plat::Testing::TestHost host;
    Caelix::ActionValue<bool> flag(false);
    BoolValueTween t(flag, EaseOne::Ease::InSine, EaseOne::Ease::OutExpo, 0.5f, 0.3f);
    EXPECT_EQ(t.v(), 0.0f);
    flag.v(true);  // the bound boolean sets the target
    EXPECT_EQ(t.vFinal(), 1.0f);
    EXPECT_EQ(t.v(), 0.0f);
    for (int i = 0; i < 6; ++i) {
        host.Step();
        t.Frame();
    }
    const float mid = t.v();
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    // vLinear is the un-eased progress of the rise: 6 frames of 0.3 s.
    EXPECT_NEAR(t.vLinear(), 6.0f / 60.0f / 0.3f, 1e-3f);
    flag.v(false);
    host.Step();
    t.Frame();
    EXPECT_LT(t.v(), mid);
    EXPECT_GT(t.v(), mid - 0.1f);
    FramesToFinish(host, t);
    EXPECT_EQ(t.v(), 0.0f);
}

TEST(BoolValueTween, EndsAndStops)
{
    Plat::Testing::TestHost host;
    BoolValueTween t;
    t.easeOut = EaseOne::Ease::InExpo;
    t.easeIn = EaseOne::Ease::OutSine;
    // vLinear of exactly 0 or 1 is the value, whatever the eases.
    EXPECT_EQ(t.vLinear(), 0.0f);
    t.GotoAndStop(true);
    EXPECT_EQ(t.vLinear(), 1.0f);
    EXPECT_TRUE(t.Finished());

    t.Play(false);
    host.Step();
    t.Frame();
    t.Stop(false);  // the target becomes the current value
    EXPECT_TRUE(t.Finished());
    EXPECT_EQ(t.vFinal(), t.v());
    t.Play(true);
    t.Stop(true);  // jumps to the target
    EXPECT_EQ(t.v(), 1.0f);

    // A zero duration reaches the target in one step; a zero frame too.
    t.durationIn = 0.0f;
    t.Play(false);
    t.Frame(0.0f);
    EXPECT_EQ(t.v(), 0.0f);
}

TEST(BoolValueTween, KindWithoutFunctionRunsLinear)
{
    Plat::Testing::TestHost host;
    BoolValueTween t(false);
    t.easeOut = EaseOne::Ease::InOutExpo;
    t.Play(true);
    EXPECT_EQ(FramesToFinish(host, t), 12);
    EXPECT_EQ(t.v(), 1.0f);
}

TEST(BoolValueTween, ObserversSeeValueChanges)
{
    Plat::Testing::TestHost host;
    BoolValueTween t(false);
    int changes = 0;
    auto token = t._v.onChange.Add([&] { ++changes; });
    t.Play(true);
    FramesToFinish(host, t);
    EXPECT_EQ(changes, 12);
    t._v.onChange.Remove(token);
}

}  // namespace
