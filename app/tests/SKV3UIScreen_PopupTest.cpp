// The popup: its presets and close rules, the message panel's OK and
// action, the exit question, the device-orientation question, and the back
// key's rules in the screen manager.

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3Options.h"
#include "app/shell/SKV3UIControl.h"
#include "app/shell/SKV3UIScreen_Popup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/text/TextComponent.h"
#include "startup/base/ProjectSwitcher.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"
#include "ui/base/UIButton.h"

#include <gtest/gtest.h>

#include <optional>

namespace Caelix::SKV3::UI {
namespace {

using Screens::SKV3UIScreen;
using Screens::SKV3UIScreen_Popup;
using M = SKV3UIControl::Managed;
using P = SKV3UIScreen_Popup::Preset;
using O = SKV3UIScreen_Popup::OpacityType;

// Each test starts on SceneView with the popup closed, so a popup that goes back has a known
// screen to land on. Tests open the popup through the manager, press its buttons or the back key,
// then read which screen the manager reports.
class Popup : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.emplace();
        log.emplace();
        Plat::SceneObject* canvas = host->CreatePath("Canvas");
        canvas->AddComponent<Plat::RectTransform>();
        ui = canvas->AddComponent<SKV3UIControl>();
        // The enum value indexes ManagedTable, whose id becomes the object's name, so a screen
        // sits under the same name the manager lists for it.
        for (M m : {M::SceneView, M::TimePlay}) {
            Plat::SceneObject* o = host->CreatePath("Canvas/" + std::string(SKV3UIControl::ManagedTable()[int(m)].id));
            o->AddComponent<Plat::RectTransform>();
            (*ui)[m] = o->AddComponent<SKV3UIScreen>();
        }
        Plat::SceneObject* o = host->CreatePath("Canvas/Popup");
        o->AddComponent<Plat::RectTransform>();
        popup = o->AddComponent<SKV3UIScreen_Popup>();
        (*ui)[M::Popup] = popup;
        // Init runs once the three screens are in their slots. SetScreen then puts SceneView first
        // in the history, which the back key tests count on.
        ui->Init(nullptr);
        ui->SetScreen(M::SceneView);
    }
    bool PopupOpen() const { return popup->finalStatus() == Caelix::UI::UITweenScreen::FinalStatus::Opened; }
    bool Shown(const Plat::Behaviour* content) const { return content->sceneObject().activeSelf(); }
    // Steps 40 frames, enough for the popup's opening or closing to run out; a closed popup's
    // object is inactive by then.
    void Settle()
    {
        for (int i = 0; i < 40; ++i) host->Step();
    }

    std::optional<Plat::Testing::TestHost> host;
    std::optional<Plat::Testing::LogCapture> log;
    SKV3UIControl* ui = nullptr;
    SKV3UIScreen_Popup* popup = nullptr;
};

