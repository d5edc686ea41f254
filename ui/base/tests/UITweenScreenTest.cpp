// Openers and tweened screens: a slide-in from off screen that moves its
// edge monotonically and arrives at its duration, the enable triggers, the
// percent offsets, pointer blocking and interactability, the sounds, and
// the screen's four states with and without openers.

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "testing/TestHost.h"
#include "ui/base/InterfaceSounds.h"
#include "ui/base/UITweenOpener.h"
#include "ui/base/UITweenScreen.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace Caelix::UI::Tests {
namespace {

std::vector<InterfaceSounds::Sound>& Played()
{
    static std::vector<InterfaceSounds::Sound> played;
    return played;
}
void Record(InterfaceSounds::Sound s, int, const void*) { Played().push_back(s); }

class TweenScreens : public ::testing::Test {
protected:
    Plat::Testing::TestHost host;
    Plat::SceneObject* canvas = nullptr;

    void SetUp() override
    {
        Played().clear();
        InterfaceSounds::player = &Record;
        Plat::Screen::SetResolution(1000, 500);
        canvas = Plat::SceneObject::Create("Canvas");
        canvas->AddComponent<Plat::Canvas>();
    }
    void TearDown() override
    {
        InterfaceSounds::player = nullptr;
        Plat::Screen::Reset();
    }
    // A 400-wide panel along the left edge with an opener.
    UITweenOpener* Panel(Plat::SceneObject* parent = nullptr)
    {
        Plat::SceneObject* o = Plat::SceneObject::Create("Panel", parent ? parent : canvas);
        o->AddComponent<Plat::RectTransform>()->Set({0, 0}, {0, 1}, {0, 0}, {400, 0}, {0, 0.5f});
        o->AddComponent<Plat::CanvasGroup>();
        auto* opener = o->AddComponent<UITweenOpener>();
        opener->deltaPositionType = UITweenOpener::DeltaPositionType::Percent;
        opener->deltaPosition = {-1.0f, 0.0f, 5.0f};
        opener->tween.easeOut = EaseOne::Ease::OutSine;
        opener->tween.durationOut = 0.5f;
        opener->tween.durationIn = 0.25f;
        Plat::Canvas::ForceUpdateCanvases();
        opener->UpdateTweenTransforms();
        return opener;
    }
    static float LeftEdge(const UITweenOpener& o)
    {
        Plat::Canvas::ForceUpdateCanvases();
        std::array<Plat::Vector3, 4> c;
        o.GetComponent<Plat::RectTransform>()->GetWorldCorners(c);
        return c[0].x;
    }
};

TEST_F(TweenScreens, ASlideInMovesTheEdgeMonotonicallyFromOffScreenAndArrivesOnTime)
{
    UITweenOpener* opener = Panel();
    EXPECT_FLOAT_EQ(LeftEdge(*opener), -400.0f);  // closed: its whole width to the left, the 5 unused
    auto* group = opener->GetComponent<Plat::CanvasGroup>();
    EXPECT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(group->blocksRaycasts());
    opener->ManualOpen(true);
    float previous = LeftEdge(*opener);
    int arrived = -1;
    for (int frame = 1; frame <= 45; ++frame) {
        host.Step();  // 1/60 s
        const float edge = LeftEdge(*opener);
        ASSERT_GE(edge, previous - 1e-4f) << frame;
        ASSERT_LE(edge, 0.0f + 1e-4f);
        if (frame == 1) {
            EXPECT_TRUE(group->blocksRaycasts());
        }
        if (arrived < 0 && edge == 0.0f) arrived = frame;
        previous = edge;
    }
    EXPECT_NEAR(arrived, 30, 1);  // 0.5 s
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->interactable());
    EXPECT_EQ(Played(), (std::vector<InterfaceSounds::Sound>{InterfaceSounds::Sound::WindowOpen}));

    // Closing: stops blocking at once, interactable no more, the close sound.
    opener->ManualClose(true);
    host.Step();
    EXPECT_FALSE(group->blocksRaycasts());
    EXPECT_FALSE(group->interactable());
    EXPECT_EQ(Played().back(), InterfaceSounds::Sound::WindowClose);
    host.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(LeftEdge(*opener), -400.0f);
    EXPECT_TRUE(opener->Finished());
}

