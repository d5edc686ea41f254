// The main link of the shell on a built Control scene with its bodies and
// selection hub: a find from the hub reaches the application controller and
// selects the body, the selected body, star and constellation read back as
// find targets, the find action belongs to the controller that set it, and
// the interface scaler is published for the scene's labels.

#include <gtest/gtest.h>

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/render/sky/StarsList.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/ScreenTopicList.h"
#include "control/scene/SelControl.h"
#include "control/scene/SolarBody.h"
#include "control/scene/SolarBodyTopicList.h"
#include "control/views/ControlViewsBuild.h"
#include "control/widgets/kit/CanvasScalerAdvanced.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;
using Target = ControlShellLink::FindTarget;

// These tests run the link that the controller owns against a scene put together by the Build
// functions. SetUp takes the link from the controller and the selection hub from Control::A, so a
// test can act on one side and read the other: what goes in at the hub must come out of the link,
// and what the link selects must appear in the hub's values. Control::A and the application state
// are reached globally, so the scene is torn down and the application reset around each test.
class ControlMainLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Plat::Application::Reset();
        RegisterControlTemplates(host.templates());
        Plat::SceneObject* hubObject = BuildControlScene(host.scene());
        AddControlSceneModel(*hubObject, nullptr);
        BuildControlViews(host.scene());
        // The scaler is created before the shell is built and before the first step, which lets
        // the last test expect it to be published by the time SetUp ends.
        scaler = host.scene().CreateObject("Canvas")->AddComponent<CanvasScalerAdvanced>();
        controller = BuildControlShell(host.scene());
        host.Step(2);
        // A fatal failure in SetUp keeps the test body from running, so the tests may use link and
        // sel without checking them again. Both are borrowed pointers and hold only while the
        // scene's objects live.
        ASSERT_EQ(controller->status, ControlSKV3::Status::Running);
        link = controller->link.get();
        sel = Control::A->sel.get();
        ASSERT_TRUE(link && sel);
    }
    void TearDown() override
    {
        // With false nothing is held back, unlike a reload, which passes true to spare the objects
        // kept across loads. The objects go first, while the application state they were built
        // with still stands.
        host.scene().DestroyAll(false);
        Plat::Application::Reset();
    }
    SolarBody* Body(const char* name) const
    {
        // The list may hold empty references, so each is tested before its object is read. The
        // name must match exactly; null comes back when none does, and a caller has to assert on
        // it.
        for (const Plat::Ref<CalcOrbital>& c : Control::A->solarSystem->Bodies)
            if (c && c->gameObject().name == name) return c->GetComponent<SolarBody>();
        return nullptr;
    }

    Plat::Testing::TestHost host;
    CanvasScalerAdvanced* scaler = nullptr;
    ControlSKV3* controller = nullptr;
    ControlShellLink* link = nullptr;
    SelControl* sel = nullptr;
};

TEST_F(ControlMainLinkTest, AFindFromTheHubSelectsTheBodyThroughTheController)
{
    SolarBody* mars = Body("Mars");
    ASSERT_NE(mars, nullptr);
    // The hub only hands a find on to this action. Without it the call below would have no way to
    // the controller, so it is checked first to tell a missing hookup from a failed selection.
    ASSERT_TRUE(static_cast<bool>(sel->findObjectAction));
    sel->FindObject(mars);
    EXPECT_EQ(sel->selBody.v().get(), mars);
    const auto selected = link->GetSelectedBody();
    ASSERT_TRUE(selected.has_value());
    EXPECT_EQ(selected->name, "Mars");
    EXPECT_FALSE(selected->isComet);
    const auto target = link->SelectedBodyTarget();
    ASSERT_TRUE(target.has_value());
    EXPECT_EQ(target->kind, Target::Kind::Body);
    EXPECT_EQ(target->bodyName, "Mars");

    // A body target is resolved by its name alone; the record stays null for this kind.
    link->Select(Target{Target::Kind::Body, "CometHalley", nullptr});
    ASSERT_TRUE(link->GetSelectedBody().has_value());
    EXPECT_TRUE(link->GetSelectedBody()->isComet);
    // A name the scene lacks changes nothing.
    link->Select(Target{Target::Kind::Body, "Vulcan", nullptr});
    EXPECT_EQ(link->GetSelectedBody()->name, "CometHalley");
}

TEST_F(ControlMainLinkTest, StarsAndConstellationsReadBackAsTargetsByRecord)
{
    // With nothing selected the optional itself is empty. A caller never has to look for a null
    // record inside a target.
    EXPECT_FALSE(link->SelectedStarTarget().has_value());
    EXPECT_FALSE(link->SelectedConstellationTarget().has_value());
    StarInfo star;
    star.Name = "Vega";
    ConstellationInfo lyra;
    // Stars and constellations travel as the address of their record, with the body name left
    // empty. The checks compare addresses, so an equal copy would not pass.
    link->Select(Target{Target::Kind::Star, {}, &star});
    link->Select(Target{Target::Kind::Constellation, {}, &lyra});
    EXPECT_EQ(sel->selStar.v(), &star);
    EXPECT_EQ(sel->selConst.v(), &lyra);
    ASSERT_TRUE(link->SelectedStarTarget().has_value());
    EXPECT_EQ(link->SelectedStarTarget()->record, &star);
    EXPECT_EQ(link->SelectedConstellationTarget()->record, &lyra);
    // The hub's find of a star clears the selection and selects it again.
    sel->FindObject(&star);
    EXPECT_EQ(sel->selStar.v(), &star);
    EXPECT_EQ(sel->selConst.v(), nullptr);
    // The hub still points at the local star here. Clearing the selection drops that pointer
    // before the record goes out of scope and TearDown takes the scene down.
    sel->ClearOverAndSel();
}

TEST_F(ControlMainLinkTest, TheFindActionIsClearedOnlyByItsOwner)
{
    // The owner is told by address only, so any other address, even that of an int, stands for a
    // stranger and must leave the action in place.
    int other = 0;
    link->ClearFindAction(&other);
    EXPECT_TRUE(static_cast<bool>(sel->findObjectAction));
    link->ClearFindAction(controller);
    EXPECT_FALSE(static_cast<bool>(sel->findObjectAction));
}

TEST_F(ControlMainLinkTest, TheInterfaceScalerIsPublishedForTheLabels)
{
    // The addresses are compared, not the values: the labels read the scaler's own value, so a
    // later change of scale reaches them without publishing again.
    EXPECT_EQ(ScreenTopicList::ScreenScale(), &scaler->screenScale());
    ASSERT_TRUE(link->GetUIManualScale().has_value());
    link->SetUIManualScale(1.25f);
    EXPECT_FLOAT_EQ(scaler->manualScale().v(), 1.25f);
    EXPECT_FLOAT_EQ(*link->GetUIManualScale(), 1.25f);
    // Withdrawing the scaler leaves a null pointer behind, so a reader of ScreenScale() has to
    // expect one.
    link->PublishCanvasScaler(false);
    EXPECT_EQ(ScreenTopicList::ScreenScale(), nullptr);
}

}  // namespace
