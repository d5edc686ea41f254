// The star field: sprite sizes between one and fourteen pixels by brightness
// and distance, the Sun's sprite shown only on request, the sprites following
// the star count limit in place, and no refill while nothing changed.

#include <gtest/gtest.h>

#include "control/render/sky/StarsList.h"
#include "control/render/sky/StarsParticles.h"
#include "control/scene/tests/CameraRig.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Screen.h"

#include <cmath>

namespace {

using namespace CaelixControl;
using CaelixControl::Testing::CameraRig;

class ControlStarsParticlesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        StarsList::ResetStatics();
        list = host.scene().CreateObject("Stars")->AddComponent<StarsList>();
        // The Sun, a bright near star, a faint far one and two ordinary ones.
        const float dists[] = {0.0f, 0.002f, 3000.0f, 10.0f, 50.0f};
        const float amag[] = {4.8f, -8.0f, 9.0f, 1.0f, 3.0f};
        list->stars.resize(5);
        for (std::size_t i = 0; i < 5; ++i) {
            StarInfo& s = list->stars[i];
            s.ID_Hyg = static_cast<int>(i) + 1;
            s.Pos3D = Plat::Vector3{0.0f, 0.0f, dists[i]};
            s.AMag = amag[i];
            s.AMagP = StarInfo::CalcVMagP(amag[i]);
        }
        list->Link();
        StarsList::LimitCountAuto().v(false);
        StarsList::LimitCount().v(5);
        Plat::SceneObject* object = rig.Object(host, "StarsParticles", CameraRig::kLayerA);
        particles = object->AddComponent<StarsParticles>();
    }
    void TearDown() override { StarsList::ResetStatics(); }

    // One pixel's world size at distance 1 in a 60-degree view.
    static float PixelAt1() { return 2.0f * std::tan(30.0f * 3.14159265f / 180.0f) / static_cast<float>(Plat::Screen::height()); }

    Plat::Testing::TestHost host;
    CameraRig rig{host};
    StarsList* list = nullptr;
    StarsParticles* particles = nullptr;
};

TEST_F(ControlStarsParticlesTest, SizesRunFromOnePixelToFourteenAndTheSunIsHidden)
{
    rig.a->transform().position({0.0f, 0.0f, -0.001f});
    host.Step();
    ASSERT_EQ(particles->particleCount(), 5);
    const float h = PixelAt1();
    auto d = [&](int i) { return list->stars[static_cast<std::size_t>(i)].Pos3D.z + 0.001f; };
    // Bright and near: capped at fourteen pixels; faint and far: one pixel.
    EXPECT_NEAR(particles->startSize(1), 14.0f * h * d(1), 1e-6f * d(1));
    EXPECT_NEAR(particles->startSize(2), h * d(2), 1e-3f * h * d(2));
    // In between: the eased share of fourteen pixels, at least one pixel.
    for (int i : {3, 4}) {
        const float S = 14.0f * h * d(i);
        const float x = std::min(1.0f, 0.6f * list->stars[static_cast<std::size_t>(i)].AMagP / S);
        const float expected = std::max(S * (1.0f - std::pow(1.0f - x, 3.0f)), h * d(i));
        EXPECT_NEAR(particles->startSize(i), expected, expected * 1e-4f) << i;
        EXPECT_GT(particles->startSize(i), h * d(i) * 0.999f);
        EXPECT_LE(particles->startSize(i), 14.0f * h * d(i) * 1.0001f);
    }
    EXPECT_EQ(particles->startSize(0), 0.0f);
    particles->ShowSun(true);
    host.Step();
    EXPECT_GT(particles->startSize(0), 0.0f);
    particles->ShowSun(false);
    host.Step();
    EXPECT_EQ(particles->startSize(0), 0.0f);
}

TEST_F(ControlStarsParticlesTest, TheLimitResizesInPlaceKeepingTheFirstSprites)
{
    StarsList::LimitCount().v(3);
    host.Step();
    ASSERT_EQ(particles->particleCount(), 3);
    const Plat::MeshData& m = particles->meshData();
    EXPECT_EQ(m.vertices[2].z, 3000.0f);
    StarsList::LimitCount().v(5);
    host.Step();
    ASSERT_EQ(particles->particleCount(), 5);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(m.vertices[i].z, list->stars[i].Pos3D.z) << i;
    EXPECT_EQ(m.colors.size(), 5u);
    EXPECT_EQ(m.uv.size(), 5u);
    StarsList::LimitCount().v(2);
    host.Step();
    EXPECT_EQ(particles->particleCount(), 2);
    EXPECT_EQ(m.uv.size(), 2u);
}

TEST_F(ControlStarsParticlesTest, StillFramesAndTurnsAtTheSunRefillNothing)
{
    host.Step(2);
    const long long uploads = particles->uploadCount();
    ASSERT_GE(uploads, 1);
    const long long redraws = particles->redrawCount();
    host.Step(5);
    EXPECT_EQ(particles->redrawCount(), redraws);
    EXPECT_EQ(particles->uploadCount(), uploads);
    // Turning at the Sun redraws (the camera changed) but the sizes stay.
    rig.a->transform().rotation(Plat::Quaternion::Euler(0.0f, 40.0f, 0.0f));
    host.Step();
    EXPECT_GT(particles->redrawCount(), redraws);
    EXPECT_EQ(particles->uploadCount(), uploads);
    // Moving away from the Sun refills the sizes.
    rig.a->transform().position({0.0f, 0.0f, 5.0f});
    host.Step();
    EXPECT_EQ(particles->uploadCount(), uploads + 1);
    // Opacity: the same value does nothing, another keeps the sprites.
    particles->opacity(1.0f);
    particles->opacity(0.5f);
    EXPECT_EQ(particles->opacity(), 0.5f);
}

}  // namespace
