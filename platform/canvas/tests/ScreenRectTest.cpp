// Screen rectangles: their world corners are camera-space directions at
// z = 1, laid out for a 60-degree vertical field of view at the screen's
// aspect ratio.

#include "platform/canvas/ScreenRect.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <array>

namespace Plat::Tests {
namespace {

TEST(SearchPointerArea, WorldCornersFollowTheAnchorsAtSixtyDegrees)
{
    Testing::TestHost host;
    Screen::SetResolution(200, 100);
    SceneObject* o = SceneObject::Create("Area");
    auto* area = o->AddComponent<ScreenRect>();
    area->anchorMin = Vector2(0.5f, 0.0f);
    area->anchorMax = Vector2(1.0f, 1.0f);
    std::array<Vector3, 4> k;
    area->GetWorldCorners(k);
    const float t = 0.57735026f;
    EXPECT_NEAR(k[0].x, 0.0f, 1e-6f);
    EXPECT_NEAR(k[0].y, -t, 1e-6f);
    EXPECT_NEAR(k[1].y, t, 1e-6f);
    EXPECT_NEAR(k[2].x, 2.0f * t, 1e-6f);
    EXPECT_NEAR(k[3].y, -t, 1e-6f);
    for (const Vector3& c : k) EXPECT_FLOAT_EQ(c.z, 1.0f);
    Screen::Reset();
}

}  // namespace
}  // namespace Plat::Tests
