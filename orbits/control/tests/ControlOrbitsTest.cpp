// The Control front end's orbit components: the same positions as the main
// front end's orbit kinds with the same constants, independent positions
// from ERFA and libnova, the constants, and the placement lifecycle.

#include <erfa.h>
#include <libnova/ln_types.h>
#include <libnova/pluto.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "engine/base/Deg.h"
#include "orbits/CalcEarth.h"
#include "orbits/CalcElliptic.h"
#include "orbits/CalcParabolic.h"
#include "orbits/CalcPluto.h"
#include "orbits/Kepler.h"
#include "orbits/control/Bodies.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace {

using namespace CaelixControl;
using Plat::Vector3;

constexpr double kDay0 = 2451543.5;
constexpr double kDates[] = {-9000.0, 0.0, 4000.5, 9131.25, 18262.0};

class ControlOrbits : public ::testing::Test {
protected:
    void SetUp() override { previous_ = Plat::Scene::SetCurrent(&scene); }
    void TearDown() override { Plat::Scene::SetCurrent(previous_); }

    template <class T>
    T* Make(const std::string& name = "Body")
    {
        return scene.CreateObject(name)->AddComponent<T>();
    }
    CalcOrbital* MakeBody(const BodyDef& def) { return def.add(*scene.CreateObject(def.name)); }

    Plat::Scene scene;

private:
    Plat::Scene* previous_ = nullptr;
};

// The main front end's position in the unit of the elements.
Vector3 EngineVector(Caelix::Calc& calc, double day)
{
    Caelix::MSpace p;
    calc.CalcJDPosition(day, p);
    return p.GetVector(11) / 1.4959787f;
}

