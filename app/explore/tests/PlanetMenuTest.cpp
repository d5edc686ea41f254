// The explore menu on its own: its slide between closed, the shortcut strip
// and open (durations, easing end points, the strip remembered on reopening,
// finishing mid-slide), the panel's fade and interactability, the Messier
// number wrap and the interior view's extra rotation.

#include "app/explore/PlanetMenu.h"
#include "app/explore/SceneView.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/Screen.h"
#include "platform/math/Vector3.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Caelix::SKV3::UI::Screens::Components::SceneView::Tests {
namespace {

using Status = Caelix::UI::UITweenScreen::TweenStatus;
using Position = PlanetMenu::PositionType;

class PlanetMenuSlide : public ::testing::Test {
protected:
    void SetUp() override
    {
        Plat::Screen::SetResolution(1920, 1080);
        Plat::SceneObject* canvas = Plat::SceneObject::Create("Canvas");
        canvas->AddComponent<Plat::Canvas>();
        canvas->AddComponent<Plat::RectTransform>();
        Plat::SceneObject* o = Plat::SceneObject::Create("PlanetMenu", canvas);
        o->AddComponent<Plat::RectTransform>();
        menu = o->AddComponent<PlanetMenu>();
        menu->Init(nullptr);
    }
    void TearDown() override { Plat::Screen::Reset(); }
    // Frames until the menu settles (at most `seconds`); the time it took.
    double Settle(double seconds)
    {
        double t = 0.0;
        while (t < seconds && (menu->tweenStatus() == Status::Opening || menu->tweenStatus() == Status::Closing)) {
            host.Step(1);
            t += 1.0 / 60.0;
        }
        return t;
    }

    Plat::Testing::TestHost host;
    PlanetMenu* menu = nullptr;
};

TEST_F(PlanetMenuSlide, OpensInOneSecondClosesAndDeactivates)
{
    EXPECT_EQ(menu->tweenStatus(), Status::Closed);
    menu->TweenOpen();
    EXPECT_EQ(menu->tweenStatus(), Status::Opening);
    EXPECT_EQ(menu->finalStatus(), PlanetMenu::FinalStatus::Opened);
    EXPECT_TRUE(menu->sceneObject().activeSelf());
    host.Step(30);
    EXPECT_GT(menu->openedPercent, 0.5f);  // out-sine: past half at half time
    EXPECT_LT(menu->openedPercent, 1.0f);
    EXPECT_NEAR(Settle(2.0), 0.5, 0.05);
    EXPECT_EQ(menu->openedPercent, 1.0f);
    EXPECT_EQ(menu->tweenStatus(), Status::Opened);
    // Opaque and interactable once fully open; the panel at its place.
    Plat::CanvasGroup* g = menu->panel->GetComponent<Plat::CanvasGroup>();
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->alpha(), 1.0f);
    EXPECT_TRUE(g->interactable());
    EXPECT_FLOAT_EQ(menu->panel->anchoredPosition().x, 0.0f);

    menu->TweenClose();
    EXPECT_EQ(menu->tweenStatus(), Status::Closing);
    host.Step(1);
    EXPECT_FALSE(g->interactable());
    EXPECT_NEAR(Settle(2.0), 1.0, 0.05);
    EXPECT_EQ(menu->openedPercent, 0.0f);
    EXPECT_EQ(menu->tweenStatus(), Status::Closed);
    host.Step(1);
    EXPECT_FALSE(menu->sceneObject().activeSelf()) << menu->openedPercentLast;
}