TEST_F(TweenScreens, AnOpenerTurnsAboutAnyAxisAndItsOffsetTurnsWithTheRectangle)
{
    UITweenOpener* opener = Panel();
    auto* rt = opener->GetComponent<Plat::RectTransform>();
    opener->deltaPositionType = UITweenOpener::DeltaPositionType::Units;
    opener->deltaPosition = {100.0f, 0.0f, 0.0f};
    opener->enableDeltaRotation = true;
    opener->deltaRotation = Plat::Quaternion::AngleAxis(60.0f, {0.0f, 1.0f, 0.0f});
    opener->UpdateTweenTransforms();
    // Closed: turned 60 degrees about the up axis, and the offset with it
    // (its x toward the viewer), as the canvas draws it.
    float degrees = 0.0f;
    Plat::Vector3 axis;
    rt->localRotation3D().ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 60.0f, 1e-3f);
    EXPECT_NEAR(axis.y, 1.0f, 1e-4f);
    EXPECT_FALSE(rt->inPlane());
    EXPECT_NEAR(rt->anchoredPosition3D().x, 50.0f, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition3D().z, -86.6025f, 1e-3f);
    opener->ManualOpen(false);
    EXPECT_TRUE(rt->inPlane());
    EXPECT_NEAR(rt->anchoredPosition3D().x, 0.0f, 1e-4f);
    // Without its own turn the offset follows the turn the rectangle has.
    opener->enableDeltaRotation = false;
    rt->localEulerAngles({0.0f, 0.0f, 90.0f});
    opener->ManualClose(false);
    EXPECT_NEAR(rt->anchoredPosition3D().x, 0.0f, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition3D().y, 100.0f, 1e-3f);
}

TEST_F(TweenScreens, EnableTriggersRestartOnceOrAlwaysAndASameFrameReEnableCarriesOn)
{
    UITweenOpener* opener = Panel();
    host.Step();  // the creation's enable handled while Manual
    opener->triggerType = UITweenOpener::TriggerType::WhenEnabled;
    opener->ManualOpen(false);
    EXPECT_EQ(opener->tween.v(), 1.0f);
    // Off and on within one frame's updates, stepped in that frame: no restart.
    opener->sceneObject().SetActive(false);
    opener->sceneObject().SetActive(true);
    opener->lastFrame = -1.0f;
    opener->Frame();
    EXPECT_EQ(opener->tween.v(), 1.0f);
    host.Step();
    EXPECT_EQ(opener->tween.v(), 1.0f);
    opener->sceneObject().SetActive(false);
    host.Step();
    opener->sceneObject().SetActive(true);  // a later frame: from 0 again
    host.Step();
    EXPECT_GT(opener->tween.v(), 0.0f);
    EXPECT_LT(opener->tween.v(), 0.2f);

    opener->triggerType = UITweenOpener::TriggerType::WhenEnabledOnce;
    host.StepSeconds(1.0);
    opener->sceneObject().SetActive(false);
    host.Step();
    opener->sceneObject().SetActive(true);
    host.Step();
    EXPECT_LT(opener->tween.v(), 0.2f);  // the first enable restarts
    EXPECT_EQ(opener->triggerType, UITweenOpener::TriggerType::Manual);
    host.StepSeconds(1.0);
    opener->sceneObject().SetActive(false);
    host.Step();
    opener->sceneObject().SetActive(true);
    host.Step();
    EXPECT_EQ(opener->tween.v(), 1.0f);  // later ones leave it open
}

