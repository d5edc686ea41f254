/*
 * Checks the easing functions, their inverses, the curves that join a straight line to an ease,
 * and the two steppers built on them, EaseLerp and RotationLerp. The function tests compare sample
 * values and round trips. The stepper tests set the public fields, call Reset to derive durations
 * and sizes, then alternate a host step with Frame until finished is set. RunToEnd holds that loop
 * and also checks that progress does not run backwards.
 */
#include "platform/core/Log.h"
#include "platform/math/Quaternion.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"
#include "ui/base/EaseOne.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct EaseCase {
    EaseOne::Ease ease;
    float p;
    float expected;
};

TEST(EaseOne, FunctionsAtSamplePoints)
{
    // At p = 0.5 the sine pair gives 1 - cos(45 degrees) = 0.2929 and sin(45 degrees) = 0.7071,
    // the expo pair 2^-5 = 0.03125 and 0.96875. In and Out mirror each other, so each pair adds up
    // to 1.
    const EaseCase cases[] = {
        {EaseOne::Ease::Linear, 0.3f, 0.3f},
        {EaseOne::Ease::InSine, 0.0f, 0.0f},
        {EaseOne::Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.1415927f)},
        {EaseOne::Ease::InSine, 1.0f, 1.0f},
        {EaseOne::Ease::OutSine, 0.5f, std::sin(0.25f * 3.1415927f)},
        {EaseOne::Ease::OutSine, 1.0f, 1.0f},
        {EaseOne::Ease::InOutSine, 0.5f, 0.5f},
        {EaseOne::Ease::InOutSine, 1.0f, 1.0f},
        // 2^-10 is below 0.001: snapped to 0.
        {EaseOne::Ease::InExpo, 0.0f, 0.0f},
        {EaseOne::Ease::InExpo, 1.0f, 1.0f},
        {EaseOne::Ease::InExpo, 0.5f, std::exp2(-5.0f)},
        {EaseOne::Ease::OutExpo, 0.0f, 0.0f},
        // The raw value exceeds 0.999: snapped to 1.
        {EaseOne::Ease::OutExpo, 0.999f, 1.0f},
        {EaseOne::Ease::OutExpo, 0.5f, 1.0f - std::exp2(-5.0f)},
    };
    for (const EaseCase& c : cases) {
        EaseOne::Func f = EaseOne::GetFunc(c.ease);
        // Asserted rather than expected, because the pointer is called on the next line.
        ASSERT_NE(f, nullptr) << static_cast<int>(c.ease);
        EXPECT_NEAR(f(c.p), c.expected, 1e-6f) << "kind " << static_cast<int>(c.ease) << " at " << c.p;
    }
}

TEST(EaseOne, InversesUndoTheFunctions)
{
    const EaseOne::Ease kinds[] = {EaseOne::Ease::Linear,    EaseOne::Ease::InSine, EaseOne::Ease::OutSine,
                                   EaseOne::Ease::InOutSine, EaseOne::Ease::InExpo, EaseOne::Ease::OutExpo};
    for (EaseOne::Ease kind : kinds) {
        EaseOne::Func f = EaseOne::GetFunc(kind);
        EaseOne::Func inv = EaseOne::GetFuncInv(kind);
        // The range keeps clear of the snapped ends, where many inputs share one output and no
        // inverse can tell them apart. InExpo at 0.05 is 2^-9.5 = 0.00138, just above the 0.001
        // limit.
        for (float p = 0.05f; p < 0.95f; p += 0.05f) {
            EXPECT_NEAR(inv(f(p)), p, 2e-4f) << "kind " << static_cast<int>(kind) << " at " << p;
        }
    }
    // The snapped ends.
    EXPECT_EQ(EaseOne::EaseOutExpoInv(1.0f), 1.0f);
    EXPECT_EQ(EaseOne::EaseInExpoInv(0.0f), 0.0f);
    EXPECT_EQ(EaseOne::EaseOutSineInv(1.0f), 1.0f);
    EXPECT_EQ(EaseOne::EaseInSineInv(0.0f), 0.0f);
}

TEST(EaseOne, KindsWithoutFunctionGiveNone)
{
    // A kind can be declared and still have no function, so callers must test for null before
    // calling the result. A value outside the enumeration gives null as well.
    EXPECT_EQ(EaseOne::GetFunc(EaseOne::Ease::InOutExpo), nullptr);
    EXPECT_EQ(EaseOne::GetFuncInv(EaseOne::Ease::InOutExpo), nullptr);
    EXPECT_EQ(EaseOne::GetFunc(static_cast<EaseOne::Ease>(42)), nullptr);
    // The flag picks the direction: true gives the Out kind, false the In kind. An unknown base
    // falls back to Linear.
    EXPECT_EQ(EaseOne::GetEaseFromBase(EaseOne::Base::Sine, true), EaseOne::Ease::OutSine);
    EXPECT_EQ(EaseOne::GetEaseFromBase(EaseOne::Base::Expo, false), EaseOne::Ease::InExpo);
    EXPECT_EQ(EaseOne::GetEaseFromBase(static_cast<EaseOne::Base>(9), true), EaseOne::Ease::Linear);
}

