// The look mode's field-of-view zoom, roll levelling and pitch limit, and the
// automatic ambient light rule.

#include "view_addons/tests/AddonsTestKit.h"

#include "engine/ViewGroup.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Light.h"

#include <cmath>

namespace Caelix::ViewAddons::Tests {
namespace {

// Seconds that one Frame() is expected to advance; the first-frame checks multiply their rates per
// second by it.
constexpr float kDt = 1.0f / 60.0f;

class LookTest : public AddonsTest {
protected:
    void SetUp() override
    {
        AddonsTest::SetUp();
        BuildList();
        Start(look);
        // One frame runs with look active, so a test's own first Frame() is not the mode's first.
        Frame();
    }
};

TEST_F(LookTest, WheelNotchAsksTwiceTheStepAndLimitsHoldTheRange)
{
    host.input().Wheel(1.0f);
    // The request is 2.4 degrees and one frame applies 10/60 of it, 0.4 degrees, so the camera
    // goes from 60 to 59.6.
    Frame();
    // -1.2 x 2 without multi-touch; the first frame applies zoomSpeed x dt of it.
    EXPECT_NEAR(view->camera().fov, 60.0f - 2.4f * 10.0f * kDt, 1e-3f);
    Frame(120);
    EXPECT_NEAR(view->camera().fov, 57.6f, 1e-2f);

    // Each start lies within one 2.4 degree notch of a limit: 12 would go to 9.6 and is held at
    // 10, 69 would go to 71.4 and is held at 70.
    struct Case {
        float fov;
        float wheel;
        float limit;
    };
    for (const Case c : {Case{12.0f, 1.0f, 10.0f}, Case{69.0f, -1.0f, 70.0f}}) {
        look->SetManualZoomFOVFinal(c.fov, 1000.0f);
        Frame(200);
        host.input().Wheel(c.wheel);
        Frame();
        // The current angle plus the remainder is where the zoom will end. Checking it after one
        // frame shows that the request itself is cut at the limit, not just the camera when it
        // arrives.
        EXPECT_NEAR(view->camera().fov + look->fovRemain, c.limit, 1e-3f);
        Frame(200);
        EXPECT_NEAR(view->camera().fov, c.limit, 1e-2f);
    }
}

TEST_F(LookTest, RollSettlesBackToLevel)
{
    // The vector holds heading, pitch and roll. Only the roll may change: one frame takes it from
    // 30 to 28.5 degrees, while heading 10 and pitch 5 must survive the levelling.
    view->target().rotation = ViewInteractLook::XYZRotationToQuaternion(Plat::Vector3(10.0f, 5.0f, 30.0f));
    Frame();
    // Above 11.25 degrees the roll loses 90 degrees per second.
    EXPECT_NEAR(ViewInteractLook::QuaternionToXYZRotation(view->target().rotation).z, 30.0f - 90.0f * kDt, 1e-2f);
    Frame(120);
    EXPECT_NEAR(ViewInteractLook::QuaternionToXYZRotation(view->target().rotation).z, 0.0f, 0.011f);
    const Plat::Vector3 lookNow = ViewInteractLook::QuaternionToXYZRotation(view->target().rotation);
    EXPECT_NEAR(lookNow.x, 10.0f, 1e-2f);
    EXPECT_NEAR(lookNow.y, 5.0f, 1e-2f);
}

TEST_F(LookTest, PitchNeverPassesNinetyAndLeavingRestoresSixty)
{
    // At this speed one frame alone would turn about 83 degrees, so 30 frames would go far past
    // the limit if nothing held the pitch.
    look->rotationPS = Plat::Vector2(0.0f, 5000.0f);
    Frame(30);
    EXPECT_LE(ViewInteractLook::QuaternionToXYZRotation(view->target().rotation).y, 89.9f + 1e-2f);
    // The zoom only has to move clearly away from 60, so that the return to exactly 60 on leaving
    // the mode can be seen.
    look->SetManualZoomFOVFinal(20.0f);
    Frame(5);
    EXPECT_LT(view->camera().fov, 59.0f);
    list->SetInteract(orbit);
    EXPECT_EQ(view->camera().fov, 60.0f);
}

TEST_F(LookTest, LookRotationConversionsRoundTrip)
{
    // Pitch stays short of 90 degrees, where heading and roll turn about the same axis and could
    // not be told apart on the way back.
    const Plat::Vector3 cases[] = {{0, 0, 0}, {45, 10, 0}, {-120, -60, 5}, {170, 80, -20}};
    for (const Plat::Vector3& c : cases) {
        const Plat::Vector3 back =
            ViewInteractLook::QuaternionToXYZRotation(ViewInteractLook::XYZRotationToQuaternion(c));
        EXPECT_NEAR(back.x, c.x, 1e-2f);
        EXPECT_NEAR(back.y, c.y, 1e-2f);
        EXPECT_NEAR(back.z, c.z, 1e-2f);
    }
}

// ---- Automatic ambient light --------------------------------------------------------------

class AmbientTest : public AddonsTest {
protected:
    void SetUp() override
    {
        AddonsTest::SetUp();
        BuildList();
        Start(nullptr);
        ambient->sceneObject().SetActive(true);
        group = Plat::SceneObject::Create("Group")->AddComponent<ViewGroup>();
        group->space = 6;
        light = Plat::SceneObject::Create("Sun")->AddComponent<Plat::Light>();
        light->type = Plat::LightType::Directional;
        group->lights.push_back(light);
        view->groups.push_back(group);
        // Only bodies added by Planet() may count towards the disc share.
        view->elements.clear();
    }
    void TearDown() override
    {
        view->groups.clear();
        view->elements.clear();
        AddonsTest::TearDown();
    }
    // A planet straight ahead whose disc covers `share` of the screen area.
    Body* Planet(const std::string& id, float share, const Plat::Vector3& lightForward)
    {
        // Run() calls the rule directly without a frame, so the view, the group and the
        // camera-space position are filled in by hand here.
        Body* b = MakeBody(id, nullptr, 0.0f, 6, 1.0f);
        b->view = view;
        b->viewGroup = group;
        // Solves share = pi x r^2 for r. A share of 0.02 gives r of about 0.08, and twice that,
        // the disc's diameter, goes into the distance calculation.
        const float r = std::sqrt(share / Plat::Mathf::PI);  // disc radius as a share of the height
        const float d = view->camera().SphereDistance(1.0f, 2.0f * r);
        b->_transformPosition = Plat::Vector3(0.0f, 0.0f, d);
        light->transform().forward(lightForward);
        view->elements.push_back(b);
        return b;
    }
    float Run()
    {
        // Starting from 1 lets the intensity afterwards be read directly as the brightening
        // factor.
        light->intensity = 1.0f;
        ambient->UpdateAutoAmbient();
        return AutoAmbient::ambientLight().r;
    }

