// The cube-satellite screen: the controller makes the cube's two views the
// hub's only views and shows the orbit view; the left menu's buttons follow
// the view and always fill three slots; a handle hides the left menu; open
// cube toggles and its button follows through the event.

#include <gtest/gtest.h>

#include "control/frontend/intro/TessorControl.h"
#include "control/render/cubesat/TessorObject.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/ViewConstruct.h"
#include "control/widgets/kit/Panels.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;

// Builds the whole screen in its constructor: a hub that already holds a foreign view, the
// controller with its two views and cube, and the UI with its buttons. Each test then starts from
// the state after one host step, with the controller registered and the menu open.
class TessorControlTest : public ::testing::Test {
protected:
    Plat::Testing::TestHost host;
    Control* hub = nullptr;
    ControlTessor* controller = nullptr;
    TessorControlUI* ui = nullptr;
    Plat::SceneObject* slots = nullptr;

    TessorControlTest()
    {
        hub = BuildControlScene(host.scene())->GetComponent<Control>();
        auto view = [&](const char* id) {
            auto* v = host.scene().CreateObject(id)->AddComponent<ViewConstruct>();
            v->id = id;
            // Starts switched off, so a view found on in a test was put on by the controller or
            // the UI and not by this setup.
            v->enabled(false);
            return v;
        };
        ViewConstruct* old = view("heliocentric");
        // The foreign entry makes the first test meaningful: a controller that merely added its
        // two views would leave the hub with three, not two.
        hub->views.push_back(old);
        controller = host.scene().CreateObject("ControlTessor")->AddComponent<ControlTessor>();
        controller->view_orbit = view("tessorOrbit");
        controller->view_nightsky = view("tessorNightsky");
        controller->Tessor = host.scene().CreateObject("Tessor")->AddComponent<TessorObject>();
        Plat::SceneObject* root = host.scene().CreateObject("TessorUI");
        root->AddComponent<Plat::RectTransform>();
        ui = root->AddComponent<TessorControlUI>();
        ui->controller = controller;
        ui->UIViewMenu = host.scene().CreateObject("ViewMenu", root);
        ui->UIViewScene = host.scene().CreateObject("ViewScene", root);
        ui->LeftMenu = host.scene().CreateObject("LeftMenu", ui->UIViewScene.get());
        slots = host.scene().CreateObject("Slots", ui->LeftMenu.get());
        // The row that is counted below: five buttons and the empty template, six children in all,
        // of which three are expected to show.
        slots->AddComponent<Plat::RectTransform>();
        auto button = [&](const char* name, Plat::SceneObject* parent) {
            Plat::SceneObject* o = host.scene().CreateObject(name, parent);
            o->AddComponent<Plat::RectTransform>();
            return Plat::Ref<UI_Stats_Element>(o->AddComponent<UI_Stats_Element>());
        };
        ui->LeftButtonChangeView = button("ChangeView", slots);
        ui->LeftButtonCubeOpen = button("CubeOpen", slots);
        ui->LeftButtonCubeInfo = button("CubeInfo", slots);
        ui->LeftButtonCubeFind = button("CubeFind", slots);
        ui->LeftButtonCubeMobileLook = button("MobileLook", slots);
        Plat::SceneObject* empty = host.scene().CreateObject("Empty", slots);
        ui->LeftButtonEmpty = empty->AddComponent<Plat::RectTransform>();
        ui->DateTimeHandle = host.scene().CreateObject("DateTime", root)->AddComponent<UI_AutoHide>();
        ui->LatLonHandle = host.scene().CreateObject("LatLon", root)->AddComponent<UI_AutoHide>();
        ui->TopButtonDateTime = button("TopDateTime", root);
        ui->BottomButtonLocation = button("BottomLocation", root);
        // The step comes last, when the fields are wired; the tests read the registration and the
        // opening view right after it.
        host.Step();
    }
    // Counts by each child's own flag, so the result does not change when the left menu or the
    // scene view above it is hidden. Filler copies count like the buttons.
    int ShownSlots() const
    {
        int n = 0;
        for (std::size_t i = 0; i < slots->transform().childCount(); ++i)
            if (slots->transform().GetChild(i)->sceneObject().activeSelf()) ++n;
        return n;
    }
};

