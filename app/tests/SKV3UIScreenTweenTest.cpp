// The standalone tweened screen: its four states and final status, with and
// without openers, the jump to the end, the opened share and the objects
// paired with the final status.

#include "app/shell/SKV3UIScreenTween.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "testing/TestHost.h"
#include "ui/base/UITweenOpener.h"

#include <gtest/gtest.h>

namespace Caelix::SKV3::UI::Screens {
namespace {

using T = SKV3UIScreenTween::TweenStatus;
using F = SKV3UIScreenTween::FinalStatus;

TEST(ScreenTween, WithoutOpenersItSwitchesAtOnceAndPairsItsObjects)
{
    Plat::Testing::TestHost host;
    Plat::SceneObject* o = host.CreatePath("Screen");
    auto* s = o->AddComponent<SKV3UIScreenTween>();
    Plat::SceneObject* paired = host.CreatePath("Paired");
    s->pairObjectsActiveWithFinalStatus.emplace_back(paired);
    s->InitScreenTween();
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(s->tweenStatus(), T::Closed);
    EXPECT_EQ(s->GetTweenOpenedPercent(), 0.0f);

    s->TweenOpen();
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(s->tweenStatus(), T::Opened);
    EXPECT_EQ(s->finalStatus(), F::Opened);
    EXPECT_TRUE(paired->activeSelf());
    EXPECT_EQ(s->GetTweenOpenedPercent(), 1.0f);

    s->TweenClose();
    EXPECT_EQ(s->tweenStatus(), T::Closed);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(s->finalStatus(), F::Closed);
    // Off with the close itself: the inactive screen has no after-frame step.
    EXPECT_FALSE(paired->activeSelf());
}

TEST(ScreenTween, ClosingAnInactiveScreenOnlySetsBothStatuses)
{
    Plat::Testing::TestHost host;
    Plat::SceneObject* o = host.CreatePath("Screen");
    auto* s = o->AddComponent<SKV3UIScreenTween>();
    // Fresh: Opening, heading for Opened, but the object is switched off.
    o->SetActive(false);
    s->TweenClose();
    EXPECT_EQ(s->tweenStatus(), T::Closed);
    EXPECT_EQ(s->finalStatus(), F::Closed);
    EXPECT_FALSE(o->activeSelf());
}

TEST(ScreenTween, OpenersTweenAndFinishJumpsToTheEnd)
{
    Plat::Testing::TestHost host;
    Plat::SceneObject* o = host.CreatePath("Screen");
    o->AddComponent<Plat::RectTransform>();
    auto* s = o->AddComponent<SKV3UIScreenTween>();
    Plat::SceneObject* panel = Plat::SceneObject::Create("Panel", o);
    panel->AddComponent<Plat::RectTransform>();
    panel->AddComponent<Plat::CanvasGroup>();
    auto* opener = panel->AddComponent<Caelix::UI::UITweenOpener>();
    opener->tween.durationIn = opener->tween.durationOut = 0.5f;
    s->InitScreenTween();

    s->TweenOpen();
    EXPECT_EQ(s->tweenStatus(), T::Opening);
    host.Step(6);
    const float mid = s->GetTweenOpenedPercent();
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    host.Step(60);
    EXPECT_EQ(s->tweenStatus(), T::Opened);

    s->TweenClose();
    EXPECT_EQ(s->tweenStatus(), T::Closing);
    EXPECT_TRUE(o->activeSelf());
    s->TweenFinish();
    EXPECT_EQ(s->tweenStatus(), T::Closed);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(opener->tween.v(), 0.0f);
    // Finished states stay as they are.
    s->TweenFinish();
    EXPECT_EQ(s->tweenStatus(), T::Closed);
}

}  // namespace
}  // namespace Caelix::SKV3::UI::Screens
