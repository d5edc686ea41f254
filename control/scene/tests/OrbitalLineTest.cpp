// Orbit lines: the samples by kind and quality, the grid cache of evenly
// spaced samples, the comets' perihelion samples, the on/off rule and the
// per-segment alpha of the drawing styles.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "control/scene/OrbitalLine.h"
#include "control/scene/SolarBody.h"
#include "orbits/control/CalcOrbital.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/QualitySettings.h"
#include "platform/gfx/draw/Line3D.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;
using Type = OrbitalLinePoints::Type;

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// An orbit of the period (years) whose distance from the Sun is least at
// day 0 and every period after: 1 at perihelion, 2 at aphelion, tilted so
// that y varies.
class TestOrbit : public CalcOrbital {
public:
    Plat::Vector3 CalcJDPosition(double day) override
    {
        // One full turn per period, with perihelion at phase 0. For a period of 1 year, day
        // 182.625 gives phase π and the aphelion distance 2.
        const float phase = static_cast<float>(day) / (orbitalPeriod * 365.25f) * kTau;
        const float r = 1.5f - 0.5f * std::cos(phase);
        return {r * std::cos(phase), 0.2f * r * std::sin(phase), r * std::sin(phase)};
    }
};

// A comet path through (0, 0, 1) at tp = 0: x the days from perihelion.
class TestParabola : public CalcParabolic {
public:
    // A parabola in the xz plane: day 100 gives (1, 0, 2), day -100 gives (-1, 0, 2).
    Plat::Vector3 CalcJDPosition(double day) override
    {
        const float u = static_cast<float>(day) / 100.0f;
        return {u, 0.0f, 1.0f + u * u};
    }
};

// Holds a camera 20 units above the origin looking straight down, so the nearly flat test orbits
// are seen face-on unless a test moves it. Quality starts at level 0, which gives the low sample
// counts.
struct LineScene {
    Plat::Testing::TestHost host;
    Plat::Camera* camera = nullptr;
    Plat::SceneObject* system = nullptr;

    LineScene()
    {
        Plat::SceneObject* camObject = host.scene().CreateObject("Camera");
        camObject->transform().position({0.0f, 20.0f, 0.0f});
        camObject->transform().LookAt(Plat::Vector3::zero);
        camera = camObject->AddComponent<Plat::Camera>();
        system = host.scene().CreateObject("SolarSystem");
        Plat::QualitySettings::SetQualityLevel(0);
    }
    // The quality level is a static setting, so without the reset a test's level would carry over
    // into the next one.
    ~LineScene() { Plat::QualitySettings::Reset(); }

    // Builds a body with its orbit calculation and its line. Period, type, Calc and Orbit are all
    // in place before UpdateStats runs. Pass TestParabola for a path without a period.
    template <class Calc = TestOrbit>
    OrbitalLine* Add(const char* name, SolarBody::Type type, float periodYears)
    {
        Plat::SceneObject* object = host.scene().CreateObject(name, system);
        Calc* calc = object->AddComponent<Calc>();
        calc->orbitalPeriod = periodYears;
        SolarBody* body = object->AddComponent<SolarBody>();
        body->type = type;
        body->Calc = calc;
        OrbitalLine* line = object->AddComponent<OrbitalLine>();
        line->camera(camera);
        body->Orbit = line;
        body->UpdateStats();
        return line;
    }
};

// A running total that counts positions, not updates. Tests read it before and after a frame and
// compare the difference.
long long Computed(OrbitalLine& line) { return line.datePoints.positionsComputed; }