TEST(EaseOne, FluentJoinFactors)
{
    EXPECT_FLOAT_EQ(EaseOne::Get_FluentLinear_XMult(EaseOne::Base::Linear), 1.0f);
    // Close to one over the slope at which the ease-out starts. OutSine starts at pi / 2, and 2 /
    // pi = 0.6366. Scaling the ease by this factor lets it take over from a line of slope 1
    // without a change of speed.
    EXPECT_NEAR(EaseOne::Get_FluentLinear_XMult(EaseOne::Base::Sine), 0.6367f, 1e-4f);
    EXPECT_NEAR(EaseOne::Get_FluentLinear_XMult(EaseOne::Base::Expo), 0.1528f, 1e-4f);
    EXPECT_FLOAT_EQ(EaseOne::easeOutExpo_FluentFromLinear_XMult(),
                    EaseOne::Get_FluentLinear_XMult(EaseOne::Base::Expo));
    EXPECT_FLOAT_EQ(EaseOne::easeOutExpo_FluentFromLinear_RealStart(),
                    1.0f - EaseOne::easeOutExpo_FluentFromLinear_XMult());
}

TEST(EaseOne, FluentCurveIsContinuousAndReachesOneAtTwoMinusM)
{
    for (EaseOne::Base base : {EaseOne::Base::Sine, EaseOne::Base::Expo}) {
        const float m = EaseOne::Get_FluentLinear_XMult(base);
        // Linear part, then no jump in position or speed at the join.
        EXPECT_FLOAT_EQ(EaseOne::CalcEaseOut_FluentLinear_GetXOneFromYFull(base, 0.25f * (1.0f - m)),
                        0.25f * (1.0f - m));
        const float h = 1e-3f;
        // The line ends at 1 - m, and the ease covers the last m of the way in one more unit of y.
        // For Sine with m = 0.6367 the join is at 0.3633 and the end at 1.3633.
        const float join = 1.0f - m;
        const float before = EaseOne::CalcEaseOut_FluentLinear_GetXOneFromYFull(base, join - h);
        const float after = EaseOne::CalcEaseOut_FluentLinear_GetXOneFromYFull(base, join + h);
        // The difference is taken across the join, so a jump in position would show up as well:
        // divided by 0.002, a gap of only 0.0002 changes the quotient by 0.1.
        EXPECT_NEAR((after - before) / (2.0f * h), 1.0f, 0.05f) << static_cast<int>(base);
        EXPECT_FLOAT_EQ(EaseOne::CalcEaseOut_FluentLinear_GetXOneFromYFull(base, 2.0f - m), 1.0f);
        // The inverse undoes the curve on both parts.
        for (float y = 0.05f; y < 2.0f - m - 0.05f; y += 0.05f) {
            // The loop ends 0.05 short of the curve's end, where it is nearly flat and a small
            // error in x becomes a large one in y.
            const float x = EaseOne::CalcEaseOut_FluentLinear_GetXOneFromYFull(base, y);
            EXPECT_NEAR(EaseOne::CalcEaseOut_FluentLinear_GetYFullFromXOne(base, x), y, 2e-3f)
                << static_cast<int>(base) << " y " << y;
        }
    }
    // The Expo forms with the static factor agree with the cached ones.
    EXPECT_FLOAT_EQ(EaseOne::EaseOutExpo_FluentFromLinear_GetXOneByAddingY(0.9f, 0.05f),
                    EaseOne::CalcEaseOut_FluentLinear_GetXOneByAddingY(EaseOne::Base::Expo, 0.9f, 0.05f));
}

TEST(EaseOne, FluentSteppersMoveForwardAndMirror)
{
    const EaseOne::Base base = EaseOne::Base::Sine;
    const float out = EaseOne::CalcEaseOut_FluentLinear_GetXOneByAddingY(base, 0.2f, 0.1f);
    // The join for Sine is at 0.3633, so 0.2 + 0.1 stays below it and the step is added unchanged.
    EXPECT_NEAR(out, 0.3f, 1e-5f);  // still on the linear part
    const float in = EaseOne::CalcEaseIn_FluentLinear_GetXOneByAddingY(base, 0.8f, 0.1f);
    // The ease-in is the mirror image: its line starts at 0.6367, so 0.8 already lies on it.
    EXPECT_NEAR(in, 0.9f, 1e-5f);  // the ease-in's linear part is at its end
    // From rest the ease-in starts slower than the line.
    const float fromRest = EaseOne::CalcEaseIn_FluentLinear_GetXOneByAddingY(base, 0.0f, 0.1f);
    // Must be above zero, or a stepper that starts at rest would never leave it.
    EXPECT_GT(fromRest, 0.0f);
    EXPECT_LT(fromRest, 0.1f);
}

