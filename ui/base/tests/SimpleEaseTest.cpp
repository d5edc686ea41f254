/*
 * Checks the easing curves at their ends, at the middle and outside the 0 to 1 range. The
 * SimpleEase functions take a start, an end and a progress value, while the SimpleEase01 ones take
 * progress alone and run from 0 to 1. A table of function pointers puts the families that meet
 * both ends through the same loop, and the exceptions are tested one by one.
 */
#include "ui/base/SimpleEase.h"

#include <gtest/gtest.h>

namespace {

using Fn = float (*)(float, float, float);

struct Family {
    const char* name;
    Fn in;
    Fn out;
    Fn inOut;
};

TEST(SimpleEase, EveryFamilyRunsFromStartToEnd)
{
    // Expo is absent because it would fail the end checks: over a change of 10 it misses by about
    // 0.0098, far more than the 1e-4 allowed.
    const Family families[] = {
        {"Quad", &SimpleEase::easeInQuad, &SimpleEase::easeOutQuad, &SimpleEase::easeInOutQuad},
        {"Cubic", &SimpleEase::easeInCubic, &SimpleEase::easeOutCubic, &SimpleEase::easeInOutCubic},
        {"Quart", &SimpleEase::easeInQuart, &SimpleEase::easeOutQuart, &SimpleEase::easeInOutQuart},
        {"Quint", &SimpleEase::easeInQuint, &SimpleEase::easeOutQuint, &SimpleEase::easeInOutQuint},
        {"Sine", &SimpleEase::easeInSine, &SimpleEase::easeOutSine, &SimpleEase::easeInOutSine},
        {"Circ", &SimpleEase::easeInCirc, &SimpleEase::easeOutCirc, &SimpleEase::easeInOutCirc},
        {"Bounce", &SimpleEase::easeInBounce, &SimpleEase::easeOutBounce, &SimpleEase::easeInOutBounce},
        {"Back", &SimpleEase::easeInBack, &SimpleEase::easeOutBack, &SimpleEase::easeInOutBack},
        {"Elastic", &SimpleEase::easeInElastic, &SimpleEase::easeOutElastic, &SimpleEase::easeInOutElastic},
    };
    for (const Family& f : families) {
        for (Fn fn : {f.in, f.out, f.inOut}) {
            EXPECT_NEAR(fn(2.0f, 12.0f, 0.0f), 2.0f, 1e-4f) << f.name;
            EXPECT_NEAR(fn(2.0f, 12.0f, 1.0f), 12.0f, 1e-4f) << f.name;
        }
        // The in-out forms are half-way at the middle.
        EXPECT_NEAR(f.inOut(2.0f, 12.0f, 0.5f), 7.0f, 1e-3f) << f.name;
    }
    // Expo does not snap its ends: 2^-10 of the change is left at 0.
    EXPECT_NEAR(SimpleEase::easeInExpo(0.0f, 10.0f, 0.0f), 10.0f / 1024.0f, 1e-6f);
    EXPECT_NEAR(SimpleEase::easeOutExpo(0.0f, 10.0f, 1.0f), 10.0f - 10.0f / 1024.0f, 1e-5f);
}

TEST(SimpleEase, ClampingAndOvershoot)
{
    // linear limits progress to 1 and stays at the end value, but the quadratic form does not: 10
    // * 1.5 * 1.5 = 22.5.
    EXPECT_EQ(SimpleEase::linear(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(SimpleEase::easeInQuad(0.0f, 10.0f, 1.5f), 22.5f);
    EXPECT_EQ(SimpleEase::easeInElastic(0.0f, 10.0f, 0.0f), 0.0f);
    EXPECT_EQ(SimpleEase::easeInElastic(0.0f, 10.0f, 1.0f), 10.0f);
    EXPECT_LT(SimpleEase::easeInBack(0.0f, 10.0f, 0.2f), 0.0f);    // pulls back first
    EXPECT_GT(SimpleEase::easeOutBack(0.0f, 10.0f, 0.8f), 10.0f);  // overshoots
    EXPECT_EQ(SimpleEase::spring(0.0f, 10.0f, 2.0f), 10.0f);       // clamped
    EXPECT_EQ(SimpleEase::spring(3.0f, 10.0f, 0.0f), 3.0f);
    EXPECT_GT(SimpleEase::spring(0.0f, 10.0f, 0.6f), 10.0f);
    // Evaluate picks the curve from the enum value; InQuad at half progress gives 10 * 0.5 * 0.5 =
    // 2.5.
    EXPECT_EQ(SimpleEase::Evaluate(SimpleEase::Ease::InQuad, 0.0f, 10.0f, 0.5f), 2.5f);
}

TEST(SimpleEase01, CircularEasesMeetTheEnds)
{
    EXPECT_EQ(SimpleEase01::easeOutCirc(0.0f), 0.0f);
    EXPECT_EQ(SimpleEase01::easeOutCirc(1.0f), 1.0f);
    EXPECT_EQ(SimpleEase01::easeInCirc(0.0f), 0.0f);
    EXPECT_EQ(SimpleEase01::easeInCirc(1.0f), 1.0f);
    // At half progress the in form must lag behind a straight line and the out form must lead it,
    // so exchanging the two would fail here.
    EXPECT_LT(SimpleEase01::easeInCirc(0.5f), 0.5f);
    EXPECT_GT(SimpleEase01::easeOutCirc(0.5f), 0.5f);
}

}  // namespace
