// Picking and dragging the Control scene's bodies with the pointer on the
// recording backend: a click on Mars selects it and a click on empty space
// clears it, the hover radius from the display density (96 dpi when it
// reports none), a pinch that neither selects nor clears, and a drag along
// Mars's orbit that moves the date so that Mars follows the pointer.

#include <gtest/gtest.h>

#include <cmath>

#include "control/render/solar/SCSolarSystemSelection.h"
#include "control/render/solar/tests/SolarTestScene.h"
#include "control/scene/DateControl.h"
#include "platform/gfx/Screen.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;

class Selection : public ::testing::Test {
protected:
    void SetUp() override
    {
        SCSolarSystemSelection::ResetDistances();
        camera = SolarTests::BuildSolarScene(host.scene());
        root = Control::A->solarSystem.get();
        ApplySchematicSizes(*root, true);
        date = Control::A->date.get();
        date->Pause();
        date->SetJDate(kDay);
        // Over the Sun, looking down on the inner planets.
        camera->transform().position({0.0f, 6.0f, 0.0f});
        camera->transform().LookAt(Plat::Vector3::zero, Plat::Vector3::forward);
        selection = root->Selection.get();
        selection->selectable = true;
        host.Step(3);
    }
    void TearDown() override
    {
        Plat::Screen::Reset();
        SCSolarSystemSelection::ResetDistances();
    }

