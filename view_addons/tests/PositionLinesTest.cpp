// The position lines: the legs growing from the focus along the plane and
// then up to the target, their opacity by the angle the plane is seen at and
// by the foot's side of the focus, the band of target distances that get
// lines, the growth replayed on a jump of the camera distance, and in a view
// the elements made for the targets in the band (and the selected one), their
// growth, their fading out and their return to the pool.

#include "view_addons/overlays/PositionLines.h"

#include "AddonsTestKit.h"
#include "engine/BodyComponents.h"
#include "engine/ModelParticle.h"
#include "engine/Protoforms.h"
#include "platform/core/Transform.h"
#include "platform/gfx/draw/Line3D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Caelix::ViewAddons::Tests {
namespace {

using Plat::Vector3;
using PositionLines::PositionLinesAddon;
using PositionLines::PositionLinesElement;
using LineTarget = PositionLinesAddon::LineTarget;

void ExpectNear(const Vector3& a, const Vector3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(PositionLineLegs, GrowAlongThePlaneFirstThenUpInTimeProportionalToLength)
{
    // A plane leg of length 1 and a rising leg of length 3.
    const Vector3 p0(0, 0, 0), p1(1, 0, 0), p2(1, 3, 0);
    struct Case {
        float s;
        Vector3 end0, start1, end1;
    };
    const Case cases[] = {
        {0.0f, p0, p0, p0},  {0.125f, Vector3(0.5f, 0, 0), Vector3(0.5f, 0, 0), Vector3(0.5f, 0, 0)},
        {0.25f, p1, p1, p1}, {0.5f, p1, p1, Vector3(1, 1, 0)},
        {1.0f, p1, p1, p2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        const auto g = PositionLinesElement::GrowLegs(p0, p1, p2, c.s);
        ExpectNear(g[0], p0);
        ExpectNear(g[1], c.end0);
        ExpectNear(g[2], c.start1);
        ExpectNear(g[3], c.end1);
    }
}

TEST(PositionLineLegs, OpacityFollowsThePlaneTiltTheFootSideAndTheHighlight)
{
    PositionLinesAddon addon;
    // The camera at the origin, the focus 10 ahead, the plane's normal along
    // the up axis (seen edge-on); the foot behind or in front of the focus.
    const Vector3 focus(0, 0, 10);
    struct Case {
        const char* what;
        Vector3 foot, target;
        bool highlighted;
        float plane, rising;
    };
    const Case cases[] = {
        {"behind, edge-on", Vector3(0, 0, 12), Vector3(0, 2, 12), false, 0.6f * 0.5f, 1.0f * 0.5f},
        {"in front, edge-on", Vector3(0, 0, 8), Vector3(0, 2, 8), false, 0.6f, 1.0f},
        {"behind, hovered", Vector3(0, 0, 12), Vector3(0, 2, 12), true, 0.8f, 1.0f},
        // The normal across the up axis: both legs at alphaOnTop, the leg
        // weights swapped.
        {"seen from above", Vector3(0, 3, 10), Vector3(0, 3, 13), false, 0.75f * 1.0f, 0.75f * 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto o = PositionLinesElement::LegOpacities(addon, focus, c.foot, c.target, 1.0f, c.highlighted);
        EXPECT_NEAR(o.plane, c.plane, 1e-4f);
        EXPECT_NEAR(o.rising, c.rising, 1e-4f);
    }
    // Half grown: 1 - 0.5^2 of the full opacity.
    const auto half = PositionLinesElement::LegOpacities(addon, focus, Vector3(0, 0, 8), Vector3(0, 2, 8), 0.5f, false);
    EXPECT_NEAR(half.rising, 0.75f, 1e-4f);
}

TEST(PositionLineBand, TargetsBetweenAboutASixthAndThreeQuartersOfTheCameraDistanceGetLines)
{
    MDist min, max;
    PositionLinesAddon::ViewDistBand(MDist(3.0f, 7), min, max);
    EXPECT_EQ(min.space(), 7);
    EXPECT_EQ(max.space(), 7);
    const auto inside = [&](float d) { return !(MDist(d, 7) < min) && !(MDist(d, 7) > max); };
    EXPECT_TRUE(inside(1.5f));   // 0.5 d
    EXPECT_FALSE(inside(0.3f));  // 0.1 d
    EXPECT_FALSE(inside(2.4f));  // 0.8 d
    EXPECT_NEAR(PositionLinesAddon::BaseDistScreenSizeNear(), 1.0f / (2.0f * std::tan(0.5235988f) * 0.65f), 1e-5f);
}

TEST(PositionLineBand, CameraJumpOfTwoDecadesReplaysTheGrowth)
{
    EXPECT_TRUE(PositionLinesAddon::GrowthRestarts(MDist(9.9f, 5), MDist(1.1f, 7)));
    EXPECT_TRUE(PositionLinesAddon::GrowthRestarts(MDist(1.1f, 7), MDist(9.9f, 5)));
    EXPECT_FALSE(PositionLinesAddon::GrowthRestarts(MDist(1.0f, 5), MDist(9.9f, 6)));
    // No distance yet: nothing to compare, nothing logged.
    EXPECT_FALSE(PositionLinesAddon::GrowthRestarts(MDist(0.0f, 0), MDist(1.0f, 7)));
}

TEST(PositionLineTargets, CloserTargetSortsFirstAcrossExponents)
{
    LineTarget a, b;
    a.position.SetVector(0.0f, 0.0f, 5.0f);
    a.position.space(6);
    b.position.SetVector(0.0f, 1.0f, 0.0f);
    b.position.space(7);
    EXPECT_LT(LineTarget::DistanceComparer(a, b), 0);
    EXPECT_GT(LineTarget::DistanceComparer(b, a), 0);
    EXPECT_EQ(LineTarget::DistanceComparer(a, a), 0);
}

class PositionLinesTest : public AddonsTest {
protected:
    void SetUp() override
    {
        AddonsTest::SetUp();
        // The camera 3 x 10^7 m from the Earth: lines for targets between
        // about 5.2 x 10^6 m and 2.25 x 10^7 m.
        near = MakeStar("near", 0.1f, 0.2f, 0.2f);      // 3 x 10^6 m: too near
        inBand = MakeStar("inBand", 1.0f, 1.0f, 0.5f);  // 1.5 x 10^7 m
        far = MakeStar("far", 2.0f, 1.0f, 1.4f);        // 2.6 x 10^7 m: too far
        other = MakeStar("other", -1.0f, 0.4f, 0.4f);   // 1.15 x 10^7 m, not a candidate
        BuildList({"positionLines"});
        lines = Addon<PositionLinesAddon>("PositionLinesReal");
        list->positionLines = lines;
        Start(orbit);
        list->EnableAllAddons();
        Frame(1);
        // The scene has no star catalogue: the candidates are given here.
        lines->lineTargets.clear();
        for (Body* b : {near, inBand, far}) {
            LineTarget t(b, LineTarget::Type::StarGeneric);
            t.UpdatePositionFrom(lines->focusTarget);
            lines->lineTargets.push_back(t);
        }
    }

    Body* MakeStar(const std::string& name, float x, float y, float z)
    {
        Body* b = MakeBody(name, earth, 0.0f, 7, 0.01f);
        b->position().SetVector(x, y, z);
        b->type = Body::BodyType::Star;
        return b;
    }

    PositionLinesElement* ElementFor(const Body* b) const
    {
        for (PositionLinesElement* e : lines->lineElements)
            if (e->lineTarget.target.GetElement() == b) return e;
        return nullptr;
    }

    PositionLinesAddon* lines = nullptr;
    Body* near = nullptr;
    Body* inBand = nullptr;
    Body* far = nullptr;
    Body* other = nullptr;
};

TEST_F(PositionLinesTest, TargetInTheBandGrowsItsLinesAndTheFocusPlanetGetsNone)
{
    Frame(1);
    ASSERT_EQ(lines->lineElements.size(), 1u);
    PositionLinesElement* e = ElementFor(inBand);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->id, "PositionLine_inBand");
    EXPECT_TRUE(e->lineTargetVisible);
    // The focus element's own position is zero, its radius the distance.
    EXPECT_NEAR(e->radius().GetSize(7), 1.5f, 1e-4f);
    ExpectNear(e->points[2], Vector3(1.0f, 1.0f, 0.5f) / 1.5f);
    ExpectNear(e->points[1], Vector3(1.0f, 0.0f, 0.5f) / 1.5f);

    Frame(30);  // half a second: fully grown
    EXPECT_FLOAT_EQ(e->showPercent, 1.0f);
    ASSERT_TRUE(e->lines[0] && e->lines[1]);
    ExpectNear(e->lines[0]->points()[1], e->points[1]);
    ExpectNear(e->lines[1]->points()[1], e->points[2]);
    EXPECT_EQ(lines->lineElements.size(), 1u);
}

TEST_F(PositionLinesTest, SelectedStarInTheBandGetsLinesOnlyWhileInside)
{
    pointer->SetSelElement(other->selfTarget());
    Frame(2);
    EXPECT_NE(ElementFor(other), nullptr);
    EXPECT_EQ(lines->lineElements.size(), 2u);
    // Selected and hovered at once: one set of lines.
    pointer->SetSelElement(far->selfTarget());
    Frame(2);
    EXPECT_EQ(ElementFor(far), nullptr);
    ASSERT_NE(ElementFor(other), nullptr);
    EXPECT_FALSE(ElementFor(other)->lineTargetVisible);
}

TEST_F(PositionLinesTest, ZoomingOutByDecadesDropsTheLinesBackIntoThePool)
{
    Frame(10);
    PositionLinesElement* e = ElementFor(inBand);
    ASSERT_NE(e, nullptr);
    EXPECT_GT(e->showPercent, 0.0f);
    view->target().position().space(9);
    Frame(1);
    // Restarted at 0 and no longer visible: handed back at the next attach.
    Frame(1);
    EXPECT_TRUE(lines->lineElements.empty());
    EXPECT_EQ(lines->lineElementsPool.size(), 1u);
    EXPECT_EQ(e->sceneObject().name, "PositionLine_PoolItem");
    EXPECT_FALSE(e->sceneObject().activeSelf());
    EXPECT_FALSE(e->lines[0]);
    // Back within range the pooled element is reused.
    view->target().position().space(7);
    Frame(2);
    EXPECT_EQ(ElementFor(inBand), e);
    EXPECT_TRUE(lines->lineElementsPool.empty());
}

TEST_F(PositionLinesTest, MarkerSitsAtTheTargetAndGrowsWithTheLine)
{
    RegisterBodyComponents(host.registry());
    Plat::SceneObject* holder = Plat::SceneObject::Create("Protoforms");
    auto* protoforms = holder->AddComponent<Protoforms>();
    Plat::SceneObject* templ = Plat::SceneObject::Create("ParticleTemplate", holder);
    templ->SetActive(false);
    protoforms->particle = templ->AddComponent<ModelParticle>();
    Frame(1);
    PositionLinesElement* e = ElementFor(inBand);
    ASSERT_NE(e, nullptr);
    ModelParticle* p = e->particle.get();
    ASSERT_NE(p, nullptr) << logs.Dump();
    EXPECT_EQ(p->sceneObject().name, "Particle");
    EXPECT_FLOAT_EQ(p->magnitude().minBrightness, 1.0f);
    ExpectNear(p->transform().localPosition(), e->points[2]);
    const float early = p->transform().localScale().x;
    Frame(30);
    const float grown = p->transform().localScale().x;
    EXPECT_GT(grown, early);
    // One frame of 1/60 s out of the 0.4 s growth.
    EXPECT_NEAR(early / grown, (1.0f / 60.0f) / 0.4f, 0.005f);
    Plat::Object::DestroyImmediate(holder);
}

TEST_F(PositionLinesTest, FocusOwnStarIsMarkedAtTheFocusWithoutLinesOnceAnotherTargetIsShown)
{
    view->target().focus().SetElement(inBand);
    Frame(1);
    // The new focus is itself a star; nothing else is a candidate yet.
    EXPECT_EQ(lines->lineTargetFocus.type, LineTarget::Type::StarGeneric);
    EXPECT_TRUE(lines->lineElements.empty());
    LineTarget t(other, LineTarget::Type::StarGeneric);
    t.UpdatePositionFrom(lines->focusTarget);
    lines->lineTargets = {t};
    Frame(2);
    PositionLinesElement* own = ElementFor(inBand);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(lines->lineElements.size(), 2u);
    EXPECT_FALSE(own->lines[0]);
    EXPECT_FLOAT_EQ(own->transformScale(), 1.0f);
    ExpectNear(own->points[2], Vector3::zero);
}

TEST_F(PositionLinesTest, SwitchedOffClearsEveryLine)
{
    Frame(5);
    ASSERT_FALSE(lines->lineElements.empty());
    lines->sceneObject().SetActive(false);
    EXPECT_FALSE(lines->registered);
    EXPECT_TRUE(lines->lineElements.empty());
    EXPECT_EQ(lines->lineElementsPool.size(), 1u);
}

}  // namespace
}  // namespace Caelix::ViewAddons::Tests
