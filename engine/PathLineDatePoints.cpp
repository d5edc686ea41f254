// Caelix::PathLine::DatePoints and its four variants: the dates and positions
// of an orbit path.

#include "engine/Body.h"
#include "engine/PathLine.h"
#include "orbits/Calc.h"
#include "orbits/CalcElliptic.h"
#include "orbits/CalcEphemeris.h"
#include "orbits/CalcParabolic.h"
#include "orbits/Calculations.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/QualitySettings.h"

#include <cmath>
#include <limits>

namespace Caelix {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Does nothing while the size already fits, so existing values stay. On a new size the whole
// vector is reset to default values, not extended, so old samples don't mix with new ones.
template <class T>
void Resize(std::vector<T>& v, std::size_t n)
{
    if (v.size() != n) v.assign(n, T{});
}

}  // namespace

PathLine::DatePoints::DatePoints(Calc* calc_, Type type_, bool continuous_)
    : type(type_), calc(calc_), continuous(continuous_)
{
    // A null calc leaves _space at 0 and is accepted here; the base UpdatePoints then returns
    // false for it.
    if (calc_) _space = MDist::GetDefaultTypeSpace(calc_->calcMetrics);
}

// The choice needs both the body's type and the calc's kind. A comet takes the parabolic variant
// before the elliptic one, and other bodies take a table before an ellipse. A null calc, or a pair
// not listed such as a comet with a table alone, logs an error and gives null, which callers must
// handle.
std::unique_ptr<PathLine::DatePoints> PathLine::DatePoints::CreateFromCalc(Calc* calc)
{
    Body* body = calc ? calc->sceneObject().GetComponent<Body>() : nullptr;
    const bool comet = body && body->type == Body::BodyType::Comet;
    if (calc && comet && calc->parabolic())
        return std::make_unique<DatePoints_ParabolicExponentialFromPerihelion>(calc);
    if (calc && comet && calc->elliptic()) return std::make_unique<DatePoints_EllipticExponentialFromPerihelion>(calc);
    if (calc && !comet && calc->ephemeris()) return std::make_unique<DatePoints_Ephemeris>(calc);
    if (calc && !comet && calc->elliptic()) return std::make_unique<DatePoints_EllipticLinear>(calc);
    Plat::Log::Error("Could not find Calc Type");
    return nullptr;
}

int PathLine::DatePoints::GetPointsCount(int quality, bool mobile)
{
    (void)mobile;
    // qualityLevel starts at -1, which stands for not yet read and gives no points. Otherwise the
    // counts step up at levels 2 and 4: 32, 48, 64, or 64, 96, 128 for the two types with the
    // larger base.
    if (quality < 0) return 0;
    const float base = (type == Type::ParabolicExponentialFromPerihelion || type == Type::Ephemeris) ? 64.0f : 32.0f;
    const float factor = quality < 2 ? 1.0f : (quality < 4 ? 1.5f : 2.0f);
    return static_cast<int>(base * factor);
}

int PathLine::DatePoints_EllipticExponentialFromPerihelion::GetPointsCount(int quality, bool mobile)
{
    return static_cast<int>(static_cast<float>(DatePoints::GetPointsCount(quality, mobile)) * 1.5f);
}

int PathLine::DatePoints_ParabolicExponentialFromPerihelion::GetPointsCount(int quality, bool mobile)
{
    return static_cast<int>(static_cast<float>(DatePoints::GetPointsCount(quality, mobile)) * 1.5f);
}

void PathLine::DatePoints::UpdatePointsCount()
{
    const int n = GetPointsCount(qualityLevel, true);
    Resize(points, static_cast<std::size_t>(n));
    // A continuous path keeps its first and last point for the current position, so 32 points
    // carry 30 samples. The others insert that position once, so 96 points carry 95. The variants
    // index segments and points relying on this relation.
    const int segs = std::max(0, n - 1 - (continuous ? 1 : 0));
    Resize(segments, static_cast<std::size_t>(segs));
    Resize(segmentsJD, static_cast<std::size_t>(segs));
    Resize(pointsDateOff, points.size());
    Resize(pointsVisible, points.size());
}

// The gate that the variants call first: true means the points have to be worked out again. It
// reads the quality before it looks at calc, so the arrays get their size even when calc is null.
// The variant clears pendingRecreate itself once it has used it.
bool PathLine::DatePoints::UpdatePoints()
{
    const int quality = Plat::QualitySettings::GetQualityLevel();
    if (quality != qualityLevel) {
        qualityLevel = quality;
        UpdatePointsCount();
        pendingRecreate = true;
    }
    Calc* c = calc.get();
    if (!c) return false;
    // The comparison is exact, and a NaN day number differs from everything, itself included. It
    // therefore passes this gate on each call, which is why the variants test for NaN themselves.
    if (c->jd != lastJD) {
        lastJD = c->jd;
        return true;
    }
    return pendingRecreate;
}

