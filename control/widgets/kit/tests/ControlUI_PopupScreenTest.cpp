// The popup's presets with a stand-in for the screen state machine: the
// exit question, the device-orientation question, the loading notice with
// Cancel, background clicks, and the custom content's pooled buttons.

#include "control/widgets/kit/KitComponents.h"
#include "control/widgets/kit/ControlUI_PopupScreen.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"
#include "testing/TestHost.h"

#include <gtest/gtest.h>
#include "platform/text/TextComponents.h"

namespace CaelixControl::Tests {
namespace {

using Preset = ControlUI_PopupScreen::Preset;

// Builds one popup with its four contents under a canvas and plays the screen state machine
// through two handlers: one shows the popup when it asks to be shown, the other hides it when it
// asks to close. The tests read the outcome from the two counters.
class Popup : public ::testing::Test {
protected:
    Plat::Testing::TestHost host;
    ControlUI_PopupScreen* popup = nullptr;
    ControlUI_Popup_CntCustom* custom = nullptr;
    ControlUI_Popup_CntDisableDeviceOrientation* orientation = nullptr;
    ControlUI_Popup_CntExitApp* exitApp = nullptr;
    ControlUI_Popup_CntLoadingWithCancel* loading = nullptr;
    UI_Stats_Element* backgroundClose = nullptr;
    Plat::Image* background = nullptr;
    Plat::SceneObject* bgTrans = nullptr;
    Plat::SceneObject* bgSolid = nullptr;
    // The state machine's side: pushes of the Popup screen and goes back.
    int pushes = 0;
    int backs = 0;
    // True while the popup is the machine's current screen. Both handlers test it, so a second
    // show adds no push and a second close adds no back.
    bool current = false;

    // The stats element and the label child are there before the popup button is added to the same
    // object.
    ControlUI_Popup_Button* Button(const char* name, Plat::SceneObject* parent)
    {
        Plat::SceneObject* o = Plat::SceneObject::Create(name, parent);
        o->AddComponent<Plat::RectTransform>();
        o->AddComponent<UI_Stats_Element>();
        Plat::SceneObject::Create("Label", o)->AddComponent<Plat::TextComponent>();
        return o->AddComponent<ControlUI_Popup_Button>();
    }
    // Makes a content object with its one component below the parent; the caller then fills in the
    // references.
    template <class T>
    T* Content(const char* name, Plat::SceneObject* parent)
    {
        Plat::SceneObject* o = Plat::SceneObject::Create(name, parent);
        o->AddComponent<Plat::RectTransform>();
        return o->AddComponent<T>();
    }

