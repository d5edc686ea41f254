// Selection outline: the quarter shapes, the box of the selection among the
// view target's children, the morph between circle and brackets, the limb
// radius, and the outline's removal when the camera comes too near.

#include "view_addons/tests/AddonsTestKit.h"

#include "platform/gfx/draw/Line3D.h"
#include "view_addons/overlays/SelectionBox.h"

#include <cmath>

namespace Caelix::ViewAddons::Tests {
namespace {

using SelectionBox::SelectionBoxAddon;
using SelectionBox::SelectionBoxElement;

void ExpectNear(const Plat::Vector3& v, float x, float y, float tolerance = 2e-3f)
{
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_FLOAT_EQ(v.z, 0.0f);
}

TEST(SelectionBoxQuad, DefaultQuarterRunsFromTopToRightAndBracketsAlongTheTangentLine)
{
    const SelectionBoxAddon::QuadPoints q(12, 4, Plat::Vector2(0.4f, 0.4f));
    ASSERT_EQ(q.circ.size(), 13u);
    ASSERT_EQ(q.hex.size(), 13u);
    ExpectNear(q.circ[0], 0.0f, 1.0f);
    ExpectNear(q.circ[12], 1.0f, 0.0f);
    for (const auto& p : q.circ) EXPECT_NEAR(p.magnitude(), 1.0f, 1e-5f);
    // The bracket runs along y = 1 (pushed out by 0.4) to the corner, then
    // down toward the right, stopping short of the side.
    ExpectNear(q.hex[0], 0.555f, 1.4f);
    ExpectNear(q.hex[4], 0.977f, 1.4f);
    for (int i = 0; i <= 4; ++i) EXPECT_NEAR(q.hex[static_cast<std::size_t>(i)].y, 1.4f, 1e-5f);
    ExpectNear(q.hex[12], 1.422f, 0.630f);
}

TEST(SelectionBoxQuad, MirroredQuartersNegateTheChosenAxes)
{
    const SelectionBoxAddon::QuadPoints q(12, 4, Plat::Vector2(0.4f, 0.4f));
    struct Case {
        bool invX, invY;
        float sx, sy;
    };
    for (const Case c :
         {Case{true, false, -1.0f, 1.0f}, Case{false, true, 1.0f, -1.0f}, Case{true, true, -1.0f, -1.0f}}) {
        const SelectionBoxAddon::QuadPoints m(q, c.invX, c.invY);
        ASSERT_EQ(m.hex.size(), q.hex.size());
        for (std::size_t i = 0; i < q.hex.size(); ++i) {
            EXPECT_FLOAT_EQ(m.hex[i].x, c.sx * q.hex[i].x);
            EXPECT_FLOAT_EQ(m.hex[i].y, c.sy * q.hex[i].y);
            EXPECT_FLOAT_EQ(m.circ[i].x, c.sx * q.circ[i].x);
            EXPECT_FLOAT_EQ(m.circ[i].y, c.sy * q.circ[i].y);
        }
    }
}

TEST(SelectionBoxQuad, BadCountsStillGiveAQuarter)
{
    const SelectionBoxAddon::QuadPoints q(0, 7, Plat::Vector2(0.0f, 0.0f));
    ASSERT_EQ(q.circ.size(), 2u);
    for (const auto& p : q.hex) {
        EXPECT_TRUE(std::isfinite(p.x));
        EXPECT_TRUE(std::isfinite(p.y));
    }
}

TEST(SelectionBoxLimb, TouchCircleOfAUnitSphere)
{
    // From two radii away the view touches the sphere on a circle of radius
    // sqrt(3)/2; the line adds half its width at the touch circle's depth.
    EXPECT_NEAR(SelectionBoxElement::LimbRadius(2.0f, 0.0f), std::sqrt(3.0f) / 2.0f, 1e-6f);
    EXPECT_NEAR(SelectionBoxElement::LimbRadius(2.0f, 0.01f), std::sqrt(3.0f) / 2.0f + 1.5f * 0.01f * 0.5f, 1e-6f);
    // Far away the touch circle tends to the radius itself.
    EXPECT_NEAR(SelectionBoxElement::LimbRadius(1000.0f, 0.0f), 1.0f, 1e-5f);
}

class SelectionBoxTest : public AddonsTest {
protected:
    void SetUp() override
    {
        AddonsTest::SetUp();
        // The Earth 300,000 km away: well over five radii.
        view->target().position().Clear();
        view->target().position().space(8);
        view->target().position().SetVector(0.0f, 0.0f, -3.0f);
        view->target().SetRotationTowardsCenter();
        BuildList({"selectionBox"});
        box = Addon<SelectionBoxAddon>("SelectionBoxReal");
        sel = MakeBox("SelBox", "sel");
        over = MakeBox("OverBox", "over");
        box->elementSel = sel;
        box->elementOver = over;
        list->selectionBox = box;
        Start(orbit);
        list->EnableAllAddons();
        Frame(2);
    }

