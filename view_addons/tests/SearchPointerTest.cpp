// Search pointer: the area's four planes, the point and sphere tests, and
// the arrow placed at the area's edge toward a selection outside it or
// behind the camera.

#include "view_addons/tests/AddonsTestKit.h"

#include "platform/canvas/ScreenRect.h"
#include "view_addons/overlays/SearchPointer.h"

#include <array>
#include <cmath>

namespace Caelix::ViewAddons::Tests {
namespace {

using Plat::Vector3;
using SearchPointer::SearchPointerAddon;
using SearchPointer::SearchPointerElement;

// Corners of a square area filling a square screen at 60 degrees.
std::array<Vector3, 4> SquareCorners(float h)
{
    return {Vector3(-h, -h, 1.0f), Vector3(-h, h, 1.0f), Vector3(h, h, 1.0f), Vector3(h, -h, 1.0f)};
}

TEST(SearchPointerPlanes, PointsInsideTheAreaAreInFrontAndWithinAllFourSides)
{
    Plat::SceneObject* o = Plat::SceneObject::Create("Pointer");
    auto* e = o->AddComponent<SearchPointerElement>();
    e->UpdateFrustumPlanes(SquareCorners(0.5f));
    struct Case {
        Vector3 v;
        bool inside;
    };
    // View positions: in front of the camera is negative z, the screen's
    // left is positive x.
    for (const Case c :
         {Case{{0.0f, 0.0f, -1.0f}, true}, Case{{0.4f, -0.4f, -1.0f}, true}, Case{{0.0f, 0.0f, 1.0f}, false},
          Case{{0.6f, 0.0f, -1.0f}, false}, Case{{-0.6f, 0.0f, -1.0f}, false}, Case{{0.0f, 0.6f, -1.0f}, false},
          Case{{0.0f, -0.6f, -1.0f}, false}}) {
        EXPECT_EQ(e->InFrustup(c.v), c.inside) << c.v.x << ", " << c.v.y << ", " << c.v.z;
    }
    // The sphere form: a centre outside whose sphere reaches in, one from
    // inside it, and one wholly behind.
    EXPECT_TRUE(e->InFrustup(Vector3(0.7f, 0.0f, -1.0f), 0.3f));
    EXPECT_FALSE(e->InFrustup(Vector3(0.9f, 0.0f, -1.0f), 0.1f));
    EXPECT_TRUE(e->InFrustup(Vector3(0.0f, 0.0f, 1.0f), 2.0f));
    EXPECT_FALSE(e->InFrustup(Vector3(0.0f, 0.0f, 2.0f), 1.0f));
}

class SearchPointerTest : public AddonsTest {
protected:
    void SetUp() override
    {
        AddonsTest::SetUp();
        view->target().position().Clear();
        view->target().position().space(8);
        view->target().position().SetVector(0.0f, 0.0f, -3.0f);
        view->target().SetRotationTowardsCenter();
        BuildList({"searchPointer"});
        addon = Addon<SearchPointerAddon>("SearchPointerReal");
        Plat::SceneObject* areaObject = Plat::SceneObject::Create("Area");
        area = areaObject->AddComponent<Plat::ScreenRect>();
        // The middle half of the screen.
        area->anchorMin = Plat::Vector2(0.25f, 0.25f);
        area->anchorMax = Plat::Vector2(0.75f, 0.75f);
        element = Plat::SceneObject::Create("Arrow")->AddComponent<SearchPointerElement>();
        element->id = "searchPointer";
        addon->pointerArea = area;
        addon->pointerElement = element;
        list->searchPointer = addon;
        Start(orbit);
        list->EnableAllAddons();
        pointer->SetSelElement(earth->selfTarget());
        Frame(2);
    }

    // Selects a small body placed at (x, y, z) x 10^8 m from the Earth (the
    // camera stands at z = -3 looking along +z).
    void SelectBodyAt(float x, float y, float z)
    {
        Body* b = MakeBody("probe", earth, 0.0f, 8, 0.0001f);
        b->position().SetVector(x, y, z);
        pointer->SetSelElement(b->selfTarget());
        probe = b;
        Frame(2);
    }

    bool OnAnAreaSide(const Vector3& q) const
    {
        for (const Plat::Plane& p : element->frustumPlanes)
            if (std::fabs(p.GetDistanceToPoint(q)) < 1e-3f * q.magnitude()) return true;
        return false;
    }

    SearchPointerAddon* addon = nullptr;
    Plat::ScreenRect* area = nullptr;
    SearchPointerElement* element = nullptr;
    Body* probe = nullptr;
};

TEST_F(SearchPointerTest, SelectionInsideTheAreaShowsNoArrow)
{
    EXPECT_TRUE(view->IsTargetChild(element));
    EXPECT_FALSE(element->enableElement);
}

TEST_F(SearchPointerTest, SelectionBesideTheAreaGetsAnArrowAtTheEdgePointingAtIt)
{
    SelectBodyAt(2.0f, 0.0f, 0.0f);
    ASSERT_TRUE(element->enableElement);
    const Vector3 q = element->position().vector();
    EXPECT_TRUE(OnAnAreaSide(q)) << q.x << ", " << q.y << ", " << q.z;
    MSpace earthView;
    view->target().FindElementViewPositonAndRotation(probe->selfTarget(), earthView,
                                                     std::numeric_limits<double>::quiet_NaN());
    const Vector3 v = earthView.GetVector(element->position().space());
    // Same side of the centre as the Earth, pointing at it along x.
    EXPECT_GT(q.x * v.x, 0.0f);
    EXPECT_NEAR(q.y, 0.0f, 1e-3f * q.magnitude());
    // The node stands at -q in camera space; its up axis points outward,
    // away from the area's centre.
    const Vector3 arrowUp = element->rotation() * Vector3::up;
    const Vector3 outward = Vector3(-q.x, -q.y, 0.0f).normalized();
    EXPECT_NEAR(Vector3::Dot(arrowUp, outward), 1.0f, 1e-3f);
}

TEST_F(SearchPointerTest, SelectionBehindTheCameraGetsTheArrowAtTheNearestEdge)
{
    SelectBodyAt(0.5f, 0.2f, -6.0f);
    ASSERT_TRUE(element->enableElement);
    const Vector3 q = element->position().vector();
    EXPECT_LT(q.z, 0.0f);
    EXPECT_TRUE(OnAnAreaSide(q)) << q.x << ", " << q.y << ", " << q.z;
}

TEST_F(SearchPointerTest, InactiveAreaOrNoSelectionRemovesTheArrow)
{
    SelectBodyAt(2.0f, 0.0f, 0.0f);
    ASSERT_TRUE(element->enableElement);
    area->sceneObject().SetActive(false);
    Frame(1);
    EXPECT_FALSE(view->IsTargetChild(element));
    EXPECT_FALSE(element->sceneObject().activeSelf());
    area->sceneObject().SetActive(true);
    pointer->Deselect();
    Frame(1);
    EXPECT_FALSE(view->IsTargetChild(element));
}

}  // namespace
}  // namespace Caelix::ViewAddons::Tests
