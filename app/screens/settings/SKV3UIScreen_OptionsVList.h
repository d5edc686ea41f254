#pragma once
// Caelix::SKV3::UI::Screens::SKV3UIScreen_OptionsVList: one long list shown
// full-screen: the list of languages (LanguagesList), reached from the
// system settings' language button. A tap on a language asks the font
// package loader to load that language's fonts and switch to it; while the
// fonts load a loading note with a cancel button covers the list; when the
// loader finishes (or the load is cancelled) the user returns to the screen
// the list was opened from. The same screen shows the list of screen modes
// (ResolutionsList), reached from the system settings' screen button: a
// resizable window or full screen at one of the display's sizes. Main
// thread only.

#include "app/shell/SKV3UIScreen.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>

namespace Plat {
class RectTransform;
class TextComponent;
}  // namespace Plat

namespace Caelix::SKV3::UI::Screens {

namespace Components::OptionsVList::SelectLanguage {
class LanguagesList;
}
namespace Components::OptionsVList::SelectResolution {
class ResolutionsList;
}

class SKV3UIScreen_OptionsVList : public SKV3UIScreen {
public:
    enum class ContentType { None = 0, SelectLanguage = 1, SelectDesktopResolution = 2 };
    static const char* ContentTypeName(ContentType type);

    Caelix::UI::UIButton* buttonClose = nullptr;
    ContentType contentType = ContentType::None;
    Components::OptionsVList::SelectLanguage::LanguagesList* contentSelectLanguage = nullptr;
    Components::OptionsVList::SelectResolution::ResolutionsList* contentSelectDesktopResolution = nullptr;

    std::string GetScreenID() const override { return "OptionsVList"; }
    std::string GetSubScreenID() const override { return ContentTypeName(contentType); }
    void Init(SKV3UIControl* manager) override;
    void SetContent(ContentType type);

    // The cancellable loading popup (the popup screen's LoadingWithCancel,
    // whose back key does nothing; `cancel` runs on its cancel button), and
    // the removal of that binding. Without a popup screen in the scene the
    // list shows a loading note of its own. The one place the list asks for
    // the cancellable loading popup.
    void ShowLoadingWithCancel(std::function<void()> cancel);
    void HideLoading();
    bool loadingShown() const;

protected:
    void Build() override;
    void LateUpdate() override;

private:
    Plat::RectTransform* languagesRect_ = nullptr;
    Plat::RectTransform* resolutionsRect_ = nullptr;
    // The content the title was last written for.
    ContentType titleContent_ = ContentType::None;
    Plat::RectTransform* loading_ = nullptr;
    Caelix::UI::UIButton* loadingCancel_ = nullptr;
    Plat::TextComponent* title_ = nullptr;
    Plat::TextComponent* loadingText_ = nullptr;
    std::function<void()> cancel_;
    // The popup's cancel button while it is bound to cancel_.
    Plat::Ref<Caelix::UI::UIButton> popupCancel_;
    std::string textsLanguage_;
};

}  // namespace Caelix::SKV3::UI::Screens
