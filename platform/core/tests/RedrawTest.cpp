#include "platform/core/Redraw.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class RedrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Plat::Time::Reset();
        Plat::Redraw::Reset();
    }
    void TearDown() override
    {
        Plat::Redraw::Reset();
        Plat::Time::Reset();
    }
};

TEST_F(RedrawTest, EveryFrameIsDrawnUntilTheDecisionIsClaimedAndAfterItsOwnerGivesItBack)
{
    EXPECT_TRUE(Plat::Redraw::Take());
    EXPECT_TRUE(Plat::Redraw::Take());
    int owner = 0, other = 0;
    Plat::Redraw::Claim(&owner);
    EXPECT_TRUE(Plat::Redraw::claimed());
    EXPECT_FALSE(Plat::Redraw::Take());
    Plat::Redraw::Release(&other);  // not the holder: nothing changes
    EXPECT_FALSE(Plat::Redraw::Take());
    Plat::Redraw::Release(&owner);
    EXPECT_FALSE(Plat::Redraw::claimed());
    EXPECT_TRUE(Plat::Redraw::Take());
}

TEST_F(RedrawTest, ARequestDrawsItsFrameOnlyAndASpanDrawsUntilItRunsOut)
{
    int owner = 0;
    Plat::Redraw::Claim(&owner);
    Plat::Redraw::Request();
    EXPECT_TRUE(Plat::Redraw::Take());
    EXPECT_FALSE(Plat::Redraw::Take());  // taken: the next frame is still

    Plat::Redraw::RequestFor(0.5);
    for (int frame = 0; frame < 29; ++frame) {
        EXPECT_TRUE(Plat::Redraw::Take()) << frame;
        Plat::Time::Advance(1.0 / 60.0);
    }
    Plat::Time::Advance(0.05);
    EXPECT_FALSE(Plat::Redraw::Take());
    // A shorter span does not cut a longer one short.
    Plat::Redraw::RequestFor(1.0);
    Plat::Redraw::RequestFor(0.1);
    Plat::Time::Advance(0.5);
    EXPECT_TRUE(Plat::Redraw::Take());
    // Spans that are no number or not positive ask for this frame only.
    for (const double bad :
         {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        Plat::Time::Advance(2.0);
        Plat::Redraw::RequestFor(bad);
        EXPECT_TRUE(Plat::Redraw::Take()) << bad;
        EXPECT_FALSE(Plat::Redraw::Take()) << bad;
    }
}

TEST_F(RedrawTest, ArrivalsCloseTogetherShareOneFrameDrawnByTheirDeadline)
{
    int owner = 0;
    Plat::Redraw::Claim(&owner);
    Plat::Redraw::RequestWithin(0.25);
    Plat::Time::Advance(0.1);
    Plat::Redraw::RequestWithin(0.25);  // the earlier deadline stands
    EXPECT_FALSE(Plat::Redraw::Take());
    Plat::Time::Advance(0.16);
    EXPECT_TRUE(Plat::Redraw::Take());
    EXPECT_FALSE(Plat::Redraw::Take());
    // A frame drawn for another reason shows the arrival: no second frame.
    Plat::Redraw::RequestWithin(0.25);
    Plat::Redraw::Request();
    EXPECT_TRUE(Plat::Redraw::Take());
    Plat::Time::Advance(0.5);
    EXPECT_FALSE(Plat::Redraw::Take());
    Plat::Redraw::RequestWithin(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(Plat::Redraw::Take());
}

// A queue of loads: every frame sends a little and asks for the next frame;
// its arrivals are drawn about once a second while it runs, and by their
// deadline once it has stopped.
TEST_F(RedrawTest, ArrivalsDuringWorkInProgressAreDrawnOnceASecondAndWhenTheWorkStops)
{
    int owner = 0;
    Plat::Redraw::Claim(&owner);
    const double frame = 1.0 / 60.0;
    int drawn = 0;
    double firstDrawnAt = -1.0;
    for (int i = 0; i < 180; ++i) {  // three seconds of loading
        Plat::Redraw::RequestWithin(0.25);
        Plat::Redraw::KeepStepping();
        if (Plat::Redraw::Take()) {
            ++drawn;
            if (firstDrawnAt < 0.0) firstDrawnAt = Plat::Time::unscaledTimeAsDouble();
        }
        Plat::Redraw::TakeKeepStepping();
        Plat::Time::Advance(frame);
    }
    EXPECT_EQ(drawn, 2);
    EXPECT_NEAR(firstDrawnAt, Plat::Redraw::ArrivalHoldSeconds, 2.0 * frame);
    // The last arrivals, once the work has stopped: drawn by their deadline,
    // then nothing.
    Plat::Redraw::RequestWithin(0.25);
    Plat::Redraw::KeepStepping();
    EXPECT_FALSE(Plat::Redraw::Take());
    Plat::Redraw::TakeKeepStepping();
    Plat::Time::Advance(0.3);
    EXPECT_TRUE(Plat::Redraw::Take());
    Plat::Time::Advance(2.0);
    EXPECT_FALSE(Plat::Redraw::Take());
    // A request of the frame's own is not held by the work.
    Plat::Redraw::KeepStepping();
    Plat::Redraw::Request();
    EXPECT_TRUE(Plat::Redraw::Take());
    Plat::Redraw::TakeKeepStepping();
}

TEST_F(RedrawTest, KeepSteppingIsAskedPerFrame)
{
    EXPECT_FALSE(Plat::Redraw::TakeKeepStepping());
    Plat::Redraw::KeepStepping();
    EXPECT_TRUE(Plat::Redraw::TakeKeepStepping());
    EXPECT_FALSE(Plat::Redraw::TakeKeepStepping());
}

}  // namespace
