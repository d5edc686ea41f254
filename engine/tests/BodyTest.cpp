/*
 * Checks bodies through their distances, display choice, surface geometry, light occlusion and
 * names. The tests build small scenes with Make and Planet. Those on BodyDisplay also put the body
 * at the focus of the view and run Walk, which has to happen before the display type is read.
 * Screen resolution, localization and the yellow dwarf hook are shared by the whole process, so
 * tests that set them affect later ones unless they are put back. View positions are the camera's
 * place relative to the object, so a body straight ahead has a negative z.
 */
#include "engine/tests/BodyTestKit.h"

#include "engine/ModelPlanet.h"
#include "engine/ScreenObject.h"
#include "orbits/CalcEphemeris.h"
#include "platform/gfx/Screen.h"
#include "platform/services/Localization.h"

#include <cmath>
#include <limits>

namespace Caelix::Tests {
namespace {

// Tangent of half a 60 degree view. A radius R fills the share s of the half view at the distance
// R / (s * tan 30).
constexpr float kTan30 = 0.57735026f;

TEST_F(BodyTest, ViewDistanceMaxByKindOfBody)
{
    Body* sun = Make<Body>("sun");
    sun->type = Body::BodyType::Star;
    sun->radius() = MDist(1.0f, 9);
    Body::CalculateViewDistanceMax(*sun, sun->_viewDistanceMax);
    // 173 R at share 0.01 is below the element's own bound of about 577 R.
    EXPECT_NEAR(sun->_viewDistanceMax.GetSize(9), 577.35f, 0.5f);

    Body* earth = Planet("earth", sun, 1.0f, 1.0f);
    Body::CalculateViewDistanceMax(*earth, earth->_viewDistanceMax);
    // The orbit of 1 AU fills a tenth of the half view at 1 / (0.1 * 0.57735) = 17.32 AU. Taken as
    // one side of a right triangle with the axis of 1 AU as the other, that gives sqrt(300 + 1) =
    // 17.35.
    const float expected = std::sqrt(1.0f + std::pow(1.0f / (0.1f * kTan30), 2.0f));
    EXPECT_NEAR(earth->_viewDistanceMax.GetSizeAU() / expected, 1.0f, 1e-3f);
    EXPECT_NEAR(expected, 17.35f, 0.01f);

    Body* companion = Make<Body>("companion", sun);
    companion->SetParent(sun);
    companion->type = Body::BodyType::Star;
    companion->radius() = MDist(1.0f, 9);
    companion->position().CopyFrom(MSpace());
    // A star with a parent is measured by its distance from it: 1 / (0.001 * 0.57735) = 1732 AU
    // for 1 AU. Its own radius would give just 577 * 1e9 m, about 3.9 AU.
    companion->position().SetAU(1.0f);
    Body::CalculateViewDistanceMax(*companion, companion->_viewDistanceMax);
    EXPECT_NEAR(companion->_viewDistanceMax.GetSizeAU(), 1732.0f, 2.0f);
}

TEST_F(BodyTest, EllipticOrbitWithoutAxisIsLoggedAndFallsBackToTheRadiusBound)
{
    Body* sun = Make<Body>("sun");
    // The semi-major axis is 0, so there is no orbit to measure. The bound then comes from the
    // radius, 577.35 times 1e6 m, and the missing axis is logged.
    Body* rock = Planet("rock", sun, 0.0f, 1.0f);
    rock->radius() = MDist(1.0f, 6);
    Body::CalculateViewDistanceMax(*rock, rock->_viewDistanceMax);
    EXPECT_TRUE(Logged("Cannot Find View Distance Max - No SM Axis found for ID[rock]"));
    EXPECT_NEAR(rock->_viewDistanceMax.GetSize(6), 577.35f, 0.5f);
}

TEST_F(BodyTest, PositionAtADayComesFromTheOrbitAndNaNChangesNothing)
{
    Body* sun = Make<Body>("sun");
    Body* earth = Planet("earth", sun, 1.0f, 1.0f);
    earth->UpdatePositionRotationAndRadius(0.0);
    EXPECT_NEAR(earth->position().GetSizeAU(), 1.0f, 1e-3f);
    EXPECT_TRUE(earth->radius() == MDist(6.371f, 6));
    const Plat::Vector3 before = earth->position().GetVector(11);
    // A day that is not a number must leave the last good position exactly as it was, hence the
    // comparison without a tolerance.
    earth->UpdatePositionRotationAndRadius(std::nan(""));
    EXPECT_EQ(earth->position().GetVector(11), before);
    earth->UpdatePositionRotationAndRadius(365.25 / 4.0);
    // A quarter of a year is a quarter turn, a chord of about 1.41 AU. At exponent 11 that is
    // about 2.1, well above the limit of 1.
    EXPECT_GT((earth->position().GetVector(11) - before).magnitude(), 1.0f);
}

// A planet model whose screen record is a sphere; the body is at `distance`
// metres straight ahead of the camera.
class BodyDisplay : public BodyTest {
protected:
    // Makes a ball of radius 1 m as the focus of the view and moves the camera back by the given
    // distance. Without a model just the particle can be shown.
    Body* Placed(float distanceMetres, bool withModel)
    {
        Body* b = Make<Body>("ball");
        b->radius() = MDist(1.0f, 0);
        if (withModel) {
            Plat::SceneObject* m = Plat::SceneObject::Create("Model", &b->sceneObject());
            b->modelPlanet = m->AddComponent<ModelPlanet>();
            b->model = b->modelPlanet.get();
        }
        view->target().focus().SetElement(b);
        view->target().position().SetVector(0.0f, 0.0f, -distanceMetres);
        return b;
    }
};

TEST_F(BodyDisplay, DisplayTypeFollowsSwitchesAndPixelSize)
{
    Plat::Screen::SetResolution(1000, 1000);
    // The camera has to be told the new resolution too, since the pixel limits in the cases assume
    // a height of 1000.
    view->camera().CheckUpdateResolution(1000.0f, 1000.0f);
    struct Case {
        float distance;
        bool model, enableDisplay, enableModel, enableParticle;
        Body::DisplayType expected;
    };
    // At distance 10 the ball is about 174 pixels high, and at 5000 about 0.35, so there the model
    // drops out. The display switch overrules the others, and the particle needs neither a model
    // nor a minimum size.
    const Case cases[] = {
        {10.0f, true, true, true, true, Body::DisplayType::ModelAndParticle},
        {10.0f, true, true, true, false, Body::DisplayType::Model},
        {10.0f, true, false, true, true, Body::DisplayType::None},
        {10.0f, true, true, false, true, Body::DisplayType::Particle},
        // Beyond about 1732 radii a sphere is below one pixel of 1000.
        {5000.0f, true, true, true, true, Body::DisplayType::Particle},
        {5000.0f, true, true, true, false, Body::DisplayType::None},
        {10.0f, false, true, true, true, Body::DisplayType::Particle},
    };
    for (const Case& c : cases) {
        Body* b = Placed(c.distance, c.model);
        b->enableDisplay = c.enableDisplay;
        b->enableModel = c.enableModel;
        b->enableParticle = c.enableParticle;
        Walk();
        EXPECT_EQ(b->displayType(), c.expected) << "distance " << c.distance;
        // Removed at once, so that the next case walks a scene with its own ball alone.
        Plat::Object::DestroyImmediate(&b->sceneObject());
    }
}

TEST_F(BodyDisplay, RefusedDayAtTheFocusIsLoggedAndNotAttached)
{
    Body* b = Placed(10.0f, false);
    auto* c = b->sceneObject().AddComponent<CalcEphemeris>();
    c->launchDateJD = 100.0;
    // The samples span day 100 to 200 and the launch is on day 100, so day 50 lies before both and
    // has no position. The walk must then return an empty list.
    c->jds = {100.0, 200.0};
    c->vectors = {Plat::Vector3::zero, Plat::Vector3::one};
    date->jd = 50.0;
    EXPECT_TRUE(Walk().empty());
    EXPECT_TRUE(Logged("Error - Body Which is Focus of ViewTarget has Invalid JD"));
}

TEST_F(BodyTest, EdgePointAndEdgeDistanceFromABodyFrame)
{
    Body* b = Make<Body>("ball");
    b->radius() = MDist(1.0f, 0);
    Plat::SceneObject* m = Plat::SceneObject::Create("Model", &b->sceneObject());
    b->modelPlanet = m->AddComponent<ModelPlanet>();
    MSpace viewPosition;
    // The body 2 units ahead: its view position is the camera minus the body.
    viewPosition.SetVector(0.0f, 0.0f, -2.0f);
    Plat::Vector3 edge;
    // A ray slightly above the centre meets the rim above.
    const Plat::Vector3 ray = Plat::Vector3::Normalize(Plat::Vector3(0.0f, 0.1f, 1.0f));
    ASSERT_TRUE(b->GetNearestPointOnEdgeFromRay(viewPosition, Plat::Quaternion::identity, ray, edge));
    // The rim seen from distance 2 of a unit sphere: tangent points at 30 degrees.
    EXPECT_NEAR(Plat::Vector3::Angle(Plat::Vector3::forward, edge), 30.0f, 0.01f);
    EXPECT_GT(edge.y, 0.0f);
    // The sign tells the side: negative while the ray is inside the rim, at 5.7 against 30
    // degrees, and positive for the 45 degree ray below.
    const float inside = b->CalculateEdgeDistancePercentFromRay(viewPosition, Plat::Quaternion::identity, ray, edge);
    EXPECT_LT(inside, 0.0f);
    const Plat::Vector3 outsideRay = Plat::Vector3::Normalize(Plat::Vector3(0.0f, 1.0f, 1.0f));
    EXPECT_GT(b->CalculateEdgeDistancePercentFromRay(viewPosition, Plat::Quaternion::identity, outsideRay, edge), 0.0f);

    // The camera is now 0.4 % of the radius above the surface, too close for a usable rim. One
    // method reports this by false and the other by NaN, which callers must test for, as every
    // ordered comparison with NaN is false.
    viewPosition.SetVector(0.0f, 0.0f, -1.004f);
    EXPECT_FALSE(b->GetNearestPointOnEdgeFromRay(viewPosition, Plat::Quaternion::identity, ray, edge));
    EXPECT_TRUE(
        std::isnan(b->CalculateEdgeDistancePercentFromRay(viewPosition, Plat::Quaternion::identity, ray, edge)));
}

TEST_F(BodyTest, GroundPointIsStraightBelowTheCameraOnAnEllipsoid)
{
    Body* b = Planet("flat", nullptr, 1.0f, 1.0f);
    // Flattens the body to half its radius along y, so its pole lies 0.5 from the centre and not
    // 1.
    b->calc()->radiusScale = Plat::Vector3(1.0f, 0.5f, 1.0f);
    b->radius() = MDist(1.0f, 0);
    MSpace viewPosition;
    viewPosition.SetVector(0.0f, 3.0f, 0.0f);  // camera 3 units above the centre
    Plat::Vector3 ground;
    int space = 0;
    b->CalculateViewPositionOnGround(viewPosition, Plat::Quaternion::identity, ground, space);
    EXPECT_NEAR(ground.y, -2.5f, 1e-4f);  // the centre at -3, the pole at half the radius
    float distance = 0.0f;
    b->CalculateDistanceFromGround(viewPosition, Plat::Quaternion::identity, distance, space);
    EXPECT_NEAR(distance, 2.5f, 1e-4f);
    // Five decades apart: the centre stands in for the ground.
    viewPosition.SetVector(0.0f, 3.0f, 0.0f);
    // The view position is now on a scale of 1e6 while the radius is 1 at exponent 0, so the
    // body's size no longer matters. The result comes back in the exponent of the view position.
    viewPosition.space(6);
    b->CalculateViewPositionOnGround(viewPosition, Plat::Quaternion::identity, ground, space);
    EXPECT_EQ(space, 6);
    EXPECT_NEAR(ground.y, 3.0f, 1e-6f);
}

TEST_F(BodyTest, NearerPointAgainstTheVisibleSurface)
{
    Body* b = Make<Body>("ball");
    b->radius() = MDist(1.0f, 0);
    MSpace body;
    // The centre is 5 ahead and the radius is 1, so the near surface is at 4. The points at 6 and
    // 4.5 lie behind it, and the point at 3 lies in front.
    body.SetVector(0.0f, 0.0f, -5.0f);
    MSpace point;
    point.SetVector(0.0f, 0.0f, -6.0f);  // beyond the centre
    EXPECT_FALSE(b->IsPointNearer(body, Plat::Quaternion::identity, point));
    point.SetVector(0.0f, 0.0f, -3.0f);  // in front of the near surface
    EXPECT_TRUE(b->IsPointNearer(body, Plat::Quaternion::identity, point));
    point.SetVector(0.0f, 0.0f, -4.5f);  // inside the body
    EXPECT_FALSE(b->IsPointNearer(body, Plat::Quaternion::identity, point));
    // From 0.2 off the centre of a ball of radius 1 there is no near surface in front of the
    // camera, and a point at 0.1 still counts as nearer.
    body.SetVector(0.0f, 0.0f, -0.2f);  // the camera inside the body
    point.SetVector(0.0f, 0.0f, -0.1f);
    EXPECT_TRUE(b->IsPointNearer(body, Plat::Quaternion::identity, point));
}

TEST_F(BodyDisplay, LightOcclusionBySizeAndInside)
{
    Plat::Screen::SetResolution(1000, 1000);
    view->camera().CheckUpdateResolution(1000.0f, 1000.0f);
    MSpace light;
    // A million units ahead, far behind both balls, so a ball in front of the camera can cover it.
    light.SetVector(0.0f, 0.0f, -1.0e6f);
    Body* far = Placed(1000.0f, true);  // about 0.17 % of the screen
    Walk();
    ASSERT_EQ(far->displayType(), Body::DisplayType::ModelAndParticle);
    // The ball is still drawn, at under two pixels, but is too small to dim the light at all.
    EXPECT_EQ(far->CalculateLightOcclusionIntensity(light), 0.0f);
    far->FinalizeView();
    Plat::Object::DestroyImmediate(&far->sceneObject());

    Body* near = Placed(3.0f, true);
    Walk();
    // Place the model as the finalize step would, with the light straight behind.
    near->modelPlanet->transform().localPosition(Plat::Vector3(0.0f, 0.0f, 3.0f));
    EXPECT_NEAR(near->CalculateLightOcclusionIntensity(light), 1.0f, 1e-5f);
    // Light well off to the side: free.
    MSpace side;
    // This light stands 45 degrees off the axis, while the ball at distance 3 covers about 19.5
    // degrees, the arcsine of 1/3.
    side.SetVector(-1.0e6f, 0.0f, -1.0e6f);
    EXPECT_NEAR(near->CalculateLightOcclusionIntensity(side), 0.0f, 1e-5f);
    // Camera inside the model's unit sphere.
    near->modelPlanet->transform().localPosition(Plat::Vector3(0.0f, 0.0f, 0.5f));
    // Inside the ball the light is fully covered whatever its direction, and the result is exactly
    // 1.
    EXPECT_EQ(near->CalculateLightOcclusionIntensity(light), 1.0f);
}

TEST(ScreenObjectSizes, SphereShareDistanceAndDefaults)
{
    Plat::Scene scene;
    // This test has no fixture, so it installs its own scene and must restore the earlier one,
    // together with the screen, at the end.
    Plat::Scene* previous = Plat::Scene::SetCurrent(&scene);
    Plat::Screen::SetResolution(1000, 1000);
    ScreenObject* s = scene.CreateObject("s")->AddComponent<ScreenObject>();
    EXPECT_TRUE(s->visible());  // no input yet
    s->type = ScreenObject::Type::Sphere;
    s->SetMSpace(60.0f, MDist(1.0f, 0), MDist(2.0f, 0), 1.0f);
    // A ball of radius 1 seen from 2 has its rim at 30 degrees, the edge of a 60 degree view, so
    // it fills the height exactly.
    EXPECT_NEAR(s->screenSizePer(), 1.0f, 1e-5f);
    EXPECT_NEAR(s->screenSizePX(), 1000.0f, 0.01f);
    s->SetMSpace(60.0f, MDist(1.0f, 0), MDist(1700.0f, 0), 1.0f);
    EXPECT_TRUE(s->visible());
    // 1.76 at exponent 3 is 1760, past the limit of 1732 where the ball shrinks to one pixel of
    // 1000. The distance of 1700 before it was still inside. A hidden object reports a size of 0
    // and not its fraction of a pixel.
    s->SetMSpace(60.0f, MDist(1.0f, 0), MDist(1.76f, 3), 1.0f);
    EXPECT_FALSE(s->visible());
    EXPECT_EQ(s->screenSizePX(), 0.0f);
    EXPECT_NEAR(s->mDistanceMax.GetSize(0), 1732.05f, 0.5f);
    // A new screen height rescales the pixels at once.
    s->SetMSpace(60.0f, MDist(1.0f, 0), MDist(2.0f, 0), 1.0f);
    EXPECT_NEAR(s->screenSizePX(), 1000.0f, 0.01f);
    Plat::Screen::SetResolution(1000, 500);
    // The inputs are the same as before, so the change of screen height alone must lead to the new
    // size.
    s->SetMSpace(60.0f, MDist(1.0f, 0), MDist(2.0f, 0), 1.0f);
    EXPECT_NEAR(s->screenSizePX(), 500.0f, 0.01f);
    Plat::Screen::Reset();
    scene.DestroyAll(false);
    Plat::Scene::SetCurrent(previous);
}

// Works with a handful of made-up terms in place of the content files, so each test knows exactly
// which names are missing.
class BodyNames : public BodyTest {
protected:
    void SetUp() override
    {
        BodyTest::SetUp();
        auto& loc = Plat::Localization::Instance();
        loc.Clear();
        Plat::Localization::Source source;
        source.name = "test";
        // A missing term gives empty text, so an id shown as the name comes from the body's own
        // fallback and not from the localization.
        source.onMissingTranslation = Plat::Localization::MissingTranslation::Empty;
        Plat::Localization::Language en{"English", "en", {}};
        en.terms["objects/list/planets/earth"] = "Earth";
        en.terms["objects/types/planetTypes/terrestrialPlanet"] = "Terrestrial planet";
        en.terms["objects/list/spacecrafts/voyager1"] = "Voyager 1";
        // The ending "_abbr" marks the short name of a spacecraft. "voyager1" has none, which
        // tests the step from the short name to the full one.
        en.terms["objects/list/spacecrafts/nh_abbr"] = "NH";
        en.terms["objects/list/spacecrafts/nh"] = "New Horizons";
        en.terms["objects/list/sun"] = "Sun";
        Plat::Localization::Language de{"German", "de", {}};
        de.terms["objects/list/planets/earth"] = "Erde";
        de.terms["objects/list/sun"] = "Sonne";
        source.languages = {en, de};
        loc.AddSource(source);
        // The language is chosen after the source that defines it has been added.
        loc.CurrentLanguage("English");
    }
    void TearDown() override
    {
        Plat::Localization::Instance().Clear();
        BodyTest::TearDown();
    }
};

TEST_F(BodyNames, NamesPerLanguageWithTheCache)
{
    Body* earth = Make<Body>("earth");
    Body* moon = Make<Body>("moon", earth);
    moon->type = Body::BodyType::Moon;
    moon->SetParent(earth);
    EXPECT_EQ(earth->GetLocalizedName(), "Earth");
    // A moon's path runs through its parent. No term exists for it here, so the name below falls
    // back to the id.
    EXPECT_EQ(Body::GetLocalizedPath(*moon), "objects/list/planets/earth/moon");
    EXPECT_EQ(moon->GetLocalizedName(), "moon");
    Plat::Localization::Instance().CurrentLanguage("German");
    EXPECT_EQ(earth->GetLocalizedName(), "Erde");
    // The cache holds until the language changes or it is cleared.
    earth->id = "terra";
    EXPECT_EQ(earth->GetLocalizedName(), "Erde");
    earth->ClearLocalizedName();
    // "terra" has no term in either language, so once the cache is cleared the new id itself is
    // shown.
    EXPECT_EQ(earth->GetLocalizedName(), "terra");
}

TEST_F(BodyNames, SpacecraftAndFinerKinds)
{
    Body* v1 = Make<Body>("voyager1");
    v1->type = Body::BodyType::Spacecraft;
    EXPECT_EQ(v1->GetSpacecraftLocalizedName(true), "Voyager 1");
    Body* nh = Make<Body>("nh");
    nh->type = Body::BodyType::Spacecraft;
    // true asks for the short name and false for the full one. "probe" has neither and shows its
    // id.
    EXPECT_EQ(nh->GetSpacecraftLocalizedName(true), "NH");
    EXPECT_EQ(nh->GetSpacecraftLocalizedName(false), "New Horizons");
    Body* none = Make<Body>("probe");
    none->type = Body::BodyType::Spacecraft;
    EXPECT_EQ(none->GetSpacecraftLocalizedName(true), "probe");

    Body* earth = Make<Body>("earth");
    // The type is left at its default here, and the finer kind is found from the id "earth".
    EXPECT_EQ(Body::GetLocalizedTypePathAlt(*earth), "objects/types/planetTypes/terrestrialPlanet");
    EXPECT_EQ(Body::GetLocalizedTypeNameAlt(*earth), "Terrestrial planet");
    Body* sun = Make<Body>("sun");
    sun->type = Body::BodyType::Star;
    EXPECT_EQ(Body::GetLocalizedTypePathAlt(*sun), "");
    // The name of the Sun's finer kind comes from a static hook, as the path for a star is empty.
    // It is set back to null to keep it from reaching later tests, and without it the id is shown.
    Body::yellowDwarfName() = [] { return std::string("Yellow dwarf"); };
    EXPECT_EQ(Body::GetLocalizedTypeNameAlt(*sun), "Yellow dwarf");
    Body::yellowDwarfName() = nullptr;
    EXPECT_EQ(Body::GetLocalizedTypeNameAlt(*sun), "sun");
}

TEST_F(BodyNames, TheSunIsNamedByItsTermOutsideTheStarGroup)
{
    // The scene's Sun is no key child of a star group here: it was shown as
    // "sun" on its card.
    Body* sun = Make<Body>("sun");
    sun->type = Body::BodyType::Star;
    // The id "sun" has a term path of its own. Another star without a group, like "starX" below,
    // gets an empty path and is named by its id.
    EXPECT_EQ(Body::GetLocalizedPath(*sun), "objects/list/sun");
    EXPECT_EQ(sun->GetLocalizedName(), "Sun");
    Plat::Localization::Instance().CurrentLanguage("German");
    EXPECT_EQ(sun->GetLocalizedName(), "Sonne");
    Body* other = Make<Body>("starX");
    other->type = Body::BodyType::Star;
    EXPECT_EQ(Body::GetLocalizedPath(*other), "");
    EXPECT_EQ(other->GetLocalizedName(), "starX");
}

TEST_F(BodyNames, UnknownKindIsLoggedAndFallsBackToTheID)
{
    Body* odd = Make<Body>("odd");
    // A value outside the listed kinds, as a damaged file could bring. It must lead to a log entry
    // and the id, not to a crash or an empty name.
    odd->type = static_cast<Body::BodyType>(42);
    EXPECT_EQ(odd->GetLocalizedName(), "odd");
    EXPECT_TRUE(Logged("localized path not found for body"));
}

}  // namespace
}  // namespace Caelix::Tests