TEST_F(Popup, PresetsShowOnePanelAndSetTheCloseRuleAndColours)
{
    struct Case {
        P preset;
        const Plat::Behaviour* panel;
        bool disableClose;
        O panelOpacity;
    };
    // The order matters: ExitApp comes last and leaves disableClose false with a solid panel, the
    // very values the None check below expects to find unchanged.
    const Case cases[] = {
        {P::DisableDeviceOrientation, popup->contentDisableDeviceOrientation.get(), false, O::SemiTransparent},
        {P::LoadingWithCancel, popup->contentLoadingWithCancel.get(), true, O::SemiTransparent},
        {P::Loading, popup->contentLoading.get(), true, O::Solid},
        {P::ExitApp, popup->contentExitApp.get(), false, O::Solid},
    };
    for (const Case& c : cases) {
        const std::string name = SKV3UIScreen_Popup::PresetName(c.preset);
        ui->SetPopup(c.preset);
        EXPECT_EQ(ui->screen(), popup) << name;
        EXPECT_EQ(popup->GetSubScreenID(), name);
        EXPECT_EQ(popup->disableClose, c.disableClose) << name;
        EXPECT_EQ(popup->backgroundOpacity, O::Transparent) << name;
        EXPECT_EQ(popup->panelOpacity, c.panelOpacity) << name;
        // Compares each panel's active state with whether it is the expected one, so a panel left
        // over from the previous preset fails as surely as a missing one.
        for (const Plat::Behaviour* p : popup->contents) EXPECT_EQ(Shown(p), p == c.panel) << name;
        // Only the alpha is compared for the panel, since the opacity type is what the preset
        // chooses here.
        const Plat::Color want = c.panelOpacity == O::Solid ? popup->panelColorSolid : popup->panelColorSemiTransparent;
        EXPECT_EQ(popup->panel->color().a, want.a) << name;
        EXPECT_EQ(popup->background->color().a, 0.0f) << name;
    }
    // None keeps the rule and colours and shows no panel.
    popup->SetPreset(P::None);
    EXPECT_TRUE(popup->disableClose == false && popup->panelOpacity == O::Solid);
    for (const Plat::Behaviour* p : popup->contents) EXPECT_FALSE(Shown(p));
    // The same preset again changes nothing, even a rule set by hand.
    popup->SetPreset(P::Loading);
    // The arguments are the close rule, the background opacity and the panel opacity, in that
    // order: the panel ends at alpha 0 and the background takes its semi-transparent colour.
    popup->SetParams(false, O::SemiTransparent, O::Transparent);
    popup->SetPreset(P::Loading);
    // Loading sets disableClose to true when it is applied, so false here shows that the repeated
    // call did not apply the preset again.
    EXPECT_FALSE(popup->disableClose);
    EXPECT_EQ(popup->panel->color().a, 0.0f);
    EXPECT_EQ(popup->background->color(), popup->backgroundColorSemiTransparent);
}

TEST_F(Popup, LoadingPopupsResistTheBackKeyAndTheBackground)
{
    for (P preset : {P::Loading, P::LoadingWithCancel}) {
        ui->SetPopup(preset);
        // Neither the back key nor a click on the background gets past disableClose, so the popup
        // must still be current after both. ActionCloseManual ignores that rule and returns to
        // SceneView, which also resets the state for the next preset.
        ui->CheckScreenBack();
        popup->backgroundCloser->ClickTrigger();
        EXPECT_EQ(ui->screen(), popup);
        // The panels' own close always goes back.
        popup->ActionCloseManual();
        EXPECT_EQ(ui->screen(), ui->Get(M::SceneView));
    }
    for (P preset : {P::ExitApp, P::DisableDeviceOrientation}) {
        ui->SetPopup(preset);
        ui->CheckScreenBack();
        EXPECT_EQ(ui->screen(), ui->Get(M::SceneView)) << SKV3UIScreen_Popup::PresetName(preset);
        // The back key has just closed the popup, so it is opened again to try the background
        // click on its own.
        ui->SetPopup(preset);
        popup->backgroundCloser->ClickTrigger();
        EXPECT_EQ(ui->screen(), ui->Get(M::SceneView)) << SKV3UIScreen_Popup::PresetName(preset);
    }
}

TEST_F(Popup, MessagesAndTheirActionOnClose)
{
    auto* msg = popup->contentMessage.get();
    // The flag drives two things in opposite directions: false hides the OK button and sets
    // disableClose to true, while true shows the button and lets the back key close the message.
    ui->SetPopupMessage("No data", false);
    EXPECT_EQ(msg->field->text(), "No data");
    EXPECT_FALSE(msg->buttonOk->sceneObject().activeSelf());
    EXPECT_TRUE(popup->disableClose);
    ui->CheckScreenBack();
    EXPECT_EQ(ui->screen(), popup);

    // A second message while the preset is still Message: its own rule.
    ui->SetPopupMessage("Saved", true);
    EXPECT_TRUE(msg->buttonOk->sceneObject().activeSelf());
    EXPECT_FALSE(popup->disableClose);
    ui->CheckScreenBack();
    EXPECT_EQ(ui->screen(), ui->Get(M::SceneView));

    int runs = 0;
    bool closedFirst = false;
    // A message with an action shows OK yet keeps disableClose true, so the back key cannot
    // dismiss it and skip the action. The callback samples the current screen while it runs, which
    // proves the popup was closed before the action was called.
    ui->SetPopupMessageWithActionOnClose("Restart now", [&] {
        ++runs;
        closedFirst = ui->screen() != popup;
    });
    EXPECT_TRUE(msg->buttonOk->sceneObject().activeSelf());
    EXPECT_TRUE(popup->disableClose);
    msg->buttonOk->ClickTrigger();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(closedFirst);
    // A plain message after one with an action must not inherit it: its OK leaves runs at 1.
    ui->SetPopupMessage("Again", true);
    msg->buttonOk->ClickTrigger();
    EXPECT_EQ(runs, 1);
}

