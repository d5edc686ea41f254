/*
 * Checks how real radii and distances of bodies give way to schematic ones under two factors
 * between 0 and 1, one for sizes and one for distances. The fixture builds a small solar system
 * whose orbits stand still, so a value that moves away from its real one was moved by the
 * schematizer. Frame first invokes the view's start event and then updates the bodies, and the
 * tests read radii and positions after that. Both factors can be set at once or through a tween,
 * and with both at zero the mode switches itself off and the real values return.
 */
#include "view_addons/enablers/Schematizer.h"

#include "engine/Body.h"
#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/View.h"
#include "engine/base/Date.h"
#include "orbits/Calc.h"
#include "platform/core/SceneObject.h"
#include "render/SchematicAsteroidField.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Caelix::ViewAddons::Tests {
namespace {

constexpr float kAU = 1.495978707e11f;

// An orbit that stands still at a fixed place, running the hooks like the
// real kinds do.
class FixedCalc : public Calc {
public:
    // Offset from the parent in units of 10^atSpace metres; with atSpace left at 0 it is plain
    // metres.
    Plat::Vector3 at;
    int atSpace = 0;
    void SetJD(double dayNumber) override
    {
        // Goes through CalcJDPosition instead of copying `at`, so an override hook also acts on
        // the stored position.
        jd = dayNumber;
        CalcJDPosition(dayNumber, position);
    }
    void CalcJDPosition(double dayNumber, MSpace& result) override
    {
        result.vector(at);
        result.space(atSpace);
        // Runs last, once the real position stands in the result, so a hook can read that value
        // and replace it. Without this call the overridden distances would not show up in these
        // bodies.
        RunOverrideHook(dayNumber, result);
    }
};

float AU(const MDist& d) { return d.GetSize(0) / kAU; }

float DistanceAU(const MSpace& p) { return p.GetVector(0).magnitude() / kAU; }

class SchematizerTest : public ::testing::Test {
protected:
    Plat::Testing::TestHost host;
    Engine* engine = nullptr;
    View* view = nullptr;
    Schematizer* schem = nullptr;
    Body *sun = nullptr, *earth = nullptr, *moon = nullptr, *jupiter = nullptr, *comet = nullptr, *io = nullptr;
    SchematicAsteroidField *asteroids = nullptr, *kuiper = nullptr;

    void SetUp() override
    {
        RegisterEngineComponents(host.registry());
        Plat::SceneObject* engineObject = Plat::SceneObject::Create("Engine");
        engine = engineObject->AddComponent<Engine>();
        engine->date = engineObject->AddComponent<Date>();
        // FixedCalc ignores the day when it places a body, so the clock's value reaches only the
        // hooks and does not move anything by itself.
        engine->date->jd = 9000.0;
        view = Plat::SceneObject::Create("View")->AddComponent<View>();
        engine->view = view;
        sun = MakeBody("sun", nullptr, 0.0f, 6.957e8f, Body::BodyType::Star);
        earth = MakeBody("earth", sun, 1.0f * kAU, 6.371e6f, Body::BodyType::Planet);
        moon = MakeBody("moon", earth, 3.844e8f, 1.7374e6f, Body::BodyType::Moon);
        jupiter = MakeBody("jupiter", sun, 5.2f * kAU, 6.9911e7f, Body::BodyType::Planet);
        comet = MakeBody("halley", sun, 3.0f * kAU, 5.5e3f, Body::BodyType::Comet);
        // Io has no entry in the radius table, so it shows that unlisted bodies keep their real
        // size.
        io = MakeBody("io", jupiter, 4.217e8f, 1.8216e6f, Body::BodyType::Moon);
        view->target().focus().SetElement(earth);
        asteroids = Plat::SceneObject::Create("asteroidBelt")->AddComponent<SchematicAsteroidField>();
        kuiper = Plat::SceneObject::Create("kuiperBelt")->AddComponent<SchematicAsteroidField>();
        schem = Plat::SceneObject::Create("Schematizer")->AddComponent<Schematizer>();
        // The belts are assigned before Init because their schematic radii are expected right
        // after set-up, before any frame has run.
        schem->asteroidBelt = asteroids;
        schem->kuiperBelt = kuiper;
        schem->Init(*view);
    }

