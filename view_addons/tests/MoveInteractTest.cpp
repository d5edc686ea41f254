// The move mode: a flight from the Earth to Saturn on the logarithmic
// distance schedule, its ease-out and arrival in the orbit mode, the taps
// that speed it up and hand it over, and its progress properties.

#include "view_addons/tests/AddonsTestKit.h"

#include "platform/core/Time.h"
#include "view_addons/interact/ViewInteractMove.h"

#include <cmath>
#include <vector>

namespace Caelix::ViewAddons::Tests {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kSaturnRadius = 5.8232e7f;

class MoveTest : public AddonsTest {
protected:
    void SetUp() override
    {
        AddonsTest::SetUp();
        // The Sun at the root, the Earth at 1 AU, Saturn about 6.4 AU away
        // on the other side, off the Earth's line of sight.
        sun = MakeBody("sun", nullptr, 0.0f, 8, 6.957f);
        sun->AddChild(earth->selfTarget());
        earth->position().space(11);
        earth->position().SetVector(0.0f, 0.0f, 1.496f);
        saturn = MakeBody("saturn", sun, 0.0f, 8, kSaturnRadius * 1e-8f);
        saturn->position().space(11);
        saturn->position().SetVector(9.0f, 3.0f, -1.5f);

        BuildList();
        move = Addon<ViewInteractMove>("MoveReal");
        list->interactMove = move;
        Start(move);
        Frame();
    }

    // The flight's camera distance from the end focus and from the start
    // focus, in decades.
    float LogFromSaturn() const
    {
        View::Target t;
        t.CopyFrom(view->target(), false);
        View::Target::ReFocus(t, saturn->selfTarget(), std::nan(""));
        return t.position().GetLogSize();
    }

    float FinalLog() const { return std::log10(view->camera().SphereDistance(kSaturnRadius, 0.5f)); }

    // Steps until the flight ends; the number of frames, or -1.
    int FlyToEnd(int maxFrames = 60 * 60)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (!move->moving()) return i;
            Frame();
        }
        return move->moving() ? -1 : maxFrames;
    }

    Body* sun = nullptr;
    Body* saturn = nullptr;
    ViewInteractMove* move = nullptr;
};

TEST_F(MoveTest, FlightFromEarthToSaturnEndsInOrbitModeAtTheChosenScreenSize)
{
    move->MoveFromCurrentToElementScreenSize(saturn->selfTarget(), 0.5f);
    ASSERT_TRUE(move->moving());
    // About 6.6 AU between the two cameras.
    EXPECT_NEAR(move->moveLogDistanceFull(), std::log10(9.95e11f), 0.01f);

    const int frames = FlyToEnd();
    ASSERT_GT(frames, 0);
    // Roughly nine decades at one decade per second, with the ease-out.
    EXPECT_GT(frames, 6 * 60);
    EXPECT_LT(frames, 14 * 60);
    EXPECT_TRUE(view->target().focus().Equals(saturn));
    EXPECT_TRUE(orbit->sceneObject().activeSelf());
    EXPECT_FALSE(move->sceneObject().activeSelf());
    EXPECT_NEAR(CameraLog(), FinalLog(), 1e-3f);
    // The camera looks at Saturn.
    const Plat::Vector3 forward = view->target().rotation * Plat::Vector3(0.0f, 0.0f, 1.0f);
    const Plat::Vector3 toSaturn = -view->target().position().vector().normalized();
    EXPECT_GT(Plat::Vector3::Dot(forward, toSaturn), 0.9999f);

    // The orbit mode holds the place it was handed.
    const float arrived = CameraLog();
    Frame(30);
    EXPECT_NEAR(CameraLog(), arrived, 1e-4f);
}

