// Positions from the content data against independent references: ERFA's
// planetary (eraPlan94), lunar (eraMoon98) and Earth (eraEpv00) routines and
// libnova's Pluto series and near-parabolic motion. Day numbers are UTC; the
// references take TT: the difference (about a minute) moves the Moon by some
// 30 arcseconds and the planets by less, well inside the tolerances below.

#include <erfa.h>
#include <libnova/hyperbolic_motion.h>
#include <libnova/pluto.h>
#include <libnova/ln_types.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/base/Date.h"
#include "orbits/CalcEarth.h"
#include "orbits/CalcElliptic.h"
#include "orbits/CalcParabolic.h"
#include "orbits/CalcPluto.h"
#include "orbits/Calculations.h"
#include "orbits/CometDatesTable.h"
#include "orbits/OrbitsComponents.h"
#include "orbits/tests/OrbitsTestSupport.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneFile.h"

namespace {

using Caelix::Calc;
using Plat::Vector3;

constexpr double kDay0 = 2451543.5;
constexpr double kObliquityJ2000 = 84381.406 / 3600.0 * M_PI / 180.0;
constexpr double kKmPerAu = 149597870.7;
constexpr double kArcmin = 1.0 / 60.0;

struct V3 {
    double x, y, z;
    double norm() const { return std::sqrt(x * x + y * y + z * z); }
};

// Equatorial J2000 to ecliptic J2000.
V3 ToEcliptic(const double p[3])
{
    const double c = std::cos(kObliquityJ2000), s = std::sin(kObliquityJ2000);
    return {p[0], c * p[1] + s * p[2], -s * p[1] + c * p[2]};
}

// Engine axes (ecliptic x, north up, ecliptic y) in a given unit to ecliptic.
V3 FromEngine(const Vector3& v, double unit) { return {v.x / unit, v.z / unit, v.y / unit}; }

double SeparationDegrees(const V3& a, const V3& b)
{
    const double dot = (a.x * b.x + a.y * b.y + a.z * b.z) / (a.norm() * b.norm());
    return std::acos(std::fmin(1.0, std::fmax(-1.0, dot))) * 180.0 / M_PI;
}

class AccuracyTest : public OrbitsTest::SceneFixture {
protected:
    void SetUp() override
    {
        OrbitsTest::SceneFixture::SetUp();
        Caelix::RegisterOrbitsComponents(Plat::ComponentRegistry::Global());
        OrbitsTest::Lines log;
        for (const char* file : {"solar_system.json", "comet_dates.json"}) {
            ASSERT_TRUE(Plat::SceneFile::LoadFile(std::string(CAELIX_SOURCE_DIR) + "/content/bodies/" + file, scene));
        }
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    }

    template <class T = Calc>
    T& Body(const std::string& path)
    {
        Plat::SceneObject* object = scene.Find(path);
        EXPECT_NE(object, nullptr) << path;
        T* calc = object != nullptr ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(calc, nullptr) << path;
        return *calc;
    }