TEST_F(TessorControlTest, TheCubesViewsAloneAndTheOrbitViewFirstWithTheMenuOpen)
{
    ASSERT_EQ(hub->views.size(), 2u);
    EXPECT_EQ(hub->views[0].get(), controller->view_orbit.get());
    EXPECT_EQ(hub->views[1].get(), controller->view_nightsky.get());
    EXPECT_EQ(ViewConstruct::Current.v().get(), controller->view_orbit.get());
    EXPECT_TRUE(ui->menuShown);
    EXPECT_TRUE(ui->UIViewMenu->activeSelf());
    EXPECT_FALSE(ui->UIViewScene->activeSelf());
    EXPECT_FALSE(ui->DateTimeHandle->sceneObject().activeSelf()) << "handles hidden at start";
    // A second registration changes nothing; after a disable it registers again.
    controller->Register();
    EXPECT_EQ(hub->views.size(), 2u);
    // The flag must fall on disable, or the following enable would take the controller for
    // registered and skip the work.
    controller->enabled(false);
    EXPECT_FALSE(controller->registered);
    controller->enabled(true);
    EXPECT_TRUE(controller->registered);
}

TEST_F(TessorControlTest, TheLeftMenuFollowsTheViewAndKeepsThreeSlots)
{
    ui->ShowMenu(false);
    ui->UpdateLeftMenu();
    EXPECT_TRUE(ui->LeftButtonCubeOpen->sceneObject().activeSelf());
    EXPECT_TRUE(ui->LeftButtonCubeInfo->sceneObject().activeSelf());
    EXPECT_FALSE(ui->LeftButtonCubeFind->sceneObject().activeSelf());
    // Two buttons are checked by name above; the count also takes in whatever fills the third
    // slot.
    EXPECT_EQ(ShownSlots(), 3);
    ui->SetViewNightsky();
    // Gives the view change a frame to take effect before the menu is checked.
    host.Step();
    EXPECT_FALSE(ui->menuShown);
    EXPECT_FALSE(ui->LeftButtonCubeOpen->sceneObject().activeSelf());
    EXPECT_TRUE(ui->LeftButtonCubeFind->sceneObject().activeSelf());
    EXPECT_TRUE(ui->LeftButtonCubeMobileLook->sceneObject().activeSelf());
    EXPECT_EQ(ShownSlots(), 3);
    // The scene hides two more buttons: empty slots fill up to three, copies
    // of the template made when the list runs short.
    ui->LeftButtonCubeFind->sceneObject().SetActive(false);
    // With both night-sky buttons hidden by hand there are too few buttons left for three slots,
    // which forces the filling with empty ones.
    ui->LeftButtonCubeMobileLook->sceneObject().SetActive(false);
    controller->view_nightsky->Disable();
    ui->UpdateLeftMenu();
    EXPECT_EQ(ShownSlots(), 3);
    EXPECT_EQ(ui->LeftButtonEmptyList.size(), 2u);
    // Nothing changes between the two calls, so the list must be reused; a list that grew with
    // each update would fail here.
    ui->UpdateLeftMenu();
    EXPECT_EQ(ui->LeftButtonEmptyList.size(), 2u) << "no new copy when the list has enough";
}

TEST_F(TessorControlTest, AHandleHidesTheLeftMenuAndOpenCubeTogglesThroughTheEvent)
{
    ui->ShowMenu(false);
    ui->TopButtonDateTime->ClickTrigger();
    EXPECT_TRUE(ui->DateTimeHandle->sceneObject().activeSelf());
    EXPECT_FALSE(ui->LeftMenu->activeSelf());
    // The second click closes the handle, and the menu must come back with the buttons it had
    // before, not only with its panel.
    ui->TopButtonDateTime->ClickTrigger();
    EXPECT_TRUE(ui->LeftMenu->activeSelf());
    EXPECT_TRUE(ui->LeftButtonCubeOpen->sceneObject().activeSelf()) << "the same buttons again";
    ui->BottomButtonLocation->ClickTrigger();
    // This handle is followed through its button's selected state, which must rise with the first
    // click and fall with the second.
    EXPECT_TRUE(ui->BottomButtonLocation->stats().sel.v());
    ui->BottomButtonLocation->ClickTrigger();
    EXPECT_FALSE(ui->BottomButtonLocation->stats().sel.v());
    ui->LeftButtonCubeOpen->ClickTrigger();
    EXPECT_TRUE(controller->Tessor->opened);
    EXPECT_TRUE(ui->LeftButtonCubeOpen->stats().sel.v());
    // Closing is tested as well as opening, because a button that was merely set selected on a
    // click would pass the first half.
    ui->LeftButtonCubeOpen->ClickTrigger();
    EXPECT_FALSE(controller->Tessor->opened);
    EXPECT_FALSE(ui->LeftButtonCubeOpen->stats().sel.v());
}

}  // namespace
