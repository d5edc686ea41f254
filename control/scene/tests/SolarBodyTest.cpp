// Control scene bodies: sphere or quad by size on screen, hiding held by
// several callers, a selected body kept in the scene, layers, and the orbit
// line's colour, style and forced visibility from hover and selection.

#include <gtest/gtest.h>

#include "control/scene/OrbitalLineLook.h"
#include "control/scene/SolarBody.h"
#include "control/scene/SolarBodyParts.h"
#include "control/scene/tests/CameraRig.h"

namespace {

using namespace CaelixControl;
using CaelixControl::Testing::CameraRig;

// Reports a diameter chosen by the test in place of a measured one, so the pixel limits can be hit
// exactly without placing the camera.
class FakeSphere : public SolarBodySphere {
public:
    float diameter = 0.0f;
    int measured = 0;
    void UpdateScreenSize(const Plat::Camera&) override
    {
        ++measured;
        ScreenSizePX = diameter;
    }
};

// Records what the body sets on its orbit line. The style is also read back by the body, so a test
// can preset a trajectory and see whether it is kept.
class FakeLine : public OrbitalLineLook {
public:
    OrbitalLineGraphicsType style = OrbitalLineGraphicsType::Orbital;
    Plat::Color color;
    bool forced = false;
    bool on = true;
    OrbitalLineGraphicsType GetGraphicsType() const override { return style; }
    void SetGraphicsType(OrbitalLineGraphicsType t) override { style = t; }
    void SetColor(const Plat::Color& c) override { color = c; }
    void SetActive(bool a) override { on = a; }
    void SetActiveForceFromSelected(bool f) override { forced = f; }
};

// One body with an optional sphere and quad and a fake line, as child objects. The parts are
// assigned before Setup runs, and UpdateCameras follows it.
struct BodyScene {
    explicit BodyScene(Plat::Testing::TestHost& host, bool withSphere = true, bool withQuad = true) : rig(host)
    {
        object = rig.Object(host, "Mars", CameraRig::kLayerA);
        body = object->AddComponent<SolarBody>();
        if (withSphere) {
            sphere = host.scene().CreateObject("Sphere", object)->AddComponent<FakeSphere>();
            body->ModelSphere = sphere;
        }
        if (withQuad) {
            quad = host.scene().CreateObject("Quad", object)->AddComponent<SolarBodyQuad>();
            body->Quad = quad;
        }
        line = host.scene().CreateObject("Orbit", object)->AddComponent<FakeLine>();
        body->Orbit = line;
        body->Model = &object->transform();
        body->Setup();
        body->UpdateCameras();
    }
    // Valid only for a scene built with a sphere; the pointer is null otherwise. The same goes for
    // QuadShown and the quad.
    bool SphereShown() const { return sphere->gameObject().activeSelf(); }
    bool QuadShown() const { return quad->gameObject().activeSelf(); }

