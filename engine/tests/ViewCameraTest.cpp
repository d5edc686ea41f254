#include "engine/ViewCamera.h"
#include "engine/base/CameraControlSizes.h"
#include "platform/gfx/Screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Caelix {
namespace {

using Plat::Vector2;
using Plat::Vector3;

// Made on a square screen: the fixed 60 degree set keeps the aspect of
// the screen at construction.
View::Camera SquareCamera()
{
    Plat::Screen::SetResolution(1000, 1000);
    View::Camera camera;
    Plat::Screen::Reset();
    camera.SetFOVAndCenterPoint(60.0f, Vector2::zero);
    return camera;
}

TEST(ViewCamera, SquareScreenTangentsAndTopLeftCorner)
{
    View::Camera camera = SquareCamera();
    EXPECT_NEAR(camera.tan, 0.57735026f, 1e-6f);
    EXPECT_NEAR(camera.tanh, 0.57735026f, 1e-6f);
    EXPECT_NEAR(camera.fovh, 60.0f, 1e-3f);
    EXPECT_NEAR(camera.tanh60, 0.57735026f, 1e-6f);
    const Vector3 expected = Vector3(-0.57735026f, 0.57735026f, 1.0f).normalized();
    const Vector3 corner = camera.frustumCornerVectors[0].normalized();
    EXPECT_NEAR(corner.x, expected.x, 1e-5f);
    EXPECT_NEAR(corner.y, expected.y, 1e-5f);
    EXPECT_NEAR(corner.z, expected.z, 1e-5f);
}

TEST(ViewCamera, CentrePointShiftsTheVisibleRange)
{
    View::Camera camera = SquareCamera();
    camera.SetFOVAndCenterPoint(60.0f, Vector2(0.5f, 0.0f));
    const float th = camera.tanh;
    // Just inside and just outside both new edges of x / z at z = 1.
    EXPECT_TRUE(camera.CheckOnScreen(Vector3(-0.5f * th + 0.01f, 0.0f, 1.0f)));
    EXPECT_FALSE(camera.CheckOnScreen(Vector3(-0.5f * th - 0.01f, 0.0f, 1.0f)));
    EXPECT_TRUE(camera.CheckOnScreen(Vector3(1.5f * th - 0.01f, 0.0f, 1.0f)));
    EXPECT_FALSE(camera.CheckOnScreen(Vector3(1.5f * th + 0.01f, 0.0f, 1.0f)));
}

TEST(ViewCamera, PointTestsNearZeroAndSpheres)
{
    View::Camera camera = SquareCamera();
    const Vector3 close(0.0f, 0.0f, 0.0005f);
    EXPECT_FALSE(camera.CheckOnScreen(close));
    EXPECT_TRUE(camera.CheckOnScreenIgnoreZ(close));
    // The camera inside a sphere: on screen in any direction.
    EXPECT_TRUE(camera.CheckOnScreen(Vector3(0.0f, 0.0f, -1.0f), 2.0f));
    EXPECT_FALSE(camera.CheckOnScreen(Vector3(0.0f, 0.0f, -10.0f), 2.0f));
}

// The sphere test plane by plane: the camera inside it, or its centre pushed
// out by the radius along each normal on that plane's positive side.
bool SphereOnScreenByPlanes(const View::Camera& camera, const Vector3& center, float radius)
{
    if (radius > center.magnitude()) return true;
    if (!(center.z + radius > 0.0f)) return false;
    for (const Plat::Plane& plane : camera.frustumPlanes) {
        const Vector3 pushed = center + plane.normal * radius;
        if (!(Vector3::Dot(plane.normal, pushed) + plane.distance > 0.0f)) return false;
    }
    return true;
}

// The sphere test keeps to the planes through every change of the field of
// view, the centre point and the screen: spheres all round the edges, just
// in and just out, answer as the planes one by one do.
TEST(ViewCamera, SphereTestFollowsThePlanesThroughEveryChange)
{
    View::Camera camera = SquareCamera();
    const auto expectLikePlanes = [&camera](const char* step) {
        SCOPED_TRACE(step);
        int inside = 0;
        int outside = 0;
        for (int ix = -12; ix <= 12; ++ix) {
            for (int iy = -12; iy <= 12; ++iy) {
                for (const float radius : {0.0f, 0.05f, 0.4f}) {
                    const Vector3 center(0.1f * static_cast<float>(ix), 0.1f * static_cast<float>(iy), 1.0f);
                    const bool expected = SphereOnScreenByPlanes(camera, center, radius);
                    EXPECT_EQ(camera.CheckOnScreen(center, radius), expected) << ix << " " << iy << " " << radius;
                    (expected ? inside : outside) += 1;
                }
            }
        }
        EXPECT_GT(inside, 0);
        EXPECT_GT(outside, 0);
    };
    expectLikePlanes("square, 60 degrees");
    camera.SetFOVAndCenterPoint(30.0f, Vector2::zero);
    expectLikePlanes("30 degrees");
    camera.SetFOVAndCenterPoint(30.0f, Vector2(0.4f, -0.3f));
    expectLikePlanes("centre moved");
    camera.CheckUpdateResolution(1600.0f, 500.0f);
    expectLikePlanes("wide screen");
}

TEST(ViewCamera, SphereHalfBeyondTheLeftPlaneIsHalfInside)
{
    View::Camera camera = SquareCamera();
    const Plat::Plane& left = camera.frustumPlanes[0];
    // A centre on the left plane, well inside the others.
    const Vector3 onPlane = Vector3(-camera.tanh * 10.0f, 0.0f, 10.0f);
    ASSERT_NEAR(left.GetDistanceToPoint(onPlane), 0.0f, 1e-4f);
    EXPECT_NEAR(camera.PercentInsideScreen(onPlane, 0.5f), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(camera.PercentInsideScreen(Vector3(0.0f, 0.0f, -10.0f), 0.5f), 0.0f);
}

TEST(ViewCamera, PlaneThroughCameraAndPlaneMetOnlyBelow)
{
    View::Camera camera = SquareCamera();
    Vector3 nearPoint;
    Vector3 farPoint;
    float nearDistance = 0.0f;
    float farDistance = 0.0f;
    const Plat::Plane through(Vector3::up, 0.0f);
    EXPECT_FALSE(camera.FindNearFarFrustumPoints(through, nearPoint, farPoint, nearDistance, farDistance));
    // A ground plane one unit below: only the lower corner rays meet it.
    const Plat::Plane ground(Vector3::up, 1.0f);
    ASSERT_TRUE(camera.FindNearFarFrustumPoints(ground, nearPoint, farPoint, nearDistance, farDistance));
    EXPECT_TRUE(std::isinf(farDistance));
    EXPECT_GT(nearDistance, 0.0f);
    EXPECT_LT(nearDistance, 10.0f);
}

TEST(ViewCamera, SizeFormulasAndTheirInverses)
{
    View::Camera camera = SquareCamera();
    const float d = camera.SphereDistance(1.0f, 0.1f);
    EXPECT_NEAR(d, std::sqrt(1.0f + std::pow(1.0f / 0.057735026f, 2.0f)), 1e-3f);
    EXPECT_NEAR(d, 17.35f, 0.01f);
    EXPECT_NEAR(camera.SphereScreenSizePer(d, 1.0f), 0.1f, 1e-5f);
    EXPECT_NEAR(View::Camera::SphereScreenSizePer(d, 1.0f, 60.0f), 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(camera.QuadScreenSizePer(3.0f), camera.QuadDistance(3.0f));
    EXPECT_NEAR(camera.GetScreenSizeOnePX(10.0f), 1000.0f / (0.57735026f * 10.0f), 0.01f);
    MDist distance;
    View::Camera::SphereDistance(MDist(1.0f, 11), 0.1f, distance, 60.0f);
    EXPECT_EQ(distance.space(), 11);
    EXPECT_NEAR(distance.size(), 17.35f, 0.01f);
}

TEST(ViewCamera, SphereShareFromInsideIsZeroNeverNaN)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FLOAT_EQ(View::Camera::SphereScreenSizePerTan(1.0f, 2.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(View::Camera::SphereScreenSizePerTan(2.0f, 2.0f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(View::Camera::SphereScreenSizePerTan(nan, 2.0f, 0.5f), 0.0f);
}

TEST(ViewCamera, SphereEdgeLiesOnTheTangentCircle)
{
    const Vector3 sphere(0.0f, 0.0f, 10.0f);
    Vector3 edge;
    ASSERT_TRUE(View::Camera::SphereEdge(sphere, 2.0f, Vector3(1.0f, 0.0f, 10.0f), edge));
    // The edge point is tangent: its distance to the centre is the radius
    // and the camera ray to it is perpendicular to the radius there.
    EXPECT_NEAR((edge - sphere).magnitude(), 2.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Dot(edge, edge - sphere), 0.0f, 1e-3f);
    EXPECT_GT(edge.x, 0.0f);
    EXPECT_FALSE(View::Camera::SphereEdge(sphere, 20.0f, Vector3(1.0f, 0.0f, 10.0f), edge));
}

TEST(CameraControlSizes, SharesAndDistancesInvertEachOther)
{
    EXPECT_NEAR(CameraControlSizes::CameraSphereSizePer(60.0f, 2.0f, 1.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(CameraControlSizes::CameraSphereDistance(60.0f, 1.0f, 1.0f), 2.0f, 1e-5f);
    EXPECT_NEAR(CameraControlSizes::CameraQuadSizePer(60.0f, 10.0f), std::sqrt(3.0f) / 20.0f, 1e-6f);
    EXPECT_NEAR(CameraControlSizes::CameraQuadDistance(60.0f, std::sqrt(3.0f) / 20.0f), 10.0f, 1e-4f);
    EXPECT_TRUE(std::isinf(CameraControlSizes::CameraQuadSizePer(60.0f, 0.0f)));
    EXPECT_TRUE(std::isnan(CameraControlSizes::CameraSphereSizePer(60.0f, 0.5f, 1.0f)));
}

TEST(CameraControlSizes, TangentCacheIgnoresNaNAndStaysBounded)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::size_t before = CameraControlSizes::CameraTangentAngle::CachedCount();
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(std::isnan(CameraControlSizes::CameraTangentAngle::Get(nan)));
    EXPECT_EQ(CameraControlSizes::CameraTangentAngle::CachedCount(), before);
    for (int i = 0; i < 1000; ++i) CameraControlSizes::CameraTangentAngle::Get(1.0f + 0.01f * static_cast<float>(i));
    EXPECT_LE(CameraControlSizes::CameraTangentAngle::CachedCount(),
              CameraControlSizes::CameraTangentAngle::kMaxCachedTangents);
    EXPECT_NEAR(CameraControlSizes::CameraTangentAngle::Get(90.0f), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace Caelix
