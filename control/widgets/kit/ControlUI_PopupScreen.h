#pragma once
// The Control front end's one popup: one content panel per kind of message,
// shown one at a time by a preset that also fixes the panel's backdrop and
// the background behind it. Showing a preset runs parentShowTrigger (the
// screen state machine makes the popup current); closing clears the preset
// and runs onButtonClose (the machine goes back). Disabling the popup object
// clears the preset too, so a popup closed from outside (the back key)
// forgets its content. Contents:
//   ControlUI_Popup_CntCustom                     free text and buttons
//   ControlUI_Popup_CntDisableDeviceOrientation   stop steering the sky by
//                                                 the device's orientation?
//   ControlUI_Popup_CntExitApp                    quit? (Yes quits)
//   ControlUI_Popup_CntLoadingWithCancel          loading, with Cancel
// Their buttons are ControlUI_Popup_Button. Wiring is done on the first
// frame of each piece. Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace Plat {
class HorizontalLayoutGroup;
class Image;
class SceneObject;
class TextComponent;
class VerticalLayoutGroup;
}  // namespace Plat

namespace CaelixControl {

class UI_Stats_Element;

class ControlUI_Popup_Button : public Plat::Behaviour {
public:
    std::function<void()> onClick;

    // Sets the label and the action.
    void Set(const std::string& text, std::function<void()> action);
    UI_Stats_Element* statsElement();
    Plat::TextComponent* text();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnElementClick();
    Plat::Ref<UI_Stats_Element> _statsElement;
    Plat::Ref<Plat::TextComponent> _text;
    Plat::Ref<UI_Stats_Element> wired_;
};

class ControlUI_Popup_CntCustom : public Plat::Behaviour {
public:
    Plat::Ref<Plat::TextComponent> text;
    Plat::Ref<ControlUI_Popup_Button> buttonProtoform;
    Plat::Ref<Plat::HorizontalLayoutGroup> buttonsHGroup;
    Plat::Ref<Plat::VerticalLayoutGroup> buttonsVGroup;
    std::vector<Plat::Ref<ControlUI_Popup_Button>> buttonsPool;
    std::vector<Plat::Ref<ControlUI_Popup_Button>> buttons;

    void Clear();
    void ClearButtons();
    ControlUI_Popup_Button* AddButton();
    ControlUI_Popup_Button* AddButtonH();
    ControlUI_Popup_Button* AddButtonV();

protected:
    void OnDisable() override;
};

class ControlUI_Popup_CntDisableDeviceOrientation : public Plat::Behaviour {
public:
    Plat::Ref<ControlUI_Popup_Button> buttonYes;
    Plat::Ref<ControlUI_Popup_Button> buttonNo;
    std::function<void()> onButtonYes;
    // The caller's action for No; the night sky sets none, so No only
    // closes.
    std::function<void()> onButtonNo;
    std::function<void()> ClosePopupAction;

    void Yes();
    void No();

protected:
    void Start() override;
};

class ControlUI_Popup_CntExitApp : public Plat::Behaviour {
public:
    Plat::Ref<ControlUI_Popup_Button> buttonYes;
    Plat::Ref<ControlUI_Popup_Button> buttonCancel;
    std::function<void()> ClosePopupAction;

    void Yes();
    void Cancel();

protected:
    void Start() override;
};

class ControlUI_Popup_CntLoadingWithCancel : public Plat::Behaviour {
public:
    Plat::Ref<ControlUI_Popup_Button> buttonCancel;
    std::function<void()> ButtonCancelAction;
    std::function<void()> ClosePopupAction;

    void Cancel();

protected:
    void Start() override;
};

class ControlUI_PopupScreen : public Plat::Behaviour {
public:
    enum class Preset { None, Custom, DisableDeviceOrientation, LoadingWithCancel, ExitApp };
    enum class BGType { Black, Transparent };
    enum class PanelType { Solid, SemiTrans };

    Plat::Ref<ControlUI_Popup_CntCustom> cntCustom;
    Plat::Ref<ControlUI_Popup_CntDisableDeviceOrientation> cntDisableDeviceOrientation;
    Plat::Ref<ControlUI_Popup_CntExitApp> cntExitApp;
    Plat::Ref<ControlUI_Popup_CntLoadingWithCancel> cntLoadingWithCancel;
    Plat::Ref<UI_Stats_Element> backgroundClose;
    Plat::Ref<Plat::Image> background;
    Plat::Ref<Plat::SceneObject> bgTrans;
    Plat::Ref<Plat::SceneObject> bgSolid;
    Plat::Event<> onButtonClose;
    Plat::Event<> parentShowTrigger;
    bool backgroundCloseEnabled = true;
    Preset preset = Preset::None;

    void ShowPreset(Preset p);
    ControlUI_Popup_CntCustom* ShowCustomPreset(PanelType panel, BGType bg, bool closeOnBackground);
    void Close();

    ~ControlUI_PopupScreen() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void ClearPreset();
    void SetBackground(BGType t);
    void SetPanel(PanelType t);
    void OnBackground();
    void WireContents();
    Plat::Ref<UI_Stats_Element> wiredBackground_;
};

}  // namespace CaelixControl