TEST_F(TweenScreens, ScreensOpenAndCloseWithTheirOpenersThroughFourStates)
{
    using TS = UITweenScreen::TweenStatus;
    Plat::SceneObject* screenObject = Plat::SceneObject::Create("Screen", canvas);
    screenObject->AddComponent<Plat::RectTransform>();
    auto* screen = screenObject->AddComponent<UITweenScreen>();
    Plat::SceneObject* paired = Plat::SceneObject::Create("Paired");
    paired->SetActive(false);
    screen->pairObjectsActiveWithFinalStatus.emplace_back(paired);
    screen->InitTweenScreen();
    EXPECT_EQ(screen->tweenStatus(), TS::Closed);
    EXPECT_FALSE(screenObject->activeSelf());

    // No openers: at once.
    screen->TweenOpen();
    EXPECT_EQ(screen->tweenStatus(), TS::Opened);
    EXPECT_TRUE(paired->activeSelf());
    screen->TweenClose();
    EXPECT_EQ(screen->tweenStatus(), TS::Closed);
    EXPECT_FALSE(screenObject->activeSelf());
    EXPECT_FALSE(paired->activeSelf());
    // Closing an inactive screen only closes and hides the paired objects.
    paired->SetActive(true);
    screen->TweenClose();
    EXPECT_FALSE(paired->activeSelf());

    UITweenOpener* a = Panel(screenObject);
    UITweenOpener* b = Panel(screenObject);
    b->tween.durationOut = 0.25f;
    screen->TweenOpen();
    EXPECT_EQ(screen->tweenStatus(), TS::Opening);
    host.StepSeconds(0.3);
    EXPECT_EQ(screen->tweenStatus(), TS::Opening);  // a still moves
    const float mean = screen->GetTweenOpenedPercent();
    EXPECT_GT(mean, 0.5f);
    EXPECT_LT(mean, 1.0f);
    screen->TweenOpen();  // opening already: nothing changes
    EXPECT_EQ(screen->tweenStatus(), TS::Opening);
    host.StepSeconds(0.3);
    EXPECT_EQ(screen->tweenStatus(), TS::Opened);
    EXPECT_EQ(screen->GetTweenOpenedPercent(), 1.0f);

    screen->TweenClose();
    EXPECT_EQ(screen->tweenStatus(), TS::Closing);
    host.Step();
    screen->TweenOpen();  // reverses from where the openers stand
    EXPECT_EQ(screen->tweenStatus(), TS::Opening);
    EXPECT_GT(a->tween.v(), 0.8f);
    screen->TweenClose();
    screen->TweenFinish();
    EXPECT_EQ(screen->tweenStatus(), TS::Closed);
    EXPECT_FALSE(screenObject->activeSelf());
    EXPECT_EQ(a->tween.v(), 0.0f);
    EXPECT_EQ(b->tween.v(), 0.0f);
    EXPECT_EQ(screen->GetTweenOpenedPercent(), 0.0f);
}

TEST_F(TweenScreens, AnOpenerDestroyedOnTheWayIsLeftOutAndTheScreenStillArrives)
{
    using TS = UITweenScreen::TweenStatus;
    Plat::SceneObject* screenObject = Plat::SceneObject::Create("Screen", canvas);
    screenObject->AddComponent<Plat::RectTransform>();
    auto* screen = screenObject->AddComponent<UITweenScreen>();
    screen->InitTweenScreen();
    UITweenOpener* a = Panel(screenObject);
    UITweenOpener* b = Panel(screenObject);
    screen->TweenOpen();
    host.StepSeconds(0.1);
    // The screen keeps its openers across frames; one goes away meanwhile.
    Plat::Object::DestroyImmediate(&b->sceneObject());
    ASSERT_TRUE(screen->tweenOpeners.has_value());
    ASSERT_EQ(screen->tweenOpeners->size(), 2u);
    EXPECT_FALSE((*screen->tweenOpeners)[1]);
    const float mean = screen->GetTweenOpenedPercent();
    EXPECT_FLOAT_EQ(mean, a->tween.v());
    host.StepSeconds(0.6);
    EXPECT_EQ(screen->tweenStatus(), TS::Opened);
    screen->TweenClose();
    Plat::Object::DestroyImmediate(&a->sceneObject());
    screen->TweenFinish();
    EXPECT_EQ(screen->tweenStatus(), TS::Closed);
}

}  // namespace
}  // namespace Caelix::UI::Tests