    ViewGroup* group = nullptr;
    Plat::Light* light = nullptr;
};

TEST_F(AmbientTest, LitDiscShareFadesAmbientAndBrightensLights)
{
    struct Case {
        float share;
        Plat::Vector3 light;  // forward axis of the directional light
        float ambient;
    };
    // Ambient fades linearly from 1 at a share of 0.0001 to 0 at 0.01. The last case, 0.00505, is
    // the midpoint, so ambient is 0.5 and the light factor 1.125.
    const Case cases[] = {
        {0.0f, Plat::Vector3::forward, 1.0f},      // nothing on screen
        {0.00005f, Plat::Vector3::forward, 1.0f},  // below 0.01 %
        {0.02f, Plat::Vector3::forward, 0.0f},     // over 1 %, lit from behind the camera
        {0.02f, Plat::Vector3::back, 1.0f},        // seen from its night side
        {0.00505f, Plat::Vector3::forward, 0.5f},  // half way
    };
    for (const Case& c : cases) {
        view->elements.clear();
        // A share of zero has no finite distance, so that case runs with no body at all.
        if (c.share > 0.0f) Planet("p", c.share, c.light);
        EXPECT_NEAR(Run(), c.ambient, 2e-2f) << c.share;
        EXPECT_NEAR(light->intensity, 1.0f + 0.25f * (1.0f - c.ambient), 2e-2f);
    }
}

TEST_F(AmbientTest, FarOrBehindBodiesAreIgnoredAndOverrideReplacesColour)
{
    Body* b = Planet("p", 0.02f, Plat::Vector3::forward);
    b->_transformPosition = Plat::Vector3(0.0f, 0.0f, -b->_transformPosition.z);
    EXPECT_NEAR(Run(), 1.0f, 1e-5f);
    // At a field of view of 60 degrees this disc still covers about 0.02 %, enough to pull ambient
    // slightly below 1. The tight tolerance shows that the distance itself excludes the body.
    b->_transformPosition = Plat::Vector3(0.0f, 0.0f, 101.0f);
    EXPECT_NEAR(Run(), 1.0f, 1e-5f);

    // This close the lit disc is far over 1 %, so the rule alone gives ambient 0 and factor 1.25.
    // The override replaces only the colour, and clearing it brings the 0 back.
    b->_transformPosition = Plat::Vector3(0.0f, 0.0f, 2.0f);
    ambient->OverrideAmbientColor(Plat::Color(0.2f, 0.3f, 0.4f, 1.0f));
    EXPECT_NEAR(Run(), 0.2f, 1e-5f);
    EXPECT_NEAR(light->intensity, 1.25f, 1e-4f);  // the light factor still follows the rule
    ambient->ClearOverrideAmbientColor();
    EXPECT_NEAR(Run(), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace Caelix::ViewAddons::Tests
