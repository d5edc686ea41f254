#pragma once
// Caelix::VR::UI::Screens::VRUIScreen_Popup: the stereo edition's one popup
// screen. It holds one content panel per popup type and shows exactly the
// panel of the current type; the panel's background opacity and back-click
// behaviour become the popup's. Confirm buttons run their stored action
// (which opens the next screen); close and cancel go back; exit quits; the
// message's OK goes back and then runs the action stored with the message,
// once. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "vr/ui/VRUIScreen.h"

#include <functional>
#include <string>
#include <vector>

namespace Caelix::UI {
class UIButton;
}
namespace Plat {
class TextComponent;
}

namespace Caelix::VR::UI::Screens {

enum class PopupType : int {
    None = 0,
    VRModeNotAvailable = 1,
    DeviceOrientationNotAvailable = 2,
    ExitApp = 3,
    DisableDeviceOrientation = 4,
    Message = 5,
};

class VRUIScreen_Popup;

}  // namespace Caelix::VR::UI::Screens

namespace Caelix::VR::UI::Screens::Components::Popup {

using Action = std::function<void()>;

class PopupContent : public Plat::Behaviour {
public:
    PopupType type = PopupType::None;
    float backgroundOpacity = 0.0f;
    bool enableBackOnBackgroundClick = false;
    Plat::Ref<VRUIScreen_Popup> popup;

    virtual void Init(VRUIScreen_Popup& owner) { popup = &owner; }

protected:
    // The popup goes back (its ActionClose).
    void Close();
};

// The three panels with one confirm action.
class ContentConfirm : public PopupContent {
public:
    Plat::Ref<Caelix::UI::UIButton> buttonConfirm;
    Action onConfirm;
    void SetButtonAction(Action action) { onConfirm = std::move(action); }
    void Init(VRUIScreen_Popup& owner) override;
};

class ContentVRModeNotAvailable : public ContentConfirm {
public:
    ContentVRModeNotAvailable() { type = PopupType::VRModeNotAvailable; }
};
class ContentDeviceOrientationNotAvailable : public ContentConfirm {
public:
    ContentDeviceOrientationNotAvailable() { type = PopupType::DeviceOrientationNotAvailable; }
};
class ContentDisableDeviceOrientation : public ContentConfirm {
public:
    ContentDisableDeviceOrientation() { type = PopupType::DisableDeviceOrientation; }
    Plat::Ref<Caelix::UI::UIButton> buttonClose;
    void Init(VRUIScreen_Popup& owner) override;
};

class ContentExitApp : public PopupContent {
public:
    ContentExitApp() { type = PopupType::ExitApp; }
    Plat::Ref<Caelix::UI::UIButton> buttonExit;
    Plat::Ref<Caelix::UI::UIButton> buttonCancel;
    void Init(VRUIScreen_Popup& owner) override;
};

class ContentMessage : public PopupContent {
public:
    ContentMessage() { type = PopupType::Message; }
    Plat::Ref<Plat::TextComponent> field;
    Plat::Ref<Caelix::UI::UIButton> buttonOk;
    bool closeable = true;
    Action actionOnClose;
    // The message shown in `field` (when set); the OK button shows exactly
    // when closeable.
    void SetMessage(const std::string& message, bool closeable);
    void SetMessageWithActionOnClose(const std::string& message, Action action);
    void Init(VRUIScreen_Popup& owner) override;
    // OK: the stored action is taken, the popup goes back, then it runs.
    void Ok();
    // The text last set (also without a text component).
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

}  // namespace Caelix::VR::UI::Screens::Components::Popup

namespace Caelix::VR::UI::Screens {

class VRUIScreen_Popup : public VRUIScreen {
public:
    Plat::Ref<Components::Popup::ContentVRModeNotAvailable> contentVRModeNotAvailable;
    Plat::Ref<Components::Popup::ContentDeviceOrientationNotAvailable> contentDeviceOrientationNotAvailable;
    Plat::Ref<Components::Popup::ContentExitApp> contentExitApp;
    Plat::Ref<Components::Popup::ContentDisableDeviceOrientation> contentDisableDeviceOrientation;
    Plat::Ref<Components::Popup::ContentMessage> contentMessage;
    std::vector<Components::Popup::PopupContent*> contents;
    PopupType type = PopupType::None;

    void Init(VRUIControl& manager) override;
    // Nothing for the type shown; otherwise shows that type's panel and
    // takes its background settings.
    void SetType(PopupType value);
};

}  // namespace Caelix::VR::UI::Screens