TEST(OrbitalLine, EvenlySpacedSamplesComputeOnlyTheGridStepsADateMoves)
{
    LineScene s;
    OrbitalLine* line = s.Add("Earth", SolarBody::Type::Planet, 1.0f);
    line->calc()->SetJD(1000.0);
    s.host.Step();
    const auto& p = line->datePoints;
    EXPECT_EQ(p.type, Type::EllipticLinear);
    EXPECT_EQ(p.pointsCount, 32);
    EXPECT_EQ(p.segmentsCount, 30);
    // Samples run from the newest date back, so the difference is positive: 365.25 / 30 = 12.175
    // days.
    EXPECT_NEAR(p.pointsSegmentsJD[0] - p.pointsSegmentsJD[1], 12.175f, 1e-3f);
    EXPECT_LE(p.pointsSegmentsJD[0], 1000.0f);
    EXPECT_GT(p.pointsSegmentsJD[0], 1000.0f - 12.175f);
    ASSERT_NE(line->Line, nullptr);
    // The 32 points are the 30 samples plus the body's own position at both ends.
    ASSERT_EQ(line->Line->points().size(), 32u);
    // The line runs from the body round the orbit back to the body.
    const Plat::Vector3 body = line->calc()->CalcJDPosition(1000.0);
    EXPECT_LT((line->Line->points().front() - body).magnitude(), 1e-4f);
    EXPECT_LT((line->Line->points().back() - body).magnitude(), 1e-4f);

    struct Step {
        double by;
        long long computed;  // samples + the body's own position
    };
    // A move by one grid step brings in one new sample, and the body makes it 2. One day more
    // stays inside the same interval and leaves the body alone. 400 days are about 32.9 steps,
    // more than the 30 samples kept, so nothing can be reused: 30 + 1 = 31.
    const Step steps[] = {{12.175, 2}, {1.0, 1}, {-12.175, 2}, {400.0, 31}, {-800.0, 31}};
    double day = 1000.0;
    for (const Step& step : steps) {
        day += step.by;
        const long long before = Computed(*line);
        line->calc()->SetJD(day);
        s.host.Step();
        EXPECT_EQ(Computed(*line) - before, step.computed) << "step " << step.by;
    }
    // A still frame samples nothing.
    const long long resamples = line->sampleCount();
    s.host.Step(3);
    EXPECT_EQ(line->sampleCount(), resamples);
}

TEST(OrbitalLine, PointCountsFollowTheKindAndTheRenderQuality)
{
    struct Case {
        SolarBody::Type type;
        float period;
        int level;
        Type kind;
        int points;
        int samples;
    };
    const Case cases[] = {
        {SolarBody::Type::Planet, 1.0f, 4, Type::EllipticLinear, 64, 62},
        {SolarBody::Type::Moon, 0.1f, 2, Type::EllipticLinear, 48, 46},
        {SolarBody::Type::Comet, 76.0f, 4, Type::EllipticExponentialFromPerihelion, 96, 94},
        {SolarBody::Type::Comet, 76.0f, 0, Type::EllipticExponentialFromPerihelion, 48, 46},
        {SolarBody::Type::Comet, 0.0f, 3, Type::ParabolicExponentialFromPerihelion, 72, 71},
    };
    for (const Case& c : cases) {
        LineScene s;
        // A period of 0 needs the parabola, because TestOrbit divides by its period.
        OrbitalLine* line = c.period > 0.0f ? s.Add("Body", c.type, c.period)
                                            : s.Add<TestParabola>("Body", c.type, c.period);
        // Set after the scene is built, since its constructor puts the level back to 0, and before
        // the first frame, so that the first sampling already uses it.
        Plat::QualitySettings::SetQualityLevel(c.level);
        s.host.Step();
        EXPECT_EQ(line->datePoints.type, c.kind) << c.level;
        EXPECT_EQ(line->datePoints.pointsCount, c.points) << c.level;
        EXPECT_EQ(line->datePoints.segmentsCount, c.samples) << c.level;
    }
}

