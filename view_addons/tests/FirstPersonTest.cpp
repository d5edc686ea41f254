// The first-person mode: the eased speed ramp, walking by the keys towards
// the Earth until its sphere stops the character, eye height over a height
// field, the layer the character collides on, the drag turn, and switching
// the mode on and off between other modes.

#include "view_addons/tests/AddonsTestKit.h"

#include "engine/ElementKinds.h"
#include "engine/ModelPlanet.h"
#include "engine/ProxyElement.h"
#include "engine/ViewGroup.h"
#include "engine/base/Deg.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/KeyCode.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "view_addons/base/AddonMath.h"
#include "view_addons/interact/ViewInteractFirstPerson.h"

#include <cmath>

namespace Caelix::ViewAddons::Tests {
namespace {

constexpr float kEarthRadius = 6.371e6f;

class FirstPersonTest : public AddonsTest {
protected:
    void SetUp() override
    {
        AddonsTest::SetUp();
        Plat::Physics::ResetCollisionMatrix();
        Plat::SceneObject* model = Plat::SceneObject::Create("Model", &earth->sceneObject());
        earth->modelPlanet = model->AddComponent<ModelPlanet>();
        earth->model = earth->modelPlanet.get();
        BuildList();
        fp = Addon<ViewInteractFirstPerson>("FirstPersonMode");
        list->interactFirstPerson = fp;
    }

    void TearDown() override
    {
        Plat::Physics::ResetCollisionMatrix();
        AddonsTest::TearDown();
    }

    // The camera's distance from the Earth's centre, metres.
    float DistanceFromEarth() const { return view->target().position().GetVector(0).magnitude(); }

