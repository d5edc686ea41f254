// On-screen size of a model: shares, pixels, greatest distance and lazy
// recomputation, in both input spaces.

#include "engine/ScreenObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Caelix::Tests {
namespace {

// Holds one ScreenObject in a scene of its own. The screen is 1000 pixels high, so a share of the
// height times 1000 is the size in pixels.
class ScreenObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The current scene and the resolution are global, so the old scene is kept here and both
        // are put back in TearDown.
        previous_ = Plat::Scene::SetCurrent(&scene_);
        Plat::Screen::SetResolution(1000, 1000);
        object = scene_.CreateObject("model")->AddComponent<ScreenObject>();
    }
    void TearDown() override
    {
        Plat::Screen::Reset();
        // Clears the objects while scene_ is still the current scene; the earlier one is restored
        // only afterwards.
        scene_.DestroyAll(false);
        Plat::Scene::SetCurrent(previous_);
    }

    Plat::Scene scene_;
    Plat::Scene* previous_ = nullptr;
    ScreenObject* object = nullptr;
};

// Runs each case through both inputs and expects the same share. A sphere covers r / sqrt(d^2 -
// r^2) / t, so at two radii it is 1 / 1.732 / 0.577 = 1, the full height. A quad covers its full
// side over the visible height: 6 / (2 * 0.577 * 100) is about 0.052, or 52 pixels.
TEST_F(ScreenObjectTest, SphereAndQuadSharesInBothSpaces)
{
    // Tangent of half the 60 degree field of view.
    const float t = std::tan(30.0f * 3.14159265f / 180.0f);
    struct Case {
        const char* name;
        ScreenObject::Type type;
        float radius;
        float distance;
        float share;
    };
    const Case cases[] = {
        {"sphere at two radii", ScreenObject::Type::Sphere, 1.0f, 2.0f, 1.0f},
        {"far sphere", ScreenObject::Type::Sphere, 2.0f, 400.0f, 2.0f / std::sqrt(400.0f * 400.0f - 4.0f) / t},
        {"quad of half side 3", ScreenObject::Type::QuadParticle, 3.0f, 100.0f, 6.0f / (2.0f * t * 100.0f)},
    };
    Plat::Camera* camera = scene_.CreateObject("camera")->AddComponent<Plat::Camera>();
    camera->fieldOfView(60.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        object->type = c.type;
        // Distances with exponents: radius and distance in kilometres.
        object->SetMSpace(60.0f, MDist(c.radius, 3), MDist(c.distance * 1000.0f, 0), 0.0f);
        // Radius and distance came in with different exponents, such as 1 at exponent 3 against
        // 2000 at exponent 0, and must be compared as 1 to 2.
        EXPECT_NEAR(object->screenSizePer(), c.share, c.share * 1e-4f);
        EXPECT_NEAR(object->screenSizePX(), c.share * 1000.0f, c.share * 0.1f);
        // Scene units: the radius at scale one times the greatest scale axis.
        object->transform().localScale(Plat::Vector3(0.5f, 2.0f, 1.0f));
        object->transform().position(Plat::Vector3(0.0f, 0.0f, c.distance + 5.0f));
        // Both objects are shifted by 5, so the distance must come from their difference and not
        // from the model's position alone.
        camera->transform().position(Plat::Vector3(0.0f, 0.0f, 5.0f));
        object->SetTransformSpace(*camera, c.radius / 2.0f, 0.0f);
        EXPECT_EQ(object->typeSpace, ScreenObject::TypeSpace::TransformSpace);
        EXPECT_NEAR(object->transformRadius, c.radius, 1e-5f);
        EXPECT_NEAR(object->screenSizePer(), c.share, c.share * 1e-4f);
    }
}

// The last argument is the smallest size in pixels. One pixel of 1000 is a share of 0.001, which a
// sphere of radius 1 reaches at about 1 / (0.001 * 0.57735) = 1732 units; the distances used lie
// just either side of that.
TEST_F(ScreenObjectTest, GreatestDistanceCutsVisibilityAndSize)
{
    object->type = ScreenObject::Type::Sphere;
    object->SetMSpace(60.0f, MDist(1.0f, 0), MDist(1.73f, 3), 1.0f);
    EXPECT_TRUE(object->visible());
    EXPECT_GT(object->screenSizePX(), 0.99f);
    EXPECT_NEAR(object->mDistanceMax.GetSize(0), 1732.05f, 0.5f);
    object->SetMSpace(60.0f, MDist(1.0f, 0), MDist(1.74f, 3), 1.0f);
    EXPECT_FALSE(object->visible());
    // Exactly zero: past the greatest distance the size is cut, although the plain formula would
    // still give about 0.995 pixels.
    EXPECT_EQ(object->screenSizePer(), 0.0f);
    EXPECT_EQ(object->screenSizePX(), 0.0f);

    // Scene units: the same cut.
    Plat::Camera* camera = scene_.CreateObject("camera")->AddComponent<Plat::Camera>();
    camera->fieldOfView(60.0f);
    object->transform().position(Plat::Vector3(0.0f, 0.0f, 1731.0f));
    object->SetTransformSpace(*camera, 1.0f, 1.0f);
    EXPECT_TRUE(object->visible());
    EXPECT_NEAR(object->transformDistanceMax, 1732.05f, 0.5f);
    object->transform().position(Plat::Vector3(0.0f, 0.0f, 1733.0f));
    object->SetTransformSpace(*camera, 1.0f, 1.0f);
    EXPECT_FALSE(object->visible());
}

