// The shell in a built Control scene: it starts on the heliocentric screen,
// the back key steps back and at the root opens the exit question, which the
// back key closes and Return confirms.

#include <gtest/gtest.h>

#include "control/frontend/ControlFrontEnd.h"
#include "control/frontend/ControlSKV3.h"
#include "control/frontend/ControlUI.h"
#include "control/scene/Control.h"
#include "control/scene/ControlComponents.h"
#include "platform/core/Application.h"
#include "platform/input/KeyCode.h"
#include "platform/input/ScriptedInput.h"
#include "testing/TestHost.h"

namespace {

using namespace CaelixControl;

void Tap(Plat::Testing::TestHost& host, Plat::KeyCode key)
{
    host.input().Press(key);
    host.input().NextFrame().Release(key);
    host.Step(3);
}

TEST(ControlFrontEnd, TheBackKeyStepsBackAsksAtTheRootAndReturnQuits)
{
    Plat::Testing::TestHost host;
    Plat::Application::Reset();
    BuildControlScene(host.scene());
    ControlSKV3* controller = BuildControlShell(host.scene());
    host.Step();
    ControlUI& ui = *controller->ui;
    EXPECT_EQ(controller->status, ControlSKV3::Status::Running);
    EXPECT_EQ(ui.Screen.v(), UIScreen::Heliocentric);
    ASSERT_EQ(Control::A->views.size(), 6u);

    ui.SetScreenTimePlay();
    Tap(host, Plat::KeyCode::Escape);
    EXPECT_EQ(ui.Screen.v(), UIScreen::Heliocentric);
    Tap(host, Plat::KeyCode::Escape);
    EXPECT_EQ(ui.Screen.v(), UIScreen::Popup);
    Tap(host, Plat::KeyCode::Escape);  // the question is an entry: one step back closes it
    EXPECT_EQ(ui.Screen.v(), UIScreen::Heliocentric);
    Tap(host, Plat::KeyCode::Return);  // no question open: nothing
    EXPECT_FALSE(Plat::Application::quitRequested());
    // A press and release within one frame still counts.
    host.input().Press(Plat::KeyCode::Escape).Release(Plat::KeyCode::Escape);
    host.Step(2);
    EXPECT_EQ(ui.Screen.v(), UIScreen::Popup);
    Tap(host, Plat::KeyCode::Return);
    EXPECT_TRUE(Plat::Application::quitRequested());
    Plat::Application::Reset();
}

}  // namespace