TEST_F(MoveTest, EveryFrameMultipliesTheDistanceFromTheNearerSideByTheSameFactor)
{
    move->MoveFromCurrentToElementScreenSize(saturn->selfTarget(), 0.5f);
    struct Sample {
        int direction;
        bool ease;
        float startRef;  // log of (start surface distance + move done)
        float endRef;    // log of (final distance + move to go)
        float floorLog;  // log of the minimum step the next frame uses; -inf for none
    };
    std::vector<Sample> samples;
    for (int i = 0; i < 60 * 60 && move->moving(); ++i) {
        Frame();
        if (!move->moving()) break;
        const bool hasNearest = move->nearestElementTarget.IsNonEmpty();
        samples.push_back({move->movingDirection, move->easeReached(),
                           ViewInteractMove::prevView_logSizeStart.GetLogSize(),
                           ViewInteractMove::nextView_logSizeStart.GetLogSize(),
                           hasNearest ? move->nearestElementDistance.GetLogSize() + std::log10(0.005f) : -INFINITY});
    }
    ASSERT_GT(samples.size(), 100u);
    // The natural step of a frame in decades of its reference: 10^(1/60) - 1.
    const float stepShare = std::log10(std::pow(10.0f, kDt) - 1.0f);
    int startSteps = 0, endSteps = 0, flooredSteps = 0;
    for (std::size_t i = 1; i + 1 < samples.size(); ++i) {
        const Sample& prior = samples[i - 1];  // its nearest object floors frame i + 1
        const Sample& a = samples[i];
        const Sample& b = samples[i + 1];
        if (a.ease || b.ease || a.direction != b.direction) continue;
        if (a.direction == -1) {
            if (prior.floorLog > a.startRef + stepShare || a.floorLog > a.startRef + stepShare) {
                // Near the start the floor (half a per cent of the nearest
                // visible object's distance) may only make the step larger.
                EXPECT_GT(b.startRef - a.startRef, kDt - 2e-3f) << i;
                ++flooredSteps;
                continue;
            }
            // Leaving the Earth: its reference grows by 1/60 decade a frame.
            EXPECT_NEAR(b.startRef - a.startRef, kDt, 2e-3f) << i;
            ++startSteps;
        } else if (a.direction == 1) {
            // Nearing Saturn: its reference shrinks by 1/60 decade a frame.
            EXPECT_NEAR(b.endRef - a.endRef, -kDt, 2e-3f) << i;
            ++endSteps;
        }
    }
    EXPECT_GT(startSteps, 30);
    EXPECT_GT(endSteps, 60);
    EXPECT_GT(flooredSteps, 0);
    // The side that limits the step switches once, from the start to the end.
    int switches = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        if (samples[i].direction != samples[i - 1].direction && samples[i].direction != 0 &&
            samples[i - 1].direction != 0)
            ++switches;
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(samples.front().direction, -1);
}

TEST_F(MoveTest, EaseOutReachesThePositionAtNineThousandNineHundredNinetyNineTenThousandths)
{
    move->MoveFromCurrentToElementScreenSize(saturn->selfTarget(), 0.5f);
    float lastPercent = 0.0f;
    bool sawEase = false;
    bool monotonic = true;
    for (int i = 0; i < 60 * 60 && move->moving(); ++i) {
        Frame();
        if (!move->moving()) break;
        if (move->easeReached()) {
            sawEase = true;
            // The share done in the ease-out only rises, and the flight does
            // not end before the position counts as reached.
            if (move->moveLogPercent() + 1e-5f < lastPercent) monotonic = false;
            lastPercent = move->moveLogPercent();
        }
    }
    EXPECT_TRUE(sawEase);
    EXPECT_TRUE(monotonic);
    EXPECT_GT(lastPercent, 0.99f);
    EXPECT_LT(lastPercent, 1.0f);
    EXPECT_FALSE(move->moving());
    EXPECT_NEAR(CameraLog(), FinalLog(), 1e-3f);
}

TEST_F(MoveTest, FirstTapSpeedsUpFourTimesAndSecondTapHandsOverToTheOrbitZoom)
{
    move->MoveFromCurrentToElementScreenSize(saturn->selfTarget(), 0.5f);
    Frame(60);
    ASSERT_TRUE(move->moving());
    EXPECT_EQ(move->speedMult, 1.0f);
    const float refBefore = ViewInteractMove::prevView_logSizeStart.GetLogSize();

    host.input().MoveMouse({500, 500}).PressMouse(0);
    Frame();
    EXPECT_EQ(move->speedMult, 4.0f);
    EXPECT_TRUE(move->moving());
    host.input().ReleaseMouse(0);
    Frame();
    // Four times the decades per frame on the start side.
    const float ref1 = ViewInteractMove::prevView_logSizeStart.GetLogSize();
    Frame();
    EXPECT_NEAR(ViewInteractMove::prevView_logSizeStart.GetLogSize() - ref1, 4.0f * kDt, 5e-3f);
    EXPECT_GT(ref1, refBefore);

    host.input().PressMouse(0);
    Frame();
    EXPECT_FALSE(move->moving());
    EXPECT_TRUE(orbit->sceneObject().activeSelf());
    EXPECT_TRUE(view->target().focus().Equals(saturn));
    // At most ten orbit zoom steps (0.8 decades) are left, at the orbit's cap.
    EXPECT_NEAR(orbit->distLogRemain, -0.8f, 1e-4f);
    EXPECT_NEAR(CameraLog(), FinalLog() + 0.8f, 1e-3f);
    EXPECT_EQ(orbit->distLogMaxPSOverride, 30.0f);
    // The press that ended the flight turns the orbit.
    EXPECT_TRUE(orbit->downAndRotating);
    host.input().ReleaseMouse(0);
    Frame(120);
    EXPECT_NEAR(CameraLog(), FinalLog(), 1e-3f);
}

