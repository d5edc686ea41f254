/*
 * Checks the camera's conversions between world, viewport and screen, its projection settings and
 * the registry of enabled cameras. The fixture gives each test one camera with default settings at
 * the origin of a 1000 x 1000 screen, so expected pixels can be worked out by hand. Tests then
 * change the pose, resolution, viewport, lens shift or projection and compare the result with
 * those numbers, or convert there and back. Screen points count y upwards from the bottom, and
 * their z is the distance along the view direction in world units.
 */
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/CameraMath.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/Screen.h"
#include "platform/math/Quaternion.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Plat {
namespace {

// The tangent of half the default 60 degree field of view. At distance z the view reaches z *
// kTan30 from its axis, about 5.77 at 10.
constexpr float kTan30 = 0.57735026f;

class CameraFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Graphics::ResetGlobals();
        // A square screen makes the aspect 1, so both axes follow 500 + 500 * x / (z * kTan30).
        Screen::SetResolution(1000, 1000);
        object = SceneObject::Create("Cam");
        camera = object->AddComponent<Camera>();
    }
    void TearDown() override { Graphics::ResetGlobals(); }

    Testing::TestHost host;
    SceneObject* object = nullptr;
    Camera* camera = nullptr;
};

// Compares each component on its own. A failure is reported at these lines and not at the
// caller's, so look at the values to find the case.
void ExpectNear3(const Vector3& a, const Vector3& b, float tol)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(CameraFixture, WorldToScreenPointMapsFrustumEdgesToPixelEdges)
{
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    // The fourth row works out as 500 - 500 = 0 on both axes, the bottom left corner. The last row
    // lies on the default near plane, at 0.3.
    const Case cases[] = {
        {{0.0f, 0.0f, 10.0f}, {500.0f, 500.0f, 10.0f}},
        {{10.0f * kTan30, 0.0f, 10.0f}, {1000.0f, 500.0f, 10.0f}},
        {{0.0f, 10.0f * kTan30, 10.0f}, {500.0f, 1000.0f, 10.0f}},  // y up: top row is height
        {{-5.0f * kTan30, -5.0f * kTan30, 5.0f}, {0.0f, 0.0f, 5.0f}},
        {{0.0f, 0.0f, 0.3f}, {500.0f, 500.0f, 0.3f}},
    };
    for (const Case& c : cases) ExpectNear3(camera->WorldToScreenPoint(c.world), c.screen, 1e-2f);
}

TEST_F(CameraFixture, WorldToScreenPointFollowsTheCameraPose)
{
    object->transform().position({1.0f, 2.0f, 3.0f});
    // Relative to the camera the point is (0, 0, 10), straight ahead, so it lands in the centre.
    ExpectNear3(camera->WorldToScreenPoint({1.0f, 2.0f, 13.0f}), {500.0f, 500.0f, 10.0f}, 1e-3f);

    // Turned 90 degrees about y: forward is +x and right is -z (left-handed).
    object->transform().position(Vector3::zero);
    object->transform().rotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    ExpectNear3(camera->WorldToScreenPoint({10.0f, 0.0f, 0.0f}), {500.0f, 500.0f, 10.0f}, 1e-2f);
    ExpectNear3(camera->WorldToScreenPoint({10.0f, 0.0f, -10.0f * kTan30}), {1000.0f, 500.0f, 10.0f}, 1e-2f);
}

// Only z is checked. A caller has to test its sign before using x and y, as the round trip test
// below does.
TEST_F(CameraFixture, PointBehindTheCameraHasNegativeDistance)
{
    EXPECT_NEAR(camera->WorldToScreenPoint({0.5f, 0.0f, -4.0f}).z, -4.0f, 1e-4f);
}

TEST_F(CameraFixture, AspectFollowsScreenAndViewport)
{
    Screen::SetResolution(1920, 1080);
    EXPECT_NEAR(camera->aspect(), 1920.0f / 1080.0f, 1e-5f);
    // Horizontal edge: x / z = tan30 * aspect.
    const float a = 1920.0f / 1080.0f;
    // The half width at distance 10 is 5.77 * 1.78, about 10.26, which lands on the right edge at
    // 1920.
    ExpectNear3(camera->WorldToScreenPoint({10.0f * kTan30 * a, 0.0f, 10.0f}), {1920.0f, 540.0f, 10.0f}, 2e-2f);

    Screen::SetResolution(1000, 1000);
    // The right half of the screen: 500 x 1000 pixels, hence an aspect of 0.5, with its centre at
    // 500 + 250 = 750.
    camera->rect({0.5f, 0.0f, 0.5f, 1.0f});
    EXPECT_NEAR(camera->aspect(), 0.5f, 1e-6f);
    EXPECT_EQ(camera->pixelWidth(), 500);
    ExpectNear3(camera->WorldToScreenPoint({0.0f, 0.0f, 2.0f}), {750.0f, 500.0f, 2.0f}, 1e-3f);
}

