/*
 * Drives two tweeners by hand and checks their timing, limits and exact arrival. SimpleTweenValue
 * takes a target through Set and advances in Frame; SpeedTweener is configured with Set, launched
 * with Start and advanced in OnFrame. Both are plain locals outside the scene, so a test has to
 * step the host, which moves time on by 1/60 s, and then call the frame method itself.
 */
#include "testing/LogCapture.h"
#include "testing/TestHost.h"
#include "ui/base/SimpleTweenValue.h"
#include "ui/base/SpeedTweener.h"

#include <gtest/gtest.h>

namespace {

// Returns how many frames the tween needed. The limit ends the loop for a tween that does not
// settle, and the returned limit then fails the caller's count.
int StepUntilIdle(Plat::Testing::TestHost& host, SimpleTweenValue& t, int limit = 1000)
{
    int frames = 0;
    while (t.tweening() && frames < limit) {
        host.Step();
        t.Frame();
        ++frames;
    }
    return frames;
}

TEST(SimpleTweenValue, FirstSetJumpsThenTweensByDistance)
{
    Plat::Testing::TestHost host;
    SimpleTweenValue t;
    int changes = 0;
    auto token = t.change.Add([&] { ++changes; });
    t.Set(1.0f, true);
    EXPECT_EQ(t.v, 1.0f);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(t.tweening());

    t.Set(0.0f, true);
    EXPECT_EQ(t.v, 1.0f);
    EXPECT_EQ(StepUntilIdle(host, t), 12);  // 0.2 s
    EXPECT_EQ(t.v, 0.0f);
    // One change from the first jump and one from each of the 12 frames.
    EXPECT_EQ(changes, 13);

    t.Set(0.5f, true);
    EXPECT_EQ(StepUntilIdle(host, t), 6);  // half the way: 0.1 s
    EXPECT_EQ(t.v, 0.5f);
    t.Set(0.5f, true);  // same target: nothing
    EXPECT_FALSE(t.tweening());
    t.change.Remove(token);
}

TEST(SimpleTweenValue, StopAndUnset)
{
    Plat::Testing::TestHost host;
    SimpleTweenValue t;
    t.Set(false, false);
    t.Set(true, true);
    host.Step();
    t.Frame();
    EXPECT_GT(t.v, 0.0f);
    // Stop(true) lands on the target instead of leaving the value part of the way.
    t.Stop(true);
    EXPECT_EQ(t.v, 1.0f);
    EXPECT_FALSE(t.tweening());
    // -1 marks the unset state, from which the next Set jumps even when asked to tween.
    t.Unset();
    EXPECT_EQ(t.v, -1.0f);
    EXPECT_EQ(t.final, -1.0f);
    t.Set(0.3f, true);  // unset: jumps
    EXPECT_EQ(t.v, 0.3f);
}

TEST(SpeedTweener, EasedStartAndFinishArriveExactly)
{
    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture log;
    SpeedTweener s;
    s.Set(0.0f, 10.0f, &EaseOne::EaseInExpo, &EaseOne::EaseOutSine, 2.0f);
    EXPECT_GT(s.easeStartCloseRatio, 0.5f);
    EXPECT_LT(s.easeStartCloseRatio, 1.0f);
    s.Start();
    int frames = 0;
    float last = s.valueAct;
    bool sawStart = false;
    bool sawFinish = false;
    while (s.status != SpeedTweener::Status::Stop && frames < 2000) {
        host.Step();
        s.OnFrame();
        EXPECT_GE(s.valueAct, last);
        // At 2 units a second, one frame of 1/60 s may add at most 0.0333.
        EXPECT_LE(s.valueAct - last, 2.0f / 60.0f + 1e-5f);  // never above top speed
        sawStart |= s.status == SpeedTweener::Status::PlayStart;
        sawFinish |= s.status == SpeedTweener::Status::PlayFinish;
        last = s.valueAct;
        ++frames;
    }
    EXPECT_EQ(s.valueAct, 10.0f);
    EXPECT_EQ(s.status, SpeedTweener::Status::Stop);
    EXPECT_TRUE(sawStart);
    EXPECT_TRUE(sawFinish);
    // 10 units at 2 a second take 5 s, or 300 frames; the slower eased ends must add to that.
    EXPECT_GT(frames, 5 * 60);  // slower than a straight run at top speed
    EXPECT_GT(log.CountContaining("status[PlayFinish] timeFinishProgress["), 0u);
    s.Stop();
    EXPECT_TRUE(log.Contains(Plat::LogLevel::Info, "Stop"));
}

TEST(SpeedTweener, FallingRunAndBadSpeedStop)
{
    Plat::Testing::TestHost host;
    Plat::Testing::LogCapture log;
    SpeedTweener s;
    s.Set(5.0f, 1.0f, &EaseOne::EaseInSine, &EaseOne::EaseOutSine, 4.0f);
    s.Start();
    int frames = 0;
    while (s.status != SpeedTweener::Status::Stop && frames < 2000) {
        host.Step();
        s.OnFrame();
        ++frames;
    }
    EXPECT_EQ(s.valueAct, 1.0f);
    EXPECT_LT(frames, 2000);

    // With a top speed of 0 the target could not be reached, so the first OnFrame logs the problem
    // and stops the run.
    s.Set(0.0f, 1.0f, nullptr, nullptr, 0.0f);
    s.Start();
    s.OnFrame();
    EXPECT_EQ(s.status, SpeedTweener::Status::Stop);
    EXPECT_EQ(log.CountContaining("SpeedTweener: valuePSMax"), 1u);
}

}  // namespace