double Distance(const Vector3& a, const Vector3& b)
{
    const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void CopyElements(const CalcElliptic& from, Caelix::CalcElliptic& to)
{
    to.N0 = from.N0, to.i0 = from.i0, to.w0 = from.w0, to.a0 = from.a0, to.e0 = from.e0, to.M0 = from.M0;
    to.N1 = from.N1, to.i1 = from.i1, to.w1 = from.w1, to.a1 = from.a1, to.e1 = from.e1, to.M1 = from.M1;
    to.jdPlus = from.jdPlus;
}

// The angle and axis each moon's frame is turned by.
struct MoonFrame {
    float angle;
    Vector3 axis;
};

MoonFrame FrameOf(const std::string& parent)
{
    if (parent == "Mars") return {25.19f, Vector3(0, 0, -1)};
    if (parent == "Jupiter") return {3.13f, Vector3(1, 0, 0)};
    if (parent == "Saturn") return {26.73f, Vector3(1, 0, 0)};
    if (parent == "Uranus") return {97.77f, Vector3(1, 0, 0)};
    return {28.32f, Vector3(-1, 0, -1)};
}

TEST_F(ControlOrbits, EveryBodyIsWhereTheMainFrontEndsKindPutsItWithTheSameConstants)
{
    int checked = 0;
    for (const BodyDef& def : BodyTable()) {
        CalcOrbital* body = MakeBody(def);
        const std::string name = def.name;
        for (double day : kDates) {
            const Vector3 ours = body->CalcJDPosition(day);
            Vector3 ref;
            double tolerance = 1e-4;  // AU around the Sun, planet radii for moons
            if (auto* moon = dynamic_cast<CalcElliptic2*>(body)) {
                auto* engine = Make<Caelix::CalcElliptic>("Reference");
                CopyElements(*moon, *engine);
                const MoonFrame frame = FrameOf(def.parent);
                engine->EnableAxialMatrix(frame.angle, frame.axis);
                engine->axialMatrixEnabled = true;
                ref = EngineVector(*engine, day);
            } else if (auto* elliptic = dynamic_cast<CalcElliptic*>(body)) {
                auto* engine = Make<Caelix::CalcElliptic>("Reference");
                CopyElements(*elliptic, *engine);
                ref = EngineVector(*engine, day);
                if (name == "Moon") tolerance = 1e-4 * 60.0;  // Earth radii, relative as for the planets
            } else if (auto* earth = dynamic_cast<CalcEarth*>(body)) {
                auto* engine = Make<Caelix::CalcEarth>("Reference");
                engine->w0 = earth->w0, engine->w1 = earth->w1, engine->e0 = earth->e0, engine->e1 = earth->e1;
                engine->M0 = earth->M0, engine->M1 = earth->M1;
                ref = EngineVector(*engine, day);
            } else if (dynamic_cast<CalcPluto*>(body)) {
                ref = EngineVector(*Make<Caelix::CalcPluto>("Reference"), day);
            } else if (auto* comet = dynamic_cast<CalcParabolic*>(body)) {
                auto* engine = Make<Caelix::CalcParabolic>("Reference");
                engine->e = comet->e, engine->q = comet->q, engine->i = comet->i, engine->N = comet->N;
                engine->w = comet->w, engine->tp = comet->tp, engine->jd_min = comet->jd_min;
                engine->jd_max = comet->jd_max;
                engine->updateKEQ();
                ref = EngineVector(*engine, day);
            } else {
                ref = Vector3::zero;  // the Sun
            }
            // Elements of the date's ecliptic: ours stand in the stars' J2000
            // frame (the Earth's single-precision solution, a day's motion of
            // 0.017 AU, leaves it a little more room at the far dates).
            if (body->eclipticOfDate) {
                ref = CalcOrbital::EclipticOfDateToJ2000(ref, day);
                if (name == "Earth") tolerance = 2e-4;
            }
            EXPECT_LT(Distance(ours, ref), tolerance) << name << " day " << day;
            ++checked;
        }
    }
    EXPECT_EQ(BodyTable().size(), 46u);
    EXPECT_EQ(checked, 46 * 5);
}

// Engine axes (ecliptic x, pole, ecliptic y) to ecliptic.
struct V3 {
    double x, y, z;
    double norm() const { return std::sqrt(x * x + y * y + z * z); }
};
V3 Ecliptic(const Vector3& v) { return {v.x, v.z, v.y}; }
V3 FromEquatorial(const double p[3])
{
    const double eps = 84381.406 / 3600.0 * M_PI / 180.0;
    return {p[0], std::cos(eps) * p[1] + std::sin(eps) * p[2], -std::sin(eps) * p[1] + std::cos(eps) * p[2]};
}
double Separation(const V3& a, const V3& b)
{
    const double c = (a.x * b.x + a.y * b.y + a.z * b.z) / (a.norm() * b.norm());
    return std::acos(std::fmin(1.0, std::fmax(-1.0, c))) * 180.0 / M_PI;
}

// The references are J2000 (ERFA's equatorial positions turned by the J2000
// obliquity, libnova's ecliptic ones): the stars' frame, which the bodies
// must share with no turn left over. Left at the date's equinox they would
// be off by the general precession, 0.35 degrees at the latest of these
// dates and 0.12 at the earliest, more than the inner planets' limits.
TEST_F(ControlOrbits, PlanetsEarthMoonAndPlutoAgreeWithIndependentEphemeridesInTheStarsFrame)
{
    // The mean elements' own error over these dates: about a minute of arc
    // for the inner planets and Neptune, up to a fifth of a degree for
    // Jupiter and Uranus and 0.4 for Saturn (their mutual perturbations);
    // under one per cent in distance. A wrong constant shows as far more.
    struct Planet {
        const char* name;
        int np;
        double degrees;
    } planets[] = {{"Mercury", 1, 0.02}, {"Venus", 2, 0.02},  {"Mars", 4, 0.02},   {"Jupiter", 5, 0.2},
                   {"Saturn", 6, 0.45},  {"Uranus", 7, 0.15}, {"Neptune", 8, 0.02}};
    for (const Planet& p : planets) {
        CalcOrbital* body = nullptr;
        for (const BodyDef& def : BodyTable())
            if (std::strcmp(def.name, p.name) == 0) body = MakeBody(def);
        ASSERT_NE(body, nullptr);
        for (double day : kDates) {
            double pv[2][3];
            ASSERT_EQ(eraPlan94(kDay0 + day, 0.0, p.np, pv), 0);
            const V3 ref = FromEquatorial(pv[0]);
            const V3 ours = Ecliptic(body->CalcJDPosition(day));
            EXPECT_LT(Separation(ours, ref), p.degrees) << p.name << " day " << day;
            EXPECT_LT(std::fabs(ours.norm() - ref.norm()) / ref.norm(), 0.01) << p.name << " day " << day;
        }
    }

    auto* earth = Make<CalcEarth>("Earth");
    auto* moon = Make<CalcMoon>("Moon");
    auto* pluto = Make<CalcPluto>("Pluto");
    for (double day : kDates) {
        double pvh[2][3], pvb[2][3], pvm[2][3];
        eraEpv00(kDay0 + day, 0.0, pvh, pvb);
        EXPECT_LT(Separation(Ecliptic(earth->CalcJDPosition(day)), FromEquatorial(pvh[0])), 0.03) << day;
        const V3 sunToEarth{pvh[0][0], pvh[0][1], pvh[0][2]};
        EXPECT_NEAR(Ecliptic(earth->CalcJDPosition(day)).norm(), sunToEarth.norm(), 1e-3);

        // The Moon's ellipse leaves out its perturbations (evection,
        // variation, annual equation: up to about 2.2 degrees together).
        eraMoon98(kDay0 + day, 0.0, pvm);
        EXPECT_LT(Separation(Ecliptic(moon->CalcJDPosition(day)), FromEquatorial(pvm[0])), 3.0) << day;

        ln_helio_posn ln{};
        ln_get_pluto_helio_coords(kDay0 + day, &ln);
        const double lon = ln.L * M_PI / 180.0, lat = ln.B * M_PI / 180.0;
        const V3 ref{ln.R * std::cos(lat) * std::cos(lon), ln.R * std::cos(lat) * std::sin(lon), ln.R * std::sin(lat)};
        EXPECT_LT(Separation(Ecliptic(pluto->CalcJDPosition(day)), ref), 0.03) << day;
    }
}

// The Earth's spin axis, tilted by the obliquity of the date, is placed in
// the stars' frame too: it points at the celestial pole of the date as
// ERFA's precession has it in J2000 coordinates (the pole drifts about 20
// arcseconds a year), so the night sky's horizon and the stars agree.
TEST_F(ControlOrbits, TheEarthsAxisPointsAtThePoleOfTheDateInTheStarsFrame)
{
    auto* earth = Make<CalcEarth>("Earth");
    for (double day : kDates) {
        earth->SetJD(day, true);
        double rbp[3][3];
        eraPmat06(kDay0 + day, 0.0, rbp);
        const V3 pole = FromEquatorial(rbp[2]);
        const V3 ours = Ecliptic(earth->transform().rotation() * Vector3::up);
        EXPECT_LT(Separation(ours, pole), 0.01) << day;
    }
}

// A window steps the night sky's observer every frame at nearly the same
// day number: the Earth's place depends on the date alone, however often it
// was asked for before (each step used to tilt it further out of the
// ecliptic).
TEST_F(ControlOrbits, TheEarthsPlaceDependsOnTheDateAloneNotOnHowOftenItWasAskedFor)
{
    auto* once = Make<CalcEarth>("Earth");
    auto* often = Make<CalcEarth>("Earth");
    ASSERT_TRUE(often->eclipticOfDate);
    for (double day : {9862.66, 0.0, -36525.0}) {
        for (int i = 0; i < 3000; ++i) often->SetJD(day + 1e-6 * i, true);
        once->SetJD(day + 1e-6 * 2999, true);
        const Vector3 a = once->transform().localPosition(), b = often->transform().localPosition();
        EXPECT_LT((a - b).magnitude(), 1e-6f * a.magnitude()) << day;
        EXPECT_LT(std::fabs(once->_orbital.Lat), 0.02f) << day;  // the J2000 ecliptic's tilt to the date's
    }
}

TEST_F(ControlOrbits, TheConstantsReadBack)
{
    auto* mars = Make<CalcMars>();
    EXPECT_FLOAT_EQ(mars->radius, 3389.5f / Kepler::AU);
    EXPECT_FLOAT_EQ(mars->radiusScaleY, 0.9960761f);
    EXPECT_FLOAT_EQ(mars->rotationStart, -120.0f);
    EXPECT_EQ(mars->axialTiltAxis, Vector3(0, 0, -1));
    EXPECT_FLOAT_EQ(mars->M1, 0.5240208f);
    EXPECT_FLOAT_EQ(mars->w1, 2.92961e-5f);

    auto* io = Make<CalcIo>();
    EXPECT_FLOAT_EQ(io->smAxis, 421800.0f / Kepler::AU);
    EXPECT_DOUBLE_EQ(io->jdPlus, 1080.0);
    EXPECT_FLOAT_EQ(io->a0, 6.0333853f);
    const Vector3 turned = io->AxialMatrix.MultiplyPoint3x4(Vector3::up);
    EXPECT_NEAR(std::acos(turned.y) * 180.0 / M_PI, 3.13, 1e-3);

    auto* neptune = Make<CalcNeptune>();
    EXPECT_NEAR(neptune->axialTiltAxis.x, -0.70710678, 1e-6);
    EXPECT_NEAR(neptune->axialTiltAxis.y, -0.70710678, 1e-6);
    EXPECT_FLOAT_EQ(neptune->a1, 3.313e-8f);

    auto* uranus = Make<CalcUranus>();
    EXPECT_FLOAT_EQ(uranus->rotationPeriod, -0.71833f);

    auto* sun = Make<CalcSun>();
    EXPECT_FLOAT_EQ(sun->radiusRelative, 1.0f);
    EXPECT_EQ(sun->CalcJDPosition(1234.0), Vector3::zero);

    auto* ison = Make<CalcISON>();
    EXPECT_FLOAT_EQ(ison->tp, static_cast<float>(2456625.3f - 2451543.5));
    EXPECT_FLOAT_EQ(ison->jd_max, ison->tp);
    EXPECT_FLOAT_EQ(ison->jd_available_min, ison->tp - 1461.0f);
    EXPECT_FLOAT_EQ(ison->jd_available_max, ison->tp);
    EXPECT_NEAR(ison->keq, 0.0172021 * std::sqrt(2.000201 / std::pow(0.012452592, 3)), 1e-2);

    auto* siding = Make<CalcSidingSpring>();
    EXPECT_FLOAT_EQ(siding->jd_available_max, siding->tp + 1461.0f);
    EXPECT_FLOAT_EQ(siding->q, 1.3992445f);

    auto* halley = Make<CalcHalley>();
    EXPECT_DOUBLE_EQ(halley->jdPlus, 2144.0);
    EXPECT_FLOAT_EQ(halley->smAxis, 15.834145f);

    // Every body has a radius, and every elliptic body a period and axis.
    for (const BodyDef& def : BodyTable()) {
        CalcOrbital* body = MakeBody(def);
        EXPECT_GT(body->radius, 0.0f) << def.name;
        if (dynamic_cast<CalcElliptic*>(body)) {
            EXPECT_GT(body->orbitalPeriod, 0.0f) << def.name;
            EXPECT_GT(body->smAxis, 0.0f) << def.name;
        }
    }
}

TEST_F(ControlOrbits, MoonsApplyTheirDayOffsetOnce)
{
    auto* io = Make<CalcIo>();
    auto* plain = Make<CalcElliptic>("Plain");
    plain->N0 = io->N0, plain->i0 = io->i0, plain->w0 = io->w0, plain->a0 = io->a0, plain->e0 = io->e0;
    plain->M0 = io->M0, plain->M1 = io->M1;
    for (double day : {0.0, 5000.0}) {
        const Vector3 expected = io->AxialMatrix.MultiplyPoint3x4(plain->CalcJDPosition(day + 1080.0));
        EXPECT_LT(Distance(io->CalcJDPosition(day), expected), 1e-5) << day;
        const Vector3 twice = io->AxialMatrix.MultiplyPoint3x4(plain->CalcJDPosition(day + 2160.0));
        EXPECT_GT(Distance(io->CalcJDPosition(day), twice), 1.0) << day;
    }
}

TEST_F(ControlOrbits, SetJdPlacesAnActiveBodyAndAnInactiveOneWhenItIsEnabledAgain)
{
    auto* mars = Make<CalcMars>("Mars");
    int events = 0;
    mars->OnDateChange.Add([&] { ++events; });

    mars->sceneObject().SetActive(false);
    mars->SetJD(100.0);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(mars->transform().localPosition(), Vector3::zero);
    EXPECT_TRUE(mars->updatePendingJD);
    mars->UpdateScale();
    EXPECT_TRUE(mars->updatePendingScale);

    mars->sceneObject().SetActive(true);
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(mars->updatePendingJD);
    EXPECT_FALSE(mars->updatePendingScale);
    EXPECT_DOUBLE_EQ(mars->jd, 100.0);
    EXPECT_EQ(mars->transform().localPosition(), mars->CalcJDPosition(100.0));
    EXPECT_EQ(mars->transform().localScale(), mars->GetScaleVectorRadius());
    const Plat::Quaternion expected = Plat::Quaternion::AngleAxis(25.19f, Vector3(0, 0, -1)) *
                                      Plat::Quaternion::AngleAxis(mars->rotation + 270.0f, Vector3::up);
    EXPECT_EQ(mars->transform().localRotation(), expected);
    // -(100 / 1.0259567 * 360 - 120) folded with the dividend's sign.
    EXPECT_NEAR(mars->rotation, -std::fmod(100.0 / static_cast<double>(1.0259567f) * 360.0 - 120.0, 360.0), 1e-4);

    // Inactive but asked for anyway (the night-sky view's call).
    mars->sceneObject().SetActive(false);
    mars->SetJD(200.0, true);
    EXPECT_EQ(events, 2);
    EXPECT_DOUBLE_EQ(mars->jd, 200.0);

    // A separate object receives scale and rotation; an override replaces
    // the scale; an identity position override changes nothing.
    mars->sceneObject().SetActive(true);
    auto* globe = scene.CreateObject("Globe", &mars->sceneObject());
    mars->ScaleAndRotateObject = &globe->transform();
    mars->OverrideScale = [](CalcOrbital&) { return Vector3(2, 3, 4); };
    mars->UpdateScale();
    EXPECT_EQ(globe->transform().localScale(), Vector3(2, 3, 4));
    EXPECT_FLOAT_EQ(mars->GetScaleMax(), 4.0f);
    const Vector3 before = mars->CalcJDPosition(300.0);
    mars->OverridePosition = [](const Vector3& p, CalcOrbital&) { return p; };
    EXPECT_EQ(mars->CalcJDPosition(300.0), before);
    mars->OverridePosition = [](const Vector3& p, CalcOrbital&) { return p * 2.0f; };
    EXPECT_EQ(mars->CalcJDPosition(300.0), before * 2.0f);
    EXPECT_EQ(mars->_orbital.V, before);
}

TEST_F(ControlOrbits, EarthMoonAndCometEdges)
{
    // The Earth's spin before any position uses L = 0.
    auto* earth = Make<CalcEarth>("Earth");
    EXPECT_NEAR(earth->CalcJDRotation(10.25), -90.0, 1e-4);
    earth->CalcJDPosition(10.25);
    EXPECT_NEAR(earth->CalcJDRotation(10.25), -Deg::normalize(90.0f + earth->L), 1e-3);
    EXPECT_NEAR(earth->axialTilt, 23.4393f - 3.563e-7f * 10.25f, 1e-6);

    // The Moon turns with its orbit: its spin is minus its orbital longitude.
    auto* moon = Make<CalcMoon>("Moon");
    moon->SetJD(42.0);
    EXPECT_NE(moon->orbitalLon, 0.0f);
    EXPECT_FLOAT_EQ(moon->orbitalLon, moon->_orbital.Lon);
    EXPECT_FLOAT_EQ(moon->rotation, -moon->orbitalLon);

    // ISON stops at its perihelion.
    auto* ison = Make<CalcISON>("ISON");
    EXPECT_EQ(ison->CalcJDPosition(ison->tp + 500.0), ison->CalcJDPosition(ison->tp));
    EXPECT_NE(ison->CalcJDPosition(ison->tp - 100.0), ison->CalcJDPosition(ison->tp));
}

TEST_F(ControlOrbits, BadElementsEndTheNewtonLoop)
{
    auto* body = Make<CalcElliptic>();
    body->a0 = 1.0f;
    body->M0 = 10.0f;
    for (float e : {std::nanf(""), 5.0f, -3.0f}) {
        body->e0 = e;
        (void)body->CalcJDPosition(0.0);  // returns: the loop is bounded
    }
    body->e0 = 0.0f;
    const Vector3 p = body->CalcJDPosition(0.0);
    EXPECT_NEAR(p.magnitude(), 1.0f, 1e-6);
    EXPECT_NEAR(body->v, 10.0f, 1e-4);
}

}  // namespace
