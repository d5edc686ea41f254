/*
 * Ties a screen to its manager, closes it through that manager and turns its content with the
 * language's reading direction. Init has to come first: it stores the manager that ActionClose
 * later asks to go back. FollowReadingDirection can run every step, because it keeps the last
 * language code and the mirrored state between calls.
 */
#include "app/shell/SKV3UIScreen.h"

#include "app/shell/SKV3UIControl.h"
#include "app/shell/SKV3UIScreen_OptionsRows.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "ui/base/BidixSwitcher.h"
#include "ui/base/UIButton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace Caelix::SKV3::UI::Screens {

std::string SKV3UIScreen::GetScreenID() const
{
    // The dynamic class's name, namespaces cut off.
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so std::free has to release it, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
    const std::size_t cut = name.rfind("::");
    // "Caelix::SKV3::UI::Screens::SKV3UIScreen" gives "SKV3UIScreen".
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

void SKV3UIScreen::Init(SKV3UIControl* manager)
{
    // Set before Build, so that a screen can already reach its manager while it lays out its
    // content.
    ui = manager;
    const bool first = !initDone_;
    if (first) Build();
    initDone_ = true;
    InitTweenScreen();
    // Bound once: a second Init (a manager set up again) adds no second
    // handler.
    if (Caelix::UI::UIButton* closer = first ? backgroundCloser.get() : nullptr) {
        pairObjectsActiveWithFinalStatus.emplace_back(&closer->sceneObject());
        closer->onClick.Add([this] { ActionClose(); });
    }
}

void SKV3UIScreen::ActionClose()
{
    if (SKV3UIControl* m = ui.get()) m->SetScreenBack();
}

void SKV3UIScreen::FollowReadingDirection(Plat::RectTransform* root, std::initializer_list<const Plat::SceneObject*> leave)
{
    // Leaves before the language is stored, so a later call with a root still does the work.
    if (!root) return;
    const std::string& code = Plat::Localization::Instance().CurrentLanguageCode();
    if (code == readingLanguage_) return;
    readingLanguage_ = code;
    // A change between two left-to-right languages ends here, with only the code stored.
    if (Caelix::BidixSwitcher::IsRightToLeftLanguage(code) == readingMirrored_) return;
    readingMirrored_ = !readingMirrored_;
    Components::Options::Rows::MirrorOptions options;
    options.leave.assign(leave.begin(), leave.end());
    Components::Options::Rows::Mirror(*root, options);
}

void SKV3UIScreen::Describe(Plat::FieldList& f) { f.Add("backgroundCloser", &SKV3UIScreen::backgroundCloser); }

}  // namespace Caelix::SKV3::UI::Screens
