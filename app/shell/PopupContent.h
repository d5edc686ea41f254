#pragma once
// The popup's content panels (Caelix::SKV3::UI::Screens::Components::Popup):
// one component on each panel object below the popup screen. Every panel
// knows its popup and the popup's close action (which goes back one screen
// whatever the close rule says); the popup shows exactly the panel of its
// preset.
//
//   PopupContent                     the base: popup, actionClose, Init
//   ContentMessage                   a message with an OK button (shown only
//                                    when closeable) and an optional action
//                                    run after the popup closed
//   ContentDisableDeviceOrientation  "switch the device orientation off?":
//                                    yes switches the setting off, both close
//   ContentExitApplication           the exit question: yes closes and quits
//                                    the program, cancel closes
//   ContentLoading                   a waiting panel
//   ContentLoadingWithCancel         a waiting panel whose cancel button the
//                                    caller that shows it wires
//
// The panels lay out their own texts and buttons (Build, called by the
// popup before Init). Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>
#include <string_view>

namespace Plat {
class FieldList;
class RectTransform;
class TextComponent;
}  // namespace Plat

namespace Caelix::UI {
class UIButton;
}

namespace Caelix::SKV3::UI::Screens {
class SKV3UIScreen_Popup;
}

namespace Caelix::SKV3::UI::Screens::Components::Popup {

class PopupContent : public Plat::Behaviour {
public:
    using Action = std::function<void()>;

    Plat::Ref<SKV3UIScreen_Popup> popup;
    // Closes the popup (the popup's ActionCloseManual).
    Action actionClose;

    virtual void Init(SKV3UIScreen_Popup* popup, Action actionClose);
    // Lays the panel out below its object (once; the popup calls it).
    virtual void Build(Plat::RectTransform& root) { (void)root; }

    // The term's text in the current language, else `fallback`.
    static std::string Text(std::string_view term, std::string_view fallback);

protected:
    void Close() const
    {
        if (actionClose) actionClose();
    }
};

class ContentMessage : public PopupContent {
public:
    Plat::Ref<Plat::TextComponent> field;
    Plat::Ref<Caelix::UI::UIButton> buttonOk;
    bool closeable = true;
    // Run once after the popup closed through OK; may be empty.
    Action actionOnClose;

    void Build(Plat::RectTransform& root) override;
    // The text; OK is shown only when closeable; a held action is dropped.
    void SetMessage(std::string_view message, bool closeable);
    // The text; not closeable by the back key or the background, OK shown;
    // OK closes and then runs the action once.
    void SetMessageWithActionOnClose(std::string_view message, Action action);
    void ActionButtonOk();
};

class ContentDisableDeviceOrientation : public PopupContent {
public:
    Plat::Ref<Caelix::UI::UIButton> buttonYes;
    Plat::Ref<Caelix::UI::UIButton> buttonNo;

    void Build(Plat::RectTransform& root) override;
    void Init(SKV3UIScreen_Popup* popup, Action actionClose) override;
    // Switches the device-orientation camera setting off, then closes.
    void ActionButtonYes();
    void ActionButtonNo() { Close(); }

private:
    bool wired_ = false;
};

class ContentExitApplication : public PopupContent {
public:
    Plat::Ref<Caelix::UI::UIButton> buttonYes;
    Plat::Ref<Caelix::UI::UIButton> buttonCancel;

    void Build(Plat::RectTransform& root) override;
    // Closes the popup, then asks the program to quit (exit code 0).
    void ActionButtonYes();
    void ActionButtonCancel() { Close(); }
};

class ContentLoading : public PopupContent {
public:
    void Build(Plat::RectTransform& root) override;
};

class ContentLoadingWithCancel : public PopupContent {
public:
    // Wired by the caller that shows the panel.
    Plat::Ref<Caelix::UI::UIButton> buttonCancel;

    void Build(Plat::RectTransform& root) override;
};

}  // namespace Caelix::SKV3::UI::Screens::Components::Popup
