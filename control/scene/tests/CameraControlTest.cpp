// The camera set: its screen-size mathematics, the cameras it gathers, the
// per-frame list of changed base cameras, and the object camera, ray cast and
// occlusion queries.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "control/scene/CameraControl.h"
#include "control/scene/tests/CameraRig.h"
#include "engine/base/CameraControlSizes.h"
#include "platform/gfx/Screen.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace CaelixControl;
using CaelixControl::Testing::CameraRig;

// The tangent of 60 degrees and also 1 / tan 30, the factor that a 60 degree field of view brings
// into the expected sizes.
const float kSqrt3 = std::sqrt(3.0f);

TEST(CameraControlSizes, SizesAndDistancesOnATableOfCases)
{
    struct Case {
        const char* what;
        float value;
        float expected;
    };
    // At 60 degrees the half angle has tangent 1 / sqrt 3. A sphere with D = 2, R = 1 gives 1 /
    // sqrt(4 - 1) divided by that, so 1; a unit quad at 10 gives sqrt 3 / 20, about 0.087. The
    // tangent circle follows R * sqrt(D^2 - R^2) / D and R^2 / D: for D = 5, R = 3 that is 12 / 5
    // = 2.4 and 9 / 5 = 1.8.
    const Case cases[] = {
        {"sphere share f60 D2 R1", CameraControl::CameraSphereSizePer(60.0f, 2.0f, 1.0f), 1.0f},
        {"sphere distance f60 R1 p1", CameraControl::CameraSphereDistance(60.0f, 1.0f, 1.0f), 2.0f},
        {"quad share f60 D10", CameraControl::CameraQuadSizePer(60.0f, 10.0f), kSqrt3 / 20.0f},
        {"quad distance f60 p=sqrt3/20", CameraControl::CameraQuadDistance(60.0f, kSqrt3 / 20.0f), 10.0f},
        // tan 45 = 1: a unit quad at distance 1 covers half the height.
        {"quad share f90 D1", CameraControl::CameraQuadSizePer(90.0f, 1.0f), 0.5f},
        {"quad distance f90 p0.5", CameraControl::CameraQuadDistance(90.0f, 0.5f), 1.0f},
        // R / sqrt(D^2 - R^2) / tan(f/2) with D = 5, R = 3: 3 / 4.
        {"sphere share f90 D5 R3", CameraControl::CameraSphereSizePer(90.0f, 5.0f, 3.0f), 0.75f},
        {"sphere distance f90 R3 p0.75", CameraControl::CameraSphereDistance(90.0f, 3.0f, 0.75f), 5.0f},
        {"tangent height D2 R1", CameraControl::CameraSphereTangentHeight(2.0f, 1.0f), kSqrt3 / 2.0f},
        {"tangent offset D2 R1", CameraControl::CameraSphereTangentOffsetFromCenter(2.0f, 1.0f), 0.5f},
        {"tangent height D5 R3", CameraControl::CameraSphereTangentHeight(5.0f, 3.0f), 2.4f},
        {"tangent offset D5 R3", CameraControl::CameraSphereTangentOffsetFromCenter(5.0f, 3.0f), 1.8f},
        {"tangent of f90", CameraControl::CameraTangentAngle::Get(90.0f), 1.0f},
        {"sphere px f60 D2 R1", CameraControl::CameraSphereSizePX(60.0f, 2.0f, 1.0f),
         static_cast<float>(Plat::Screen::height())},
        {"quad px f90 D1", CameraControl::CameraQuadSizePX(90.0f, 1.0f),
         0.5f * static_cast<float>(Plat::Screen::height())},
    };
    // The tolerance is relative with a small absolute floor: an expected 10 may be off by about
    // 0.001, an expected 0.5 by about 0.00005.
    for (const Case& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-4f * std::fabs(c.expected) + 1e-6f) << c.what;

    // The distance functions invert the share functions over a range.
    for (float fov : {20.0f, 45.0f, 60.0f, 100.0f}) {
        // Distances stay above the radius of 1, since on or inside the sphere there is no finite
        // share to invert.
        for (float d : {1.5f, 10.0f, 1000.0f}) {
            const float sphere = CameraControl::CameraSphereSizePer(fov, d, 1.0f);
            EXPECT_NEAR(CameraControl::CameraSphereDistance(fov, 1.0f, sphere), d, d * 1e-4f) << fov << " " << d;
            const float quad = CameraControl::CameraQuadSizePer(fov, d);
            EXPECT_NEAR(CameraControl::CameraQuadDistance(fov, quad), d, d * 1e-4f) << fov << " " << d;
        }
    }
}