TEST_F(MoveTest, TapInTheFinalApproachHandsOverWhatIsLeftAtTheFlightRate)
{
    move->MoveFromCurrentToElementScreenSize(saturn->selfTarget(), 0.5f);
    // Fly until the rotation is done and the end side leads, before the ease.
    for (int i = 0; i < 60 * 60; ++i) {
        Frame();
        if (move->rotationReached() && move->movingDirection == 1 && !move->easeReached() &&
            LogFromSaturn() < FinalLog() + 2.0f)
            break;
    }
    ASSERT_TRUE(move->moving());
    ASSERT_EQ(move->movingDirection, 1);
    const float rate = move->nextViewLogPS;
    EXPECT_NEAR(rate, 1.0f, 0.05f);
    const float toGo = LogFromSaturn() - FinalLog();

    host.input().MoveMouse({500, 500}).PressMouse(0);
    Frame();
    // One tap is enough here: the orbit zooms the rest at four times the rate.
    EXPECT_FALSE(move->moving());
    EXPECT_TRUE(orbit->sceneObject().activeSelf());
    EXPECT_NEAR(-orbit->distLogRemain, toGo, 0.1f);
    EXPECT_GT(-orbit->distLogRemain, 0.8f);
    EXPECT_NEAR(orbit->distLogMaxPSOverride, 4.0f * rate, 0.05f);
    host.input().ReleaseMouse(0);
    Frame(240);
    EXPECT_NEAR(CameraLog(), FinalLog(), 1e-3f);
}

TEST_F(MoveTest, PressInTheFrameTheFlightStartsDoesNotFastenIt)
{
    // A handler that starts the flight inside the same frame's start event,
    // ahead of the mode's own step.
    list->ClearInteracts();
    bool started = false;
    auto token = view->onUpdateView_Start.Add([&] {
        if (!started) {
            started = true;
            move->MoveFromCurrentToElementScreenSize(saturn->selfTarget(), 0.5f);
        }
    });
    list->SetInteract(move);
    host.input().MoveMouse({500, 500}).PressMouse(0);
    Frame();
    EXPECT_TRUE(started);
    EXPECT_TRUE(move->moving());
    EXPECT_EQ(move->speedMult, 1.0f);
    view->onUpdateView_Start.Remove(token);
}

TEST_F(MoveTest, ProgressPropertiesAtRestDuringAndAfterTheTurn)
{
    EXPECT_EQ(move->moveTimeElapsed(), 0.0f);
    move->MoveFromCurrentToElementScreenSize(saturn->selfTarget(), 0.5f);
    EXPECT_EQ(move->rotationReachedPercent(), 0.0f);
    EXPECT_FALSE(move->rotationReached());
    Frame(10);
    const float mid = move->rotationReachedPercent();
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    EXPECT_NEAR(move->moveTimeElapsed(), 10.0f * kDt, 1e-4f);
    Frame(10);
    EXPECT_GT(move->rotationReachedPercent(), mid);
    for (int i = 0; i < 600 && !move->rotationReached(); ++i) Frame();
    EXPECT_TRUE(move->rotationReached());
    EXPECT_EQ(move->rotationReachedPercent(), 1.0f);
    FlyToEnd();
    EXPECT_EQ(move->moveTimeElapsed(), 0.0f);
}

TEST_F(MoveTest, FlightToWhereTheCameraStandsArrivesInTheFirstStep)
{
    // Re-focus the camera on Saturn at the end distance, looking at it.
    View::Target::ReFocus(view->target(), saturn->selfTarget(), std::nan(""));
    view->target().position().Clear();
    view->target().position().space(8);
    view->target().position().SetVector(0.0f, 0.0f, -view->camera().SphereDistance(kSaturnRadius, 0.5f) * 1e-8f);
    view->target().SetRotationTowardsCenter();
    move->MoveFromCurrentToElementScreenSize(saturn->selfTarget(), 0.5f);
    ASSERT_TRUE(move->moving());
    Frame();
    EXPECT_FALSE(move->moving());
    EXPECT_TRUE(orbit->sceneObject().activeSelf());
    EXPECT_NEAR(CameraLog(), FinalLog(), 1e-3f);
}

TEST_F(MoveTest, SwitchingTheModeOffEndsTheFlightWhereItIs)
{
    move->MoveFromCurrentToElementScreenSize(saturn->selfTarget(), 0.5f);
    Frame(30);
    list->SetInteract(static_cast<ViewInteract*>(look));
    EXPECT_FALSE(move->moving());
    EXPECT_TRUE(view->target().focus().Equals(earth));
    EXPECT_FALSE(orbit->sceneObject().activeSelf());
}

TEST_F(MoveTest, TargetWithoutRadiusStartsNoFlight)
{
    Body* point = MakeBody("point", sun, 2.0f, 11, 0.0f);
    move->MoveFromCurrentToElementScreenSize(point->selfTarget(), 0.5f);
    EXPECT_FALSE(move->moving());
    move->MoveFromCurrentToElementScreenSize(saturn->selfTarget(), std::nanf(""));
    EXPECT_FALSE(move->moving());
    move->MoveFromCurrentToElementScreenSize(Element::Target(), 0.5f);
    EXPECT_FALSE(move->moving());
    EXPECT_EQ(logs.CountContaining("ViewInteractMove"), 3u);
}

}  // namespace
}  // namespace Caelix::ViewAddons::Tests