    // Heliocentric (or parent-centred) ecliptic position in AU.
    static V3 Au(Calc& calc, double day)
    {
        calc.SetJD(day);
        return FromEngine(calc.position.GetVector(11), 1.4959787);
    }
};

// Dates across 1900-2100, as day numbers.
const double kDates[] = {-36524.5, -27000.0, -18262.0, -9000.0, 0.0,     4000.0, 9131.0,
                         14000.0,  18262.0,  22000.0,  27393.0, 33000.0, 36524.0};

bool InsideValidity(double day) { return day >= -73048.0 && day <= 18262.0; }  // 1800-2050

struct PlanetCase {
    const char* path;
    int np;                  // eraPlan94 body number
    double inside, outside;  // direction tolerance in degrees within 1800-2050 and outside
    double distance;         // relative distance tolerance
};

TEST_F(AccuracyTest, PlanetsAgreeWithTheReferenceWithinTheElementMethodsError)
{
    // The approximate elements' own error is up to ~10 arcmin for Jupiter and
    // Saturn and about 1 arcmin for the others inside 1800-2050; beyond 2050
    // it grows slowly. Single-precision rates add up to ~1 arcmin at 2100.
    const PlanetCase cases[] = {
        {"sun/mercury", 1, 1.0 * kArcmin, 1.0 * kArcmin, 1e-4},
        {"sun/venus", 2, 1.0 * kArcmin, 1.0 * kArcmin, 1e-4},
        {"sun/mars", 4, 2.0 * kArcmin, 2.0 * kArcmin, 3e-4},
        {"sun/jupiter", 5, 8.0 * kArcmin, 10.0 * kArcmin, 2e-3},
        {"sun/saturn", 6, 12.0 * kArcmin, 20.0 * kArcmin, 4e-3},
        {"sun/uranus", 7, 2.5 * kArcmin, 3.0 * kArcmin, 2e-3},
        {"sun/neptune", 8, 2.0 * kArcmin, 2.0 * kArcmin, 1e-3},
    };
    for (const PlanetCase& c : cases) {
        Calc& calc = Body(c.path);
        double worstIn = 0.0, worstOut = 0.0, worstR = 0.0;
        for (double day : kDates) {
            double pv[2][3];
            ASSERT_EQ(eraPlan94(kDay0 + day, 0.0, c.np, pv), 0);
            const V3 ref = ToEcliptic(pv[0]);
            const V3 ours = Au(calc, day);
            const double sep = SeparationDegrees(ours, ref);
            const double dr = std::fabs(ours.norm() - ref.norm()) / ref.norm();
            (InsideValidity(day) ? worstIn : worstOut) = std::fmax(InsideValidity(day) ? worstIn : worstOut, sep);
            worstR = std::fmax(worstR, dr);
            EXPECT_LT(sep, InsideValidity(day) ? c.inside : c.outside) << c.path << " day " << day;
            EXPECT_LT(dr, c.distance) << c.path << " day " << day;
        }
        std::printf("%-14s worst %.2f / %.2f arcmin inside / after 2050, distance %.1e\n", c.path, worstIn * 60.0,
                    worstOut * 60.0, worstR);
    }
}

TEST_F(AccuracyTest, EarthAgreesWithTheReferenceEphemeris)
{
    Caelix::CalcEarth& earth = Body<Caelix::CalcEarth>("sun/earth");
    double worst = 0.0;
    for (double day : kDates) {
        double pvh[2][3], pvb[2][3];
        eraEpv00(kDay0 + day, 0.0, pvh, pvb);
        const V3 ref = ToEcliptic(pvh[0]);
        const V3 ours = Au(earth, day);
        EXPECT_EQ(ours.z, 0.0);  // no ecliptic latitude
        const double sep = SeparationDegrees(ours, ref);
        worst = std::fmax(worst, sep);
        // The Sun's mean orbit leaves out the Moon's pull and the planets'
        // perturbations (about half an arcminute each) and the ecliptic's
        // latitude; the single-precision day number adds up to ~15 arcsec.
        EXPECT_LT(sep, 1.5 * kArcmin) << day;
        EXPECT_NEAR(ours.norm(), ref.norm(), 1e-4) << day;
    }
    std::printf("earth          worst %.2f arcmin\n", worst * 60.0);
}

TEST_F(AccuracyTest, MoonAgreesWithinTheUnperturbedEllipsesError)
{
    Calc& moon = Body("sun/earth/moon");
    double worst = 0.0, worstKm = 0.0;
    for (double day : kDates) {
        for (double offset : {0.0, 7.3, 14.9, 22.1}) {
            double pv[2][3];
            eraMoon98(kDay0 + day + offset, 0.0, pv);
            const V3 ref = ToEcliptic(pv[0]);
            moon.SetJD(day + offset);
            const V3 km = FromEngine(moon.position.GetVector(3), 1.0);
            const V3 ours{km.x / kKmPerAu, km.y / kKmPerAu, km.z / kKmPerAu};
            const double sep = SeparationDegrees(ours, ref);
            const double dKm = std::fabs(km.norm() - ref.norm() * kKmPerAu);
            worst = std::fmax(worst, sep);
            worstKm = std::fmax(worstKm, dKm);
            // Evection (1.27 deg), variation (0.66), annual equation (0.19)
            // and smaller terms are left out; in distance the same terms
            // add up to about 7000 km (2 percent).
            EXPECT_LT(sep, 2.5) << day + offset;
            EXPECT_LT(dKm, 8500.0) << day + offset;
        }
    }
    std::printf("moon           worst %.2f deg, %.0f km\n", worst, worstKm);
}

TEST_F(AccuracyTest, PlutoSeriesAgreesWithTheReferenceInTheEclipticOfDate)
{
    // The series gives longitudes from the equinox of date; the reference
    // from J2000: the general precession (1.397 degrees per century) is
    // added to the reference before comparing.
    Calc& pluto = Body("sun/pluto");
    double worst = 0.0;
    for (double day : {-36524.5, -20000.0, -9000.0, 0.0, 8000.0, 18262.0, 27393.0, 36524.0}) {
        ln_helio_posn ref{};
        ln_get_pluto_helio_coords(kDay0 + day, &ref);
        const double precession = 5028.796195 / 3600.0 * (day - 1.5) / 36525.0;
        const V3 ours = Au(pluto, day);
        const double lon = std::atan2(ours.y, ours.x) * 180.0 / M_PI;
        const double lat = std::asin(ours.z / ours.norm()) * 180.0 / M_PI;
        const double dLon = std::fabs(std::remainder(lon - (ref.L + precession), 360.0));
        worst = std::fmax(worst, dLon);
        EXPECT_LT(dLon, 2.0 * kArcmin) << day;
        EXPECT_LT(std::fabs(lat - ref.B), 1.0 * kArcmin) << day;
        // The series' distance terms are coarser: up to 0.1 AU.
        EXPECT_NEAR(ours.norm(), ref.R, 0.1) << day;
    }
    std::printf("pluto          worst %.2f arcmin in longitude\n", worst * 60.0);
}

TEST_F(AccuracyTest, NearParabolicCometsAgreeWithTheReferenceMotion)
{
    for (const char* id : {"ison", "lovejoy2011", "lovejoy2013", "panstarrs", "sidingspring"}) {
        auto& comet = Body<Caelix::CalcParabolic>(std::string("sun/") + id);
        double worstV = 0.0, worstR = 0.0;
        for (double dt : {-400.0, -90.0, -10.0, -0.5, 0.0, 0.7, 12.0, 60.0, 300.0}) {
            const double day = static_cast<double>(comet.tp) + dt;
            if (!comet.IsJDAllowed(day) || day > comet.jd_max) {
                continue;
            }
            comet.SetJD(day);
            const double t = day - static_cast<double>(comet.tp);
            const double v = ln_get_hyp_true_anomaly(comet.q, comet.e, t);
            const double r = ln_get_hyp_radius_vector(comet.q, comet.e, t);
            double dv = std::fabs(std::remainder(static_cast<double>(comet.v) - v, 360.0));
            worstV = std::fmax(worstV, dv);
            worstR = std::fmax(worstR, std::fabs(comet.r - r) / r);
            // Single precision: b - a loses digits far from the perihelion
            // of a sun-grazer (a ~ 5000 at 400 days for ISON), which moves v
            // by ~0.01 degree; near v = 180 that changes r by a few tenths of
            // a percent. Near the perihelion the agreement is much closer.
            EXPECT_LT(dv, 0.02) << id << " " << dt;
            EXPECT_NEAR(comet.r, r, (std::fabs(dt) <= 12.0 ? 2e-4 : 6e-3) * r + 2e-5) << id << " " << dt;
        }
        std::printf("%-14s worst v %.4f deg, r %.1e\n", id, worstV, worstR);
    }
}

TEST_F(AccuracyTest, CometPerihelionDatesMatchTheCatalogue)
{
    for (const char* id : {"halley", "encke", "churyumov", "linear209p", "ison", "lovejoy2011", "lovejoy2013",
                           "panstarrs", "sidingspring"}) {
        Calc& comet = Body(std::string("sun/") + id);
        const auto* dates = Caelix::CometDatesTable::GetCometDates(id);
        ASSERT_NE(dates, nullptr) << id;
        double perihelion = std::nan("");
        for (const auto& d : *dates) {
            if (d.type == Caelix::CometDatesTable::Date::Type::Perihelion) perihelion = d.jd;
        }
        ASSERT_FALSE(std::isnan(perihelion)) << id;
        // Searching from 30 days before finds the catalogue's perihelion: with
        // the defaults to the search's own resolution (a ten-thousandth of the
        // period), without the early stop to about an hour (single-precision
        // distances are flat around the minimum of a moderate eccentricity).
        const auto* elliptic = comet.elliptic();
        const double resolution = elliptic != nullptr ? elliptic->orbitalPeriod * 365.25 * 1e-4 : 0.0;
        EXPECT_NEAR(Caelix::Calculations::CalculateNearestPerihelion(comet, perihelion - 30.0), perihelion,
                    resolution + 0.01)
            << id;
        const double found = Caelix::Calculations::CalculateNearestPerihelion(comet, perihelion - 30.0, 60, false);
        EXPECT_NEAR(found, perihelion, 0.05) << id;
        EXPECT_TRUE(comet.IsJDAllowed(perihelion)) << id;
    }
    // Halley's 1986 perihelion fell on 9 February.
    const Plat::DateTime halley = Caelix::Date::CalcDateFromJDDate(
        Caelix::Calculations::CalculateNearestPerihelion(Body("sun/halley"), -5100.0, 60, false));
    EXPECT_EQ(halley.Year(), 1986);
    EXPECT_EQ(halley.Month(), 2);
    EXPECT_EQ(halley.Day(), 9);
}

}  // namespace