    Body* MakeBody(const std::string& id, Body* parent, float distanceM, float radiusM, Body::BodyType type)
    {
        Plat::SceneObject* object = Plat::SceneObject::Create(id);
        FixedCalc* calc = object->AddComponent<FixedCalc>();
        calc->at = Plat::Vector3(0.0f, 0.0f, distanceM);
        calc->radius = MDist(radiusM, 0);
        Body* b = object->AddComponent<Body>();
        b->id = id;
        b->type = type;
        if (parent) parent->AddChild(b->selfTarget());
        return b;
    }

    // One view start, then every body's update at the clock's day number.
    void Frame()
    {
        // The start event has to come before the updates: the bodies then compute their values
        // with the hooks as that event left them. In the reverse order a change to the tree would
        // show one frame late.
        view->onUpdateView_Start.Invoke();
        for (Body* b : {sun, earth, moon, jupiter, comet, io}) b->UpdatePositionRotationAndRadius(engine->date->jd);
    }
};

TEST_F(SchematizerTest, TablesHoldTheSchematicRadiiAndTheRow)
{
    struct Case {
        const char* id;
        float au;
    };
    const Case sizes[] = {{"sun", 0.22f},     {"mercury", 0.05f}, {"venus", 0.095f},  {"earth", 0.1f},
                          {"mars", 0.07f},    {"jupiter", 0.15f}, {"saturn", 0.135f}, {"uranus", 0.12f},
                          {"neptune", 0.12f}, {"moon", 0.022f},   {"ceres", 0.05f},   {"pluto", 0.05f}};
    for (const Case& c : sizes) EXPECT_NEAR(AU(Schematizer::SchemSize().at(c.id)), c.au, 1e-5f) << c.id;
    // Twelve of the fifteen entries are checked by value above; the count catches an entry added
    // or lost among the rest.
    EXPECT_EQ(Schematizer::SchemSize().size(), 15u);
    // Comets share one radius of 5 x 10^9 m, about 0.033 AU, whatever their id.
    EXPECT_EQ(Schematizer::SchemSizeComet().GetSize(9), 5.0f);
    EXPECT_EQ(Schematizer::DistQueueIndex("pluto"), 8);
    EXPECT_EQ(Schematizer::DistQueueIndex("moon"), -1);
}

TEST_F(SchematizerTest, RegisteringSetsTheBeltsSchematicRadii)
{
    ASSERT_TRUE(schem->registered);
    EXPECT_NEAR(AU(asteroids->radiusSchematicInner), 1.26f, 1e-4f);
    EXPECT_NEAR(AU(asteroids->radiusSchematicOuter), 1.44f, 1e-4f);
    EXPECT_NEAR(AU(kuiper->radiusSchematicInner), 2.745f, 1e-4f);
    EXPECT_NEAR(AU(kuiper->radiusSchematicOuter), 3.27f, 1e-4f);
}

TEST_F(SchematizerTest, FullSizesGiveSchematicRadiiAndTheMoonItsSchematicDistance)
{
    Frame();
    EXPECT_NEAR(AU(earth->radius()), 0.1f, 1e-5f);
    EXPECT_NEAR(AU(sun->radius()), 0.22f, 1e-5f);
    EXPECT_NEAR(AU(moon->radius()), 0.022f, 1e-5f);
    EXPECT_NEAR(comet->radius().GetSize(9), 5.0f, 1e-5f);
    EXPECT_NEAR(io->radius().GetSize(0), 1.8216e6f, 1.0f);  // not in the table: real
    // This distance goes with the size factor, as the distance factor is still 0. The real 3.844 x
    // 10^8 m is about 0.0026 AU, deep inside an Earth drawn 0.1 AU in radius; at 0.15 AU the Moon
    // clears it, since 0.1 + 0.022 = 0.122.
    EXPECT_NEAR(DistanceAU(moon->position()), 0.15f, 1e-4f);
    EXPECT_NEAR(DistanceAU(earth->position()), 1.0f, 1e-4f);  // no distance factor yet
    EXPECT_TRUE(asteroids->enableElement);
    EXPECT_EQ(asteroids->schematizeSizes, 1.0f);
}

TEST_F(SchematizerTest, DistanceFactorPutsTheRowBodiesOnTheirSchematicDistances)
{
    schem->SchematizeDistances(1.0f, false);
    Frame();
    EXPECT_NEAR(DistanceAU(earth->position()), 1.2f, 1e-4f);
    EXPECT_NEAR(DistanceAU(jupiter->position()), 1.8f, 1e-4f);
    EXPECT_NEAR(DistanceAU(comet->position()), 3.0f, 1e-4f);  // comets keep their orbits
    EXPECT_EQ(kuiper->schematizeDistances, 1.0f);
    schem->SchematizeDistances(0.5f, false);
    Frame();
    // Between the factors 0 and 1 only the bounds are pinned, schematic 1.8 AU and real 5.2 AU, so
    // the shape of the blend is free to change.
    const float half = DistanceAU(jupiter->position());
    EXPECT_GT(half, 1.8f);
    EXPECT_LT(half, 5.2f);
}

TEST_F(SchematizerTest, NightSkyKeepsTheMoonRealAndTheObserversBody)
{
    schem->nightskyModeID = "earth";
    Frame();
    EXPECT_NEAR(moon->position().GetVector(0).magnitude(), 3.844e8f, 1e3f);
    // The Moon is enlarged 30 times, to about 5.2 x 10^7 m, which is still well short of its real
    // distance from the observer's body.
    EXPECT_NEAR(moon->radius().GetSize(0), 30.0f * 1.7374e6f, 10.0f);
    EXPECT_NEAR(earth->radius().GetSize(0), 6.371e6f, 1.0f);
    EXPECT_NEAR(AU(jupiter->radius()), 0.15f, 1e-5f);
}

TEST_F(SchematizerTest, TweensFollowTheirDirectionAndRange)
{
    struct Case {
        float from, to, seconds;
        Plat::Ease ease;
    };
    const Case cases[] = {{1.0f, 0.0f, 0.4f, Plat::Ease::Linear},
                          {0.0f, 1.0f, 0.5f, Plat::Ease::OutSine},
                          {0.9f, 1.0f, 0.1f, Plat::Ease::OutSine}};
    // Shrinking over the full range takes 0.4 s and growing over it 0.5 s, while the small step
    // from 0.9 to 1 gets 0.1 s, the same as a change of nothing further down.
    for (const Case& c : cases) {
        schem->SchematizeSizes(c.from, false);
        schem->SchematizeSizes(c.to, true);
        ASSERT_TRUE(schem->tweenerSchematizeSizes.isActive());
        EXPECT_NEAR(schem->tweenerSchematizeSizes.duration(), c.seconds, 1e-6f);
        EXPECT_EQ(schem->tweenerSchematizeSizes.ease(), c.ease);
        // Steps slightly past the end, so the last frame surely lands after the tween has
        // finished.
        host.StepSeconds(c.seconds + 0.05);
        EXPECT_EQ(schem->_schematizeSizes, c.to);
        EXPECT_TRUE(schem->schematizeSizesFinished());
    }
    // The same target again changes nothing, even mid-tween.
    schem->SchematizeSizes(0.0f, true);
    // Keeps a copy of the handle: had the repeated call replaced the tween, this one would no
    // longer be active.
    Plat::TweenHandle running = schem->tweenerSchematizeSizes;
    schem->SchematizeSizes(0.0f, true);
    EXPECT_TRUE(running.isActive());
    EXPECT_EQ(running.duration(), schem->tweenerSchematizeSizes.duration());
    // A target equal to the current value but new as a target: the shortest tween.
    schem->SchematizeSizes(1.0f, false);
    // Sets the stored target by hand while the current value stays 1, so the next call sees a new
    // target with no distance to cover. The value remains 1 throughout, whether or not the three
    // steps finish the tween.
    schem->_schematizeSizesFinal = 0.5f;
    schem->SchematizeSizes(1.0f, true);
    EXPECT_NEAR(schem->tweenerSchematizeSizes.duration(), 0.1f, 1e-6f);
    host.Step(3);
    EXPECT_EQ(schem->_schematizeSizes, 1.0f);
    // Distances always ease out, without the shrink factor.
    schem->SchematizeDistances(1.0f, false);
    schem->SchematizeDistances(0.0f, true);
    EXPECT_NEAR(schem->tweenerSchematizeDistances.duration(), 0.5f, 1e-6f);
    EXPECT_EQ(schem->tweenerSchematizeDistances.ease(), Plat::Ease::OutSine);
}

TEST_F(SchematizerTest, ZeroSizeHidesTheBeltsAndAllZeroSwitchesTheModeOffRestoringRealValues)
{
    Frame();
    ASSERT_NEAR(AU(earth->radius()), 0.1f, 1e-5f);
    // The distance factor was never raised in this test, so zero sizes bring both factors to zero.
    schem->SchematizeSizes(0.0f, false);
    Frame();
    EXPECT_FALSE(asteroids->enableElement);
    EXPECT_FALSE(kuiper->enableElement);
    EXPECT_FALSE(schem->sceneObject().activeInHierarchy());
    EXPECT_FALSE(schem->registered);
    EXPECT_EQ(schem->schematizeSizes(), 0.0f);
    // Once switched off, the bodies need another update to compute their real values again.
    Frame();
    EXPECT_NEAR(earth->radius().GetSize(0), 6.371e6f, 1.0f);
    EXPECT_NEAR(moon->position().GetVector(0).magnitude(), 3.844e8f, 1e3f);
    EXPECT_NEAR(comet->radius().GetSize(0), 5.5e3f, 0.01f);
    EXPECT_TRUE(schem->bodies.empty());
    // A new target switches it on again.
    schem->SchematizeSizes(1.0f, false);
    // Registration is expected directly after the call, without waiting for a frame.
    EXPECT_TRUE(schem->registered);
    Frame();
    EXPECT_NEAR(AU(earth->radius()), 0.1f, 1e-5f);
}

TEST_F(SchematizerTest, HooksAreNeverDoubledAndFollowTheTree)
{
    Frame();
    Frame();
    ASSERT_TRUE(earth->calc()->overrideCalcJDPosition);
    // A second frame visits the same bodies again; a count of 2 here would mean the override is
    // applied twice.
    EXPECT_EQ(earth->calc()->overrideCalcJDPosition->Count(), 1u);
    // Io is the sixth body and is left out, as it has no schematic value to receive.
    EXPECT_EQ(schem->bodies.size(), 5u);  // sun, earth, moon, jupiter, the comet
    sun->RemoveChild(jupiter->selfTarget());
    Frame();
    EXPECT_EQ(schem->bodies.size(), 4u);  // jupiter gone; sun, earth, moon and the comet stay
    // Frame still updates Jupiter after it has left the tree, so the real radius proves that its
    // hook was taken off and not merely that it was skipped.
    EXPECT_NEAR(jupiter->radius().GetSize(0), 6.9911e7f, 10.0f);
}

TEST_F(SchematizerTest, ImmediateSizesApplyInTheSameFrame)
{
    Frame();
    schem->SchematizeSizes(0.5f, true);
    // Ends the running tween at its target and refreshes the radii itself: no Frame follows before
    // they are read.
    schem->UpdateSizesImmediately();
    EXPECT_FALSE(schem->tweenerSchematizeSizes.isActive());
    EXPECT_EQ(schem->_schematizeSizes, 0.5f);
    const float r = AU(earth->radius());
    EXPECT_GT(r, 6.371e6f / kAU);
    EXPECT_LT(r, 0.1f);
}

}  // namespace
}  // namespace Caelix::ViewAddons::Tests
