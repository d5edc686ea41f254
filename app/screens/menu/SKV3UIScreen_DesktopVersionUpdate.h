#pragma once
// Caelix::SKV3::UI::Screens::SKV3UIScreen_DesktopVersionUpdate: announces a
// newer desktop version found by the version check (DesktopVersionCheck):
// "v" and the version, the description lines, and a download button that
// opens the download address (which the check keeps only when it is https
// on the web site's host) with a "Later" button beside it.
//
// The texts are filled once, on the first after-frame update in which the
// check has a pending version. The title says what the check found (a
// newer version, none, or that the check failed). A pending version without a download address
// and without any description text closes the screen at once. Until then a
// status line says what the check is doing; opening the screen while the
// check has never run starts it (the user asked to look). The reply's texts
// are outside input: they are shown literally (rich-text tags off) at a
// clamped size (TextsList).
//
// Caelix::SKV3::UI::Screens::Components::DesktopVersionUpdate::TextsList: the
// pooled labels of the description lines. Main thread only.

#include "app/shell/SKV3UIScreen.h"
#include "platform/core/Ref.h"
#include "platform/text/TextComponent.h"
#include "startup/content/DesktopVersionCheck.h"
#include "ui/base/ItemsListInstancer.h"

#include <string>

namespace Plat {
class FieldList;
}

namespace Caelix::SKV3::UI::Screens {

namespace Components::DesktopVersionUpdate {

class TextsList : public Caelix::UI::ItemsListInstancer<Plat::TextComponent> {
public:
    // The font sizes a description line may ask for.
    static constexpr float MinFontSize = 12.0f;
    static constexpr float MaxFontSize = 48.0f;

    // A new line in the template's colour, size and alignment, then the
    // item's colour (an HTML colour: "#RRGGBB"-style hex or a name), size (a
    // decimal number, clamped) and alignment ("l", "r", "c"; "j" reads as
    // left, the canvas text has no justified lines) where they parse.
    Plat::TextComponent* AddText(const DesktopVersionCheck::DescItem& desc);
};

}  // namespace Components::DesktopVersionUpdate

class SKV3UIScreen_DesktopVersionUpdate : public SKV3UIScreen {
public:
    Plat::Ref<Components::DesktopVersionUpdate::TextsList> textsList;
    Plat::Ref<Plat::TextComponent> fieldVersion;
    Plat::Ref<Caelix::UI::UIButton> buttonDownload;
    Plat::Ref<Caelix::UI::UIButton> buttonLater;
    // What the check is doing while no version is pending.
    Plat::Ref<Plat::TextComponent> fieldStatus;
    Plat::Ref<Plat::TextComponent> fieldTitle;
    bool wasManuallyClosed = false;
    bool textsUpdated = false;

    std::string GetScreenID() const override { return "DesktopVersionUpdate"; }
    void Init(SKV3UIControl* manager) override;
    void ActionClose() override;
    void ActionButtonDownload();
    void TweenOpen() override;
    void UpdateTexts();

    // The status line's text for a state of the check.
    static const char* StatusText(DesktopVersionCheck::Status status);
    // The title for a state of the check.
    static const char* TitleText(DesktopVersionCheck::Status status);

    static void Describe(Plat::FieldList& fields);

protected:
    void Build() override;
    void LateUpdate() override;

private:
    DesktopVersionCheck::Status shownStatus_ = DesktopVersionCheck::Status::FinishedVersionPending;
};

}  // namespace Caelix::SKV3::UI::Screens