TEST(CameraControlSizes, TheControlFormsAreTheMainFrontEndsFunctions)
{
    // Same function, bit for bit, for both front ends.
    for (float d : {1.01f, 3.0f, 250.0f}) {
        // EXPECT_EQ on floats allows no rounding difference, so both front ends have to arrive at
        // the same bits; a formula that is merely equal on paper could fail here.
        EXPECT_EQ(CameraControl::CameraSphereSizePer(60.0f, d, 1.0f),
                  Caelix::CameraControlSizes::CameraSphereSizePer(60.0f, d, 1.0f));
        EXPECT_EQ(CameraControl::CameraQuadSizePer(35.0f, d), Caelix::CameraControlSizes::CameraQuadSizePer(35.0f, d));
        // Get takes the full angle and returns the tangent of its half, as the 90 degree case
        // giving 1 shows, so the result can be passed on as the ready-made tangent.
        const float t = CameraControl::CameraTangentAngle::Get(35.0f);
        EXPECT_EQ(Caelix::CameraControlSizes::SphereSizePerOfTan(d, 1.0f, t),
                  CameraControl::CameraSphereSizePer(35.0f, d, 1.0f));
    }
}

TEST(CameraControlSizes, InsideTheSphereTheShareIsNotFiniteSoCallersTestTheDistance)
{
    // With D = R the root is 0 and the division gives infinity. With D = 0.5, R = 1 the root is
    // taken of 0.25 - 1 = -0.75 and gives NaN, which fails every ordered comparison, so a size
    // limit tested on the share would not catch it.
    EXPECT_TRUE(std::isinf(CameraControl::CameraSphereSizePer(60.0f, 1.0f, 1.0f)));
    EXPECT_TRUE(std::isnan(CameraControl::CameraSphereSizePer(60.0f, 0.5f, 1.0f)));
    EXPECT_TRUE(std::isnan(CameraControl::CameraSphereTangentHeight(0.5f, 1.0f)));
}

TEST(CameraControlSizes, CameraFormsUseTheViewportHeightAndOrthographicSize)
{
    Plat::Testing::TestHost host;
    CameraRig rig(host);
    Plat::Camera& camera = *rig.a;
    camera.fieldOfView(60.0f);
    const float h = static_cast<float>(Plat::Screen::height());
    EXPECT_FLOAT_EQ(CameraControl::CameraQuadSizePer(camera, 10.0f), CameraControl::CameraQuadSizePer(60.0f, 10.0f));
    EXPECT_NEAR(CameraControl::CameraSphereSizePX(camera, 2.0f, 1.0f), h, h * 1e-5f);
    // The share is of the camera's viewport, so a rect of half the screen height halves the
    // pixels. For the quad on a 600 px high screen that is 300 * 0.0866, about 26 px.
    camera.rect({0.0f, 0.0f, 1.0f, 0.5f});
    EXPECT_NEAR(CameraControl::CameraSphereSizePX(camera, 2.0f, 1.0f), 0.5f * h, h * 1e-5f);
    EXPECT_NEAR(CameraControl::CameraQuadSizePX(camera, 10.0f), 0.5f * h * kSqrt3 / 20.0f, 1e-3f);

    camera.orthographic(true);
    // The orthographic size is half the visible height: 4 shows 8 units, and a sphere of radius 2
    // spans 4 of them, a share of 0.5. The distance of 100 has no effect.
    camera.orthographicSize(4.0f);
    EXPECT_FLOAT_EQ(CameraControl::CameraSphereSizePer(camera, 100.0f, 2.0f), 0.5f);

    camera.orthographic(false);
    camera.fieldOfView(90.0f);
    camera.aspect(1.0f);
    EXPECT_NEAR(CameraControl::CameraHorizontalFOV(camera), 90.0f, 1e-3f);
    camera.aspect(kSqrt3);  // tan 45 x sqrt 3 = tan 60
    EXPECT_NEAR(CameraControl::CameraHorizontalFOV(camera), 120.0f, 1e-3f);
}

TEST(CameraControl, GathersEveryCameraUnderTheHubAndTheSecondaryOnes)
{
    Plat::Testing::TestHost host;
    CameraRig rig(host);
    rig.sec->sceneObject().SetActive(false);  // inactive cameras are gathered too
    ASSERT_EQ(rig.set->CamerasAll().size(), 3u);
    EXPECT_EQ(rig.set->CamerasAll()[0].get(), rig.a);
    EXPECT_EQ(rig.set->CamerasAll()[2].get(), rig.sec);
    ASSERT_EQ(rig.set->CamerasSec().size(), 1u);
    EXPECT_EQ(rig.set->CamerasSec()[0].get(), rig.sec);
    EXPECT_EQ(rig.set->CamerasBaseMatrix1.size(), 2u);
    EXPECT_EQ(rig.set->CamerasBaseMatrix2.size(), 2u);
}