Plat::Vector3 PathLine::DatePoints::At(double jd) { return calc->CalcJDPosition(jd, _space); }

double PathLine::DatePoints::PeriodDays()
{
    CalcElliptic* e = calc ? calc->elliptic() : nullptr;
    const double period = e ? static_cast<double>(e->orbitalPeriod) * 365.25 : kNaN;
    // Written as a negated comparison so that NaN fails as well as zero and negative periods.
    if (!(period > 0.0) || !std::isfinite(period)) {
        if (!periodLogged_) {
            Plat::Log::Error("PathLine : orbital period not positive for ID[" + calc->LogName() + "]");
        }
        periodLogged_ = true;
        return kNaN;
    }
    return period;
}

// Returns k for a date between samples k and k + 1, L - 1 for a date after the last sample and -1
// for one before the first. It needs segmentsJD in ascending order. Both ends of an interval
// count, so a date equal to sample 5 gives 4.
int PathLine::DatePoints::FindInterval(double jd) const
{
    const int L = static_cast<int>(segmentsJD.size());
    if (L == 0) return -1;
    if (jd < segmentsJD[0]) return -1;
    if (jd > segmentsJD[static_cast<std::size_t>(L - 1)]) return L - 1;
    for (int k = 0; k < L - 1; ++k) {
        if (segmentsJD[static_cast<std::size_t>(k)] <= jd && jd <= segmentsJD[static_cast<std::size_t>(k + 1)])
            return k;
    }
    return -1;
}

// Samples sit on a fixed grid of dates, the multiples of period / L, newest first. As the clock
// moves, most of them stay valid and only shift along the arrays. With a period of 360 days and 30
// samples the step is 12: day 1000 gives z = 83 and samples at 996, 984 and so on, and day 1010
// needs just one new position, at 1008.
bool PathLine::DatePoints_EllipticLinear::UpdatePoints()
{
    if (!DatePoints::UpdatePoints()) return false;
    const int N = static_cast<int>(points.size());
    const int L = static_cast<int>(segments.size());
    const double period = PeriodDays();
    if (N < 3 || L < 1 || std::isnan(period)) {
        pendingRecreate = false;
        return false;
    }
    const double jd = calc->jd;
    if (std::isnan(jd)) return false;
    const double s = period / L;
    const double zd = std::floor(jd / s);
    // Tested before the cast, because converting an out-of-range double to an integer is
    // undefined. Below this bound a double still holds whole numbers exactly. pendingRecreate
    // stays as it was, so a requested rebuild is still due at the next usable date.
    if (!std::isfinite(zd) || std::fabs(zd) > 9.0e15) return false;
    const auto z = static_cast<std::int64_t>(zd);
    // A pending rebuild is expressed as a shift by the full length, which takes the branch that
    // recomputes everything.
    std::int64_t shift = pendingRecreate ? L : z - segmentZero;
    segmentZero = z;
    auto recompute = [&](int k) {
        const double t = s * static_cast<double>(segmentZero) - s * k;
        segmentsJD[static_cast<std::size_t>(k)] = t;
        segments[static_cast<std::size_t>(k)] = At(t);
    };
    if (shift >= L || shift <= -L) {
        for (int k = 0; k < L; ++k) recompute(k);
    } else if (shift > 0) {
        const int sh = static_cast<int>(shift);
        // Runs from the end down so that each source is read before it is overwritten; the
        // backward shift below runs upwards for the same reason.
        for (int k = L - 1; k >= sh; --k) {
            segments[static_cast<std::size_t>(k)] = segments[static_cast<std::size_t>(k - sh)];
            segmentsJD[static_cast<std::size_t>(k)] = segmentsJD[static_cast<std::size_t>(k - sh)];
        }
        for (int k = 0; k < sh; ++k) recompute(k);
    } else if (shift < 0) {
        const int sh = static_cast<int>(-shift);
        for (int k = 0; k <= L - 1 - sh; ++k) {
            segments[static_cast<std::size_t>(k)] = segments[static_cast<std::size_t>(k + sh)];
            segmentsJD[static_cast<std::size_t>(k)] = segmentsJD[static_cast<std::size_t>(k + sh)];
        }
        for (int k = L - sh; k < L; ++k) recompute(k);
    }
    const Plat::Vector3 now = At(jd);
    for (int k = 0; k < L; ++k) points[static_cast<std::size_t>(k + 1)] = segments[static_cast<std::size_t>(k)];
    points[0] = now;
    // Both ends hold the current position, which closes the loop. In the example of day 1000 the
    // gaps are 4 days to the first sample, 29 steps of 12, and 8 days back to the start, together
    // one period of 360.
    points[static_cast<std::size_t>(N - 1)] = now;
    for (int i = 0; i < N; ++i) pointsDateOff[static_cast<std::size_t>(i)] = static_cast<float>(i) / (N - 1);
    pendingRecreate = false;
    return true;
}

