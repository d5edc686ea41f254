/*
 * Checks how a body's path chooses its sample dates, how old each point counts as, and what part
 * of the path is then drawn. The fixture gives a body an orbit, binds a PathLine to it and moves
 * the day on the orbit's calculator. UpdatePoints() then refills the points for that day,
 * AttachPointsToLine() turns the visible ones into segments, and UpdateSegmentColors() gives those
 * segments their opacity, so the three have to run in that order. The quality level is shared
 * static state that sets the point counts.
 */
#include "engine/tests/BodyTestKit.h"

#include "engine/PathLine.h"
#include "engine/Protoforms.h"
#include "orbits/CalcEphemeris.h"
#include "orbits/CalcParabolic.h"
#include "platform/gfx/QualitySettings.h"

#include <cmath>

namespace Caelix::Tests {
namespace {

// An elliptic orbit that counts its position computations.
class CountingElliptic : public CalcElliptic {
public:
    int computed = 0;
    using CalcElliptic::CalcJDPosition;
    // Only calls that reach this overload are counted. Declaring it would hide the base's other
    // overloads, which is why the using-declaration above brings them back.
    void CalcJDPosition(double dayNumber, MSpace& result) override
    {
        ++computed;
        CalcElliptic::CalcJDPosition(dayNumber, result);
    }
};

class PathLineTest : public BodyTest {
protected:
    void TearDown() override
    {
        // Some tests change the quality level, which would otherwise carry over into the next one.
        Plat::QualitySettings::Reset();
        BodyTest::TearDown();
    }
    template <class C = CountingElliptic>
    Body* WithOrbit(const std::string& id, Body::BodyType type, float years)
    {
        Body* b = Make<Body>(id);
        b->type = type;
        C* c = b->sceneObject().template AddComponent<C>();
        c->a0 = 1.0f;
        c->e0 = 0.5f;
        c->smAxis = MDist::CreateAU(1.0f);
        c->orbitalPeriod = years;
        // A period of 0 must not be divided by and gives 0 here. Two years give 360 / 730.5 =
        // 0.493.
        c->M1 = years > 0.0f ? 360.0f / (years * 365.25f) : 0.0f;
        return b;
    }
    PathLine* Bind(Body& body)
    {
        // The body needs its type and its orbit before Init(), which picks the kind of date
        // points; tests read datePointsType() straight after binding.
        PathLine* path = scene_.CreateObject(body.id + "_path")->AddComponent<PathLine>();
        path->Init(body, view);
        return path;
    }
    static void SetDay(Body& b, double jd) { b.calc()->SetJD(jd); }
};

TEST_F(PathLineTest, PointCountsFollowRenderQuality)
{
    struct Case {
        PathLine::DatePoints::Type type;
        int counts[3];  // quality 0-1, 2-3, 4 and up
    };
    // The types all scale alike: the middle levels have 1.5 times the lowest count and the top
    // levels twice, as in 32, 48 and 64.
    const Case cases[] = {
        {PathLine::DatePoints::Type::EllipticLinear, {32, 48, 64}},
        {PathLine::DatePoints::Type::EllipticExponentialFromPerihelion, {48, 72, 96}},
        {PathLine::DatePoints::Type::ParabolicExponentialFromPerihelion, {96, 144, 192}},
        {PathLine::DatePoints::Type::Ephemeris, {64, 96, 128}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<PathLine::DatePoints> dp;
        switch (c.type) {
        case PathLine::DatePoints::Type::EllipticLinear:
            dp = std::make_unique<PathLine::DatePoints_EllipticLinear>(nullptr);
            break;
        case PathLine::DatePoints::Type::EllipticExponentialFromPerihelion:
            dp = std::make_unique<PathLine::DatePoints_EllipticExponentialFromPerihelion>(nullptr);
            break;
        case PathLine::DatePoints::Type::ParabolicExponentialFromPerihelion:
            dp = std::make_unique<PathLine::DatePoints_ParabolicExponentialFromPerihelion>(nullptr);
            break;
        default: dp = std::make_unique<PathLine::DatePoints_Ephemeris>(nullptr); break;
        }
        EXPECT_EQ(dp->GetPointsCount(-1, true), 0);
        EXPECT_EQ(dp->GetPointsCount(0, true), c.counts[0]);
        EXPECT_EQ(dp->GetPointsCount(1, true), c.counts[0]);
        EXPECT_EQ(dp->GetPointsCount(3, true), c.counts[1]);
        EXPECT_EQ(dp->GetPointsCount(4, true), c.counts[2]);
        EXPECT_EQ(dp->GetPointsCount(5, true), c.counts[2]);
    }
}

TEST_F(PathLineTest, PlanetOrbitIsClosedAndShiftsIncrementally)
{
    Plat::QualitySettings::SetQualityLevel(0);
    Body* b = WithOrbit("planet", Body::BodyType::Planet, 1.0f);
    auto* calc = static_cast<CountingElliptic*>(b->calc());
    PathLine* path = Bind(*b);
    ASSERT_EQ(path->datePointsType(), PathLine::DatePoints::Type::EllipticLinear);
    EXPECT_EQ(path->graphicsType, PathLine::GraphicsType::Continuous);
    PathLine::DatePoints& dp = *path->datePoints;
    const double step = 365.25 / 30.0;
    // Half a step past step 10 keeps clear of rounding at a step's edge. The newest sample is step
    // 10 and the 30 samples run back to step 10 - 29 = -19. The other two of the 32 points are the
    // body's own position at both ends, which closes the ring.
    SetDay(*b, 10.5 * step);
    ASSERT_TRUE(dp.UpdatePoints());
    ASSERT_EQ(dp.points.size(), 32u);
    ASSERT_EQ(dp.segments.size(), 30u);
    EXPECT_EQ(dp.points.front(), dp.points.back());
    EXPECT_NEAR(dp.segmentsJD[0], 10.0 * step, 1e-6);
    EXPECT_NEAR(dp.segmentsJD[29], -19.0 * step, 1e-6);
    EXPECT_NEAR(dp.pointsDateOff[31], 1.0f, 1e-6f);

    // Two steps on: two new samples plus the body's own position.
    const std::vector<double> before = dp.segmentsJD;
    calc->computed = 0;
    SetDay(*b, 12.5 * step);
    // Setting the day may compute a position too, so the counter is cleared after it and shows the
    // work of UpdatePoints() alone.
    calc->computed = 0;
    ASSERT_TRUE(dp.UpdatePoints());
    EXPECT_EQ(calc->computed, 3);
    EXPECT_NEAR(dp.segmentsJD[2], before[0], 1e-9);
    EXPECT_NEAR(dp.segmentsJD[0], 12.0 * step, 1e-6);

    // A jump of a whole period back recomputes every sample.
    SetDay(*b, 12.5 * step - 365.25);
    calc->computed = 0;
    ASSERT_TRUE(dp.UpdatePoints());
    // Before the jump the samples covered steps 12 down to -17; now they cover -18 down to -47.
    // Nothing overlaps, so all 30 are computed, plus the body's own position.
    EXPECT_EQ(calc->computed, 31);
    // The same day again changes nothing.
    EXPECT_FALSE(dp.UpdatePoints());
}

TEST_F(PathLineTest, NonPositivePeriodGivesNoSamplesAndLogsOnce)
{
    Body* b = WithOrbit("stuck", Body::BodyType::Planet, 0.0f);
    PathLine* path = Bind(*b);
    SetDay(*b, 1.0);
    EXPECT_FALSE(path->datePoints->UpdatePoints());
    SetDay(*b, 2.0);
    EXPECT_FALSE(path->datePoints->UpdatePoints());
    const auto n = std::count_if(logs.begin(), logs.end(), [](const std::string& m) {
        return m.find("orbital period not positive") != std::string::npos;
    });
    // Both updates fail, on different days, but the message may appear only once, or it would fill
    // the log frame after frame.
    EXPECT_EQ(n, 1);
    MSpace lowest;
    EXPECT_TRUE(path->GetLowestPoint(lowest));  // zeroed points, no samples taken
}

TEST_F(PathLineTest, EllipticCometSamplesAreCubicAroundPerihelion)
{
    Plat::QualitySettings::SetQualityLevel(4);
    Body* b = WithOrbit("comet", Body::BodyType::Comet, 2.0f);
    PathLine* path = Bind(*b);
    ASSERT_EQ(path->datePointsType(), PathLine::DatePoints::Type::EllipticExponentialFromPerihelion);
    EXPECT_EQ(path->graphicsType, PathLine::GraphicsType::Directional);
    SetDay(*b, 100.0);
    auto& dp = *path->datePoints;
    ASSERT_TRUE(dp.UpdatePoints());
    ASSERT_EQ(dp.points.size(), 96u);
    ASSERT_EQ(dp.segments.size(), 94u);
    const double peri = dp.segmentsJD[47];
    // This is half the period, 365.25 days. Samples lie at a x (n / 47)^3 from perihelion, the
    // nearest only 0.0035 days away. Before perihelion n reaches 47, a full half period; after it
    // only 46, or 342.4 days, since n = 47 would repeat the place of sample 0. Unlike the planet's
    // samples, these dates rise with the index.
    const double a = 2.0 * 365.25 * 0.5;
    EXPECT_NEAR(dp.segmentsJD[46], peri - a * std::pow(1.0 / 47.0, 3.0), 0.01);
    EXPECT_NEAR(dp.segmentsJD[0], peri - a, 0.05);
    EXPECT_NEAR(dp.segmentsJD[93], peri + a * std::pow(46.0 / 47.0, 3.0), 0.05);
}

TEST_F(PathLineTest, NearParabolicCometShowsOnlyItsPastFadingFromTheBody)
{
    Plat::QualitySettings::SetQualityLevel(0);
    Body* b = Make<Body>("comet");
    b->type = Body::BodyType::Comet;
    auto* c = b->sceneObject().AddComponent<CalcParabolic>();
    c->e = 0.9995f;
    c->q = 1.0f;
    c->i = 30.0f;
    c->N = 60.0f;
    c->w = 100.0f;
    c->tp = 8000.0f;
    c->updateKEQ();
    c->UpdateJDAvailables();
    PathLine* path = Bind(*b);
    ASSERT_EQ(path->datePointsType(), PathLine::DatePoints::Type::ParabolicExponentialFromPerihelion);
    EXPECT_EQ(path->graphicsType, PathLine::GraphicsType::Directional);
    auto& dp = *path->datePoints;
    struct Case {
        const char* name;
        double jd;
        int body;  // index of the body's own point; -1: every point hidden
    };
    // 96 points: the body and 95 samples from tp - 1461 to tp + 1461, latest
    // first. tp - 100 lies between samples 27 and 28, so the body comes
    // after the samples 94 down to 28.
    const Case cases[] = {
        {"after the last sample", 8000.0 + 1500.0, 0},
        {"before perihelion", 8000.0 - 100.0, 67},
        {"inside the first interval", 8000.0 - 1460.999, -1},
        {"before the first sample", 8000.0 - 1500.0, -1},
    };
    // Cubic spacing puts samples 27 and 28 at 112.6 and 96.5 days before perihelion, with day 100
    // between them; the 67 later samples come first, hence index 67. Inside the first interval one
    // sample is already past, yet everything stays hidden.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetDay(*b, k.jd);
        ASSERT_TRUE(dp.UpdatePoints());
        ASSERT_EQ(dp.points.size(), 96u);
        for (int i = 0; i < 96; ++i) {
            // An offset of 1 is fully faded and is given to the future samples and to the body's
            // own point. Behind the body it grows by 1/95 a point, so with the body at 67 the last
            // point has 28/95 = 0.295.
            const float want = k.body >= 0 && i > k.body ? static_cast<float>(i - k.body) / 95.0f : 1.0f;
            ASSERT_FLOAT_EQ(dp.pointsDateOff[static_cast<std::size_t>(i)], want) << i;
        }
        if (k.body >= 0) {
            EXPECT_EQ(dp.points[static_cast<std::size_t>(k.body)], c->CalcJDPosition(k.jd, dp.space()));
        }
        // Drawn as a trail, only the part behind the body shows.
        dp.pointsVisible.assign(96, true);
        dp.AttachPointsToLine(1.0f);
        path->UpdateSegmentColors();
        int shown = 0;
        for (const Plat::Color32& col : path->colors) shown += col.a > 0 ? 1 : 0;
        EXPECT_EQ(shown > 0, k.body >= 0);
        if (k.body >= 0) {
            // With every point visible, segment k joins points k and k + 1 and takes the offset of
            // its far end. Here that is 1/95, a loss of about 0.0014, so the segment is bright
            // although the body's own offset is 1.
            EXPECT_GT(path->colors[static_cast<std::size_t>(k.body)].a, 250);
        }
    }
}

TEST_F(PathLineTest, SpacecraftTrailReachesAFifthOfTheTableBack)
{
    Plat::QualitySettings::SetQualityLevel(0);
    Body* b = Make<Body>("probe");
    b->type = Body::BodyType::Spacecraft;
    auto* e = b->sceneObject().AddComponent<CalcEphemeris>();
    e->launchDateJD = 0.0;
    e->jds = {0.0, 1000.0};
    e->vectors = {Plat::Vector3(1.0f, 0.0f, 0.0f), Plat::Vector3(1001.0f, 0.0f, 0.0f)};
    e->furthestDist = MDist::CreateAU(1001.0f);
    PathLine* path = Bind(*b);
    ASSERT_EQ(path->datePointsType(), PathLine::DatePoints::Type::Ephemeris);
    auto& dp = *path->datePoints;
    struct Case {
        double jd;
        double span;
    };
    // A fifth of the 1000-day table is 200 days, but the trail cannot start before launch, so day
    // 100 has only 100 days behind it. On day 900 the last point is 200 x 63/64 = 196.9 days back.
    for (const Case c : {Case{100.0, 100.0}, Case{900.0, 200.0}}) {
        e->SetJD(c.jd);
        ASSERT_TRUE(dp.UpdatePoints());
        ASSERT_EQ(dp.points.size(), 64u);
        // x = (1 + day) AU; the last point is one step short of the span.
        EXPECT_NEAR(dp.points[0].x / MDist::AuToM11, 1.0 + c.jd, 1e-2);
        EXPECT_NEAR(dp.points[63].x / MDist::AuToM11, 1.0 + c.jd - c.span * 63.0 / 64.0, 1e-2);
        // The offset is the same for both spans, so it follows the point's place in the trail and
        // not its age in days.
        EXPECT_NEAR(dp.pointsDateOff[32], 0.125f, 1e-6f);
    }
}

TEST_F(PathLineTest, LimitRatioDrawsTheFirstShareWithStretchedOffsets)
{
    auto dp = std::make_unique<PathLine::DatePoints_Ephemeris>(nullptr);
    dp->points.assign(8, Plat::Vector3::one);
    dp->pointsVisible.assign(8, true);
    dp->pointsDateOff = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f};
    dp->AttachPointsToLine(0.5f);
    ASSERT_EQ(dp->linePoints.size(), 6u);  // points 0-3: three segments
    // Offsets are divided by the ratio, so the shortened path still fades over its own length: the
    // last segment ends at point 3, with 0.3 / 0.5 = 0.6.
    EXPECT_NEAR(dp->linePointsDateOff.back(), 0.6f, 1e-6f);
    dp->pointsVisible[2] = false;
    dp->AttachPointsToLine(1.0f);
    // Hiding point 2 drops both segments that touch it, 1-2 and 2-3, from the seven. The list is
    // refilled and not added to.
    EXPECT_EQ(dp->linePoints.size(), 2u * 5u);
}

TEST_F(PathLineTest, BodyReadiesItsPathFromTheTemplateAndHandsItBack)
{
    Plat::SceneObject* holderObject = scene_.CreateObject("Protoforms");
    auto* holder = holderObject->AddComponent<Protoforms>();
    Plat::SceneObject* templ = Plat::SceneObject::Create("PathTemplate", holderObject);
    holder->pathLine = templ->AddComponent<PathLine>();
    Body* sun = Make<Body>("sun");
    Body* b = WithOrbit("planet", Body::BodyType::Planet, 1.0f);
    b->SetParent(sun);
    b->BeforeAttachToViewIncludingChilds(*view);
    PathLine* path = b->pathLine.get();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->id, "planet_pathLine");
    EXPECT_EQ(path->sceneObject().name, "planet_PathLine");
    EXPECT_TRUE(path->parentTarget() == b->parentTarget());
    // The body already holds this path, so the call is answered with a log message and the path
    // stays in place, as the hand-back below shows.
    b->InitPathLine(path);
    EXPECT_TRUE(Logged("calling InitPathLine() with external pathLine, while body already has a pathLine"));
    b->enablePathLine = false;
    b->BeforeAttachToViewIncludingChilds(*view);
    EXPECT_FALSE(path->enableElement);
    EXPECT_EQ(b->ClearAndReturnPathLine(), path);
    // The path is still read after the hand-back, so clearing must leave the object alive. A
    // second call finds nothing to return and gives null.
    EXPECT_FALSE(path->InitDone);
    EXPECT_EQ(b->ClearAndReturnPathLine(), nullptr);
}

}  // namespace
}  // namespace Caelix::Tests