struct LerpCase {
    EaseOne::Base easeIn;
    EaseOne::Base easeOut;
    float percentPS;
    float easeInDuration;
    float easeOutDuration;
};

// Steps whole 1/60 s frames until the lerp finishes; returns the frame count.
int RunToEnd(Plat::Testing::TestHost& host, EaseOne::EaseLerp& lerp, int limit, float* maxStep = nullptr)
{
    int frames = 0;
    float last = lerp.percent;
    // The limit ends the loop for a lerp that does not finish; callers therefore check finished
    // themselves.
    while (!lerp.finished && frames < limit) {
        // The host steps first, since Frame advances by the time of the current frame.
        host.Step();
        lerp.Frame();
        EXPECT_GE(lerp.percent, last) << "frame " << frames;
        // Keeps the largest single step. The caller sets the start value, as it is only ever
        // raised here.
        if (maxStep && lerp.percent - last > *maxStep) *maxStep = lerp.percent - last;
        last = lerp.percent;
        ++frames;
    }
    return frames;
}

TEST(EaseLerp, ResetSplitsEasedParts)
{
    EaseOne::EaseLerp lerp;
    EXPECT_TRUE(lerp.finished);
    lerp.easeIn = EaseOne::Base::Sine;
    lerp.easeOut = EaseOne::Base::Sine;
    lerp.Reset();
    EXPECT_FALSE(lerp.finished);
    EXPECT_EQ(lerp.percent, 0.0f);
    // Both parts shrunk by 1 / (2 * 0.6367).
    EXPECT_NEAR(lerp._easeInDuration, 0.785f, 1e-3f);
    EXPECT_NEAR(lerp._easeOutDuration, 0.785f, 1e-3f);
    // Unshrunk, each part would cover 0.6367 of the way, 1.2734 together and more than the whole.
    // Shrunk, they meet in the middle with no straight part between, and the duration is 2 x
    // 0.785.
    EXPECT_NEAR(lerp.easeInPercentSize, 0.5f, 1e-3f);
    EXPECT_NEAR(lerp.easeOutPercentSize, 0.5f, 1e-3f);
    EXPECT_NEAR(lerp.duration, 1.571f, 1e-3f);

    EaseOne::EaseLerp linear;
    linear.percentPS = 0.25f;
    linear.Reset();
    // With both bases Linear there are no eased parts, and the duration is one over the rate: 1 /
    // 0.25 = 4.
    EXPECT_FLOAT_EQ(linear.duration, 4.0f);
    EXPECT_EQ(linear.easeInPercentSize, 0.0f);
    EXPECT_EQ(linear.easeOutPercentSize, 0.0f);
}

TEST(EaseLerp, StepsOverFramesAndFinishesAtOneInItsDuration)
{
    const LerpCase cases[] = {
        {EaseOne::Base::Linear, EaseOne::Base::Linear, 0.5f, 1.0f, 1.0f},
        {EaseOne::Base::Sine, EaseOne::Base::Sine, 1.0f, 1.0f, 1.0f},
        {EaseOne::Base::Sine, EaseOne::Base::Linear, 0.5f, 0.5f, 1.0f},
        {EaseOne::Base::Linear, EaseOne::Base::Expo, 0.5f, 1.0f, 0.7f},
        {EaseOne::Base::Expo, EaseOne::Base::Sine, 0.25f, 1.0f, 1.0f},
        {EaseOne::Base::Expo, EaseOne::Base::Expo, 0.2f, 2.0f, 2.0f},
    };
    for (const LerpCase& c : cases) {
        Plat::Testing::TestHost host;
        EaseOne::EaseLerp lerp;
        lerp.easeIn = c.easeIn;
        lerp.easeOut = c.easeOut;
        lerp.percentPS = c.percentPS;
        lerp.easeInDuration = c.easeInDuration;
        lerp.easeOutDuration = c.easeOutDuration;
        lerp.Reset();
        float maxStep = 0.0f;
        // First row: rate 0.5 without eases takes 2 s, so about 120 frames, with steps of 0.5 / 60
        // = 0.0083 against a limit of 0.00875.
        const int frames = RunToEnd(host, lerp, 100000, &maxStep);
        SCOPED_TRACE(testing::Message() << "in " << static_cast<int>(c.easeIn) << " out " << static_cast<int>(c.easeOut)
                                        << " rate " << c.percentPS);
        EXPECT_TRUE(lerp.finished);
        // Exact equality: the last step must land on 1, not beside or beyond it.
        EXPECT_EQ(lerp.percent, 1.0f);
        // Within a few frames of the computed duration.
        EXPECT_NEAR(frames / 60.0f, lerp.duration, 0.1f);
        // The eased run never moves faster than the middle segment by more
        // than a rounding margin.
        EXPECT_LE(maxStep, c.percentPS / 60.0f * 1.05f);
    }
}

