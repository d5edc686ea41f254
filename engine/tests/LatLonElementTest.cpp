/*
 * Checks how an element is placed on a parent body from latitude, longitude and altitude, and how
 * sky markers are placed from ra and de. The tests set the input fields and then call
 * UpdateLatLon, or UpdatePositionRotationAndRadius, which recomputes only when an input has
 * changed. Radius and shape come from the parent, so the parent link must be set before placing. A
 * marker works in two steps: its position comes from the sky coordinates, and FinalizeView later
 * scales it for the camera.
 */
#include "engine/LatLonElement.h"
#include "engine/TestRaDeElement.h"
#include "engine/ViewGroup.h"
#include "engine/location/Geo.h"
#include "engine/tests/BodyTestKit.h"
#include "orbits/Calc.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"

#include <cmath>
#include <limits>

namespace Caelix::Tests {
namespace {

// Compares each axis separately so a failure names the one that is off. A tolerance of 0 demands
// equal values, which the tests use to prove that nothing was recomputed.
void ExpectNear(const Plat::Vector3& actual, const Plat::Vector3& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class LatLonTest : public BodyTest {
protected:
    void SetUp() override
    {
        BodyTest::SetUp();
        planet = Make<Body>("earth");
        planet->radius() = MDist(6.371f, 6);
        site = Make<LatLonElement>("site", planet);
        site->SetParent(planet);
    }
    Body* planet = nullptr;
    LatLonElement* site = nullptr;
};

// The direction is (-cos lat sin lon, sin lat, cos lat cos lon): north is +y, and longitude 90
// points to -x. For lat 45, lon 180 this gives (0, s, -s). At a pole cos lat is 0, so longitude
// 123 changes nothing.
TEST_F(LatLonTest, PlacesOnTheSurfaceUprightAtTheCoordinates)
{
    const float s = std::sqrt(0.5f);
    struct Case {
        float lat, lon;
        Plat::Vector3 direction;
    };
    const Case cases[] = {
        {0.0f, 0.0f, {0.0f, 0.0f, 1.0f}},    {90.0f, 0.0f, {0.0f, 1.0f, 0.0f}},  {90.0f, 123.0f, {0.0f, 1.0f, 0.0f}},
        {-90.0f, 0.0f, {0.0f, -1.0f, 0.0f}}, {0.0f, 90.0f, {-1.0f, 0.0f, 0.0f}}, {0.0f, -90.0f, {1.0f, 0.0f, 0.0f}},
        {45.0f, 180.0f, {0.0f, s, -s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lat " << c.lat << " lon " << c.lon);
        site->lat = c.lat;
        site->lon = c.lon;
        site->UpdatePositionRotationAndRadius(*view);
        EXPECT_TRUE(site->includeParentRotation);
        EXPECT_EQ(site->position().space(), 6);
        ExpectNear(site->position().vector(), c.direction * 6.371f, 1e-4f);
        // Upright: the element's up axis is the surface normal.
        ExpectNear(site->rotation() * Plat::Vector3::up, c.direction, 1e-5f);
    }
}

TEST_F(LatLonTest, AltitudeAddsOrSubtractsInTheRadiusUnit)
{
    site->altitude = MDist(100.0f, 3);  // 100 km = 0.1 x 10^6 m
    site->UpdateLatLon();
    EXPECT_NEAR(site->position().size(), 6.471f, 1e-4f);
    site->altitudeInverse = true;
    site->UpdateLatLon();
    EXPECT_NEAR(site->position().size(), 6.271f, 1e-4f);
    // Deeper than the radius stops at the centre, still upright on the point above.
    site->altitude = MDist(7.0f, 6);
    // 6.371 - 7 would be negative and put the point on the far side of the planet, so the distance
    // stops at 0. A zero position has no direction, so the rotation must come from the
    // coordinates.
    site->UpdateLatLon();
    EXPECT_FLOAT_EQ(site->position().vector().magnitude(), 0.0f);
    ExpectNear(site->rotation() * Plat::Vector3::up, Plat::Vector3(0.0f, 0.0f, 1.0f), 1e-5f);
}

TEST_F(LatLonTest, ParentShapeScalesTheSurfacePointBeforeTheAltitude)
{
    auto* calc = planet->sceneObject().AddComponent<Calc>();
    calc->radiusScale = Plat::Vector3(1.0f, 0.5f, 1.0f);
    planet->radius() = MDist(2.0f, 0);
    site->lat = 90.0f;
    site->UpdateLatLon();
    ExpectNear(site->position().vector(), Plat::Vector3(0.0f, 1.0f, 0.0f), 1e-5f);
    site->altitude = MDist(0.5f, 0);
    site->UpdateLatLon();
    ExpectNear(site->position().vector(), Plat::Vector3(0.0f, 1.5f, 0.0f), 1e-5f);
}

TEST_F(LatLonTest, RecomputesOnlyWhenAnInputChanged)
{
    site->lat = 10.0f;
    site->UpdatePositionRotationAndRadius(*view);
    const Plat::Vector3 placed = site->position().vector();
    // A second update with nothing changed leaves a tampered position alone.
    site->position().SetVector(1.0f, 2.0f, 3.0f);
    // The tampered position works as a probe: a recompute would overwrite it, so finding it intact
    // proves that the update was skipped.
    site->UpdatePositionRotationAndRadius(*view);
    ExpectNear(site->position().vector(), Plat::Vector3(1.0f, 2.0f, 3.0f), 0.0f);
    // The same radius written in another exponent is no change either.
    planet->radius() = MDist(6371.0f, 3);
    // 6371 x 10^3 equals 6.371 x 10^6, so the change test has to compare lengths and not the
    // stored number and exponent.
    site->UpdatePositionRotationAndRadius(*view);
    ExpectNear(site->position().vector(), Plat::Vector3(1.0f, 2.0f, 3.0f), 0.0f);
    // Only the parent's radius changed: placed again.
    planet->radius() = MDist(3.0f, 6);
    site->UpdatePositionRotationAndRadius(*view);
    ExpectNear(site->position().vector(), placed * (3.0f / 6.371f), 1e-4f);
}

// With a Geo set, its location replaces lat and lon. The altitude and its inverse flag are reset
// too, which puts the element on the surface at 6.371.
TEST_F(LatLonTest, FollowsTheObserverLocationAndClearsItsAltitude)
{
    Geo* geo = scene_.CreateObject("Geo")->AddComponent<Geo>();
    geo->SetLocation(52.5f, 13.4f, false);
    site->geo = geo;
    site->altitude = MDist(5.0f, 3);
    site->altitudeInverse = true;
    site->UpdatePositionRotationAndRadius(*view);
    EXPECT_FLOAT_EQ(site->lat, 52.5f);
    EXPECT_FLOAT_EQ(site->lon, 13.4f);
    EXPECT_FLOAT_EQ(site->altitude.size(), 0.0f);
    EXPECT_FALSE(site->altitudeInverse);
    EXPECT_NEAR(site->position().size(), 6.371f, 1e-4f);
    float lat = 0.0f;
    float lon = 0.0f;
    site->position().GetLatLon(lat, lon);
    EXPECT_NEAR(lat, 52.5f, 1e-3f);
    // Longitudes are equal modulo 360, so the remainder accepts -346.6 as well as 13.4.
    EXPECT_NEAR(std::remainder(lon - 13.4f, 360.0f), 0.0f, 1e-3f);

    // An altitude given again is cleared at every update; without the flag it stays.
    site->altitude = MDist(5.0f, 3);
    site->UpdatePositionRotationAndRadius(*view);
    EXPECT_FLOAT_EQ(site->altitude.size(), 0.0f);
    site->clearAltitudeOnSourceGeo = false;
    site->altitude = MDist(5.0f, 3);
    site->UpdatePositionRotationAndRadius(*view);
    // 5 km is 0.005 x 10^6 m, and 6.371 + 0.005 = 6.376. It is added because the earlier updates
    // left altitudeInverse false.
    EXPECT_NEAR(site->position().size(), 6.376f, 1e-4f);
}

TEST_F(LatLonTest, RelativePositionSearchPlacesTheElementFirst)
{
    MSpace position;
    Plat::Quaternion rotation;
    // Only the field is set and no update is called, so the search itself must place the element;
    // otherwise it would work from a position that ignores this latitude.
    site->lat = 90.0f;
    ASSERT_TRUE(site->FindRelativePositionAndRotationOfElement(planet->selfTarget(), position, rotation, nullptr,
                                                               std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FLOAT_EQ(site->lastLat, 90.0f);
    ExpectNear(position.GetVector(6), Plat::Vector3(0.0f, 6.371f, 0.0f), 1e-4f);
}

TEST_F(LatLonTest, MissingParentOrBadCoordinatesLogOnceAndKeepThePlacement)
{
    LatLonElement* orphan = Make<LatLonElement>("orphan");
    orphan->position().SetVector(1.0f, 1.0f, 1.0f);
    orphan->UpdatePositionRotationAndRadius(*view);
    // The second update meets the same missing parent, and the message must still appear only
    // once.
    orphan->UpdatePositionRotationAndRadius(*view);
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "lat lon element must have parent element"), 1);
    ExpectNear(orphan->position().vector(), Plat::Vector3(1.0f, 1.0f, 1.0f), 0.0f);

    // A valid placement comes first, so the bad values that follow have something to preserve.
    site->UpdateLatLon();
    const Plat::Vector3 placed = site->position().vector();
    site->lat = std::numeric_limits<float>::quiet_NaN();
    site->UpdateLatLon();
    // A second kind of bad value, while lat is still NaN. The message is expected once for the
    // element, not once for each bad input.
    site->lon = std::numeric_limits<float>::infinity();
    site->UpdateLatLon();
    ExpectNear(site->position().vector(), placed, 0.0f);
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "lat lon element coordinates are not numbers [site]"), 1);
}

// ---- Sky markers ---------------------------------------------------------------------------

TEST(TestRaDeElement, SkyDirectionsTiltFromEquatorToEcliptic)
{
    const float e = TestRaDeElement::kObliquity * 3.14159265f / 180.0f;
    struct Case {
        float ra, de;
        Plat::Vector3 direction;
    };
    // Ra is in hours, so 6 is a quarter turn and 12 points to -x. The tilt turns about x, which
    // leaves ra 0 and 12 on the equator unchanged, while the pole leans from +y to (0, cos e, sin
    // e).
    const Case cases[] = {
        {0.0f, 0.0f, {1.0f, 0.0f, 0.0f}},
        {12.0f, 0.0f, {-1.0f, 0.0f, 0.0f}},
        {6.0f, 0.0f, {0.0f, -std::sin(e), std::cos(e)}},
        {0.0f, 90.0f, {0.0f, std::cos(e), std::sin(e)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ra " << c.ra << " de " << c.de);
        MSpace p;
        TestRaDeElement::SetPositionFromRaDe(p, c.ra, c.de);
        // With no distance given, the marker is put one parsec away, expressed in units of 10^16
        // m.
        EXPECT_EQ(p.space(), 16);
        ExpectNear(p.vector(), c.direction * MDist::PcToM16, 1e-5f);
    }
}

TEST_F(LatLonTest, SkyMarkerTakesItsDistanceAndKeepsItsPixelHeight)
{
    auto* marker = Make<TestRaDeElement>("marker");
    marker->ra = 0.0f;
    // An explicit distance replaces the parsec, and the position takes over its exponent, 11.
    marker->distance = MDist(2.0f, 11);
    marker->UpdatePositionFromRaDe();
    EXPECT_EQ(marker->position().space(), 11);
    ExpectNear(marker->position().vector(), Plat::Vector3(2.0f, 0.0f, 0.0f), 1e-5f);

    ViewGroup* group = scene_.CreateObject("Group")->AddComponent<ViewGroup>();
    group->Init(*view, 0, 0.0f);
    marker->view = view;
    marker->viewGroup = group;
    view->camera().screenHeight = 800.0f;
    struct Case {
        float distance, fov;
    };
    for (const Case c : {Case{1.0f, 60.0f}, Case{250.0f, 60.0f}, Case{40.0f, 20.0f}, Case{1e6f, 90.0f}}) {
        SCOPED_TRACE(testing::Message() << "distance " << c.distance << " fov " << c.fov);
        // The field of view is set on the group's camera, while the screen height was set on the
        // view's; the marker's scale depends on both.
        group->camera->fieldOfView(c.fov);
        marker->transform().position(Plat::Vector3(0.0f, 0.0f, c.distance));
        marker->FinalizeView();
        // The object's height in pixels: scale x share of one unit x screen height.
        const float unitShare = 1.0f / (2.0f * std::tan(c.fov * 0.5f * 3.14159265f / 180.0f) * c.distance);
        // The scale must grow with distance to hold 10 pixels. At distance 1 and 60 degrees one
        // unit covers 0.866 of the height, or 692.8 pixels, so the scale is about 0.0144; at 250
        // it is about 3.61.
        EXPECT_NEAR(marker->transform().localScale().x * unitShare * 800.0f, 10.0f, 1e-3f);
    }
    // At the camera the last scale is kept.
    const float kept = marker->transform().localScale().x;
    // At zero distance the rule would shrink the marker to nothing, so FinalizeView must leave the
    // scale of the last case in place.
    marker->transform().position(Plat::Vector3::zero);
    marker->FinalizeView();
    EXPECT_FLOAT_EQ(marker->transform().localScale().x, kept);
}

}  // namespace
}  // namespace Caelix::Tests