    CameraRig rig;
    Plat::SceneObject* object = nullptr;
    SolarBody* body = nullptr;
    FakeSphere* sphere = nullptr;
    SolarBodyQuad* quad = nullptr;
    FakeLine* line = nullptr;
};

TEST(SolarBody, DrawsTheSphereFrom2PxAndTheQuadWhileItIsLarger)
{
    Plat::Testing::TestHost host;
    BodyScene s(host);
    struct Case {
        float diameter;
        bool sphere;
        bool quad;
    };
    // The sphere shows from 2 px and the quad below 8 px, so both are drawn between: at 7.9 the
    // pair, at 8.0 the sphere alone. The last row falls from 40 to 0 to check that the quad comes
    // back after a large size.
    const Case cases[] = {{1.9f, false, true}, {2.0f, true, true}, {7.9f, true, true}, {8.0f, true, false},
                          {40.0f, true, false}, {0.0f, false, true}};
    for (const Case& c : cases) {
        s.sphere->diameter = c.diameter;
        s.body->UpdateOnChange();
        EXPECT_EQ(s.SphereShown(), c.sphere) << c.diameter;
        EXPECT_EQ(s.QuadShown(), c.quad) << c.diameter;
    }

    // Hiding takes effect at once, without waiting for a scene change.
    s.sphere->diameter = 20.0f;
    s.body->UpdateOnChange();
    // The second argument only identifies the caller that holds the flag; the same address has to
    // be passed to release it.
    s.body->hideBody.Set(true, &s);
    EXPECT_FALSE(s.SphereShown());
    EXPECT_FALSE(s.QuadShown());
    EXPECT_TRUE(s.object->activeSelf());  // a hidden body stays active
    s.body->hideBody.Set(false, &s);
    // The diameter is still 20, so releasing the flag brings the sphere back without another
    // UpdateOnChange.
    EXPECT_TRUE(s.SphereShown());
}

TEST(SolarBody, WithoutASphereTheQuadFollowsTheHideFlag)
{
    Plat::Testing::TestHost host;
    BodyScene s(host, false, true);
    // With no sphere there is no diameter to choose by, so the quad is shown unless the body is
    // hidden.
    s.body->UpdateOnChange();
    EXPECT_TRUE(s.QuadShown());
    s.body->hideBody.Set(true, &s);
    EXPECT_FALSE(s.QuadShown());
}

TEST(SolarBody, RedrawsWhenItsModelTurnsAndNotOnAStillFrame)
{
    Plat::Testing::TestHost host;
    BodyScene s(host);
    s.sphere->diameter = 10.0f;
    host.Step(1);
    // The count starts from whatever setup and the first frame needed, so the test compares
    // differences and not totals.
    const long long first = s.body->redrawCount();
    EXPECT_GE(first, 1);
    host.Step(3);
    EXPECT_EQ(s.body->redrawCount(), first);

    // A model below the body turns: the body's own transform does not move.
    Plat::Transform& model = s.sphere->transform();
    s.body->Model = &model;
    host.Step(1);  // first sight of the new model's matrix
    const long long seen = s.body->redrawCount();
    // Changing the scale alters the model's matrix while the body's own transform stays the same,
    // so a check of the body's transform alone would miss it. One redraw follows, and the still
    // frames after it add none.
    model.localScale(Plat::Vector3(2.0f, 2.0f, 2.0f));
    host.Step(1);
    EXPECT_EQ(s.body->redrawCount(), seen + 1);
    host.Step(2);
    EXPECT_EQ(s.body->redrawCount(), seen + 1);
}

TEST(SolarBodyBoolCaller, IsHeldWhileAnyCallerHoldsIt)
{
    SolarBody::BodyBoolCaller flag;
    int changes = 0;
    flag.change.Add([&changes] { ++changes; });
    // Only the addresses of a and b are used, as two different callers.
    int a = 0;
    int b = 0;
    flag.Set(true, &a);
    flag.Set(true, &a);  // the same caller twice changes nothing
    flag.Set(true, &b);
    EXPECT_TRUE(flag.v);
    // The change event follows the combined value, not the callers: it fires when the first one
    // takes hold and again when the last one lets go, at 557.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(flag.callers.size(), 2u);
    flag.Set(false, &a);
    EXPECT_TRUE(flag.v);
    EXPECT_EQ(changes, 1);
    flag.Set(false, &a);  // not holding: nothing
    flag.Set(false, &b);
    EXPECT_FALSE(flag.v);
    EXPECT_EQ(changes, 2);
    flag.Set(true, &a);
    flag.Clear();
    EXPECT_FALSE(flag.v);
    EXPECT_TRUE(flag.callers.empty());
    // Taking hold again is the third change and Clear the fourth. Clearing a flag that nobody
    // holds stays silent.
    EXPECT_EQ(changes, 4);
    flag.Clear();
    EXPECT_EQ(changes, 4);
}

TEST(SolarBody, ASelectedBodyStaysInTheSceneUntilDeselected)
{
    Plat::Testing::TestHost host;
    BodyScene s(host);
    s.body->Stats.sel.v(true);
    // The request is remembered but not carried out while the body is selected. Deselecting
    // applies it without a second call.
    s.body->SetActive(false);
    EXPECT_TRUE(s.object->activeSelf());
    s.body->Stats.sel.v(false);
    EXPECT_FALSE(s.object->activeSelf());
    s.body->SetActive(true);
    EXPECT_TRUE(s.object->activeSelf());
}

TEST(SolarBody, MovesItsObjectsBetweenLayersAndBack)
{
    Plat::Testing::TestHost host;
    BodyScene s(host);
    // The original layer is the one the object had when the scene was set up.
    EXPECT_EQ(s.body->LayerOriginal, CameraRig::kLayerA);
    s.quad->gameObject().SetActive(false);  // inactive parts move too

    // The same layer does nothing, even with a part on another layer.
    s.sphere->gameObject().layer(CameraRig::kLayerSec);
    s.body->SetLayer(CameraRig::kLayerA);
    EXPECT_EQ(s.sphere->gameObject().layer(), CameraRig::kLayerSec);

    s.body->SetLayer(CameraRig::kLayerB);
    EXPECT_EQ(s.object->layer(), CameraRig::kLayerB);
    EXPECT_EQ(s.sphere->gameObject().layer(), CameraRig::kLayerB);
    EXPECT_EQ(s.quad->gameObject().layer(), CameraRig::kLayerB);
    s.body->SetOriginalLayer();
    EXPECT_EQ(s.object->layer(), CameraRig::kLayerA);
    EXPECT_EQ(s.quad->gameObject().layer(), CameraRig::kLayerA);

    // Never recorded: the current layer is recorded and nothing moves.
    s.body->LayerOriginal = -1;
    s.object->layer(CameraRig::kLayerSec);
    s.body->SetOriginalLayer();
    EXPECT_EQ(s.body->LayerOriginal, CameraRig::kLayerSec);
    EXPECT_EQ(s.sphere->gameObject().layer(), CameraRig::kLayerA);
}

TEST(SolarBody, TheOrbitLineFollowsHoverAndSelection)
{
    Plat::Testing::TestHost host;
    BodyScene s(host);
    // The scene leaves the body's type at its default, which is coloured as a planet.
    const auto& planets = OrbitalLineColorSet::LineColorPlanets;
    EXPECT_EQ(s.line->color, planets.def);
    EXPECT_EQ(s.line->style, OrbitalLineGraphicsType::Orbital);

    s.body->Stats.sel.v(true);
    EXPECT_EQ(s.line->color, planets.sel);
    EXPECT_EQ(s.line->style, OrbitalLineGraphicsType::OrbitalSelected);
    s.body->Stats.over.v(true);  // hover wins: white
    EXPECT_EQ(s.line->color, Plat::Color(1.0f, 1.0f, 1.0f, 1.0f));
    // Forcing is off: hovering does not force the line on.
    EXPECT_FALSE(s.line->forced);
    // The switch acts at once on a body that is already hovered or selected, with no new hover
    // needed.
    s.body->SetForceOrbitVisibilityFromSelection(true);
    EXPECT_TRUE(s.line->forced);
    s.body->Stats.over.v(false);
    s.body->Stats.sel.v(false);
    // Forcing is still switched on, but with neither hover nor selection left there is nothing to
    // force the line for.
    EXPECT_FALSE(s.line->forced);
    EXPECT_EQ(s.line->style, OrbitalLineGraphicsType::Orbital);

    // A comet's trajectory keeps its style; its colours are the comet set.
    s.body->type = SolarBody::Type::Comet;
    s.line->style = OrbitalLineGraphicsType::Trajectory;
    // Changing the type does not recolour the line by itself; this selection change does. Further
    // down the selection stays the same, so UpdateStats is called by hand.
    s.body->Stats.sel.v(true);
    EXPECT_EQ(s.line->style, OrbitalLineGraphicsType::Trajectory);
    EXPECT_EQ(s.line->color, OrbitalLineColorSet::LineColorComets.sel);
    s.body->type = SolarBody::Type::Dwarf;
    s.body->UpdateStats();
    EXPECT_EQ(s.line->color, OrbitalLineColorSet::LineColorDwarfs.sel);
}

TEST(SolarBody, FadesTheQuadOrElseTheCometModel)
{
    Plat::Testing::TestHost host;
    BodyScene s(host);
    s.body->SetQuadHideDistancePercent(0.25f);
    // The multiplier is one minus the fraction passed in: 0.25 gives 0.75.
    EXPECT_FLOAT_EQ(s.quad->screenSizeMult, 0.75f);
    s.body->SetDefaultQuadSizes();
    EXPECT_FLOAT_EQ(s.quad->screenSizeMult, 1.0f);

    // A second body without a quad, so that the comet model takes the fade instead. Both scenes
    // live in the same host.
    BodyScene comet(host, true, false);
    auto* model = host.scene().CreateObject("CometModel", comet.object)->AddComponent<SolarBodyCometModel>();
    comet.body->ModelComet = model;
    comet.body->SetQuadHideDistancePercent(0.5f);
    EXPECT_FLOAT_EQ(model->screenSizeMult, 0.5f);
    comet.body->SetDefaultQuadSizes();
    EXPECT_FLOAT_EQ(model->screenSizeMult, 1.0f);
}

}  // namespace
