/*
 * Checks how a proxy element turns view space into its own identity space, and how it builds
 * cameras, a light and layers from that. ProxyTest gives each test one CountingProxy tied to a
 * view and a view group. A test changes the inputs, calls the update methods by hand in place of a
 * running frame loop, then reads the proxy's members directly. The light goes through two calls,
 * UpdateProxyLight and then CalculateLightOcclusionIntensity. The clock is global, so the fixture
 * resets it on both sides of each test.
 */
#include "engine/ProxyElement.h"
#include "engine/ViewGroup.h"
#include "engine/tests/ElementTestKit.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Layers.h"
#include "platform/gfx/Light.h"

#include <cmath>
#include <limits>
#include <string>

namespace Caelix::Tests {
namespace {

// Counts the render callbacks and the light announcements it receives.
class CountingProxy : public ProxyElement {
public:
    int preRenders = 0;
    int announcements = 0;
    void OnPreRenderCamera(Plat::Camera&) override { ++preRenders; }
    void OnProxyLightDirectionChange() override { ++announcements; }
};

// Compares axis by axis, so a failure names the axis that is off. A NaN in either vector fails
// too, since no difference with NaN is within the tolerance.
void ExpectNear(const Plat::Vector3& actual, const Plat::Vector3& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A proxy of radius 2 x 10^3 m drawn at radius 1 in identity space (k = 2 at
// exponent 3), in a view group of its own on layer 5.
class ProxyTest : public ElementTest {
protected:
    void SetUp() override
    {
        // Runs first because the scene, the view and Make used below come from the base fixture.
        ElementTest::SetUp();
        Plat::Time::Reset();
        group = scene_.CreateObject("Group")->AddComponent<ViewGroup>();
        // The 5 is the layer the layer test expects, and the 2.0 returns as the whole part of the
        // camera depths, such as 2.99.
        group->Init(*view, 5, 2.0f);
        proxy = Make<CountingProxy>("ground");
        proxy->proxySpace = 3;
        // Radius 2 over the original radius 1 gives the scale 2. The exponent here matches
        // proxySpace, so one identity unit stands for 2 x 10^3 m.
        proxy->radius() = MDist(2.0f, 3);
        proxy->originalTransformRadius = 1.0f;
        proxy->view = view;
        proxy->viewGroup = group;
        SetRange(1.0f, 1.0f);
    }
    void TearDown() override
    {
        Plat::Time::Reset();
        ElementTest::TearDown();
    }
    // Near and far in identity units.
    void SetRange(float nearIdentity, float farIdentity)
    {
        // The factor 2 undoes the scale set up above: SetRange(1, 1000) stores 2 and 2000 at
        // exponent 3, and the cameras then show clip planes in the identity units a test wrote. A
        // different radius in SetUp needs a different factor here.
        proxy->viewNear = MDist(nearIdentity * 2.0f, 3);
        proxy->viewFar = MDist(farIdentity * 2.0f, 3);
    }
    int ActiveCameras() const
    {
        int n = 0;
        // Goes by the objects' own active flags and skips empty slots, so it is an independent
        // check on activeProxyCamerasCount.
        for (const auto& c : proxy->proxyCameras)
            if (c && c->sceneObject().activeSelf()) ++n;
        return n;
    }
    // Adds one more source to the group on each call. The returned pointer lets a test dim the
    // source or move its element between updates.
    ViewGroup::LightSource* LitSource(float intensity, const Plat::Vector3& viewPosition)
    {
        Element* sun = Make<Element>("sun");
        sun->viewPosition().SetVector(viewPosition.x, viewPosition.y, viewPosition.z);
        ViewGroup::LightSource* source = group->AddLightSouce();
        source->element = sun;
        source->intensityInGroup = intensity;
        return source;
    }

    ViewGroup* group = nullptr;
    CountingProxy* proxy = nullptr;
};

TEST_F(ProxyTest, ConversionsBetweenViewAndIdentitySpaceAreInverse)
{
    proxy->viewPosition().SetVector(10.0f, -4.0f, 6.0f);
    proxy->viewPosition().space(3);
    // Turning about three axes at once makes a wrong rotation order or a missing inverse show up
    // in the comparisons.
    proxy->_viewRotation = Plat::Quaternion::Euler(20.0f, 70.0f, -30.0f);
    EXPECT_FLOAT_EQ(proxy->IdentityScale(), 2.0f);
    const Plat::Vector3 w(3.0f, 1.0f, -2.0f);
    // The round trip alone would also pass if both conversions did nothing; the metre, centre and
    // camera checks further down pin the actual mapping.
    const Plat::Vector3 identity = proxy->ConvertViewPositionToIdentitySpace(w);
    ExpectNear(proxy->ConvertIdentitySpaceToViewPosition(identity), w, 1e-4f);
    // The same point given as a position in another exponent.
    MSpace metres;
    metres.SetVector(3000.0f, 1000.0f, -2000.0f);
    ExpectNear(proxy->ConvertViewPositionToIdentitySpace(metres), identity, 1e-4f);
    MSpace back;
    proxy->ConvertIdentitySpaceToViewPosition(identity, back);
    EXPECT_EQ(back.space(), 3);
    ExpectNear(back.vector(), w, 1e-4f);
    // A bare distance is only divided by the scale, 8 / 2 = 4, with no offset or rotation.
    EXPECT_FLOAT_EQ(proxy->ConvertViewPositionToIdentitySpace(MDist(8.0f, 3)), 4.0f);
    // The element's own centre is the identity origin; the camera (view
    // position zero) stands at q^-1 V / k.
    ExpectNear(proxy->ConvertViewPositionToIdentitySpace(proxy->viewPosition()), Plat::Vector3::zero, 1e-5f);
    proxy->UpdateProxyCameras();
    // The sign is plus: without rotation, (10, -4, 6) would put the camera at (5, -2, 3). Together
    // with the centre landing on zero this fits q^-1 (V - w) / k for a view position w.
    ExpectNear(proxy->cameraPosition(),
               Plat::Quaternion::Inverse(proxy->viewRotation()) * Plat::Vector3(10.0f, -4.0f, 6.0f) / 2.0f, 1e-4f);
    EXPECT_TRUE(proxy->cameraRotation() == Plat::Quaternion::Inverse(proxy->viewRotation()));
    ExpectNear(proxy->proxyCameraHolder->position(), proxy->cameraPosition(), 1e-5f);
}

TEST_F(ProxyTest, OneCameraPerThreeDecadesFromTheNearDistance)
{
    // Near equal to far spans no decade at all, yet one camera is still wanted.
    SetRange(1.0f, 1.0f);
    proxy->UpdateProxyCameras();
    EXPECT_EQ(proxy->activeProxyCamerasCount(), 1);
    ASSERT_NE(proxy->proxyCameraHolder.get(), nullptr);
    EXPECT_EQ(proxy->proxyCameraHolder->sceneObject().name, "ProxyCameras");
    EXPECT_EQ(proxy->proxyCameraHolder->GetSiblingIndex(), 0);

    // Seven decades at three per camera round up to three cameras.
    SetRange(1.0f, 1e7f);
    proxy->UpdateProxyCameras();
    // Fatal on a mismatch, because the loop below indexes the cameras without checking.
    ASSERT_EQ(proxy->activeProxyCamerasCount(), 3);
    ASSERT_EQ(proxy->proxyCameras.size(), 3u);
    // Four edges for three cameras: camera i runs from clips[i] to clips[i + 1], so the ranges
    // meet without a gap. The last one ends at 1e9, past the requested 1e7, as each camera covers
    // its full three decades here.
    const float clips[] = {1.0f, 1e3f, 1e6f, 1e9f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Plat::Camera* cam = proxy->proxyCameras[i].get();
        EXPECT_EQ(cam->sceneObject().name, "CameraLevel" + std::to_string(i));
        EXPECT_TRUE(cam->sceneObject().activeSelf());
        EXPECT_NEAR(cam->nearClipPlane(), clips[i], clips[i] * 1e-5f);
        EXPECT_NEAR(cam->farClipPlane(), clips[i + 1], clips[i + 1] * 1e-5f);
        // The nearest level has the highest depth: 2.99, 2.98, 2.97.
        EXPECT_FLOAT_EQ(cam->depth(), 2.0f + 0.99f - 0.01f * static_cast<float>(i));
        EXPECT_EQ(cam->cullingMask, group->camera->cullingMask);
        EXPECT_EQ(cam->clearFlags, Plat::CameraClearFlags::Depth);
        EXPECT_FLOAT_EQ(cam->fieldOfView(), view->camera().fov);
    }

    // A shorter range switches the extra cameras off but keeps them.
    SetRange(1.0f, 100.0f);
    proxy->UpdateProxyCameras();
    EXPECT_EQ(proxy->activeProxyCamerasCount(), 1);
    // Only one object is on although three exist, so a longer range later can reuse the other two.
    EXPECT_EQ(ActiveCameras(), 1);
    EXPECT_EQ(proxy->proxyCameras.size(), 3u);
}

// Needs no fixture, as ProxyCameraCount is static and works on the two numbers alone. It takes
// them by reference and writes the corrected range back, which is why the loop hands it copies. A
// far distance that is NaN, zero or negative gives no cameras. The rows from 1e-3 to 1000 span
// exactly six decades and must give two cameras, so rounding may not push them to three.
TEST(ProxyCameraCount, DegenerateRangesAreClampedAndCapped)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float nearDistance, farDistance;
        int cameras;
        float nearAfter, farAfter;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 1, 1.0f, 1.0f},
        {10.0f, 1.0f, 1, 10.0f, 1.0f},       // near beyond far: one camera
        {0.0f, 1000.0f, 2, 1e-3f, 1000.0f},  // zero near: a millionth of far
        {-5.0f, 1000.0f, 2, 1e-3f, 1000.0f},
        {nan, 1000.0f, 2, 1e-3f, 1000.0f},
        {inf, 1000.0f, 2, 1e-3f, 1000.0f},
        {1e-20f, 1e30f, ProxyElement::kMaxProxyCameras, 1e-20f, 1e30f},  // capped
        {1.0f, inf, ProxyElement::kMaxProxyCameras, 1.0f, 1e24f},        // infinite far: the capped reach
        {1.0f, nan, 0, 0.0f, 0.0f},
        {1.0f, 0.0f, 0, 0.0f, 0.0f},
        {nan, -1.0f, 0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nearDistance << " .. " << c.farDistance);
        float n = c.nearDistance;
        float f = c.farDistance;
        EXPECT_EQ(ProxyElement::ProxyCameraCount(n, f), c.cameras);
        // With no cameras the range has no meaning, so the zeros in those rows are not compared.
        if (c.cameras == 0) continue;
        EXPECT_NEAR(n, c.nearAfter, c.nearAfter * 1e-5f);
        EXPECT_NEAR(f, c.farAfter, c.farAfter * 1e-5f);
    }
}

// From 1e-20 to 1e30 is fifty decades, which would take seventeen cameras at three decades each.
// The cap wins, and the last camera is stretched to the far distance while the first keeps its
// normal span, 1e-20 to 1e-17.
TEST_F(ProxyTest, CappedStackReachesTheFarDistanceAndBrokenScaleMakesNone)
{
    SetRange(1e-20f, 1e30f);
    proxy->UpdateProxyCameras();
    ASSERT_EQ(proxy->activeProxyCamerasCount(), ProxyElement::kMaxProxyCameras);
    EXPECT_NEAR(proxy->proxyCameras.front()->nearClipPlane(), 1e-20f, 1e-25f);
    EXPECT_NEAR(proxy->proxyCameras.front()->farClipPlane(), 1e-17f, 1e-22f);
    EXPECT_NEAR(proxy->proxyCameras.back()->farClipPlane(), 1e30f, 1e25f);

    // Neither radius yields a usable scale. The full stack from the step above still exists, so
    // the active count shows that old cameras are switched off, not just left uncounted.
    for (float radius : {0.0f, std::numeric_limits<float>::quiet_NaN()}) {
        proxy->originalTransformRadius = radius;
        proxy->UpdateProxyCameras();
        EXPECT_EQ(proxy->activeProxyCamerasCount(), 0);
        EXPECT_EQ(ActiveCameras(), 0);
    }
}

TEST_F(ProxyTest, DistantCameraOrSwitchedOffCamerasLeaveAllOff)
{
    // Four decades need two cameras.
    SetRange(1.0f, 1e4f);
    proxy->UpdateProxyCameras();
    EXPECT_EQ(ActiveCameras(), 2);
    // 200001 identity units away (k = 2).
    proxy->viewPosition().SetVector(0.0f, 0.0f, 400002.0f);
    proxy->viewPosition().space(3);
    proxy->UpdateProxyCameras();
    EXPECT_EQ(ActiveCameras(), 0);
    // This is 199999 identity units, just inside the limit, and the cameras switched off a moment
    // ago come back on.
    proxy->viewPosition().SetVector(0.0f, 0.0f, 399998.0f);
    proxy->UpdateProxyCameras();
    EXPECT_EQ(ActiveCameras(), 2);
    proxy->createProxyCameras = false;
    proxy->UpdateProxyCameras();
    EXPECT_EQ(ActiveCameras(), 0);
}

TEST_F(ProxyTest, RenderCallbacksAreAddedOnceAndCarryTheViewProjectionCentre)
{
    view->camera().centerPoint = Plat::Vector2(0.25f, -0.5f);
    proxy->UpdateProxyCameras();
    // The repeated update is deliberate: had it registered the callbacks again, the single event
    // raised below would count two pre-renders.
    proxy->UpdateProxyCameras();
    Plat::Camera* cam = proxy->proxyCameras.at(0).get();
    auto* events = cam->sceneObject().GetComponent<ViewGroupCameraEvents>();
    ASSERT_NE(events, nullptr);
    // Raised by hand, since nothing is rendered in the test.
    events->onPreRender(*cam);
    EXPECT_EQ(proxy->preRenders, 1);
    EXPECT_EQ(events->onPostRender.Count(), 1u);
    EXPECT_FLOAT_EQ(cam->projectionMatrix().m02, 0.25f);
    EXPECT_FLOAT_EQ(cam->projectionMatrix().m12, -0.5f);
}

TEST_F(ProxyTest, LightFollowsTheFirstLitSourceWithItsMultiplier)
{
    // No lit source: no light made.
    LitSource(0.0f, Plat::Vector3(0.0f, 0.0f, 1.0f));
    // The pair of calls mirrors one frame, and a source of intensity zero must not create a light
    // in either of them.
    proxy->UpdateProxyLight();
    proxy->CalculateLightOcclusionIntensity(MSpace());
    EXPECT_EQ(proxy->light.get(), nullptr);

    ViewGroup::LightSource* source = LitSource(0.5f, Plat::Vector3(1.0f, 0.0f, 0.0f));
    proxy->proxyLightMultiplier = 2.0f;
    proxy->UpdateProxyLight();
    // The first source is still dark, so the second one is chosen.
    EXPECT_EQ(proxy->lightSource, source);
    EXPECT_EQ(proxy->CalculateLightOcclusionIntensity(MSpace()), 0.0f);
    Plat::Light* light = proxy->light.get();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->sceneObject().name, "ProxyLight");
    EXPECT_EQ(light->type, Plat::LightType::Directional);
    // Source intensity times multiplier: 0.5 * 2 = 1.
    EXPECT_FLOAT_EQ(light->intensity, 1.0f);
    EXPECT_TRUE(light->sceneObject().activeSelf());
    EXPECT_EQ(light->cullingMask, group->camera->cullingMask);
    // Shines from the source towards the camera.
    ExpectNear(light->transform().forward(), Plat::Vector3(1.0f, 0.0f, 0.0f), 1e-5f);
    // The light stands at the negated view position of the source, at length 1 and not divided by
    // the identity scale.
    ExpectNear(light->transform().position(), Plat::Vector3(-1.0f, 0.0f, 0.0f), 1e-5f);