// Samples lie around one perihelion in ascending date order and stay there while the clock runs
// through that orbit. A normal update just recomputes the current position and reorders the stored
// samples behind it.
bool PathLine::DatePoints_EllipticExponentialFromPerihelion::UpdatePoints()
{
    if (!DatePoints::UpdatePoints()) return false;
    const int N = static_cast<int>(points.size());
    const int L = static_cast<int>(segments.size());
    const double period = PeriodDays();
    const double jd = calc->jd;
    if (N < 3 || L < 1 || std::isnan(period) || std::isnan(jd)) {
        pendingRecreate = false;
        return false;
    }
    const int h = L / 2;
    const float a = static_cast<float>(period * 0.5);
    // More than half a period from the stored perihelion, another one is nearer, so the samples
    // are laid out again around it.
    if (pendingRecreate || std::fabs(static_cast<float>(jd) - perihelionJD) > a) {
        const double peri = Calculations::CalculateNearestPerihelion(*calc, kNaN, 20, true);
        if (std::isnan(peri)) {
            pendingRecreate = false;
            return false;
        }
        perihelionJD = static_cast<float>(peri);
        auto set = [&](int k, double t) {
            segmentsJD[static_cast<std::size_t>(k)] = t;
            segments[static_cast<std::size_t>(k)] = At(t);
        };
        set(h, perihelionJD);
        for (int j = 1; j <= h; ++j) {
            const float f = static_cast<float>(j) / static_cast<float>(h);
            // The cube packs samples near perihelion and spreads them far from it. With h = 23 and
            // a half period of 1000 days, j = 1 lies about 0.08 days away and j = 22 about 875.
            const float w = a * f * f * f;
            if (h - j >= 0) set(h - j, perihelionJD - w);
            // j = h is left out on the late side: it would be one period after sample 0 and so
            // repeat the same place on the orbit.
            if (j < h && h + j < L) set(h + j, perihelionJD + w);
        }
    }
    const int k = FindInterval(jd);
    const Plat::Vector3 now = At(jd);
    int i = 0;
    points[static_cast<std::size_t>(i++)] = now;
    // Goes back in time from now to the oldest sample, then wraps to the newest and continues down
    // to the one just after now. This works because positions repeat after one period. With 46
    // samples and k = 20 that is 21 points, then 25, plus now at both ends: 48.
    for (int s = k; s >= 0 && i < N - 1; --s)
        points[static_cast<std::size_t>(i++)] = segments[static_cast<std::size_t>(s)];
    for (int s = L - 1; s > k && i < N - 1; --s)
        points[static_cast<std::size_t>(i++)] = segments[static_cast<std::size_t>(s)];
    while (i < N) points[static_cast<std::size_t>(i++)] = now;
    for (int p = 0; p < N; ++p) pointsDateOff[static_cast<std::size_t>(p)] = static_cast<float>(p) / (N - 1);
    pendingRecreate = false;
    return true;
}