TEST_F(Popup, BackKeyOnTheLastScreenAsksToQuitUnlessTheEditionForbids)
{
    // SceneView is the only history entry, so there is nothing to go back to and the manager opens
    // the exit question on top of it.
    ui->CheckScreenBack();
    EXPECT_EQ(ui->screen(), popup);
    EXPECT_EQ(popup->preset, P::ExitApp);
    EXPECT_EQ(ui->HistoryLog(), "SceneView > Popup");
    // Cancel closes; yes closes and asks the program to quit.
    popup->contentExitApp->buttonCancel->ClickTrigger();
    EXPECT_EQ(ui->screen(), ui->Get(M::SceneView));
    // Cancel is tried before yes because yes raises the quit request, after which this check could
    // not hold.
    EXPECT_FALSE(Plat::Application::quitRequested());
    ui->CheckScreenBack();
    popup->contentExitApp->buttonYes->ClickTrigger();
    EXPECT_EQ(ui->screen(), ui->Get(M::SceneView));
    EXPECT_TRUE(Plat::Application::quitRequested());

    Plat::SceneObject* e = host->CreatePath("Edition");
    ProjectSwitcher* edition = e->AddComponent<ProjectSwitcher>();
    edition->disableExit = true;
    // Asserts that the edition can be found as the instance before relying on it; otherwise the
    // last check would say nothing about disableExit.
    ASSERT_EQ(ProjectSwitcher::InstanceIfExists(), edition);
    // The starting point is the same as at the top of the test, SceneView alone, so only
    // disableExit explains why no question opens.
    ui->CheckScreenBack();
    EXPECT_EQ(ui->screen(), ui->Get(M::SceneView));
}

TEST_F(Popup, BackgroundShowsOnlyWhileThePopupOpens)
{
    ui->SetPopup(P::ExitApp);
    host->Step();
    EXPECT_TRUE(popup->background->sceneObject().activeSelf());
    // Lets the opening finish first, so the close below starts from a fully open popup.
    Settle();
    ui->SetScreenBack();
    // One frame after the close begins is enough for the background to go, whereas the popup's own
    // object is checked only after the frames have settled.
    host->Step();
    EXPECT_FALSE(popup->background->sceneObject().activeSelf());
    Settle();
    EXPECT_FALSE(popup->sceneObject().activeSelf());
}

TEST_F(Popup, YesOnTheDeviceOrientationQuestionSwitchesTheSettingOff)
{
    Plat::SceneObject* eo = host->CreatePath("Engine");
    auto* engine = eo->AddComponent<SKV3Engine>();
    auto* options = eo->AddComponent<SKV3Options>();
    engine->options = options;
    // The manager, engine and options are linked by hand, which gives the popup a path from its
    // manager to the setting.
    ui->engine = engine;
    // Starts from true so that both answers can be told apart: no must leave it true, and yes must
    // turn it false. No goes first for the same reason.
    options->cameraDeviceOrientation.v(true);
    ui->SetPopup(P::DisableDeviceOrientation);
    popup->contentDisableDeviceOrientation->buttonNo->ClickTrigger();
    EXPECT_TRUE(options->cameraDeviceOrientation.v());
    EXPECT_EQ(ui->screen(), ui->Get(M::SceneView));
    ui->SetPopup(P::DisableDeviceOrientation);
    popup->contentDisableDeviceOrientation->buttonYes->ClickTrigger();
    EXPECT_FALSE(options->cameraDeviceOrientation.v());
    EXPECT_EQ(ui->screen(), ui->Get(M::SceneView));
}

}  // namespace
}  // namespace Caelix::SKV3::UI