TEST_F(CameraFixture, LensShiftMovesTheVisibleRange)
{
    // With a shift of (0.5, 0), x / z runs from -0.5 * tan to 1.5 * tan.
    camera->projectionMatrix(CameraMath::WithLensShift(camera->projectionMatrix(), {0.5f, 0.0f}));
    EXPECT_TRUE(camera->hasCustomProjection());
    EXPECT_NEAR(camera->WorldToScreenPoint({-0.5f * kTan30 * 10.0f, 0.0f, 10.0f}).x, 0.0f, 1e-2f);
    EXPECT_NEAR(camera->WorldToScreenPoint({1.5f * kTan30 * 10.0f, 0.0f, 10.0f}).x, 1000.0f, 1e-2f);
    // Straight ahead is 0.5 of the way into a range that is 2 tangents wide, a quarter of the
    // image, hence pixel 250.
    EXPECT_NEAR(camera->WorldToScreenPoint({0.0f, 0.0f, 10.0f}).x, 250.0f, 1e-2f);
    // The ray through the centre of the image leans to the right.
    const Ray r = camera->ScreenPointToRay(Vector2{500.0f, 500.0f});
    // The middle of the range from -0.5 to 1.5 tangents is 0.5 tangents.
    EXPECT_NEAR(r.direction().x / r.direction().z, 0.5f * kTan30, 1e-4f);
}

// While a custom matrix is set, a new field of view leaves it alone but is remembered. After the
// reset the matrix is built from those 30 degrees, so element (1, 1) becomes 1 / tan(15), about
// 3.73.
TEST_F(CameraFixture, CustomProjectionIsKeptUntilReset)
{
    // A copy, so it keeps the old values through the calls below.
    const Matrix4x4 before = camera->projectionMatrix();
    Matrix4x4 custom = before;
    custom(0, 2) = 0.25f;
    camera->projectionMatrix(custom);
    camera->fieldOfView(30.0f);
    EXPECT_EQ(camera->projectionMatrix()(0, 2), 0.25f);
    EXPECT_EQ(camera->projectionMatrix()(1, 1), before(1, 1));

    camera->ResetProjectionMatrix();
    EXPECT_FALSE(camera->hasCustomProjection());
    EXPECT_EQ(camera->projectionMatrix()(0, 2), 0.0f);
    EXPECT_NEAR(camera->projectionMatrix()(1, 1), 1.0f / std::tan(15.0f * Mathf::Deg2Rad), 1e-4f);
}

TEST_F(CameraFixture, ScreenAndWorldPointsRoundTrip)
{
    Screen::SetResolution(1920, 1080);
    object->transform().SetPositionAndRotation({3.0f, -2.0f, 7.0f}, Quaternion::Euler(20.0f, -35.0f, 10.0f));
    camera->nearClipPlane(0.1f);
    camera->farClipPlane(5000.0f);
    const Vector2 shifts[] = {{0.0f, 0.0f}, {0.3f, -0.2f}};
    const Vector3 points[] = {
        {3.0f, -2.0f, 17.0f}, {-20.0f, 5.0f, 60.0f}, {4.0f, -1.0f, 8.0f}, {100.0f, 40.0f, 300.0f}};
    for (const Vector2& shift : shifts) {
        // The shift is applied to the current matrix, so without this reset the second shift would
        // be added on top of the first.
        camera->ResetProjectionMatrix();
        camera->projectionMatrix(CameraMath::WithLensShift(camera->projectionMatrix(), shift));
        for (const Vector3& p : points) {
            const Vector3 s = camera->WorldToScreenPoint(p);
            // Points behind the camera are left out, as they have no place in the image to convert
            // back from.
            if (s.z <= 0.0f) continue;
            // Rounding errors grow with distance, so the tolerance does too: 0.0001 up to distance
            // 1 and 0.03 at 300.
            const float tol = 1e-4f * std::max(1.0f, s.z);
            ExpectNear3(camera->ScreenToWorldPoint(s), p, tol);
            // The ray through the pixel passes through the point.
            const Ray ray = camera->ScreenPointToRay(Vector2{s.x, s.y});
            const Vector3 toP = p - ray.origin();
            // Takes away the part of toP that runs along the ray. What is left is the distance
            // from the point to the ray's line, which relies on the direction having length 1.
            const Vector3 off = toP - ray.direction() * Vector3::Dot(toP, ray.direction());
            EXPECT_LT(off.magnitude(), tol) << "shift " << shift.x;
            // Viewport conversions agree with screen ones.
            ExpectNear3(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(p)), p, tol);
        }
    }
}

