/*
 * Fills the popup's panels with their button handlers and switches between the panels. The popup's
 * Init gathers the panels that are set and hands itself to each, so that their close buttons can
 * reach its ActionClose; it has to run before SetType, which walks that gathered list. Callers
 * store a confirm action or a message on a panel, and the button handlers read it at the click.
 */
#include "vr/ui/VRUIScreen_Popup.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIButton.h"

namespace Caelix::VR::UI::Screens::Components::Popup {

void PopupContent::Close()
{
    if (VRUIScreen_Popup* p = popup.get()) p->ActionClose();
}

void ContentConfirm::Init(VRUIScreen_Popup& owner)
{
    PopupContent::Init(owner);
    if (Caelix::UI::UIButton* b = buttonConfirm.get()) b->onClick.Add([this] {
        if (onConfirm) {
            // Runs a copy: the action may itself store a new onConfirm, which would destroy the
            // function while it runs.
            const Action run = onConfirm;
            run();
        }
    });
}

void ContentDisableDeviceOrientation::Init(VRUIScreen_Popup& owner)
{
    ContentConfirm::Init(owner);
    if (Caelix::UI::UIButton* b = buttonClose.get()) b->onClick.Add([this] { Close(); });
}

void ContentExitApp::Init(VRUIScreen_Popup& owner)
{
    PopupContent::Init(owner);
    if (Caelix::UI::UIButton* b = buttonExit.get())
        b->onClick.Add([] {
            Plat::Log::Info("VR: quit");
            Plat::Application::Quit();
        });
    if (Caelix::UI::UIButton* b = buttonCancel.get()) b->onClick.Add([this] { Close(); });
}

void ContentMessage::Init(VRUIScreen_Popup& owner)
{
    PopupContent::Init(owner);
    if (Caelix::UI::UIButton* b = buttonOk.get()) b->onClick.Add([this] { Ok(); });
}

void ContentMessage::SetMessage(const std::string& message, bool closeableFlag)
{
    message_ = message;
    if (Plat::TextComponent* t = field.get()) t->text(message);
    closeable = closeableFlag;
    actionOnClose = nullptr;
    if (Caelix::UI::UIButton* b = buttonOk.get()) b->sceneObject().SetActive(closeable);
}

void ContentMessage::SetMessageWithActionOnClose(const std::string& message, Action action)
{
    message_ = message;
    if (Plat::TextComponent* t = field.get()) t->text(message);
    // closeable stays false although OK shows, so it does not tell whether the button is there.
    closeable = false;
    actionOnClose = std::move(action);
    if (Caelix::UI::UIButton* b = buttonOk.get()) b->sceneObject().SetActive(true);
}

void ContentMessage::Ok()
{
    // Taken and cleared before anything runs, so an action that sets a new message keeps the new
    // one's action.
    const Action action = std::move(actionOnClose);
    actionOnClose = nullptr;
    // The popup goes back before the action runs, so a screen the action opens is not undone by
    // going back.
    Close();
    if (action) action();
}

}  // namespace Caelix::VR::UI::Screens::Components::Popup

namespace Caelix::VR::UI::Screens {

void VRUIScreen_Popup::Init(VRUIControl& manager)
{
    VRUIScreen::Init(manager);
    contents.clear();
    contents.push_back(contentVRModeNotAvailable.get());
    contents.push_back(contentDeviceOrientationNotAvailable.get());
    contents.push_back(contentExitApp.get());
    contents.push_back(contentDisableDeviceOrientation.get());
    contents.push_back(contentMessage.get());
    std::erase(contents, nullptr);
    for (Components::Popup::PopupContent* c : contents) c->Init(*this);
}

void VRUIScreen_Popup::SetType(PopupType value)
{
    if (value == type) return;
    type = value;
    // Holds for a type without a panel, such as None: no dimming, and a background click goes
    // back.
    backgroundOpacity = 0.0f;
    enableBackOnBackgroundClick = true;
    for (Components::Popup::PopupContent* c : contents) {
        const bool shown = c->type == value;
        if (c->sceneObject().activeSelf() != shown) c->sceneObject().SetActive(shown);
        if (shown) {
            backgroundOpacity = c->backgroundOpacity;
            enableBackOnBackgroundClick = c->enableBackOnBackgroundClick;
        }
    }
}

}  // namespace Caelix::VR::UI::Screens