// This path is open, so its samples cover the allowed window once, from jd_available_min to
// jd_available_max, and are rebuilt only on pendingRecreate.
bool PathLine::DatePoints_ParabolicExponentialFromPerihelion::UpdatePoints()
{
    if (!DatePoints::UpdatePoints()) return false;
    CalcParabolic* p = calc->parabolic();
    const int N = static_cast<int>(points.size());
    const int L = static_cast<int>(segments.size());
    const double jd = calc->jd;
    if (!p || N < 2 || L < 1 || std::isnan(jd)) return false;
    const int h = L / 2;
    if (pendingRecreate) {
        perihelionJD = p->tp;
        auto set = [&](int k, float t) {
            segmentsJD[static_cast<std::size_t>(k)] = t;
            segments[static_cast<std::size_t>(k)] = At(t);
        };
        set(h, p->tp);
        for (int j = 1; j <= h; ++j) {
            const float f = static_cast<float>(j) / static_cast<float>(h);
            // The two sides are scaled separately, as perihelion need not lie in the middle of the
            // window. With h = 47, j = 24 reaches about 13 percent of the way to either end, and j
            // = 47 lands on the end itself.
            const float w = f * f * f;
            set(h - j, perihelionJD - (p->tp - p->jd_available_min) * w);
            if (h + j < L) set(h + j, perihelionJD + (p->jd_available_max - p->tp) * w);
        }
    }
    const int k = FindInterval(jd);
    const Plat::Vector3 now = At(jd);
    // Leaves before points is touched, so the previous path stays in place when the current date
    // has no position.
    if (std::isnan(now.x)) return false;
    int i = 0;
    // Writes the samples newest first and slips the current position in just before sample k, the
    // last one not later than now. For k = -1 it follows after the loop, as the oldest point.
    for (int s = L - 1; s >= 0 && i < N; --s) {
        if (s == k && i < N) points[static_cast<std::size_t>(i++)] = now;
        if (i < N) points[static_cast<std::size_t>(i++)] = segments[static_cast<std::size_t>(s)];
    }
    if (k == -1 && i < N) points[static_cast<std::size_t>(i++)] = now;
    int b = -1;
    if (k == L - 1) {
        b = 0;
    } else if (k >= 1) {
        // The current position is itself among the points, so the smallest distance finds its
        // index.
        float best = std::numeric_limits<float>::infinity();
        for (int q = 0; q < N; ++q) {
            const float d = (points[static_cast<std::size_t>(q)] - now).sqrMagnitude();
            if (d < best) {
                best = d;
                b = q;
            }
        }
    }
    // Offsets count up only for points older than the current one. Those ahead of it, and the
    // current one itself, keep 1. When k is 0 or -1, b stays -1 and the whole path keeps 1.
    for (int q = 0; q < N; ++q) pointsDateOff[static_cast<std::size_t>(q)] = 1.0f;
    if (b >= 0) {
        for (int j = 1; b + j < N; ++j)
            pointsDateOff[static_cast<std::size_t>(b + j)] = static_cast<float>(j) / (N - 1);
    }
    pendingRecreate = false;
    return true;
}

bool PathLine::DatePoints_Ephemeris::UpdatePoints()
{
    if (!DatePoints::UpdatePoints()) return false;
    CalcEphemeris* e = calc->ephemeris();
    const int N = static_cast<int>(points.size());
    const double jd = calc->jd;
    if (!e || e->jds.empty() || N < 1 || std::isnan(jd)) {
        pendingRecreate = false;
        return false;
    }
    const double t0 = e->jds.front();
    const double t1 = e->jds.back();
    // The stretch is a fifth of the table's span, cut at the table's start. For a table from day 0
    // to 1000, day 500 reaches back towards 300, while day 100 reaches back towards 0.
    const double u = std::max(t0, jd - 0.2 * (t1 - t0));
    const double step = (jd - u) / N;
    for (int i = 0; i < N; ++i) {
        points[static_cast<std::size_t>(i)] = At(jd - step * i);
        const float f = static_cast<float>(i) / static_cast<float>(N);
        // Cubed, so offsets stay low near the current position: point 32 of 64 gets 0.125.
        pointsDateOff[static_cast<std::size_t>(i)] = f * f * f;
    }
    pendingRecreate = false;
    return true;
}

// Turns the points into separate segments: two entries in linePoints and one date offset, that of
// the second end, per segment. pointsVisible must be up to date before the call. A ratio below 1
// keeps just the leading part, so 48 points at 0.5 give at most 23 segments.
void PathLine::DatePoints::AttachPointsToLine(float ratio)
{
    linePoints.clear();
    linePointsDateOff.clear();
    const int N = static_cast<int>(points.size());
    const float limitF = static_cast<float>(N) * ratio;
    const int limit = std::isfinite(limitF) ? std::clamp(static_cast<int>(std::max(0.0f, limitF)), 0, N) : N;
    // Dividing by the ratio stretches the offsets over the shortened line: point 23 of 48 has
    // 0.489, which becomes about 0.98 at a ratio of 0.5.
    const float r = ratio > 0.0f && std::isfinite(ratio) ? ratio : 1.0f;
    int prev = -1;
    for (int i = 0; i < limit; ++i) {
        if (pointsVisible[static_cast<std::size_t>(i)]) {
            if (prev >= 0) {
                linePoints.push_back(points[static_cast<std::size_t>(prev)]);
                linePoints.push_back(points[static_cast<std::size_t>(i)]);
                linePointsDateOff.push_back(pointsDateOff[static_cast<std::size_t>(i)] / r);
            }
            prev = i;
        } else {
            // A hidden point breaks the chain, so no segment bridges the gap between two visible
            // stretches.
            prev = -1;
        }
    }
}

}  // namespace Caelix