TEST_F(CameraFixture, RayThroughCentreStartsOnTheNearPlane)
{
    object->transform().SetPositionAndRotation({1.0f, 1.0f, 1.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
    const Ray r = camera->ScreenPointToRay(Vector2{500.0f, 500.0f});
    // The camera looks along +x from x = 1, and the default near plane adds 0.3.
    ExpectNear3(r.origin(), {1.3f, 1.0f, 1.0f}, 1e-4f);
    ExpectNear3(r.direction(), {1.0f, 0.0f, 0.0f}, 1e-5f);
}

TEST_F(CameraFixture, OrthographicProjectionIgnoresDistance)
{
    camera->orthographic(true);
    // The size is half the height of the view, so (2, 2) is the top right corner at distance 5 and
    // at 50 alike.
    camera->orthographicSize(2.0f);
    ExpectNear3(camera->WorldToScreenPoint({2.0f, 2.0f, 5.0f}), {1000.0f, 1000.0f, 5.0f}, 1e-3f);
    ExpectNear3(camera->WorldToScreenPoint({2.0f, 2.0f, 50.0f}), {1000.0f, 1000.0f, 50.0f}, 1e-2f);
    // The bottom right pixel. All rays are parallel here, so the offset (2, -2) shows in the
    // origin and not in the direction.
    const Ray r = camera->ScreenPointToRay(Vector2{1000.0f, 0.0f});
    ExpectNear3(r.direction(), {0.0f, 0.0f, 1.0f}, 1e-5f);
    EXPECT_NEAR(r.origin().x, 2.0f, 1e-4f);
    EXPECT_NEAR(r.origin().y, -2.0f, 1e-4f);
}

// Each of the six bad calls must log one error and leave the default in place, including the
// viewport, which would otherwise have no width.
TEST_F(CameraFixture, BadValuesAreLoggedAndIgnored)
{
    Testing::LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    camera->fieldOfView(nan);
    camera->nearClipPlane(0.0f);
    camera->nearClipPlane(-1.0f);
    camera->farClipPlane(std::numeric_limits<float>::infinity());
    camera->depth(nan);
    camera->rect({0.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(camera->fieldOfView(), 60.0f);
    EXPECT_EQ(camera->nearClipPlane(), 0.3f);
    EXPECT_EQ(camera->farClipPlane(), 1000.0f);
    EXPECT_EQ(camera->depth(), 0.0f);
    EXPECT_EQ(camera->pixelWidth(), 1000);
    EXPECT_EQ(log.Count(LogLevel::Error), 6u) << log.Dump();

    // A finite angle that is too large is clamped to 179, unlike NaN, which leaves the old value.
    camera->fieldOfView(500.0f);
    EXPECT_EQ(camera->fieldOfView(), 179.0f);
}

TEST_F(CameraFixture, FarPlaneBeforeNearPlaneStillGivesAFiniteProjection)
{
    Testing::LogCapture log;
    // 10 is still below the default far plane of 1000; it is the next call that puts the planes in
    // the wrong order.
    camera->nearClipPlane(10.0f);
    camera->farClipPlane(5.0f);
    const Matrix4x4& p = camera->projectionMatrix();
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(std::isfinite(p[i])) << i;
    // Reported once, not on every read.
    camera->fieldOfView(50.0f);
    (void)camera->projectionMatrix();
    EXPECT_EQ(log.CountContaining("not beyond near clip plane"), 1u);
}

TEST_F(CameraFixture, RegistryTracksEnabledCamerasAndMainTag)
{
    // The fixture's own camera is the one counted. It has no MainCamera tag, so there is no main
    // camera yet.
    EXPECT_EQ(Camera::allCamerasCount(), 1u);
    EXPECT_EQ(Camera::main(), nullptr);
    SceneObject* other = SceneObject::Create("Main");
    other->tag = "MainCamera";
    Camera* second = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::allCamerasCount(), 2u);
    EXPECT_EQ(Camera::main(), second);
    second->enabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Switching off the object removes its camera just as disabling the component did for the
    // second one, taking the count from 1 to 0.
    object->SetActive(false);
    EXPECT_EQ(Camera::allCamerasCount(), 0u);
}

}  // namespace
}  // namespace Plat
