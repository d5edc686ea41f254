#pragma once
// Caelix::SKV3::UI::Screens::SKV3UIScreen_Options: the settings screen. Two
// pages behind two tabs, the view settings (ViewSettings) and the system
// settings (SystemSettings), in one scroll view, with a button to the
// location screen, a quit button and an OK button that goes back. It opens
// on the view page; the page choice persists while the screen is closed and
// reopened (a restored restart snapshot switches it to the system page).
// The quit button is shown only where the edition allows quitting and the
// screen manager has a popup screen to ask with. Main thread only.

#include "app/shell/SKV3ScreenHooks.h"
#include "app/shell/SKV3UIScreen.h"
#include "platform/core/Ref.h"

#include <string>

namespace Plat {
class RectTransform;
class ScrollRect;
}  // namespace Plat

namespace Caelix::SKV3::UI::Screens {

namespace Components::Options {
class ViewSettings;
class SystemSettings;
}  // namespace Components::Options

class SKV3UIScreen_Options : public SKV3UIScreen, public OptionsPages {
public:
    enum class ContentType { None = 0, ViewSettings = 1, SystemSettings = 2 };
    static const char* ContentTypeName(ContentType type);
    // The panel's size where the canvas has room for it, and the least it
    // shrinks to (canvas units).
    static constexpr float PanelWidth = 1120.0f;
    static constexpr float PanelHeight = 1032.0f;
    static constexpr float MinPanelSide = 320.0f;

    Caelix::UI::UIButton* buttonViewSettings = nullptr;
    Caelix::UI::UIButton* buttonSystemSettings = nullptr;
    Caelix::UI::UIButton* buttonGeoLocation = nullptr;
    Caelix::UI::UIButton* buttonQuit = nullptr;
    Caelix::UI::UIButton* buttonOK = nullptr;
    ContentType contentType = ContentType::None;
    Plat::ScrollRect* scrollRect = nullptr;
    Components::Options::ViewSettings* contentViewSettings = nullptr;
    Components::Options::SystemSettings* contentSystemSettings = nullptr;

    std::string GetScreenID() const override { return "Options"; }
    std::string GetSubScreenID() const override { return ContentTypeName(contentType); }
    void Init(SKV3UIControl* manager) override;

    void SetContent(ContentType type);
    void ActionContentViewSettings() { SetContent(ContentType::ViewSettings); }
    void ActionContentSystemSettings() { SetContent(ContentType::SystemSettings); }
    void ShowSystemSettings() override { SetContent(ContentType::SystemSettings); }
    void ActionGeoLocation();
    void ActionQuitApplication();

protected:
    void Build() override;
    void LateUpdate() override;
    // Fits the panel into the canvas (see the .cpp).
    void FitPanel();

private:
    void UpdateTexts();
    Plat::RectTransform* viewPage_ = nullptr;
    Plat::RectTransform* systemPage_ = nullptr;
    std::string textsLanguage_;
    Plat::RectTransform* panel_ = nullptr;
    bool mirrored_ = false;
};

}  // namespace Caelix::SKV3::UI::Screens