    void SetUp() override
    {
        Plat::RegisterCanvasComponents(host.registry());
        Plat::RegisterTextComponents(host.registry());
        RegisterControlWidgetKitComponents(host.registry());
        Plat::SceneObject* canvas = Plat::SceneObject::Create("Canvas");
        canvas->AddComponent<Plat::Canvas>();
        Plat::SceneObject* root = Plat::SceneObject::Create("Popup", canvas);
        root->AddComponent<Plat::RectTransform>();
        popup = root->AddComponent<ControlUI_PopupScreen>();
        Plat::SceneObject* bg = Plat::SceneObject::Create("Background", root);
        background = bg->AddComponent<Plat::Image>();
        backgroundClose = bg->AddComponent<UI_Stats_Element>();
        bgTrans = Plat::SceneObject::Create("PanelSemiTrans", root);
        bgSolid = Plat::SceneObject::Create("PanelSolid", root);

        custom = Content<ControlUI_Popup_CntCustom>("Custom", root);
        custom->text = Plat::SceneObject::Create("Text", &custom->sceneObject())->AddComponent<Plat::TextComponent>();
        Plat::SceneObject* h = Plat::SceneObject::Create("ButtonsH", &custom->sceneObject());
        custom->buttonsHGroup = h->AddComponent<Plat::HorizontalLayoutGroup>();
        Plat::SceneObject* v = Plat::SceneObject::Create("ButtonsV", &custom->sceneObject());
        custom->buttonsVGroup = v->AddComponent<Plat::VerticalLayoutGroup>();
        ControlUI_Popup_Button* proto = Button("ButtonTemplate", &custom->sceneObject());
        // The template stays inactive so that it never appears as a button itself; new buttons are
        // made from it once the pool is empty.
        proto->sceneObject().SetActive(false);
        custom->buttonProtoform = proto;

        orientation = Content<ControlUI_Popup_CntDisableDeviceOrientation>("DeviceOrientation", root);
        orientation->buttonYes = Button("Yes", &orientation->sceneObject());
        orientation->buttonNo = Button("No", &orientation->sceneObject());
        exitApp = Content<ControlUI_Popup_CntExitApp>("ExitApp", root);
        exitApp->buttonYes = Button("Yes", &exitApp->sceneObject());
        exitApp->buttonCancel = Button("Cancel", &exitApp->sceneObject());
        loading = Content<ControlUI_Popup_CntLoadingWithCancel>("Loading", root);
        loading->buttonCancel = Button("Cancel", &loading->sceneObject());

        popup->cntCustom = custom;
        popup->cntDisableDeviceOrientation = orientation;
        popup->cntExitApp = exitApp;
        popup->cntLoadingWithCancel = loading;
        popup->backgroundClose = backgroundClose;
        popup->background = background;
        popup->bgTrans = bgTrans;
        popup->bgSolid = bgSolid;
        // Showing again while current still sets the object active but leaves the push count
        // alone.
        popup->parentShowTrigger += {this, [this] {
                                         if (!current) ++pushes;
                                         current = true;
                                         popup->sceneObject().SetActive(true);
                                     }};
        // The early return stands for a machine that has already gone back; a late Close then
        // changes nothing.
        popup->onButtonClose += {&backs, [this] {
                                     if (!current) return;
                                     ++backs;
                                     current = false;
                                     popup->sceneObject().SetActive(false);
                                 }};
        // One frame runs with the popup active so that first-frame hooks can run, then it is
        // hidden and one more frame passes. Each test thus starts with a started but hidden popup
        // and both counters at zero.
        host.Step();
        root->SetActive(false);
        host.Step();
    }
    // Goes straight to the click and skips the pointer events. The active check still applies, so
    // a button inside a hidden content would not react.
    void Click(ControlUI_Popup_Button* b) { b->statsElement()->ClickTrigger(); }
};

// Covers both answers in one run: Cancel closes without asking the application to quit, Yes closes
// and asks for it.
TEST_F(Popup, ExitQuestionShownTwicePushesOnceAndCancelCloses)
{
    popup->ShowPreset(Preset::ExitApp);
    host.Step();
    // The popup is already current here, so the request must not push its screen a second time.
    popup->ShowPreset(Preset::ExitApp);
    EXPECT_EQ(pushes, 1);
    EXPECT_TRUE(exitApp->sceneObject().activeInHierarchy());
    // Showing one preset leaves the contents of the others inactive, and just one of the two
    // panels is on.
    EXPECT_FALSE(loading->sceneObject().activeSelf());
    EXPECT_TRUE(bgSolid->activeSelf());
    EXPECT_FALSE(bgTrans->activeSelf());
    EXPECT_FLOAT_EQ(background->color().a, 0.0f);

    Click(exitApp->buttonCancel.get());
    EXPECT_EQ(backs, 1);
    // Closing also resets the preset, so the same question can be shown afresh below.
    EXPECT_EQ(popup->preset, Preset::None);
    EXPECT_FALSE(Plat::Application::quitRequested());

    popup->ShowPreset(Preset::ExitApp);
    host.Step();
    // The popup was closed in between, so this show is a new push, unlike the repeated one above.
    EXPECT_EQ(pushes, 2);
    Click(exitApp->buttonYes.get());
    EXPECT_EQ(backs, 2);
    EXPECT_TRUE(Plat::Application::quitRequested());
}

// The action is set once, before the first showing, and has to survive an answer of No to run at
// the second showing.
TEST_F(Popup, DeviceOrientationYesRunsTheCallersActionNoOnlyCloses)
{
    int turnedOff = 0;
    orientation->onButtonYes = [&turnedOff] { ++turnedOff; };
    popup->ShowPreset(Preset::DisableDeviceOrientation);
    host.Step();
    EXPECT_TRUE(bgTrans->activeSelf());
    Click(orientation->buttonNo.get());
    // No closes the popup like Yes does, which is why backs rises in both cases while the action's
    // counter moves for Yes alone.
    EXPECT_EQ(turnedOff, 0);
    EXPECT_EQ(backs, 1);
    popup->ShowPreset(Preset::DisableDeviceOrientation);
    host.Step();
    Click(orientation->buttonYes.get());
    EXPECT_EQ(turnedOff, 1);
    EXPECT_EQ(backs, 2);
}

TEST_F(Popup, LoadingNoticeIgnoresTheBackgroundWhenAskedAndCancelsOnce)
{
    int cancels = 0;
    loading->ButtonCancelAction = [&cancels] { ++cancels; };
    popup->ShowPreset(Preset::LoadingWithCancel);
    // Holds for this showing only: the check at the end finds the flag back at true after the
    // popup was hidden.
    popup->backgroundCloseEnabled = false;
    host.Step();
    EXPECT_FLOAT_EQ(background->color().a, 1.0f);
    // The refused click must leave both the screen and the preset as they were, so the notice
    // stays up while loading goes on.
    backgroundClose->ClickTrigger();
    EXPECT_EQ(backs, 0);
    EXPECT_EQ(popup->preset, Preset::LoadingWithCancel);
    // Cancel still works with the background switched off: it runs the caller's action once and
    // closes the popup as well.
    Click(loading->buttonCancel.get());
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(backs, 1);
    popup->Close();  // the load's end asks too: the machine is past it
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(popup->backgroundCloseEnabled);  // reset when the popup was hidden
}

// Follows two buttons through their whole cycle: made, used, put back in the pool when the popup
// closes, and handed out again at the next showing.
TEST_F(Popup, BackgroundCloseClearsTheCustomContentAndItsButtonsAreReused)
{
    ControlUI_Popup_CntCustom* c =
        popup->ShowCustomPreset(ControlUI_PopupScreen::PanelType::Solid, ControlUI_PopupScreen::BGType::Black, true);
    // Stops the test here on a mismatch, because the pointer is used from now on.
    ASSERT_EQ(c, custom);
    host.Step();
    c->text->text("Hello");
    int pressed = 0;
    ControlUI_Popup_Button* a = c->AddButtonH();
    ControlUI_Popup_Button* b = c->AddButtonV();
    ASSERT_TRUE(a && b);
    // Sets the label and the action together; the label ends up in the text component of the
    // button's child.
    a->Set("OK", [&pressed] { ++pressed; });
    EXPECT_EQ(a->text()->text(), "OK");
    // A button made for the horizontal row has to sit below that group, and the group itself has
    // to be switched on to show it.
    EXPECT_EQ(a->sceneObject().parent(), &c->buttonsHGroup->sceneObject());
    EXPECT_TRUE(c->buttonsHGroup->sceneObject().activeSelf());
    host.Step();
    Click(a);
    EXPECT_EQ(pressed, 1);

    backgroundClose->ClickTrigger();
    EXPECT_EQ(backs, 1);
    // Closing empties the text and moves both buttons from the used list to the pool.
    EXPECT_EQ(c->text->text(), "");
    EXPECT_TRUE(c->buttons.empty());
    EXPECT_EQ(c->buttonsPool.size(), 2u);
    // The pooled button must drop its action, which captured a local by reference and belongs to
    // the showing that has ended.
    EXPECT_FALSE(a->onClick);

    popup->ShowCustomPreset(ControlUI_PopupScreen::PanelType::SemiTrans, ControlUI_PopupScreen::BGType::Transparent,
                            true);
    // The pool hands its buttons out in the order they were made, a before b. The third request
    // finds it empty.
    EXPECT_EQ(c->AddButton(), a);
    EXPECT_EQ(c->AddButton(), b);
    EXPECT_NE(c->AddButton(), nullptr);  // a new one from the template
}

}  // namespace
}  // namespace CaelixControl::Tests