    Plat::Vector2 ScreenOf(const Plat::Vector3& world) const
    {
        const Plat::Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    void Click(const Plat::Vector2& at)
    {
        host.input().MoveMouse(at).PressMouse(0);
        host.Step();
        host.input().ReleaseMouse(0);
        host.Step();
        // Apart from the next click: no double click.
        host.Step(30);
    }

    static constexpr double kDay = 3000.0;
    Plat::Testing::TestHost host;
    Plat::Camera* camera = nullptr;
    SCSolarSystem* root = nullptr;
    DateControl* date = nullptr;
    SCSolarSystemSelection* selection = nullptr;
};

TEST_F(Selection, AClickOnMarsSelectsItAndAClickOnEmptySpaceClearsIt)
{
    SolarBody* mars = root->Mars.get();
    Click(mars->screenPosition);
    EXPECT_EQ(selection->bodySel.v().get(), mars);
    EXPECT_TRUE(mars->Stats.sel.v());
    EXPECT_FALSE(root->Venus->Stats.sel.v());
    // Close beside it (within the hover radius) picks it too.
    Click(root->Venus->screenPosition + Plat::Vector2(selection->minDistOver() * 0.5f, 0.0f));
    EXPECT_EQ(selection->bodySel.v().get(), root->Venus.get());
    EXPECT_FALSE(mars->Stats.sel.v());
    // A corner of the screen: nothing there.
    Click({3.0f, 3.0f});
    EXPECT_EQ(selection->bodySel.v().get(), nullptr);
    EXPECT_FALSE(root->Venus->Stats.sel.v());
    // A body that may not be picked is not.
    selection->notSelectable.push_back(root->Mars);
    Click(mars->screenPosition);
    EXPECT_EQ(selection->bodySel.v().get(), nullptr);
}

TEST_F(Selection, TheHoverRadiusFollowsTheDensityAnd96DpiWithoutOne)
{
    Plat::Screen::SetDpi(160.0f);
    SCSolarSystemSelection::ResetDistances();
    EXPECT_FLOAT_EQ(SCSolarSystemSelection::minDistOver(), 32.0f);
    EXPECT_FLOAT_EQ(SCSolarSystemSelection::minDistMoved(), 16.0f);
    Plat::Screen::SetDpi(0.0f);
    SCSolarSystemSelection::ResetDistances();
    EXPECT_FLOAT_EQ(SCSolarSystemSelection::minDistOver(), 96.0f * 0.2f);
    EXPECT_GT(SCSolarSystemSelection::minDistMoved(), 0.0f);
}

TEST_F(Selection, APinchNeitherSelectsNorClears)
{
    SolarBody* mars = root->Mars.get();
    SolarBody* venus = root->Venus.get();
    Click(venus->screenPosition);
    ASSERT_EQ(selection->bodySel.v().get(), venus);
    // One finger on Mars, a second one joins, both lift.
    host.input().TouchBegin(1, mars->screenPosition);
    host.Step();
    host.input().TouchBegin(2, mars->screenPosition + Plat::Vector2(80.0f, 0.0f));
    host.Step();
    host.input().TouchEnd(2, mars->screenPosition + Plat::Vector2(80.0f, 0.0f));
    host.Step();
    host.input().TouchEnd(1, mars->screenPosition);
    host.Step(3);
    EXPECT_EQ(selection->bodySel.v().get(), venus);
    EXPECT_EQ(selection->bodyDown.v().get(), nullptr);
    // The same on empty space keeps the selection too.
    host.input().TouchBegin(1, {3.0f, 3.0f});
    host.Step();
    host.input().TouchBegin(2, {60.0f, 3.0f});
    host.Step();
    host.input().TouchEnd(1, {3.0f, 3.0f}).TouchEnd(2, {60.0f, 3.0f});
    host.Step(3);
    EXPECT_EQ(selection->bodySel.v().get(), venus);
}

// A tap on a body that could be dragged selects it and leaves the clock on
// real time: only a press that moves the body stops the clock.
TEST_F(Selection, ATapOnADraggableBodySelectsItAndKeepsRealTime)
{
    selection->enableDrag = true;
    SolarBody* mars = root->Mars.get();
    date->KeepActual();
    host.input().MoveMouse(mars->screenPosition).PressMouse(0);
    host.Step();
    EXPECT_EQ(selection->bodyDrag.v().get(), mars);
    EXPECT_EQ(date->playType, DateControl::PlayType::Actual);
    host.input().ReleaseMouse(0);
    host.Step(2);
    EXPECT_EQ(selection->bodySel.v().get(), mars);
    EXPECT_EQ(date->playType, DateControl::PlayType::Actual);
}

TEST_F(Selection, ADragAlongMarssOrbitMovesTheDateSoThatMarsFollows)
{
    selection->enableDrag = true;
    SolarBody* mars = root->Mars.get();
    CalcOrbital* calc = mars->Calc.get();
    const Plat::Vector2 from = mars->screenPosition;
    const Plat::Vector2 to = ScreenOf(calc->CalcJDPosition(kDay + 40.0));
    calc->CalcJDPosition(kDay);
    ASSERT_GT((to - from).magnitude(), 20.0f);
    date->Play(3600.0f);
    host.input().MoveMouse(from).PressMouse(0);
    host.Step();
    EXPECT_EQ(selection->bodyDrag.v().get(), mars);
    for (int i = 1; i <= 20; ++i) {
        host.input().MoveMouse(from + (to - from) * (static_cast<float>(i) / 20.0f));
        host.Step();
    }
    host.Step(5);
    EXPECT_EQ(date->playType, DateControl::PlayType::Pause);
    EXPECT_NEAR(date->JDate - kDay, 40.0, 3.0);
    EXPECT_LT((mars->screenPosition - to).magnitude(), 4.0f);
    host.input().ReleaseMouse(0);
    host.Step();
    // The release selects the dragged body and ends the drag.
    EXPECT_EQ(selection->bodySel.v().get(), mars);
    EXPECT_EQ(selection->bodyDrag.v().get(), nullptr);
    EXPECT_EQ(selection->bodyDragStatus, 0);
    // The Sun has no orbit to follow.
    selection->notDraggable.push_back(root->Sun);
    host.input().MoveMouse(root->Sun->screenPosition).PressMouse(0);
    host.Step();
    EXPECT_EQ(selection->bodyDrag.v().get(), nullptr);
    host.input().ReleaseMouse(0);
    host.Step();
}

}  // namespace