TEST(CameraControl, WithoutBaseCamerasEveryCameraIsSecondaryAndNothingIsListed)
{
    Plat::Testing::TestHost host;
    CameraRig rig(host, false);
    EXPECT_EQ(rig.set->CamerasSec().size(), rig.set->CamerasAll().size());
    for (int i = 0; i < 3; ++i) {
        // The camera moves to a new place in every pass, so an empty list shows that it is not
        // being watched, not that nothing changed.
        rig.a->transform().position({static_cast<float>(i) + 1.0f, 0.0f, 0.0f});
        host.Step();
        EXPECT_TRUE(rig.set->CamerasBaseUpdate.empty());
    }
}

TEST(CameraControl, ListsTheBaseCamerasThatMovedOrChangedProjectionInTheFrame)
{
    Plat::Testing::TestHost host;
    CameraRig rig(host);
    host.Step();
    // The stores start at zero: every active base camera is listed first.
    ASSERT_EQ(rig.set->CamerasBaseUpdate.size(), 2u);
    EXPECT_EQ(rig.set->CamerasBaseUpdate[0], rig.a);
    EXPECT_EQ(rig.set->CamerasBaseUpdate[1], rig.b);
    // The first step recorded both matrices, so a still frame lists nothing; the list describes
    // one frame and does not add up.
    host.Step();
    EXPECT_TRUE(rig.set->CamerasBaseUpdate.empty());

    struct Case {
        const char* what;
        void (*change)(CameraRig&);
        std::vector<Plat::Camera*> (*listed)(CameraRig&);
    };
    // The cases share one rig and run in order, so each starts from the state the one before left.
    // Moving the hub carries both base cameras with it, and they are listed in base order.
    const Case cases[] = {
        {"a moved under the 1e-10 compare", [](CameraRig& r) { r.a->transform().position({1e-6f, 0.0f, 0.0f}); },
         [](CameraRig&) { return std::vector<Plat::Camera*>{}; }},
        {"a moved", [](CameraRig& r) { r.a->transform().position({0.01f, 0.0f, 0.0f}); },
         [](CameraRig& r) { return std::vector<Plat::Camera*>{r.a}; }},
        {"b turned", [](CameraRig& r) { r.b->transform().localEulerAngles({0.0f, 5.0f, 0.0f}); },
         [](CameraRig& r) { return std::vector<Plat::Camera*>{r.b}; }},
        {"b zoomed (projection)", [](CameraRig& r) { r.b->fieldOfView(30.0f); },
         [](CameraRig& r) { return std::vector<Plat::Camera*>{r.b}; }},
        {"the secondary moved", [](CameraRig& r) { r.sec->transform().position({5.0f, 0.0f, 0.0f}); },
         [](CameraRig&) { return std::vector<Plat::Camera*>{}; }},
        {"the hub moved both", [](CameraRig& r) { r.hub->transform().position({0.0f, 3.0f, 0.0f}); },
         [](CameraRig& r) { return std::vector<Plat::Camera*>{r.a, r.b}; }},
    };
    for (const Case& c : cases) {
        c.change(rig);
        host.Step();
        EXPECT_EQ(rig.set->CamerasBaseUpdate, c.listed(rig)) << c.what;
        // A second step without a change shows that the new matrix was stored; otherwise the
        // camera would be listed again.
        host.Step();
        EXPECT_TRUE(rig.set->CamerasBaseUpdate.empty()) << "the frame after " << c.what;
    }
}

TEST(CameraControl, ACameraMovedWhileDisabledIsListedWhenItComesBack)
{
    Plat::Testing::TestHost host;
    CameraRig rig(host);
    host.Step(2);
    rig.a->enabled(false);
    rig.a->transform().position({10.0f, 0.0f, 0.0f});
    host.Step();
    // A disabled camera is neither listed nor recorded: its stored matrix still holds the old
    // place, so when it returns at x = 10 the difference shows.
    EXPECT_TRUE(rig.set->CamerasBaseUpdate.empty());
    host.Step();
    rig.a->enabled(true);
    host.Step();
    EXPECT_EQ(rig.set->CamerasBaseUpdate, std::vector<Plat::Camera*>{rig.a});
    // Back where it was recorded: not listed.
    rig.a->enabled(false);
    // Moved away and back before the step: the compare sees the stored and the present matrix,
    // both at x = 10, and not the moves between.
    rig.a->transform().position({0.0f, 0.0f, 0.0f});
    rig.a->transform().position({10.0f, 0.0f, 0.0f});
    host.Step();
    rig.a->enabled(true);
    host.Step();
    EXPECT_TRUE(rig.set->CamerasBaseUpdate.empty());
}