TEST(OrbitalLine, ACometFindsANewPerihelionOnceTheDateIsHalfAPeriodAway)
{
    LineScene s;
    OrbitalLine* line = s.Add("CometHalley", SolarBody::Type::Comet, 10.0f);
    line->calc()->SetJD(100.0);
    s.host.Step();
    ASSERT_TRUE(line->datePoints.perihelionJD.has_value());
    // The period is 3652.5 days with perihelia at day 0 and its multiples, so from day 100 the
    // nearest is day 0. The search may miss by up to a day.
    EXPECT_NEAR(*line->datePoints.perihelionJD, 0.0f, 1.0f);
    const long long before = Computed(*line);
    line->calc()->SetJD(1500.0);  // within half a period (1826 days)
    s.host.Step();
    EXPECT_EQ(Computed(*line) - before, 1);  // only the comet itself
    line->calc()->SetJD(2500.0);
    s.host.Step();
    // Day 2500 is more than 1826.25 days from the old perihelion, and the next one, 1152.5 days
    // ahead, is now nearer.
    EXPECT_NEAR(*line->datePoints.perihelionJD, 3652.5f, 1.0f);
    // The samples crowd around it.
    const auto& days = line->datePoints.pointsSegmentsJD;
    // The middle sample is the perihelion itself: with 46 samples at low quality that is index 23,
    // with 23 samples before it and 22 after.
    const std::size_t h = days.size() / 2;
    EXPECT_FLOAT_EQ(days[h], *line->datePoints.perihelionJD);
    EXPECT_LT(days[h + 1] - days[h], days[h + 10] - days[h + 9]);
}

TEST(OrbitalLine, ZeroOpacitySwitchesTheLineOffUnlessSelectionForcesItOnAtFullOpacity)
{
    LineScene s;
    OrbitalLine* line = s.Add("Mars", SolarBody::Type::Planet, 1.88f);
    s.host.Step();
    ASSERT_TRUE(line->enabled());
    line->SetOpacity(0.0f);
    EXPECT_FALSE(line->enabled());
    // Switching off drops the drawn line at once, without a frame. That is why Line is read afresh
    // after the next step instead of being kept from before.
    EXPECT_EQ(line->Line, nullptr);
    line->SetActiveForceFromSelected(true);
    EXPECT_TRUE(line->enabled());
    s.host.Step();
    ASSERT_NE(line->Line, nullptr);
    // Seen face-on: every segment at 0.6 of the forced opacity 1.
    EXPECT_EQ(line->Line->GetColor(0).a, 153);
    line->SetActiveForceFromSelected(false);
    EXPECT_FALSE(line->enabled());
    line->SetOpacity(0.5f);
    s.host.Step();
    // 0.5 x 0.6 x 255 = 76.5, which no whole alpha can match; the tolerance accepts rounding
    // either way.
    EXPECT_NEAR(line->Line->GetColor(0).a, 76.5, 1.0);
    line->SetActive(false);
    EXPECT_FALSE(line->enabled());
}

TEST(OrbitalLine, SeenEdgeOnTheNearHalfIsBrightAndTheFarHalfFaint)
{
    LineScene s;
    // Almost in the plane of the orbit and on the +x side, so a larger x means nearer to the
    // camera.
    s.camera->transform().position({20.0f, 0.5f, 0.0f});
    s.camera->transform().LookAt(Plat::Vector3::zero);
    OrbitalLine* line = s.Add("Saturn", SolarBody::Type::Planet, 29.4f);
    s.host.Step();
    // This reference is used again after the second frame, so the test relies on the redraw
    // refilling the same Line3D rather than replacing it.
    const Plat::Line3D& l = *line->Line;
    std::size_t nearest = 0, farthest = 0;
    for (std::size_t i = 0; i < l.segmentCount(); ++i) {
        // Point i is where segment i begins, so the index found here also serves for GetColor.
        if (l.points()[i].x > l.points()[nearest].x) nearest = i;
        if (l.points()[i].x < l.points()[farthest].x) farthest = i;
    }
    EXPECT_GE(l.GetColor(nearest).a, 250);
    EXPECT_LE(l.GetColor(farthest).a, 60);

    // Turned face-on, every segment takes the same 0.6.
    s.camera->transform().position({0.0f, 20.0f, 0.0f});
    s.camera->transform().LookAt(Plat::Vector3::zero);
    line->SetColor(Plat::Color::red);  // a look change redraws
    s.host.Step();
    EXPECT_EQ(l.GetColor(nearest).a, 153);
    EXPECT_EQ(l.GetColor(farthest).a, 153);
}

