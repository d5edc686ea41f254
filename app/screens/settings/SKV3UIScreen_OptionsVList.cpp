/*
 * Shows one of two recycled lists, languages or screen modes, under a shared title bar, and runs
 * the cancellable loading notice for them. Build wires each list component to its scroll list and
 * to this screen; SetContent picks which one is active, and none is until a caller does so.
 * ShowLoadingWithCancel stores the cancel callback and uses the popup screen if it can, else the
 * note built here; HideLoading undoes the binding. LateUpdate writes the texts when the language
 * or the content changes.
 */
#include "app/screens/settings/SKV3UIScreen_OptionsVList.h"

#include "app/shell/SKV3UIControl.h"
#include "app/shell/SKV3UIScreen_OptionsRows.h"
#include "app/screens/settings/SKV3UIScreen_OptionsVList_Languages.h"
#include "app/screens/settings/SKV3UIScreen_OptionsVList_Resolutions.h"
#include "app/shell/SKV3UIScreen_Popup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RecycledScrollList.h"
#include "platform/canvas/RectMask.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"

namespace Caelix::SKV3::UI::Screens {

namespace Kit = Caelix::UI::Kit;
using Components::OptionsVList::SelectLanguage::LanguagesList;
using Components::OptionsVList::SelectResolution::ResolutionsList;

const char* SKV3UIScreen_OptionsVList::ContentTypeName(ContentType type)
{
    switch (type) {
    case ContentType::SelectLanguage: return "SelectLanguage";
    case ContentType::SelectDesktopResolution: return "SelectDesktopResolution";
    case ContentType::None: break;
    }
    return "None";
}

void SKV3UIScreen_OptionsVList::Build()
{
    auto* root = sceneObject().GetComponent<Plat::RectTransform>();
    if (!root) root = sceneObject().AddComponent<Plat::RectTransform>();
    root->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});

    // Full screen: a darker surface, the title bar and the list.
    Plat::RectTransform* panel =
        Kit::Panel(*root, "ListPanel", Plat::Color{11.0f / 255.0f, 16.0f / 255.0f, 32.0f / 255.0f, 0.9f});
    Plat::RectTransform* bar = Kit::Rect(*panel, "TitleBar");
    bar->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -96.0f}, {0.0f, 0.0f});
    title_ = Kit::Label(*bar, "Title", " ", Kit::Title, Plat::TextAlignment::Center);
    // The close sign is a symbol, not a term, so LateUpdate has no translation to write for it.
    buttonClose = Components::Options::Rows::ChoiceButton(*bar, "buttonClose", "\u2715", Kit::Heading);
    Kit::Place(buttonClose->sceneObject().GetComponent<Plat::RectTransform>(), Kit::Anchor::Right, {Kit::Margin, 0.0f},
               {Kit::Touch, Kit::Touch});

    // One scrolled list per content, each on its own object.
    const auto scrolledList = [&](const char* name) {
        Plat::RectTransform* rect = Kit::Rect(*panel, name);
        // A column 720 units wide (360 to each side of the middle). The top inset of 96 equals the
        // title bar's height, so the two must change together.
        rect->Set({0.5f, 0.0f}, {0.5f, 1.0f}, {-360.0f, Kit::Margin}, {360.0f, -96.0f});
        rect->sceneObject().AddComponent<Plat::RectMask>();
        // Drags over empty space scroll the list.
        rect->sceneObject().AddComponent<Plat::Image>()->color(Plat::Color{0.0f, 0.0f, 0.0f, 0.0f});
        auto* scroll = rect->sceneObject().AddComponent<Plat::ScrollRect>();
        scroll->horizontal = false;
        Plat::RectTransform* content = Kit::Rect(*rect, "Content");
        scroll->content = content;
        // Returns the outer object, not the content: the list components are added to it and
        // SetContent switches it on and off as a whole.
        return rect;
    };
    languagesRect_ = scrolledList("SelectLanguage");
    auto* recycled = languagesRect_->sceneObject().AddComponent<Plat::RecycledScrollList>();
    contentSelectLanguage = languagesRect_->sceneObject().AddComponent<LanguagesList>();
    // The wiring goes both ways: the component drives the scroll list through `list`, and the
    // scroll list asks the component for its rows through `dataSource`. Through `screen` the
    // component can reach the loading methods here. All three are set before Init runs the
    // component's own Init.
    contentSelectLanguage->list = recycled;
    contentSelectLanguage->screen = this;
    recycled->dataSource = contentSelectLanguage;
    languagesRect_->sceneObject().SetActive(false);

    resolutionsRect_ = scrolledList("SelectDesktopResolution");
    auto* modes = resolutionsRect_->sceneObject().AddComponent<Plat::RecycledScrollList>();
    contentSelectDesktopResolution = resolutionsRect_->sceneObject().AddComponent<ResolutionsList>();
    contentSelectDesktopResolution->list = modes;
    contentSelectDesktopResolution->screen = this;
    modes->dataSource = contentSelectDesktopResolution;
    resolutionsRect_->sceneObject().SetActive(false);

    // The loading note over the list while a language's fonts load.
    loading_ = Kit::Panel(*root, "LoadingWithCancel", Plat::Color{0.0f, 0.0f, 0.0f, 0.6f});
    Plat::RectTransform* box = Kit::Panel(*loading_, "LoadingPanel");
    Kit::Place(box, Kit::Anchor::Center, {0.0f, 0.0f}, {640.0f, 240.0f});
    Plat::RectTransform* line = Kit::Rect(*box, "LoadingLine");
    // The text takes the upper half of the 240-unit box, leaving the lower half to the cancel
    // button.
    line->Set({0.0f, 0.5f}, {1.0f, 1.0f}, {Kit::Margin, 0.0f}, {-Kit::Margin, -Kit::Margin});
    loadingText_ = Kit::Label(*line, "Text", " ", Kit::Heading, Plat::TextAlignment::Center);
    loadingCancel_ = Components::Options::Rows::ChoiceButton(*box, "buttonCancel", " ");
    Kit::Place(loadingCancel_->sceneObject().GetComponent<Plat::RectTransform>(), Kit::Anchor::Bottom,
               {0.0f, Kit::Margin}, {240.0f, Kit::Touch});
    loading_->sceneObject().SetActive(false);
}