    SelectionBoxElement* MakeBox(const char* name, const char* id)
    {
        Plat::SceneObject* o = Plat::SceneObject::Create(name, box->sceneObject().parent());
        auto* e = o->AddComponent<SelectionBoxElement>();
        e->id = id;
        return e;
    }

    bool AnyLineActive(const SelectionBoxElement& e) const
    {
        for (const auto& line : e.lines)
            if (line && line->active) return true;
        return false;
    }

    SelectionBoxAddon* box = nullptr;
    SelectionBoxElement* sel = nullptr;
    SelectionBoxElement* over = nullptr;
};

TEST_F(SelectionBoxTest, NothingSelectedDrawsNoOutline)
{
    Frame(3);
    EXPECT_TRUE(box->registered);
    EXPECT_FALSE(view->IsTargetChild(sel));
    EXPECT_FALSE(view->IsTargetChild(over));
    EXPECT_FALSE(AnyLineActive(*sel));
    EXPECT_FALSE(AnyLineActive(*over));
}

TEST_F(SelectionBoxTest, SelectedBodyGetsAnOutlineThatMorphsToBracketsAndBackToACircleUnderThePointer)
{
    pointer->SetSelElement(earth->selfTarget());
    Frame(2);
    EXPECT_TRUE(view->IsTargetChild(sel));
    ASSERT_TRUE(sel->target.Equals(earth));
    EXPECT_TRUE(AnyLineActive(*sel));
    // The selection never gets the hovered box as well.
    EXPECT_FALSE(AnyLineActive(*over));
    // Not hovered: brackets after 0.2 s.
    Frame(13);
    EXPECT_FLOAT_EQ(sel->hexPercent, 1.0f);
    ASSERT_TRUE(sel->lines[0]);
    EXPECT_NEAR(sel->lines[0]->lineWidth(), box->lineWidthHex * view->lineDPIScreenScale, 1e-4f);
    // The points are the bracket shape of the first quarter.
    EXPECT_NEAR(sel->lines[0]->points()[4].x, box->quadPoints[0].hex[4].x, 1e-5f);
    // The pointer rests on it: back to the circle within 0.2 s.
    // The hit contest needs drawn models: name the body as hovered after it,
    // ahead of the add-on's handler.
    box->Unregister();
    const auto hoverToken = view->onUpdateView_AfterElementTransformsAndStats.Add(
        [this] { pointer->elementOver.CopyFrom(earth->selfTarget()); });
    box->Register();
    Frame(13);
    EXPECT_FLOAT_EQ(sel->hexPercent, 0.0f);
    EXPECT_NEAR(sel->lines[0]->lineWidth(), box->lineWidthCirc * view->lineDPIScreenScale, 1e-4f);
    EXPECT_NEAR(sel->lines[0]->points()[4].y, box->quadPoints[0].circ[4].y, 1e-5f);
    view->onUpdateView_AfterElementTransformsAndStats.Remove(hoverToken);
}

TEST_F(SelectionBoxTest, DistantBodyGetsAtLeastTheHitRadius)
{
    pointer->SetSelElement(earth->selfTarget());
    Frame(2);
    Plat::Transform* holder = sel->pointsHolder.get();
    ASSERT_NE(holder, nullptr);
    const float s = sel->viewTransform().position().magnitude();
    ASSERT_GT(s, 0.0f);
    const float minimum = s * view->hitScreenPercent * view->camera().tan;
    EXPECT_GE(holder->localScale().x, minimum);
    EXPECT_EQ(holder->localPosition(), Plat::Vector3::zero);
}

TEST_F(SelectionBoxTest, CameraNearerThanFiveRadiiRemovesTheOutline)
{
    pointer->SetSelElement(earth->selfTarget());
    Frame(2);
    ASSERT_TRUE(AnyLineActive(*sel));
    view->target().position().Clear();
    view->target().position().space(7);
    view->target().position().SetVector(0.0f, 0.0f, -2.0f);
    view->target().SetRotationTowardsCenter();
    Frame(2);
    EXPECT_FALSE(view->IsTargetChild(sel));
    EXPECT_FALSE(AnyLineActive(*sel));
}

TEST_F(SelectionBoxTest, SwitchedOffRemovesBothBoxes)
{
    pointer->SetSelElement(earth->selfTarget());
    Frame(2);
    box->sceneObject().SetActive(false);
    Frame(1);
    EXPECT_FALSE(box->registered);
    EXPECT_FALSE(view->IsTargetChild(sel));
    EXPECT_FALSE(AnyLineActive(*sel));
}

}  // namespace
}  // namespace Caelix::ViewAddons::Tests
