// The orbit line's sample plan: counts by kind and quality, the comet sample
// dates around perihelion, the interval of a date, and the evenly spaced
// samples that a date step only partly recomputes.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "control/scene/OrbitalLinePoints.h"

namespace {

using namespace CaelixControl::OrbitalLinePoints;

TEST(OrbitalLinePoints, CountsByKindAndQuality)
{
    struct Case {
        Type type;
        Quality quality;
        int points;
        int samples;
    };
    const Case cases[] = {
        {Type::EllipticLinear, Quality::low, 32, 30},
        {Type::EllipticLinear, Quality::med, 48, 46},
        {Type::EllipticLinear, Quality::high, 64, 62},
        {Type::EllipticExponentialFromPerihelion, Quality::low, 48, 46},
        {Type::EllipticExponentialFromPerihelion, Quality::med, 72, 70},
        {Type::EllipticExponentialFromPerihelion, Quality::high, 96, 94},
        {Type::ParabolicExponentialFromPerihelion, Quality::low, 48, 47},
        {Type::ParabolicExponentialFromPerihelion, Quality::med, 72, 71},
        {Type::ParabolicExponentialFromPerihelion, Quality::high, 96, 95},
        {Type::EllipticLinear, Quality::none, 0, 0},
        {Type::ParabolicExponentialFromPerihelion, Quality::none, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PointsCount(c.type, c.quality), c.points) << static_cast<int>(c.type) << "/" << static_cast<int>(c.quality);
        EXPECT_EQ(SegmentsCount(c.type, c.quality), c.samples) << static_cast<int>(c.type) << "/" << static_cast<int>(c.quality);
    }
    EXPECT_EQ(GetPointsCount(Type::EllipticLinear, Quality::med, true), 48);
    EXPECT_EQ(GetPointsCount(Type::EllipticLinear, Quality::med, false), 64);
    EXPECT_EQ(GetPointsCount(Type::EllipticExponentialFromPerihelion, Quality::high, false), 144);
    EXPECT_EQ(GetPointsCount(Type::EllipticLinear, Quality::none, false), 0);
}

TEST(OrbitalLinePoints, QualityLevelsAndKinds)
{
    EXPECT_EQ(QualityFromLevel(0), Quality::low);
    EXPECT_EQ(QualityFromLevel(1), Quality::low);
    EXPECT_EQ(QualityFromLevel(2), Quality::med);
    EXPECT_EQ(QualityFromLevel(3), Quality::med);
    EXPECT_EQ(QualityFromLevel(4), Quality::high);
    EXPECT_EQ(QualityFromLevel(7), Quality::high);
    // Level 4: 64 points for a planet, 96 for a comet.
    EXPECT_EQ(PointsCount(TypeFor(false, 1.0f), QualityFromLevel(4)), 64);
    EXPECT_EQ(PointsCount(TypeFor(true, 75.3f), QualityFromLevel(4)), 96);

    EXPECT_EQ(TypeFor(false, 0.0f), Type::EllipticLinear);
    EXPECT_EQ(TypeFor(true, 3.3f), Type::EllipticExponentialFromPerihelion);
    EXPECT_EQ(TypeFor(true, 0.0f), Type::ParabolicExponentialFromPerihelion);
    EXPECT_EQ(TypeFor(true, -1.0f), Type::ParabolicExponentialFromPerihelion);
}

TEST(OrbitalLinePoints, CometSamplesCrowdAroundPerihelion)
{
    std::vector<float> dates(46);  // a periodic comet at low quality
    EllipticExponentialDates(1000.0f, 500.0f, dates);
    EXPECT_FLOAT_EQ(dates[23], 1000.0f);
    EXPECT_FLOAT_EQ(dates[0], 500.0f);  // perihelion − H
    const float f = 22.0f / 23.0f;
    EXPECT_FLOAT_EQ(dates[45], 1000.0f + 500.0f * f * f * f);
    for (std::size_t i = 1; i < dates.size(); ++i) EXPECT_LT(dates[i - 1], dates[i]) << i;
    EXPECT_LT(dates[24] - dates[23], dates[45] - dates[44]);  // dense near perihelion

    std::vector<float> path(47);  // a parabolic comet at low quality
    ParabolicExponentialDates(100.0f, -900.0f, 2100.0f, path);
    EXPECT_FLOAT_EQ(path[23], 100.0f);
    EXPECT_FLOAT_EQ(path[0], -900.0f);
    EXPECT_FLOAT_EQ(path[46], 2100.0f);
    for (std::size_t i = 1; i < path.size(); ++i) EXPECT_LT(path[i - 1], path[i]) << i;

    EXPECT_EQ(IntervalOf(path, -901.0f), -1);
    EXPECT_EQ(IntervalOf(path, 2101.0f), 46);
    EXPECT_EQ(IntervalOf(path, 100.0f), 22);  // the first interval holding it
    EXPECT_EQ(IntervalOf(path, 100.1f), 23);  // sample 24 lies 0.16 d after tp
    EXPECT_EQ(IntervalOf(std::span<const float>(), 0.0f), -1);
}

TEST(OrbitalLinePoints, EvenSamplesAreCachedByGridStep)
{
    LinearSamples samples;
    int calls = 0;
    auto at = [&calls](double day) {
        ++calls;
        return Plat::Vector3(static_cast<float>(day), 0.0f, 0.0f);
    };
    const float year = 365.25f;
    const float step = year / 30.0f;  // 12.175 days
    EXPECT_FLOAT_EQ(step, 12.175f);

    EXPECT_EQ(samples.Update(1000.0, year, 30, at), 30);
    EXPECT_EQ(calls, 30);
    const long long b = samples.zero;
    EXPECT_LE(samples.days[0], 1000.0f);
    EXPECT_GT(samples.days[0] + step, 1000.0f);
    EXPECT_NEAR(samples.days[0] - samples.days[1], step, 1e-3);

    // Within the same grid interval: nothing.
    EXPECT_EQ(samples.Update(static_cast<double>(samples.days[0] + step * 0.5f), year, 30, at), 0);
    // One step forward: exactly one new sample, the others moved up.
    const float oldNewest = samples.days[0];
    EXPECT_EQ(samples.Update(static_cast<double>(samples.days[0] + step * 1.5f), year, 30, at), 1);
    EXPECT_EQ(samples.zero, b + 1);
    EXPECT_FLOAT_EQ(samples.days[1], oldNewest);
    EXPECT_FLOAT_EQ(samples.positions[1].x, oldNewest);
    // Two steps back: two samples at the old end.
    EXPECT_EQ(samples.Update(static_cast<double>(oldNewest - step * 0.5f), year, 30, at), 2);
    EXPECT_EQ(samples.zero, b - 1);
    for (std::size_t i = 1; i < 30; ++i) EXPECT_NEAR(samples.days[i - 1] - samples.days[i], step, 1e-2) << i;
    EXPECT_FLOAT_EQ(samples.positions[29].x, samples.days[29]);
    // A jump of more than a period: all again.
    EXPECT_EQ(samples.Update(1000.0 + 2.0 * year, year, 30, at), 30);
    // A new count recomputes all.
    EXPECT_EQ(samples.Update(1000.0 + 2.0 * year, year, 46, at), 46);
    EXPECT_EQ(samples.Update(0.0, 0.0f, 46, at), 0);  // no period: nothing
}

}  // namespace