TEST_F(ScreenObjectTest, ScreenHeightAloneRescalesPixelsAndMarksTheCutPending)
{
    object->type = ScreenObject::Type::Sphere;
    object->SetMSpace(60.0f, MDist(1.0f, 0), MDist(2.0f, 0), 1.0f);
    // This read works out the size, the visibility and the greatest distance together, which is
    // why nothing is pending afterwards.
    ASSERT_NEAR(object->screenSizePX(), 1000.0f, 0.01f);
    EXPECT_FALSE(object->screenSizePending);
    EXPECT_FALSE(object->visiblePending);
    EXPECT_FALSE(object->distanceMaxPending);

    // The share does not depend on the height, so only the pixels change, from 1000 to 400. One
    // pixel is now 1/400 of the height, which pulls the greatest distance in to about 693, so the
    // cut has to be worked out again.
    Plat::Screen::SetResolution(1000, 400);
    object->SetMSpace(60.0f, MDist(1.0f, 0), MDist(2.0f, 0), 1.0f);
    EXPECT_FALSE(object->screenSizePending);
    // Reads the stored field, not the accessor, to show that SetMSpace itself rescaled it.
    EXPECT_NEAR(object->_screenSizePX, 400.0f, 0.01f);
    EXPECT_TRUE(object->visiblePending);
    EXPECT_TRUE(object->distanceMaxPending);
    EXPECT_EQ(object->screenHeight, 400.0f);

    // Same inputs again: nothing becomes pending.
    EXPECT_TRUE(object->visible());
    object->SetMSpace(60.0f, MDist(1.0f, 0), MDist(2.0f, 0), 1.0f);
    EXPECT_FALSE(object->screenSizePending);
    EXPECT_FALSE(object->visiblePending);
    EXPECT_FALSE(object->distanceMaxPending);
}

TEST_F(ScreenObjectTest, AnswersAreComputedOnlyWhenRead)
{
    object->type = ScreenObject::Type::Sphere;
    object->SetMSpace(60.0f, MDist(1.0f, 0), MDist(2.0f, 0), 1.0f);
    EXPECT_TRUE(object->screenSizePending);
    // The raw field is read because the accessor would trigger the computation.
    EXPECT_EQ(object->_screenSizePer, 0.0f);
    EXPECT_TRUE(object->visible());
    EXPECT_TRUE(object->screenSizePending);  // visibility does not compute the size
    EXPECT_NEAR(object->screenSizePer(), 1.0f, 1e-5f);
    EXPECT_FALSE(object->screenSizePending);
}

TEST_F(ScreenObjectTest, NoInputIsVisibleAndCameraInsideCoversEverything)
{
    // Before any input is set the object counts as visible, yet has no size.
    EXPECT_TRUE(object->visible());
    EXPECT_EQ(object->screenSizePX(), 0.0f);

    object->type = ScreenObject::Type::Sphere;
    // At distance 1 the camera is on the surface and the root is zero; at 0.5 it is inside and d^2
    // - r^2 is -0.75. Both must give infinity, never NaN.
    for (float d : {1.0f, 0.5f}) {
        object->SetMSpace(60.0f, MDist(1.0f, 0), MDist(d, 0), 1.0f);
        EXPECT_TRUE(object->visible());
        EXPECT_EQ(object->screenSizePer(), std::numeric_limits<float>::infinity());
        EXPECT_EQ(object->screenSizePX(), std::numeric_limits<float>::infinity());
    }
}

TEST_F(ScreenObjectTest, NaNInputsReadAsNotVisibleWithNoSize)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float fov;
        float radius;
        float distance;
    };
    const Case cases[] = {
        {"field of view", nan, 1.0f, 10.0f},
        {"radius", 60.0f, nan, 10.0f},
        {"distance", 60.0f, 1.0f, nan},
    };
    for (ScreenObject::Type type : {ScreenObject::Type::Sphere, ScreenObject::Type::QuadParticle}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            object->type = type;
            // One input is NaN at a time, so each has to be caught by itself, for both shapes.
            object->SetMSpace(c.fov, MDist(c.radius, 0), MDist(c.distance, 0), 1.0f);
            EXPECT_FALSE(object->visible());
            EXPECT_EQ(object->screenSizePX(), 0.0f);
            // Good inputs afterwards recover.
            object->SetMSpace(60.0f, MDist(1.0f, 0), MDist(10.0f, 0), 1.0f);
            // A NaN from the previous call must not linger in the stored answers.
            EXPECT_TRUE(object->visible());
            EXPECT_GT(object->screenSizePX(), 0.0f);
        }
    }
}

TEST_F(ScreenObjectTest, CopyFromTakesPendingStateToo)
{
    object->type = ScreenObject::Type::Sphere;
    object->SetMSpace(60.0f, MDist(1.0f, 0), MDist(2.0f, 0), 1.0f);
    ScreenObject* copy = scene_.CreateObject("copy")->AddComponent<ScreenObject>();
    // Copied before anything was read, so the copy gets the inputs and the pending marks but no
    // finished answers.
    copy->CopyFrom(*object);
    EXPECT_EQ(copy->type, ScreenObject::Type::Sphere);
    EXPECT_EQ(copy->typeSpace, ScreenObject::TypeSpace::MSpace);
    EXPECT_TRUE(copy->screenSizePending);
    EXPECT_TRUE(copy->visiblePending);
    EXPECT_EQ(copy->minPX, 1.0f);
    // The copy works out its own size from the copied inputs. This read clears its pending mark,
    // so it has to follow the checks above.
    EXPECT_NEAR(copy->screenSizePX(), 1000.0f, 0.01f);
}

}  // namespace
}  // namespace Caelix::Tests
