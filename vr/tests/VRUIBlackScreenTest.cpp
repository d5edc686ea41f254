#include "vr/ui/VRUIBlackScreen.h"

#include "platform/canvas/Image.h"
#include "platform/core/SceneObject.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

namespace Caelix::VR::UI {
namespace {

using Tween = VRUIBlackScreen::Tween;

class VRUIBlackScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Plat::SceneObject* object = Plat::SceneObject::Create("Black");
        black = object->AddComponent<VRUIBlackScreen>();
        imageObject = Plat::SceneObject::Create("Image", object);
        black->image = imageObject->AddComponent<Plat::Image>();
    }
    // Frames of 1/60 s, each with the black screen's step, until `done` or
    // `limit` frames; the frames run.
    int StepUntil(const std::function<bool()>& done, int limit = 600)
    {
        int n = 0;
        while (!done() && n < limit) {
            host.Step();
            black->Frame();
            ++n;
        }
        return n;
    }
    Plat::Testing::TestHost host;
    VRUIBlackScreen* black = nullptr;
    Plat::SceneObject* imageObject = nullptr;
};

TEST_F(VRUIBlackScreenTest, OpacityIsClampedAndShowsAsTheImagesAlpha)
{
    black->SetBlackOpacity(1.5f);
    EXPECT_EQ(black->opacity(), 1.0f);
    EXPECT_EQ(black->image->color().a, 1.0f);
    EXPECT_TRUE(imageObject->activeSelf());
    black->SetBlackOpacity(-2.0f);
    EXPECT_EQ(black->opacity(), 0.0f);
    EXPECT_FALSE(imageObject->activeSelf());
    // Adding at full black, or reducing at transparent, leaves a fade running.
    black->TweenToBlack(nullptr);
    black->ReduceBlackOpacity(0.5f);
    EXPECT_EQ(black->tween, Tween::ToBlack);
    black->AddBlackOpacity(0.25f);
    EXPECT_EQ(black->tween, Tween::None);
    EXPECT_FLOAT_EQ(black->opacity(), 0.25f);
}

TEST_F(VRUIBlackScreenTest, FullFadesTakeTheirDurationsAndRunTheirActions)
{
    int onBlack = 0, onTrans = 0;
    black->SetTrans();
    black->TweenToBlack([&] { ++onBlack; });
    // 0.35 s at 1/60 s a frame: 21 frames.
    EXPECT_EQ(StepUntil([&] { return onBlack > 0; }), 21);
    EXPECT_EQ(black->tween, Tween::None);
    black->TweenToTrans([&] { ++onTrans; }, nullptr);
    EXPECT_EQ(StepUntil([&] { return onTrans > 0; }), 36);
    EXPECT_EQ(black->opacity(), 0.0f);
    EXPECT_EQ(onBlack, 1);
}

// While the validation fails the fade to transparent turns back to black;
// it ends only once it passes and the opacity reaches 0.
TEST_F(VRUIBlackScreenTest, AFailingValidationTurnsTheFadeBackTowardsBlack)
{
    bool ready = false;
    int onTrans = 0;
    black->SetBlackOpacity(0.5f);
    black->TweenToTrans([&] { ++onTrans; }, [&] { return ready; });
    StepUntil([] { return false; }, 60);
    EXPECT_EQ(black->opacity(), 1.0f);
    EXPECT_EQ(onTrans, 0);
    EXPECT_EQ(black->tween, Tween::ToTrans);
    ready = true;
    EXPECT_EQ(StepUntil([&] { return onTrans > 0; }), 36);
}

// Black and back: down in 0.35 s, a wait at full black for the validation,
// the black action, then up in 0.6 s.
TEST_F(VRUIBlackScreenTest, BlackAndBackWaitsAtBlackRunsItsActionThenFadesIn)
{
    bool ready = false;
    int onBlack = 0, onTrans = 0;
    black->SetTrans();
    black->TweenToBlackAndBackToTrans([&] { ++onBlack; }, [&] { return ready; }, [&] { ++onTrans; });
    StepUntil([] { return false; }, 40);
    EXPECT_EQ(black->opacity(), 1.0f);
    EXPECT_EQ(onBlack, 0);
    ready = true;
    host.Step();
    black->Frame();
    EXPECT_EQ(onBlack, 1);
    EXPECT_EQ(black->tween, Tween::ToTrans);
    EXPECT_LT(black->opacity(), 1.0f);
    EXPECT_EQ(StepUntil([&] { return onTrans > 0; }), 35);
    EXPECT_EQ(onBlack, 1);
}

// A fade started by the action at full black replaces the rest of the fade.
TEST_F(VRUIBlackScreenTest, AFadeStartedAtFullBlackTakesOver)
{
    int first = 0, second = 0;
    black->SetBlack();
    black->TweenToBlackAndBackToTrans(
        [&] {
            black->TweenToBlackAndBackToTrans(nullptr, [] { return false; }, [&] { ++second; });
        },
        nullptr, [&] { ++first; });
    StepUntil([] { return false; }, 120);
    EXPECT_EQ(black->tween, Tween::ToBlackAndBackToTrans);
    EXPECT_EQ(black->opacity(), 1.0f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    // A direct opacity call cancels the fade without its actions.
    black->SetTrans();
    StepUntil([] { return false; }, 10);
    EXPECT_EQ(black->tween, Tween::None);
    EXPECT_EQ(second, 0);
}

TEST_F(VRUIBlackScreenTest, DelayHoldsTheFade)
{
    black->SetTrans();
    black->TweenToBlack(nullptr);
    black->tweenDelay = 0.1f;
    StepUntil([] { return false; }, 6);
    EXPECT_EQ(black->opacity(), 0.0f);
    StepUntil([] { return false; }, 2);
    EXPECT_GT(black->opacity(), 0.0f);
}

}  // namespace
}  // namespace Caelix::VR::UI