    // The source goes dark: the light is switched off.
    source->intensityInGroup = 0.0f;
    proxy->UpdateProxyLight();
    proxy->CalculateLightOcclusionIntensity(MSpace());
    EXPECT_FALSE(light->sceneObject().activeSelf());
    // A source the group dropped is not followed.
    source->intensityInGroup = 0.5f;
    proxy->UpdateProxyLight();
    // Emptied between the two calls, so the second one may not rely on the source the first one
    // picked.
    group->lightSources.clear();
    proxy->CalculateLightOcclusionIntensity(MSpace());
    EXPECT_FALSE(light->sceneObject().activeSelf());
}

TEST_F(ProxyTest, LightChangesAreAnnouncedAtMostEveryTenthOfASecond)
{
    ViewGroup::LightSource* source = LitSource(1.0f, Plat::Vector3(1.0f, 0.0f, 0.0f));
    // One simulated frame: the clock moves first, then the source, then the light is updated, so a
    // change is judged at the new time.
    auto frame = [&](double seconds, const Plat::Vector3& direction) {
        Plat::Time::Advance(seconds);
        source->element->viewPosition().SetVector(direction.x, direction.y, direction.z);
        proxy->UpdateProxyLight();
        proxy->CalculateLightOcclusionIntensity(MSpace());
    };
    frame(0.0, Plat::Vector3(1.0f, 0.0f, 0.0f));  // the light is made
    // Making the light counts as the first announcement, and the waiting time runs from here.
    EXPECT_EQ(proxy->announcements, 1);
    frame(0.05, Plat::Vector3(0.0f, 1.0f, 0.0f));  // turned, too soon
    frame(0.03, Plat::Vector3(0.0f, 1.0f, 0.0f));  // unchanged, still too soon
    EXPECT_EQ(proxy->announcements, 1);
    // The turn at 0.05 s is remembered, not lost. The next frame brings no new direction, so this
    // flag alone causes the announcement at 0.13 s.
    EXPECT_TRUE(proxy->proxyLightDirectionPending);
    frame(0.05, Plat::Vector3(0.0f, 1.0f, 0.0f));  // 0.13 s: the pending change
    EXPECT_EQ(proxy->announcements, 2);
    EXPECT_FALSE(proxy->proxyLightDirectionPending);
    frame(0.5, Plat::Vector3(0.0f, 1.0f, 0.0f));  // nothing changed
    EXPECT_EQ(proxy->announcements, 2);
    source->intensityInGroup = 0.25f;  // an intensity change counts too
    // Only 0.01 s after the previous frame but 0.51 s after the last announcement, which is what
    // the interval is measured from, so it goes out at once.
    frame(0.01, Plat::Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(proxy->announcements, 3);
}

TEST_F(ProxyTest, LayersFollowTheGroupUnlessKept)
{
    Plat::SceneObject* child = Plat::SceneObject::Create("Detail", &proxy->sceneObject());
    Plat::Light* custom = child->AddComponent<Plat::Light>();
    proxy->customLights.emplace_back(custom);
    Plat::Camera* manual = scene_.CreateObject("Manual")->AddComponent<Plat::Camera>();
    manual->cullingMask = Plat::Layers::Bit(9);
    proxy->manualCameras.emplace_back(manual);
    // Gives the proxy a light of its own, which the last check reads without a null test.
    LitSource(1.0f, Plat::Vector3(0.0f, 0.0f, 1.0f));

    // Starts away from the group's layer 5, so that the move is visible.
    proxy->sceneObject().layer(3);
    proxy->FinalizeView_Layer();
    proxy->UpdateProxyCameras();
    proxy->UpdateProxyLight();
    EXPECT_EQ(proxy->sceneObject().layer(), 5);
    EXPECT_EQ(child->layer(), 5);
    EXPECT_EQ(custom->cullingMask, Plat::Layers::Bit(5));
    EXPECT_EQ(manual->cullingMask, Plat::Layers::Bit(5));

    // With the layer kept, the proxy's own light and the custom light follow the object's layer 3
    // instead of the group's, and the manual camera keeps whatever mask it was given.
    proxy->dontChangeLayer = true;
    proxy->sceneObject().layer(3);
    child->layer(3);
    manual->cullingMask = Plat::Layers::Bit(9);
    proxy->FinalizeView_Layer();
    proxy->UpdateProxyCameras();
    proxy->UpdateProxyLight();
    EXPECT_EQ(proxy->sceneObject().layer(), 3);
    EXPECT_EQ(child->layer(), 3);
    EXPECT_EQ(custom->cullingMask, Plat::Layers::Bit(3));
    EXPECT_EQ(manual->cullingMask, Plat::Layers::Bit(9));
    EXPECT_EQ(proxy->light->cullingMask, Plat::Layers::Bit(3));
}

TEST_F(ProxyTest, ActiveExactlyWithAViewAndChildrenUntouched)
{
    Element* below = Make<Element>("below", proxy);
    // Switched off beforehand, so a call that reached down to children would show by turning it
    // on.
    below->sceneObject().SetActive(false);
    EXPECT_EQ(proxy->proxy(), proxy);
    proxy->FinalizeActiveStatusIncludingChilds();
    EXPECT_TRUE(proxy->sceneObject().activeSelf());
    EXPECT_FALSE(below->sceneObject().activeSelf());
    // Losing the view is enough to switch the object off at the next call.
    proxy->view = nullptr;
    proxy->FinalizeActiveStatusIncludingChilds();
    EXPECT_FALSE(proxy->sceneObject().activeSelf());
}

}  // namespace
}  // namespace Caelix::Tests