TEST(EaseLerp, LongExpoStartDoesNotStall)
{
    // Ease steps much smaller than the snapped band at the start of the
    // ease-in: the run still moves on and finishes.
    Plat::Testing::TestHost host;
    EaseOne::EaseLerp lerp;
    lerp.easeIn = EaseOne::Base::Expo;
    lerp.easeOut = EaseOne::Base::Expo;
    lerp.percentPS = 0.02f;
    // One frame is 1 / 1200 = 0.0008 of this ease, while the band snapped to 0 reaches to about
    // 0.0034. Several frames in a row fall inside it, so adding a step to the snapped position
    // alone would not get out.
    lerp.easeInDuration = 20.0f;
    lerp.easeOutDuration = 20.0f;
    lerp.Reset();
    const int frames = RunToEnd(host, lerp, 20000);
    EXPECT_TRUE(lerp.finished);
    // Crossing the band at the eased part's mean speed shortens the run a little.
    EXPECT_NEAR(frames / 60.0f, lerp.duration, 0.03f * lerp.duration);
}

TEST(EaseLerp, NegativeRateLogsAndStays)
{
    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture log;
    EaseOne::EaseLerp lerp;
    lerp.percentPS = -1.0f;
    lerp.Reset();
    host.Step();
    lerp.Frame();
    // A negative rate neither moves the lerp backwards nor ends it, so code waiting for finished
    // would go on waiting.
    EXPECT_EQ(lerp.percent, 0.0f);
    EXPECT_FALSE(lerp.finished);
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Error, "EaseLerp error - percentPS should never be less than zero"));
}

TEST(EaseLerp, CopyFromLeavesDerivedFields)
{
    EaseOne::EaseLerp a;
    a.easeIn = EaseOne::Base::Sine;
    a.percentPS = 2.0f;
    a.Reset();
    a.percent = 0.4f;
    EaseOne::EaseLerp b;
    b.CopyFrom(a);
    EXPECT_EQ(b.percent, 0.4f);
    EXPECT_FALSE(b.finished);
    EXPECT_EQ(b.percentPS, 2.0f);
    EXPECT_EQ(b.easeIn, EaseOne::Base::Sine);
    // Reset derived these in a from its settings. CopyFrom carries over settings and progress
    // only, so b keeps its initial zeros.
    EXPECT_EQ(b.easeInPercentSize, 0.0f);
    EXPECT_EQ(b._easeInDuration, 0.0f);
}

TEST(RotationLerp, TurnsAtAnglePerSecondToTheTarget)
{
    Plat::Testing::TestHost host;
    EaseOne::RotationLerp lerp;
    const Plat::Quaternion from = Plat::Quaternion::identity;
    const Plat::Quaternion to = Plat::Quaternion::Euler(0.0f, 90.0f, 0.0f);
    lerp.Reset(from, to);
    EXPECT_FALSE(lerp.finished);
    // The rate is the turning speed divided by the angle: 90 degrees per second over 90 degrees
    // gives 1, the whole turn in one second.
    EXPECT_NEAR(lerp.percentPS, 1.0f, 1e-4f);
    host.Step(30);
    lerp.Frame();  // one frame of 1/60 s
    // Thirty frames have passed, but a single Frame call advances by one frame's time: 90 / 60 =
    // 1.5 degrees.
    EXPECT_NEAR(Plat::Quaternion::Angle(from, lerp.rotation), 1.5f, 0.01f);
    // RunToEnd takes an EaseLerp reference, yet its Frame call must also update rotation. One of
    // the 60 frames is already used, which leaves 59.
    const int frames = RunToEnd(host, lerp, 1000);
    EXPECT_TRUE(lerp.finished);
    EXPECT_NEAR(frames, 59, 1);
    EXPECT_LT(Plat::Quaternion::Angle(lerp.rotation, to), 0.01f);
}

TEST(RotationLerp, EqualOrientationsFinishAtOnce)
{
    EaseOne::RotationLerp lerp;
    const Plat::Quaternion q = Plat::Quaternion::Euler(10.0f, 20.0f, 30.0f);
    lerp.Reset(q, q);
    // With an angle of zero there is nothing to divide the speed by, so Reset has to finish the
    // lerp itself.
    EXPECT_TRUE(lerp.finished);
    EXPECT_EQ(lerp.rotation, q);
    lerp.Frame();
    EXPECT_EQ(lerp.rotation, q);
}

}  // namespace
