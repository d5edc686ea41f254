/*
 * Steps the pointer's graphics through host frames and checks how a resting dot turns into a ring
 * while a button is pointed at, and back again. The graphics learn of the button through the
 * static function VRUIButton::pointerButton, which the tests replace. The result shows in
 * circPercent, which runs from 0 for the dot to 1 for the ring and goes with which of the two
 * objects is active.
 */
#include "vr/ui/VRPointerGraphics.h"

#include "platform/canvas/Image.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "testing/TestHost.h"
#include "vr/ui/VRUIButton.h"

#include <gtest/gtest.h>

namespace Caelix::VR::UI {
namespace {

class VRPointerGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VRUIButton::ResetShared();
        // Set up as a scene file does: the fields before the object is on.
        Plat::SceneObject* root = Plat::SceneObject::Create("Pointer");
        root->SetActive(false);
        Plat::SceneObject* dot = Plat::SceneObject::Create("Dot", root);
        dot->transform().localScale({0.2f, 0.2f, 0.2f});
        Plat::SceneObject* holder = Plat::SceneObject::Create("Ring", root);
        g = root->AddComponent<VRPointerGraphics>();
        g->imageDot = dot->AddComponent<Plat::Image>();
        g->imageCircHolder = &holder->transform();
        for (int i = 0; i < 2; ++i)
            g->imagesCircProgress.push_back(Plat::SceneObject::Create("Fill", holder)->AddComponent<Plat::Image>());
        root->SetActive(true);
        button = Plat::SceneObject::Create("Button")->AddComponent<VRUIButton>();
        // One frame runs before each test body, so the first checks see the pointer at rest.
        host.Step();
    }
    // The function set by a test captures the fixture, so it must be dropped before the fixture is
    // destroyed.
    void TearDown() override { VRUIButton::ResetShared(); }
    Plat::Testing::TestHost host;
    VRPointerGraphics* g = nullptr;
    VRUIButton* button = nullptr;
};

TEST_F(VRPointerGraphicsTest, TheDotGrowsIntoARingOverAButtonAndShrinksBackInAQuarterSecond)
{
    EXPECT_TRUE(g->imageDot->sceneObject().activeSelf());
    EXPECT_FALSE(g->imageCircHolder->sceneObject().activeSelf());
    VRUIButton::pointerButton = [this] { return button; };
    // A quarter second is 15 frames of 1/60 s; the 16th makes sure the end is reached despite
    // float rounding.
    host.Step(16);
    EXPECT_EQ(g->circPercent, 1.0f);
    EXPECT_FALSE(g->imageDot->sceneObject().activeSelf());
    EXPECT_TRUE(g->imageCircHolder->sceneObject().activeSelf());
    // Scale from the dot's (0.2) to the ring holder's own (1).
    EXPECT_NEAR(g->imageCircHolder->localScale().x, 1.0f, 1e-5f);
    VRUIButton::pointerButton = [] { return static_cast<VRUIButton*>(nullptr); };
    // After 10 frames, about 0.17 s, the way back is still under way, so the ring must stay active
    // until the percentage reaches 0.
    host.Step(10);
    EXPECT_GT(g->circPercent, 0.1f);
    EXPECT_TRUE(g->imageCircHolder->sceneObject().activeSelf());
    host.Step(6);
    EXPECT_EQ(g->circPercent, 0.0f);
    EXPECT_TRUE(g->imageDot->sceneObject().activeSelf());
    EXPECT_FALSE(g->imageCircHolder->sceneObject().activeSelf());
}

TEST_F(VRPointerGraphicsTest, TwoProgressImagesEachFillToHalfTheDwell)
{
    // The dwell of 0.6 is shared by two images: 0.6 / 2 = 0.3 each.
    g->SetCircProgress(0.6f);
    for (const auto& i : g->imagesCircProgress) EXPECT_FLOAT_EQ(i->fillAmount(), 0.3f);
}

}  // namespace
}  // namespace Caelix::VR::UI