TEST(CameraControl, ObjectCamerasComeBaseFirstAndFollowTheCullingMask)
{
    Plat::Testing::TestHost host;
    CameraRig rig(host);
    // Sets the bit of kLayerA on the secondary camera too, so that one object is seen by a base
    // and a secondary camera and the order of the result can be tested.
    rig.sec->cullingMask |= 1u << CameraRig::kLayerA;
    Plat::SceneObject* onA = rig.Object(host, "OnA", CameraRig::kLayerA);
    Plat::SceneObject* onSec = rig.Object(host, "OnSec", CameraRig::kLayerSec);
    Plat::SceneObject* unseen = rig.Object(host, "Unseen", 20);

    EXPECT_EQ(rig.set->GetObjectCamera(*onA), rig.a);
    EXPECT_EQ(rig.set->GetObjectCameras(*onA), (std::vector<Plat::Camera*>{rig.a, rig.sec}));
    EXPECT_EQ(rig.set->GetObjectCamera(*onSec), rig.sec);
    EXPECT_EQ(rig.set->GetObjectCamera(*unseen), nullptr);
    EXPECT_TRUE(rig.set->GetObjectCameras(*unseen).empty());
    // With no camera that draws the object, both occlusion queries return an empty answer instead
    // of failing.
    EXPECT_TRUE(rig.set->ObjectOccludedByUI(*unseen).empty());
    EXPECT_EQ(rig.set->ObjectOccludedBy3D(*unseen), nullptr);
}

TEST(CameraControl, ScreenRayCastsStayStrictlyInsideTheCameraRect)
{
    Plat::Testing::TestHost host;
    CameraRig rig(host);
    Plat::SceneObject* ball = rig.Object(host, "Ball", CameraRig::kLayerA);
    ball->transform().position({0.0f, 0.0f, 10.0f});
    auto* collider = ball->AddComponent<Plat::SphereCollider>();
    collider->radius = 1.0f;
    const float w = static_cast<float>(Plat::Screen::width());
    const float h = static_cast<float>(Plat::Screen::height());
    EXPECT_EQ(CameraControl::ScreenRaycast3D({w * 0.5f, h * 0.5f}, *rig.a), collider);
    EXPECT_EQ(CameraControl::ScreenRaycast3D({w * 0.5f, h * 0.5f}, *rig.b), nullptr);  // not on its mask
    EXPECT_EQ(rig.set->ScreenRaycast3D({w * 0.5f, h * 0.5f}), collider);
    // The edge of the rect is outside.
    rig.a->rect({0.5f, 0.0f, 0.5f, 1.0f});
    // The rect now starts at x = 0.5, so on an 800 px wide screen its left edge is at 400, exactly
    // the point cast from. The next cast, at 600, is the rect's middle and again looks straight at
    // the ball.
    EXPECT_EQ(CameraControl::ScreenRaycast3D({w * 0.5f, h * 0.5f}, *rig.a), nullptr);
    EXPECT_EQ(CameraControl::ScreenRaycast3D({w * 0.75f, h * 0.5f}, *rig.a), collider);
}

TEST(CameraControl, AnObjectBehindAColliderOfItsLayerIsOccluded)
{
    Plat::Testing::TestHost host;
    CameraRig rig(host);
    Plat::SceneObject* target = rig.Object(host, "Target", CameraRig::kLayerA);
    target->transform().position({0.0f, 0.0f, 20.0f});
    target->AddComponent<Plat::SphereCollider>()->radius = 0.5f;  // its own collider never hides it
    EXPECT_EQ(rig.set->ObjectOccludedBy3D(*target), nullptr);

    Plat::SceneObject* wall = rig.Object(host, "Wall", CameraRig::kLayerA);
    // Halfway along the line from the camera to the target, so a ray to the target meets the wall
    // first.
    wall->transform().position({0.0f, 0.0f, 10.0f});
    auto* blocker = wall->AddComponent<Plat::SphereCollider>();
    blocker->radius = 1.0f;
    EXPECT_EQ(rig.set->ObjectOccludedBy3D(*target), blocker);
    EXPECT_EQ(rig.set->ObjectOccludedBy3D(target->transform()), blocker);
    // On a layer the camera does not see, the wall hides nothing.
    wall->layer(15);
    EXPECT_EQ(rig.set->ObjectOccludedBy3D(*target), nullptr);
}

TEST(CameraControl, SetSkyboxPutsANewMaterialOnTheSkyboxCamera)
{
    Plat::Testing::TestHost host;
    CameraRig rig(host);
    rig.set->Camera_Skybox = rig.b;
    Plat::MaterialRef material = Plat::Material::Create("Skybox");
    rig.set->SetSkybox(material);
    CameraSkybox* box = rig.b->GetComponent<CameraSkybox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->material, material);
    // Clearing the material by hand is a probe: had the second SetSkybox call assigned it again,
    // it would be back. Staying null shows that the same material is recognised and skipped.
    box->material = nullptr;
    rig.set->SetSkybox(material);  // the same one: nothing
    EXPECT_EQ(box->material, nullptr);
}

}  // namespace
