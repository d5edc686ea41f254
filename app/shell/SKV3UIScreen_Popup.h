#pragma once
// Caelix::SKV3::UI::Screens::SKV3UIScreen_Popup: every modal question,
// message and waiting panel of the application, as one managed screen. A
// caller picks a preset (through the screen manager's SetPopup,
// SetPopupMessage, SetPopupMessageWithActionOnClose), which shows one
// content panel and sets the close rule and the colours of the full-screen
// background and of the panel; the manager puts the popup on top of the
// history. Closing is going back one screen.
//
//   preset                    panel                           close  background   panel
//   Message                   contentMessage                  !closeable  Transparent  Solid
//   DisableDeviceOrientation  contentDisableDeviceOrientation yes    Transparent  SemiTransparent
//   LoadingWithCancel         contentLoadingWithCancel        no     Transparent  SemiTransparent
//   Loading                   contentLoading                  no     Transparent  Solid
//   ExitApp                   contentExitApp                  yes    Transparent  Solid
//   None                      none                            (kept) (kept)       (kept)
//
// Setting the preset already shown changes nothing, except that a message
// shown while the preset is Message recomputes the close rule from that
// message. With disableClose set, the popup's own close action (the
// background closer, the back key) does nothing; the panels close through
// ActionCloseManual, which always goes back. The background image is active
// exactly while the popup heads for or is open. Main thread only.

#include "app/shell/PopupContent.h"
#include "app/shell/SKV3UIScreen.h"
#include "platform/math/Color.h"

#include <array>
#include <string>
#include <string_view>

namespace Plat {
class FieldList;
class Image;
class RectTransform;
}  // namespace Plat

namespace Caelix::SKV3::UI::Screens {

// The popup's presets (SKV3UIScreen_Popup::Preset); their names are the
// popup's sub-screen ids.
enum class PopupPreset : int { None, Message, DisableDeviceOrientation, LoadingWithCancel, Loading, ExitApp };

class SKV3UIScreen_Popup : public SKV3UIScreen {
public:
    using Preset = PopupPreset;
    enum class OpacityType { Transparent, Solid, SemiTransparent };

    Preset preset = Preset::None;
    bool disableClose = false;
    OpacityType backgroundOpacity = OpacityType::Transparent;
    OpacityType panelOpacity = OpacityType::Solid;
    Plat::Ref<Plat::Image> background;
    Plat::Ref<Plat::Image> panel;
    Plat::Color backgroundColorSolid{0.0f, 0.0f, 0.0f, 1.0f};
    Plat::Color backgroundColorSemiTransparent{0.0f, 0.0f, 0.0f, 0.5f};
    Plat::Color panelColorSolid{11.0f / 255.0f, 16.0f / 255.0f, 32.0f / 255.0f, 1.0f};
    Plat::Color panelColorSemiTransparent{11.0f / 255.0f, 16.0f / 255.0f, 32.0f / 255.0f, 0.72f};
    Plat::Ref<Components::Popup::ContentMessage> contentMessage;
    Plat::Ref<Components::Popup::ContentDisableDeviceOrientation> contentDisableDeviceOrientation;
    Plat::Ref<Components::Popup::ContentLoadingWithCancel> contentLoadingWithCancel;
    Plat::Ref<Components::Popup::ContentLoading> contentLoading;
    Plat::Ref<Components::Popup::ContentExitApplication> contentExitApp;
    // The panels in the order above; built by Init.
    std::array<Components::Popup::PopupContent*, 5> contents{};

    std::string GetScreenID() const override { return "Popup"; }
    // The preset's name ("Message", "ExitApp", ...; "None").
    std::string GetSubScreenID() const override { return PresetName(preset); }
    void Init(SKV3UIControl* manager) override;
    // Closes unless disableClose.
    void ActionClose() override;
    // Goes back one screen whatever disableClose says.
    void ActionCloseManual();

    void SetPreset(Preset p);
    void SetParams(bool disableClose, OpacityType backgroundOpacity, OpacityType panelOpacity);
    void UpdateParams();

    // Fills the message panel and sets the Message preset; a message while
    // the preset already is Message recomputes disableClose from it.
    void ShowMessage(std::string_view message, bool closeable);
    void ShowMessageWithActionOnClose(std::string_view message, Components::Popup::PopupContent::Action action);

    static std::string PresetName(Preset p);
    static void Describe(Plat::FieldList& fields);

protected:
    void Build() override;
    void LateUpdate() override;

private:
    // The panel object of a preset (null for None).
    Components::Popup::PopupContent* ContentOf(Preset p) const;
};

}  // namespace Caelix::SKV3::UI::Screens
