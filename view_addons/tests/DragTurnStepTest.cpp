/*
 * Checks DragTurnStep as a function whose state lives with the caller: remaining turn, speed and
 * drag flag go in by reference and are updated, and the turn for the frame is returned. The tests
 * follow a drag from the press through the rate limit to the slowing after release, then feed in
 * NaN.
 */
#include "view_addons/base/AddonMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Caelix::ViewAddons {
namespace {

using AddonMath::DragSample;
using AddonMath::DragTurnRates;
using AddonMath::DragTurnStep;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kDt = 1.0f / 60.0f;
constexpr DragTurnRates kRates{1440.0f, 2880.0f};

struct TurnState {
    Plat::Vector2 remain;
    Plat::Vector2 speed;
    bool dragging = false;
};

bool Finite(const Plat::Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

TEST(DragTurnStep, RemainingTurnFoldsIntoTheClosedHalfCircle)
{
    // The fold of the angle helpers: 180 and -180 stay, 190 becomes -170.
    struct Case {
        float move;  // degrees of pointer motion, x 4.5
        float remain;
    };
    // With the factor 4.5, a motion of 42 is 189 degrees and folds to -171, while 120 is 540
    // degrees, a full turn more than 180, and folds to 180.
    for (const Case c : {Case{40.0f, 180.0f}, Case{-40.0f, -180.0f}, Case{42.0f, -171.0f}, Case{120.0f, 180.0f}}) {
        TurnState s;
        const DragSample press{true, false, true, {c.move, 0.0f}};
        const Plat::Vector2 t = DragTurnStep(s.remain, s.speed, s.dragging, press, 4.5f, kDt, kRates);
        // The step has already taken its turn out of the remainder, so the two are added to
        // recover the folded total.
        EXPECT_NEAR(s.remain.x + t.x, c.remain, 1e-3f) << c.move;
        EXPECT_EQ(t.x > 0.0f, c.remain > 0.0f) << c.move;
    }
}

TEST(DragTurnStep, PressOverInterfaceDoesNotStartADrag)
{
    TurnState s;
    // Differs from the presses that do start a drag in the second flag alone.
    const DragSample press{true, true, true, {10.0f, 0.0f}};
    const Plat::Vector2 t = DragTurnStep(s.remain, s.speed, s.dragging, press, 1.0f, kDt, kRates);
    EXPECT_FALSE(s.dragging);
    EXPECT_EQ(t.x, 0.0f);
    EXPECT_EQ(s.remain.x, 0.0f);
}

TEST(DragTurnStep, TakesAtMostTheRateOfTheRemainingTurn)
{
    TurnState s;
    const DragSample press{true, false, true, {90.0f, 0.0f}};
    const Plat::Vector2 t = DragTurnStep(s.remain, s.speed, s.dragging, press, 1.0f, kDt, kRates);
    ASSERT_TRUE(s.dragging);
    // A remaining 90 degrees is over 45, so the full 1440 degrees per second apply.
    EXPECT_NEAR(t.x, 1440.0f * kDt, 1e-4f);
    // One frame at the full rate turns 1440 / 60 = 24 degrees and leaves 66.
    EXPECT_NEAR(s.remain.x, 90.0f - 1440.0f * kDt, 1e-4f);
    EXPECT_NEAR(s.speed.x, 1440.0f, 1e-2f);
}

TEST(DragTurnStep, SpeedAfterReleaseSlowsToAStop)
{
    TurnState s;
    s.speed = {100.0f, 0.0f};
    const DragSample idle{};
    float last = s.speed.magnitude();
    // The limit of 600 frames, ten seconds, ends the loop even if the speed never reaches zero.
    for (int frame = 0; frame < 600 && s.speed.magnitude() > 0.0f; ++frame) {
        const Plat::Vector2 t = DragTurnStep(s.remain, s.speed, s.dragging, idle, 1.0f, kDt, kRates);
        EXPECT_GE(t.x, 0.0f);
        EXPECT_LT(s.speed.magnitude(), last);
        last = s.speed.magnitude();
    }
    // Compared exactly: a speed that merely kept shrinking towards zero would fail here.
    EXPECT_EQ(s.speed.magnitude(), 0.0f);
}

// Bad numbers reaching the turn leave no NaN behind and turn nothing.
TEST(DragTurnStep, NaNInputsTurnNothingAndAreCleared)
{
    struct Case {
        const char* what;
        TurnState state;
        DragSample sample;
    };
    const Case cases[] = {
        {"NaN motion while dragging", {{}, {}, true}, {true, false, false, {kNaN, 0.0f}}},
        {"NaN remaining turn", {{kNaN, 1.0f}, {}, true}, {true, false, false, {}}},
        {"NaN speed after release", {{}, {kNaN, 0.0f}, false}, {}},
    };
    for (const Case& c : cases) {
        // A copy, because the step writes to its state and the cases are const.
        TurnState s = c.state;
        const Plat::Vector2 t = DragTurnStep(s.remain, s.speed, s.dragging, c.sample, 1.0f, kDt, kRates);
        EXPECT_TRUE(Finite(t)) << c.what;
        // In the second case y holds a valid remainder of 1.0, yet it must not turn either: NaN in
        // one component stops the turn in both.
        EXPECT_EQ(t.magnitude(), 0.0f) << c.what;
        EXPECT_TRUE(Finite(s.remain)) << c.what;
        EXPECT_TRUE(Finite(s.speed)) << c.what;
    }
}

}  // namespace
}  // namespace Caelix::ViewAddons