void SKV3UIScreen_OptionsVList::Init(SKV3UIControl* manager)
{
    // Taken before the base Init so that it reflects earlier calls; the handlers below must be
    // added once, or one tap would run the cancel twice.
    const bool first = !initDone();
    SKV3UIScreen::Init(manager);
    if (!first) return;
    buttonClose->onClick.Add([this] { ActionClose(); });
    loadingCancel_->onClick.Add([this] {
        if (cancel_) {
            // The cancel ends the load, whose finish hides the note.
            const std::function<void()> cancel = cancel_;
            cancel();
        }
    });
    contentSelectLanguage->Init(manager);
    contentSelectDesktopResolution->Init(manager);
}

void SKV3UIScreen_OptionsVList::SetContent(ContentType type)
{
    // Choosing the content already shown leaves its list active and untouched. None switches both
    // lists off.
    if (type == contentType) return;
    contentType = type;
    languagesRect_->sceneObject().SetActive(type == ContentType::SelectLanguage);
    resolutionsRect_->sceneObject().SetActive(type == ContentType::SelectDesktopResolution);
}

void SKV3UIScreen_OptionsVList::ShowLoadingWithCancel(std::function<void()> cancel)
{
    // Stored first, since both the popup's handler and the note's own button read cancel_ at the
    // moment of the tap. A second call therefore replaces the callback for whichever button is in
    // use.
    cancel_ = std::move(cancel);
    SKV3UIControl* m = ui.get();
    Screens::SKV3UIScreen_Popup* popup = m ? m->popupScreen() : nullptr;
    Caelix::UI::UIButton* button =
        popup && popup->contentLoadingWithCancel ? popup->contentLoadingWithCancel->buttonCancel.get() : nullptr;
    // A missing manager, popup screen, loading content or button all lead here, to the screen's
    // own note. Past this point the manager is known to exist, because the button was reached
    // through it.
    if (!button) {
        loading_->sceneObject().SetActive(true);
        return;
    }
    // A handler added is first removed, so that it is never there twice.
    button->onClick.RemoveOwner(this);
    // Registered under this screen as owner, so that RemoveOwner can take out this handler alone
    // and leave those of other owners on the shared button.
    button->onClick += {this, [this] {
                            if (!cancel_) return;
                            // The cancel ends the load, whose finish closes the popup.
                            const std::function<void()> cancel = cancel_;
                            cancel();
                        }};
    popupCancel_ = button;
    m->SetPopup(PopupPreset::LoadingWithCancel);
}

void SKV3UIScreen_OptionsVList::HideLoading()
{
    // May be called when nothing is loading: each step then has no effect. It drops the callback
    // and the popup binding and hides the screen's own note, but does not close the popup itself.
    cancel_ = nullptr;
    if (Caelix::UI::UIButton* b = popupCancel_.get()) b->onClick.RemoveOwner(this);
    popupCancel_ = nullptr;
    loading_->sceneObject().SetActive(false);
}

bool SKV3UIScreen_OptionsVList::loadingShown() const
{
    if (loading_ && loading_->sceneObject().activeSelf()) return true;
    const SKV3UIControl* m = ui.get();
    const Screens::SKV3UIScreen_Popup* popup = m ? m->popupScreen() : nullptr;
    // The popup screen serves other presets too, so being active is not enough: it must show the
    // loading preset and its button must be bound by this screen. A popup showing the exit
    // question, for example, gives false.
    return popupCancel_ && popup && popup->sceneObject().activeSelf() &&
           popup->preset == PopupPreset::LoadingWithCancel;
}

void SKV3UIScreen_OptionsVList::LateUpdate()
{
    SKV3UIScreen::LateUpdate();
    const Plat::Localization& loc = Plat::Localization::Instance();
    // Unlike a check on the language alone, this also compares the content, as the title depends
    // on it. Going from the languages to the screen modes in the same language rewrites the title.
    // The empty language at the start lets the first pass after Init through.
    if (!initDone() ||
        (!textsLanguage_.empty() && textsLanguage_ == loc.CurrentLanguage() && titleContent_ == contentType))
        return;
    textsLanguage_ = loc.CurrentLanguage();
    titleContent_ = contentType;
    // Content None takes the language title as well, since only the screen modes are tested for.
    title_->text(loc.GetTranslation(contentType == ContentType::SelectDesktopResolution
                                        ? "ui/options/system/resolution/chooseResolution"
                                        : "ui/options/system/language"));
    loadingText_->text(loc.GetTranslation("ui/common/loading"));
    if (Plat::TextComponent* t = Kit::LabelOf(loadingCancel_)) t->text(loc.GetTranslation("ui/common/cancel"));
}

}  // namespace Caelix::SKV3::UI::Screens