TEST(OrbitalLine, ASelectedOrbitIsBrightestJustBehindItsBody)
{
    LineScene s;
    OrbitalLine* line = s.Add("Venus", SolarBody::Type::Planet, 0.615f);
    SolarBody* body = line->GetComponent<SolarBody>();
    // Selecting the body through its stats is enough: the line's graphics type changes with no
    // call on the line and before any frame.
    body->Stats.sel.v(true);
    EXPECT_EQ(line->GetGraphicsType(), OrbitalLine::GraphicsType::OrbitalSelected);
    s.host.Step();
    const Plat::Line3D& l = *line->Line;
    EXPECT_EQ(l.GetColor(0).a, 255);
    // Segment 0 starts at the body and the points run back in time, so the last segment, which
    // closes the orbit at the body again, is the faintest.
    EXPECT_LT(l.GetColor(l.segmentCount() - 1).a, l.GetColor(0).a);
    EXPECT_GE(l.GetColor(l.segmentCount() - 1).a, 76);  // 0.5 x 0.6 at the far end
}

TEST(OrbitalLine, ATrajectoryIsInvisibleAheadOfItsCometAndBeforeItsSecondSample)
{
    LineScene s;
    OrbitalLine* line = s.Add<TestParabola>("CometISON", SolarBody::Type::Comet, 0.0f);
    auto* path = static_cast<TestParabola*>(line->calc());
    // Perihelion date and available range are set before the first frame, because the sample dates
    // are spread between these limits.
    path->tp = 0.0f;
    path->jd_available_min = -1000.0f;
    path->jd_available_max = 1000.0f;
    line->SetGraphicsType(OrbitalLine::GraphicsType::Trajectory);
    // Just after the oldest sample at -1000. At low quality the next one lies near -875, since
    // (22/23)³ x 1000 ≈ 875, so the comet is still in the first interval and nothing is drawn.
    path->SetJD(-999.9);
    s.host.Step();
    const Plat::Line3D* l = line->Line.get();
    ASSERT_NE(l, nullptr);
    for (std::size_t j = 0; j < l->segmentCount(); ++j) ASSERT_EQ(l->GetColor(j).a, 0) << j;

    path->SetJD(50.0);
    s.host.Step();
    // The points run from the latest date back: the comet's vertex splits
    // the path into the part ahead (invisible) and the trail behind it.
    const auto& fractions = line->datePoints.segmentsDrawOrbitalDistancePercent;
    // Counts the leading fractions of exactly 1, which stand for the path ahead. The first smaller
    // one belongs to the comet's own vertex, where the visible trail begins.
    std::size_t at = 0;
    while (at < fractions.size() && fractions[at] == 1.0f) ++at;
    ASSERT_LT(at, fractions.size());
    // At day 50 much of the range up to day 1000 is still ahead, so an empty leading part would
    // mean the split was not found.
    EXPECT_GT(at, 0u);
    for (std::size_t j = 0; j < at; ++j) EXPECT_EQ(l->GetColor(j).a, 0) << j;
    EXPECT_EQ(l->GetColor(at).a, 255);
    // Fading behind it, never brighter further back.
    for (std::size_t j = at + 1; j < l->segmentCount(); ++j) EXPECT_LE(l->GetColor(j).a, l->GetColor(j - 1).a) << j;
    EXPECT_LT(l->GetColor(l->segmentCount() - 1).a, 255);
}

TEST(OrbitalLine, TheLowestPointIsComputedOnceAndKept)
{
    LineScene s;
    OrbitalLine* line = s.Add("Pluto", SolarBody::Type::Dwarf, 248.0f);
    // With the line off and no frame run there are no drawn samples to search, so GetMinYPosition
    // has to work the orbit out by itself.
    line->SetActive(false);
    const Plat::Vector3 low = line->GetMinYPosition();
    EXPECT_TRUE(std::isfinite(low.y));
    // The tilt takes y below zero on half of the orbit, for example to -0.3 at three quarters of
    // the phase.
    EXPECT_LT(low.y, 0.0f);
    line->calc()->SetJD(40000.0);
    // Exact equality on purpose: the date has moved far along the orbit, and a search started
    // afresh from there could differ in the last digits.
    EXPECT_EQ(line->GetMinYPosition(), low);
}

}  // namespace
