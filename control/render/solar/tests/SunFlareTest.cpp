// The Sun's flare on the recording backend: its scale from the Sun's
// apparent size, the fade when a body hides the Sun (24 per second out, 8
// back in, after at most the 0.3 s test delay), the screens' hide request
// taking it away and giving it back at once, no fade with both tests off,
// and no redraw for a flare and size already shown.

#include <gtest/gtest.h>

#include <cmath>

#include "control/render/solar/SunFlare.h"
#include "control/render/solar/tests/SolarTestScene.h"
#include "control/scene/DateControl.h"
#include "platform/gfx/draw/LensFlareBatch.h"
#include "platform/core/Redraw.h"
#include "platform/physics/SphereCollider.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;

class SunFlareTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        camera = SolarTests::BuildSolarScene(host.scene());
        root = Control::A->solarSystem.get();
        ApplySchematicSizes(*root, true);
        Control::A->date->Pause();
        camera->transform().position({0.0f, 0.0f, -4.0f});
        camera->transform().LookAt(Plat::Vector3::zero);
        flare = root->sunFlare.get();
        host.Step(3);
        // A screen between the camera and the Sun, out of the way at first.
        Plat::SceneObject* o = host.scene().CreateObject("Blocker");
        o->AddComponent<Plat::SphereCollider>()->radius = 0.3f;
        blocker = &o->transform();
        blocker->position({5.0f, 0.0f, -2.0f});
        host.Step();
    }
    void Block(bool on) { blocker->position(on ? Plat::Vector3(0.0f, 0.0f, -2.0f) : Plat::Vector3(5.0f, 0.0f, -2.0f)); }

    Plat::Testing::TestHost host;
    Plat::Camera* camera = nullptr;
    SCSolarSystem* root = nullptr;
    SunFlare* flare = nullptr;
    Plat::Transform* blocker = nullptr;
};

TEST_F(SunFlareTest, TheFlareFollowsTheSunsApparentSize)
{
    ASSERT_NE(flare, nullptr);
    ASSERT_NE(flare->Flare.get(), nullptr);
    EXPECT_EQ(flare->flareBatch->GetGameCamera(), camera);
    const float r = root->Sun->Model->lossyScale().x;
    const float expected = std::min(1.0f, 4.0f * CameraControl::CameraSphereSizePer(*camera, 4.0f, r));
    EXPECT_NEAR(flare->SunCamScale, expected, 1e-4f);
    EXPECT_FLOAT_EQ(flare->occlusionScale, 1.0f);
    EXPECT_NEAR(flare->shownScale(), expected * flare->Size, 1e-3f);
    // Close up, the Sun fills a quarter of the view: full size.
    camera->transform().position({0.0f, 0.0f, -0.5f});
    host.Step(2);
    EXPECT_FLOAT_EQ(flare->SunCamScale, 1.0f);
}

TEST_F(SunFlareTest, AHiddenSunFadesOutFastAndComesBackSlower)
{
    // Found by the next test, within 0.3 s; the frame of the test fades.
    Block(true);
    int waited = 0;
    while (!flare->occludedBy3D && waited < 30) {
        host.Step();
        ++waited;
    }
    ASSERT_TRUE(flare->occludedBy3D);
    EXPECT_LE(waited, 20);
    const float dt = Plat::Testing::TestHost::kFrameSeconds;
    EXPECT_NEAR(flare->occlusionScale, 1.0f - 24.0f * dt, 1e-4f);
    host.Step(60);
    EXPECT_LT(flare->occlusionScale, 0.01f);
    // Gone again: back within the next test (0.3 s at most), at rate 8.
    Block(false);
    int frames = 0;
    while (flare->occludedBy3D && frames < 30) {
        host.Step();
        ++frames;
    }
    EXPECT_FALSE(flare->occludedBy3D);
    EXPECT_LE(frames, 20);
    const float before = flare->occlusionScale;
    host.Step();
    EXPECT_NEAR(flare->occlusionScale, before + (1.0f - before) * 8.0f * dt, 1e-4f);
}

TEST_F(SunFlareTest, TheScreensHideTheFlareAtOnceAndGiveItBackAtOnce)
{
    flare->forceOcclusionFromUI = true;
    host.Step();
    EXPECT_FLOAT_EQ(flare->occlusionScale, 0.0f);
    EXPECT_FLOAT_EQ(flare->shownScale(), 0.0f);
    flare->forceOcclusionFromUI = false;
    host.Step();
    EXPECT_FLOAT_EQ(flare->occlusionScale, 1.0f);
}

TEST_F(SunFlareTest, WithBothTestsOffNothingHidesTheFlare)
{
    flare->enableOcclusionBy3D = false;
    flare->enableOcclusionByUI = false;
    Block(true);
    host.Step(40);
    EXPECT_FALSE(flare->occludedBy3D);
    EXPECT_FLOAT_EQ(flare->occlusionScale, 1.0f);
}

TEST_F(SunFlareTest, AFadingGlowAsksForItsFramesAndASettledOneStopsAsking)
{
    // A window that draws only what changed: the glow's fade changes the
    // picture without any camera move, so it must ask for each frame, and
    // once the fade has ended the still picture asks for nothing.
    int token = 0;
    Plat::Redraw::Claim(&token);
    Block(true);
    int asked = 0;
    for (int i = 0; i < 40; ++i) {
        host.Step();
        if (Plat::Redraw::Take()) ++asked;
    }
    EXPECT_FLOAT_EQ(flare->occlusionScale, 0.0f) << "the fade out ends";
    EXPECT_GE(asked, 5);
    Block(false);
    int frames = 0;
    while (flare->occlusionScale < 1.0f && frames < 120) {
        host.Step();
        ++frames;
        Plat::Redraw::Take();
    }
    EXPECT_FLOAT_EQ(flare->occlusionScale, 1.0f) << "the fade in ends within two seconds";
    EXPECT_LT(frames, 120);
    host.Step();
    Plat::Redraw::Take();
    asked = 0;
    for (int i = 0; i < 30; ++i) {
        host.Step();
        if (Plat::Redraw::Take()) ++asked;
    }
    EXPECT_EQ(asked, 0) << "a settled glow keeps asking for frames";
    Plat::Redraw::Release(&token);
}

TEST_F(SunFlareTest, TheSameFlareAndSizeAskNoRedraw)
{
    host.Step();
    flare->updatePending = false;
    flare->SetFlare(flare->Flare.get(), flare->Size);
    EXPECT_FALSE(flare->updatePending);
    flare->SetFlare(flare->Flare.get(), 1000.0f);
    EXPECT_TRUE(flare->updatePending);
    flare->SetOcclusionImmediate(true);
    EXPECT_FLOAT_EQ(flare->occlusionScale, 0.0f);
}

}  // namespace
