// The sky box: when it stands in for the stars and its near and far planes.

#include "engine/CaelixBundleExternal.h"
#include "platform/core/SceneObject.h"
#include "sky/Skybox.h"
#include "sky/StarsGroup.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>
#include "sky/SkyComponents.h"

namespace Caelix::Stars {
namespace {

class SkyboxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterSkyComponents(host.registry());
        sky = Plat::SceneObject::Create("Skybox")->AddComponent<Skybox>();
    }
    // A package already found available (or not) on this device.
    CaelixBundleExternal* AddPackage(bool available)
    {
        auto* b = Plat::SceneObject::Create("Package")->AddComponent<CaelixBundleExternal>();
        b->isAvailableChecked = true;
        b->isAvailable = available;
        sky->externalBundles.emplace_back(b);
        return b;
    }
    void Load(CaelixBundleExternal* b)
    {
        b->attached = true;
        b->protoformInstance = Plat::SceneObject::Create("Sphere");
    }
    void CameraAt(float meters)
    {
        sky->viewPosition().space(0);
        sky->viewPosition().vector(Plat::Vector3{0.0f, 0.0f, meters});
    }
    Plat::Testing::TestHost host;
    Skybox* sky = nullptr;
};

TEST_F(SkyboxTest, StandsInForTheStarsOnlyWhenLoadedEnabledAndNear)
{
    CameraAt(2e14f);
    EXPECT_FALSE(sky->IsAvailable());
    EXPECT_FALSE(sky->IsSkyboxEnabledAndValid());
    AddPackage(false);
    EXPECT_FALSE(sky->IsAvailable());
    CaelixBundleExternal* b = AddPackage(true);
    EXPECT_TRUE(sky->IsAvailable());
    EXPECT_FALSE(sky->IsLoadedAndAttached());  // still loading
    EXPECT_FALSE(sky->IsSkyboxEnabledAndValid());
    Load(b);
    EXPECT_TRUE(sky->IsLoadedAndAttached());
    EXPECT_TRUE(sky->IsSkyboxEnabledAndValid());
    sky->enableElement = false;
    EXPECT_FALSE(sky->IsSkyboxEnabledAndValid());
    sky->enableElement = true;
    CameraAt(2e15f);
    EXPECT_FALSE(sky->IsSkyboxEnabledAndValid());

    // The star group reads it through its sky box reference.
    auto* group = Plat::SceneObject::Create("Stars")->AddComponent<StarsGroup>();
    group->skybox = sky;
    EXPECT_FALSE(group->SkyboxEnabledAndValid());
    CameraAt(2e14f);
    EXPECT_TRUE(group->SkyboxEnabledAndValid());
}

TEST_F(SkyboxTest, PlanesSurroundTheCameraInsideTheSphereAndNeverReachIt)
{
    const MDist r{1.0f, 20};
    MDist nearPlane, farPlane;
    ASSERT_TRUE(Skybox::SphereNearFar(MDist{0.0f, 0}, r, nearPlane, farPlane));
    EXPECT_NEAR(nearPlane.GetSize(20), 0.57735026f, 1e-6f);
    EXPECT_NEAR(farPlane.GetSize(20), 1.7320508f, 1e-6f);
    // Off centre beyond r / sqrt 3 the near plane stays a small positive
    // fraction of the far plane.
    ASSERT_TRUE(Skybox::SphereNearFar(MDist{1e14f, 0}, MDist{1.2e14f, 0}, nearPlane, farPlane));
    EXPECT_GT(nearPlane.GetSize(0), 0.0f);
    EXPECT_NEAR(nearPlane.GetSize(0), farPlane.GetSize(0) * 1e-4f, farPlane.GetSize(0) * 1e-6f);
    // Too far from the sky box, or outside the sphere: no planes.
    EXPECT_FALSE(Skybox::SphereNearFar(MDist{2e15f, 0}, MDist{1.0f, 20}, nearPlane, farPlane));
    EXPECT_FALSE(Skybox::SphereNearFar(MDist{5e14f, 0}, MDist{1e14f, 0}, nearPlane, farPlane));
}

}  // namespace
}  // namespace Caelix::Stars