    ViewInteractFirstPerson* fp = nullptr;
};

TEST_F(FirstPersonTest, SpeedRampsOverStartAndStopDurationsAndReversesThroughZero)
{
    Start(fp);
    Frame();
    fp->MoveStart();
    Frame(17);
    EXPECT_LT(fp->moveSpeedPercent, 1.0f);
    Frame(2);
    EXPECT_FLOAT_EQ(fp->moveSpeedPercent, 1.0f);

    // Backward: 0.3 s down to 0, then 0.3 s to -1.
    fp->MoveStart(false, false);
    Frame(18);
    EXPECT_NEAR(fp->moveSpeedPercent, 0.0f, 1e-4f);
    Frame(19);
    EXPECT_FLOAT_EQ(fp->moveSpeedPercent, -1.0f);

    fp->MoveStop();
    Frame(5);
    EXPECT_LT(fp->moveSpeedPercent, 0.0f);
    Frame(2);
    EXPECT_EQ(fp->moveSpeedPercent, 0.0f);

    fp->MoveStart(true);
    EXPECT_EQ(fp->moveSpeedPercent, 1.0f);
    fp->MoveStop(true);
    EXPECT_EQ(fp->moveSpeedPercent, 0.0f);
    EXPECT_EQ(fp->moveSpeedPercentTo, 0.0f);
}

TEST_F(FirstPersonTest, RelativeSpeedIsAShareOfTheHeightAboveTheNearestBody)
{
    Start(fp);
    Frame();
    const float height = 3.0e7f - kEarthRadius;
    struct Case {
        ViewInteractFirstPerson::MoveSpeedMaxType type;
        float weight;
        float expected;  // metres per second
    };
    const Case cases[] = {
        {ViewInteractFirstPerson::MoveSpeedMaxType::MSpace, 1.0f, 1.0f},
        {ViewInteractFirstPerson::MoveSpeedMaxType::RelativeToBody, 1.0f, 0.1f * height},
        {ViewInteractFirstPerson::MoveSpeedMaxType::RelativeToBody, 0.5f, 0.5f * (1.0f + 0.1f * height)},
    };
    for (const Case& c : cases) {
        fp->moveSpeedMaxType = c.type;
        fp->moveSpeedMaxRelativeToPlanetSurfaceWeight = c.weight;
        fp->MoveStart(true);
        Frame();
        EXPECT_NEAR(fp->moveSpeed.GetSize(0), c.expected, c.expected * 1e-3f) << static_cast<int>(c.type);
        fp->MoveStop(true);
        Frame();
        // Put the camera back where the frame's walk took it from.
        view->target().position().Clear();
        view->target().position().SetVector(0.0f, 0.0f, -3.0f);
        view->target().position().space(7);
    }
}

TEST_F(FirstPersonTest, KeysWalkTowardsTheEarthUntilItsSphereStopsTheCharacter)
{
    Start(fp);
    Frame();
    fp->moveSpeedMaxMSpace = MDist(1.0f, 7);  // 10 000 km per second
    const float start = DistanceFromEarth();
    ASSERT_NEAR(start, 3.0e7f, 1.0e3f);

    host.input().Press(Plat::KeyCode::W);
    Frame(30);
    EXPECT_EQ(fp->moveSpeedPercentTo, 1.0f);
    const float walked = DistanceFromEarth();
    EXPECT_LT(walked, start - 1.0e6f);
    // The nearest body carries the collider the character stands on.
    EXPECT_TRUE(fp->nearestBody.get() == earth);
    EXPECT_NE(earth->modelPlanet->sceneObject().GetComponent<Plat::SphereCollider>(), nullptr);

    Frame(240);
    // Blocked at the surface, never inside it.
    const float blocked = DistanceFromEarth();
    EXPECT_GE(blocked, kEarthRadius * (1.0f - 1e-4f));
    EXPECT_LT(blocked, kEarthRadius * 1.01f);

    // Releasing the key stops within the stop duration.
    host.input().NextFrame().Release(Plat::KeyCode::W);
    Frame(8);
    EXPECT_EQ(fp->moveSpeedPercent, 0.0f);
    EXPECT_EQ(fp->moveSpeedPercentTo, 0.0f);
}

TEST_F(FirstPersonTest, BackwardKeyWalksAwayAndTheLayerCollidesOnlyWithItself)
{
    Start(fp);
    Frame();
    fp->moveSpeedMaxMSpace = MDist(1.0f, 6);
    const float start = DistanceFromEarth();
    host.input().Press(Plat::KeyCode::DownArrow);
    Frame(60);
    EXPECT_GT(DistanceFromEarth(), start + 1.0e5f);

    Plat::CharacterController* c = fp->characterController.get();
    ASSERT_NE(c, nullptr);
    ViewGroup* group = earth->viewGroup.get();
    ASSERT_NE(group, nullptr);
    const int layer = group->layer;
    EXPECT_EQ(c->sceneObject().layer(), layer);
    EXPECT_EQ(Plat::Physics::GetLayerCollisionMask(layer), std::uint32_t{1} << layer);
    for (int other : {0, 5, 31}) {
        if (other == layer) continue;
        EXPECT_TRUE(Plat::Physics::GetIgnoreLayerCollision(layer, other)) << other;
    }
}

TEST_F(FirstPersonTest, ColliderOnAnotherLayerDoesNotBlock)
{
    Start(fp);
    Frame();
    ViewGroup* group = earth->viewGroup.get();
    ASSERT_NE(group, nullptr);
    // A wall of a sphere straight ahead, halfway to the Earth, on a layer of
    // its own: the character walks through it.
    Plat::SceneObject* wall = Plat::SceneObject::Create("Wall");
    wall->layer(group->layer == 30 ? 29 : 30);
    Plat::SphereCollider* sphere = wall->AddComponent<Plat::SphereCollider>();
    const Plat::Vector3 cam = group->camera->transform().position();
    const Plat::Vector3 ahead = group->camera->transform().rotation() * Plat::Vector3::forward;
    const float toEarth = MDist(1.5f, 7).GetSize(group->space);
    sphere->center = cam + ahead * toEarth;
    sphere->radius = toEarth * 0.2f;

    fp->moveSpeedMaxMSpace = MDist(1.0f, 7);
    fp->MoveStart(true);
    Frame(240);
    EXPECT_LT(DistanceFromEarth(), kEarthRadius * 1.01f);
}

TEST_F(FirstPersonTest, DragTurnsTheCameraWhileWalkingKeepsTheViewDirection)
{
    Start(fp);
    Frame();
    const Plat::Vector3 before = ViewInteractLook::QuaternionToXYZRotation(view->target().rotation);
    host.input().MoveMouse({500.0f, 500.0f}).PressMouse(0);
    for (int i = 1; i <= 10; ++i) host.input().NextFrame().MoveMouse({500.0f + 20.0f * i, 500.0f});
    Frame(11);
    host.input().NextFrame().ReleaseMouse(0);
    Frame(60);
    const Plat::Vector3 after = ViewInteractLook::QuaternionToXYZRotation(view->target().rotation);
    EXPECT_GT(std::fabs(Deg::normalize180(after.x - before.x)), 5.0f);
    EXPECT_NEAR(after.y, before.y, 0.5f);
    EXPECT_EQ(fp->rotationPS.magnitude(), 0.0f);  // the inertia has run out
}

TEST_F(FirstPersonTest, SwitchingBetweenModesStopsWalkingAndGivesTheOtherModeBack)
{
    Start(look);
    Frame();
    list->SetInteract(fp);
    EXPECT_FALSE(look->sceneObject().activeSelf());
    EXPECT_FALSE(look->registered);
    EXPECT_TRUE(fp->registered);
    EXPECT_TRUE(list->firstPerson() == fp);

    fp->moveSpeedMaxMSpace = MDist(1.0f, 6);
    fp->MoveStart();
    Frame(30);
    ASSERT_NE(fp->moveSpeedPercent, 0.0f);
    ASSERT_NE(earth->modelPlanet->sceneObject().GetComponent<Plat::SphereCollider>(), nullptr);

    list->SetInteract(look);
    EXPECT_TRUE(look->sceneObject().activeSelf());
    EXPECT_TRUE(look->registered);
    EXPECT_FALSE(fp->registered);
    EXPECT_TRUE(fp->reset);
    EXPECT_EQ(fp->moveSpeedPercent, 0.0f);
    EXPECT_EQ(fp->moveSpeedPercentTo, 0.0f);
    EXPECT_EQ(earth->modelPlanet->sceneObject().GetComponent<Plat::SphereCollider>(), nullptr);

    // The camera stays where the walk left it.
    const float left = DistanceFromEarth();
    Frame(10);
    EXPECT_FLOAT_EQ(DistanceFromEarth(), left);
    EXPECT_FLOAT_EQ(view->camera().fov, 60.0f);
    EXPECT_EQ(list->SerializeActiveAddons(), "Caelix.ViewAddons.ViewInteractLook");

    list->SetInteract(fp);
    EXPECT_EQ(list->SerializeActiveAddons(), "Caelix.ViewAddons.ViewInteractFirstPerson");
    EXPECT_TRUE(fp->resetY);
}

// A landscape: a proxy terrain whose identity space is metres, with a
// height field rising 2 cm per metre along x.
class FirstPersonTerrainTest : public FirstPersonTest {
protected:
    void SetUp() override
    {
        FirstPersonTest::SetUp();
        previousKinds = ElementKinds::Current();
        ElementKinds::Current().isTerrain = [](Element* e) { return e && e->id == "terrain"; };

        Plat::SceneObject* object = Plat::SceneObject::Create("Terrain");
        terrain = object->AddComponent<ProxyElement>();
        terrain->id = "terrain";
        terrain->radius() = MDist(1.0f, 3);
        terrain->originalTransformRadius = 1000.0f;
        terrain->proxySpace = 0;
        Plat::SceneObject* ground = Plat::SceneObject::Create("Ground", object);
        field = ground->AddComponent<Plat::HeightFieldCollider>();
        field->size = Plat::Vector3(200.0f, 10.0f, 200.0f);
        field->SetResolution(21, 21);
        for (int j = 0; j < 21; ++j)
            for (int i = 0; i < 21; ++i) field->SetHeight(i, j, 0.1f + 0.02f * static_cast<float>(i));

        view->target().focus().SetElement(terrain);
        view->target().position().Clear();
        view->target().position().SetVector(20.0f, 8.0f, 100.0f);
        // Looking along +x, level.
        view->target().rotation = Plat::Quaternion::Euler(0.0f, 90.0f, 0.0f);
        fp->characterYCenterPercent = -1.0f;
    }

