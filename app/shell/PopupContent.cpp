/*
 * Builds the contents of the popups: a message line at the top and, except in the plain loading
 * popup, one or two buttons at the bottom. Build creates the widgets; Init hands over the popup
 * and the close action. Fixed texts are looked up by term with an English fallback, then passed
 * through Kit::Localize with the same term. Where a handler here has work besides closing, the
 * order of the two differs by popup.
 */
#include "app/shell/PopupContent.h"

#include "app/shell/SKV3Engine.h"
#include "app/shell/SKV3Options.h"
#include "app/shell/SKV3UIControl.h"
#include "app/shell/SKV3UIScreen_Popup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"
#include "ui/base/TermText.h"

#include <utility>

namespace Caelix::SKV3::UI::Screens::Components::Popup {

namespace Kit = Caelix::UI::Kit;

namespace {

// A question or message line across the top of the panel.
Plat::TextComponent* MessageLine(Plat::RectTransform& root, std::string_view text)
{
    Plat::RectTransform* area = Kit::Rect(root, "MessageArea");
    Kit::Place(area, Kit::Anchor::Top, {0.0f, Kit::Margin}, {560.0f, 120.0f});
    return Kit::Label(*area, "Message", text, Kit::Heading, Plat::TextAlignment::Center);
}

// A button in the bottom row: slot 0 left of centre, 1 right of it, -1
// centred.
Caelix::UI::UIButton* RowButton(Plat::RectTransform& root, std::string name, std::string_view label, int slot)
{
    Caelix::UI::UIButton* b = Kit::Button(root, std::move(name), label);
    Plat::RectTransform* rt = b->GetComponent<Plat::RectTransform>();
    constexpr float width = 200.0f;
    // Slots 0 and 1 put the button centres at -(100 + Kit::Step) and 100 + Kit::Step, which leaves
    // a gap of two steps between two buttons 200 wide.
    const float x = slot < 0 ? 0.0f : (slot == 0 ? -(width / 2.0f + Kit::Step) : width / 2.0f + Kit::Step);
    Kit::Place(rt, Kit::Anchor::Bottom, {0.0f, Kit::Margin}, {width, Kit::Touch});
    // Has to follow Kit::Place, which is given an x of 0 and would otherwise put the button back
    // in the centre.
    if (rt) rt->anchoredPosition({x, Kit::Margin});
    return b;
}

}  // namespace

void PopupContent::Init(SKV3UIScreen_Popup* p, Action close)
{
    popup = p;
    actionClose = std::move(close);
}

// An empty translation counts as a missing one, so a question or button is not left blank by an
// empty entry.
std::string PopupContent::Text(std::string_view term, std::string_view fallback)
{
    std::string out;
    if (Plat::Localization::Instance().TryGetTranslation(term, out) && !out.empty()) return out;
    return std::string(fallback);
}

// ---- ContentMessage --------------------------------------------------------

void ContentMessage::Build(Plat::RectTransform& root)
{
    field = MessageLine(root, "");
    buttonOk = Kit::Localize(RowButton(root, "ButtonOk", Text("ui/popup/ok", "OK"), -1), "ui/popup/ok");
    buttonOk->onClick.Add([this] { ActionButtonOk(); });
}

void ContentMessage::SetMessage(std::string_view message, bool isCloseable)
{
    if (Plat::TextComponent* t = field.get()) t->text(std::string(message));
    closeable = isCloseable;
    // Drops an action left from an earlier SetMessageWithActionOnClose; otherwise the OK button of
    // this message would run it.
    actionOnClose = nullptr;
    if (Caelix::UI::UIButton* b = buttonOk.get()) b->sceneObject().SetActive(closeable);
}

void ContentMessage::SetMessageWithActionOnClose(std::string_view message, Action action)
{
    if (Plat::TextComponent* t = field.get()) t->text(std::string(message));
    // The content is marked as not closeable, yet the OK button is shown, so that the user leaves
    // through ActionButtonOk, which runs the action.
    closeable = false;
    actionOnClose = std::move(action);
    if (Caelix::UI::UIButton* b = buttonOk.get()) b->sceneObject().SetActive(true);
}

void ContentMessage::ActionButtonOk()
{
    // The action is taken out and the member cleared before Close, so it runs at most once.
    // Because nothing is cleared after the call, an action that sets a new message with its own
    // follow-up keeps that follow-up.
    Action taken = std::move(actionOnClose);
    actionOnClose = nullptr;
    Close();
    if (taken) taken();
}

// ---- ContentDisableDeviceOrientation ---------------------------------------

void ContentDisableDeviceOrientation::Build(Plat::RectTransform& root)
{
    Kit::Localize(
        MessageLine(root, Text("ui/popup/disable_device_orientation", "Switch the camera's device orientation off?")),
        "ui/popup/disable_device_orientation");
    buttonYes = Kit::Localize(RowButton(root, "ButtonYes", Text("ui/popup/yes", "Yes"), 0), "ui/popup/yes");
    buttonNo = Kit::Localize(RowButton(root, "ButtonNo", Text("ui/popup/no", "No"), 1), "ui/popup/no");
}

void ContentDisableDeviceOrientation::Init(SKV3UIScreen_Popup* p, Action close)
{
    PopupContent::Init(p, std::move(close));
    if (wired_) return;
    // The click handlers are added here and not in Build, so the flag has to stop a repeated Init
    // from adding them twice.
    wired_ = true;
    if (Caelix::UI::UIButton* b = buttonYes.get()) b->onClick.Add([this] { ActionButtonYes(); });
    if (Caelix::UI::UIButton* b = buttonNo.get()) b->onClick.Add([this] { ActionButtonNo(); });
}

void ContentDisableDeviceOrientation::ActionButtonYes()
{
    SKV3UIScreen_Popup* p = popup.get();
    SKV3UIControl* ui = p ? p->ui.get() : nullptr;
    SKV3Engine* engine = ui ? ui->engine.get() : nullptr;
    // Each link on the way to the options may be null; the setting is then left alone and the
    // popup closes all the same.
    if (SKV3Options* o = engine ? engine->options.get() : nullptr) o->cameraDeviceOrientation.v(false);
    Close();
}

// ---- ContentExitApplication ------------------------------------------------

void ContentExitApplication::Build(Plat::RectTransform& root)
{
    Kit::Localize(MessageLine(root, Text("ui/popup/exit_question", "Quit the application?")), "ui/popup/exit_question");
    buttonYes = Kit::Localize(RowButton(root, "ButtonYes", Text("ui/popup/quit", "Quit"), 0), "ui/popup/quit");
    buttonCancel =
        Kit::Localize(RowButton(root, "ButtonCancel", Text("ui/popup/cancel", "Cancel"), 1), "ui/popup/cancel");
    buttonYes->onClick.Add([this] { ActionButtonYes(); });
    buttonCancel->onClick.Add([this] { ActionButtonCancel(); });
}

void ContentExitApplication::ActionButtonYes()
{
    // The popup is closed first, so its close action has run by the time the application is asked
    // to quit.
    Close();
    Plat::Log::Info("SKV3: quit");
    Plat::Application::Quit();
}

// ---- ContentLoading, ContentLoadingWithCancel ------------------------------

void ContentLoading::Build(Plat::RectTransform& root)
{
    Kit::Localize(MessageLine(root, Text("ui/popup/loading", "Loading\u2026")), "ui/popup/loading");
}

void ContentLoadingWithCancel::Build(Plat::RectTransform& root)
{
    Kit::Localize(MessageLine(root, Text("ui/popup/loading", "Loading\u2026")), "ui/popup/loading");
    // Slot -1 centres the button, the only one in this popup.
    buttonCancel =
        Kit::Localize(RowButton(root, "ButtonCancel", Text("ui/popup/cancel", "Cancel"), -1), "ui/popup/cancel");
}

}  // namespace Caelix::SKV3::UI::Screens::Components::Popup