TEST_F(PlanetMenuSlide, TheStripIsRememberedAndItsSlideTakesTheShortestTime)
{
    menu->SetPositionType(Position::Shortcut, true);
    menu->UpdateTweenStatus();
    EXPECT_EQ(menu->tweenStatus(), Status::Opening);
    // 0.1 of a 1 s slide is under the 0.3 s minimum.
    EXPECT_NEAR(Settle(2.0), 0.3, 0.05);
    EXPECT_FLOAT_EQ(menu->openedPercent, 0.1f);
    EXPECT_EQ(menu->tweenStatus(), Status::Opened);
    // Interactable throughout the strip position; faded in over its width.
    Plat::CanvasGroup* g = menu->panel->GetComponent<Plat::CanvasGroup>();
    EXPECT_TRUE(g->interactable());
    EXPECT_FLOAT_EQ(g->alpha(), 1.0f);

    menu->TweenClose();
    Settle(2.0);
    EXPECT_EQ(menu->tweenStatus(), Status::Closed);
    // Reopening goes back to the strip.
    menu->TweenOpen();
    EXPECT_EQ(menu->positionType, Position::Shortcut);
    EXPECT_NEAR(Settle(2.0), 0.3, 0.05);
    EXPECT_FLOAT_EQ(menu->openedPercent, 0.1f);

    // From the strip to open and back.
    menu->SwitchOpenedPositionType();
    EXPECT_EQ(menu->positionType, Position::Opened);
    menu->UpdateTweenStatus();
    Settle(2.0);
    EXPECT_EQ(menu->openedPercent, 1.0f);
    menu->SwitchOpenedPositionType();
    EXPECT_EQ(menu->positionType, Position::Shortcut);
    menu->UpdateTweenStatus();
    EXPECT_NEAR(Settle(2.0), 0.9, 0.05);
    EXPECT_FLOAT_EQ(menu->openedPercent, 0.1f);
}

TEST_F(PlanetMenuSlide, FinishingJumpsToTheEndOfTheCurrentPosition)
{
    menu->SetPositionType(Position::Opened, true);
    host.Step(5);
    menu->SetPositionType(Position::Shortcut, true);
    host.Step(2);
    menu->TweenFinish();
    EXPECT_FLOAT_EQ(menu->openedPercent, 0.1f);
    EXPECT_EQ(menu->tweenStatus(), Status::Opened);

    menu->TweenClose();
    host.Step(2);
    menu->TweenFinish();
    EXPECT_EQ(menu->openedPercent, 0.0f);
    EXPECT_EQ(menu->tweenStatus(), Status::Closed);

    // The short open stands fully open at once.
    menu->TweenOpenShort();
    EXPECT_EQ(menu->openedPercent, 1.0f);
    EXPECT_EQ(menu->tweenStatus(), Status::Opened);
    EXPECT_TRUE(menu->sceneObject().activeSelf());
}

TEST_F(PlanetMenuSlide, ClosedTheRightEdgeIsZeroAndOpenItIsThePanelsEdge)
{
    EXPECT_EQ(menu->GetRightCornerScreenPercentPosition(), 0.0f);
    menu->TweenOpenShort();
    host.Step(2);
    const float q = menu->GetRightCornerScreenPercentPosition();
    // 24 + 480 reference pixels of 1920.
    EXPECT_NEAR(q, 504.0f / 1920.0f, 0.01f);
}

TEST(PlanetMenuMessier, NumbersWrapAroundTheCatalogue)
{
    struct Case {
        int number, sign, next;
    } cases[] = {{110, 1, 1}, {1, -1, 110}, {45, 1, 46}, {45, -1, 44}, {1, 0, 2}, {110, -5, 109}};
    for (const Case& c : cases) EXPECT_EQ(PlanetMenu::NextMessierNumber(c.number, c.sign), c.next) << c.number;
}

TEST(SceneViewStructure, TiltedBodiesAreTurnedTheOtherWay)
{
    const Plat::Vector3 probe{0.0f, 0.0f, 1.0f};
    // Not tilted: -80 degrees about up, then 30 about right (right applied first).
    const Plat::Vector3 a = SKV3UIScreen_SceneView::StructureRotation(false) * probe;
    const Plat::Vector3 a0 = Plat::Quaternion::AngleAxis(-80.0f, Plat::Vector3::up) *
                             (Plat::Quaternion::AngleAxis(30.0f, Plat::Vector3::right) * probe);
    EXPECT_NEAR((a - a0).magnitude(), 0.0f, 1e-5f);
    const Plat::Vector3 b = SKV3UIScreen_SceneView::StructureRotation(true) * probe;
    const Plat::Vector3 b0 = Plat::Quaternion::AngleAxis(170.0f, Plat::Vector3::up) *
                             (Plat::Quaternion::AngleAxis(-30.0f, Plat::Vector3::right) * probe);
    EXPECT_NEAR((b - b0).magnitude(), 0.0f, 1e-5f);
    EXPECT_GT((a - b).magnitude(), 0.5f);
}

}  // namespace
}  // namespace Caelix::SKV3::UI::Screens::Components::SceneView::Tests