    void TearDown() override
    {
        ElementKinds::Current() = previousKinds;
        FirstPersonTest::TearDown();
    }

    // The ground height under the camera and the camera's height, metres.
    float GroundAt(float x) const { return 10.0f * (0.1f + 0.002f * x); }
    Plat::Vector3 Camera() const { return view->target().position().GetVector(0); }

    ElementKinds previousKinds;
    ProxyElement* terrain = nullptr;
    Plat::HeightFieldCollider* field = nullptr;
};

TEST_F(FirstPersonTerrainTest, CharacterStandsAtEyeHeightAndFollowsTheGroundWhileWalking)
{
    Start(fp);
    Frame();
    ASSERT_FALSE(view->groups.empty());
    ASSERT_TRUE(view->groups[0]->isProxy());
    Frame(3);
    // Placed on the ground: the capsule (1.6 high, centred 1 below the
    // eye) rests on it, so the eye stands 1 + 0.8 above it.
    const float eyeHeight = 1.8f;
    Plat::Vector3 c = Camera();
    EXPECT_NEAR(c.y - GroundAt(c.x), eyeHeight, 0.05f);
    EXPECT_FALSE(fp->resetY);

    fp->moveSpeedMaxMSpace = MDist(5.0f, 0);
    host.input().Press(Plat::KeyCode::UpArrow);
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 600; ++i) {
        Frame();
        c = Camera();
        const float eye = c.y - GroundAt(c.x);
        lowest = std::min(lowest, eye);
        highest = std::max(highest, eye);
    }
    // Ten seconds at 5 m/s along x, uphill.
    EXPECT_NEAR(c.x, 20.0f + 50.0f - 0.3f * 5.0f / 2.0f, 2.0f);
    EXPECT_NEAR(c.z, 100.0f, 0.1f);
    // The eye stays at its height, with a bob of a few centimetres.
    EXPECT_GT(lowest, eyeHeight - 0.1f);
    EXPECT_LT(highest, eyeHeight + 0.1f);
    EXPECT_GT(highest - lowest, 0.01f);
}

TEST_F(FirstPersonTerrainTest, ControllerCentreAndGroundDistanceFollowTheCentreValue)
{
    for (const float c : {-1.0f, -0.5f, 0.25f}) {
        SCOPED_TRACE(c);
        fp->characterYCenterPercent = c;
        Start(fp);
        Frame();
        Plat::CharacterController* controller = fp->characterController.get();
        ASSERT_NE(controller, nullptr);
        // The centre is up x the value, in the frame's units.
        EXPECT_FLOAT_EQ(controller->center.y, c);
        // Ground distance: the ray's hit below the controller, plus the
        // centre's y x the controller's height.
        const Plat::Vector3 at = controller->transform().position();
        const float want = at.y - GroundAt(at.x) + c * controller->height;
        EXPECT_NEAR(fp->GetCharacterControllerDistanceToTerrain(), want, 0.02f);
        list->SetInteract(static_cast<ViewInteract*>(nullptr));
    }
}

TEST_F(FirstPersonTerrainTest, WithoutGroundBelowTheCharacterWalksFreely)
{
    // Beyond the height field's edge nothing is below: no placement, no fall.
    view->target().position().SetVector(-50.0f, 8.0f, 100.0f);
    Start(fp);
    Frame(4);
    EXPECT_NEAR(Camera().y, 8.0f, 1e-3f);
    fp->MoveStart(true);
    Frame(30);
    EXPECT_NEAR(Camera().y, 8.0f, 1e-3f);
    EXPECT_NEAR(Camera().x, -50.0f + 0.5f, 0.05f);
    EXPECT_EQ(fp->cameraDeltaBob.magnitude(), 0.0f);
}

}  // namespace
}  // namespace Caelix::ViewAddons::Tests
