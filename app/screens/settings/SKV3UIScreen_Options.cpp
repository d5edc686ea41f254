/*
 * Builds the settings panel in code, switches its two pages inside one scroll view and passes the
 * location and quit actions on to the screen manager. Build creates the objects with blank labels
 * and both pages off; Init then binds the buttons, opens the view page and initialises the pages.
 * After that LateUpdate polls: FitPanel follows the canvas size and UpdateTexts the current
 * language. Page changes go through SetContent, which keeps contentType, the active page, the
 * scroll content and the tab highlight in step.
 */
#include "app/screens/settings/SKV3UIScreen_Options.h"

#include "app/shell/SKV3UIControl.h"
#include "app/shell/SKV3UIScreen_OptionsRows.h"
#include "app/shell/SKV3UIScreen_Popup.h"
#include "app/screens/settings/SKV3UIScreen_Options_SystemSettings.h"
#include "app/screens/settings/SKV3UIScreen_Options_ViewSettings.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectMask.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "startup/base/ProjectSwitcher.h"
#include "ui/base/UIButton.h"
#include "ui/base/UIKit.h"

#include <algorithm>

namespace Caelix::SKV3::UI::Screens {

namespace Kit = Caelix::UI::Kit;

const char* SKV3UIScreen_Options::ContentTypeName(ContentType type)
{
    switch (type) {
    case ContentType::ViewSettings: return "ViewSettings";
    case ContentType::SystemSettings: return "SystemSettings";
    // None and a value outside the enum both end at the return below, so GetSubScreenID gets a
    // usable text in either case.
    case ContentType::None: break;
    }
    return "None";
}

void SKV3UIScreen_Options::Build()
{
    auto* root = sceneObject().GetComponent<Plat::RectTransform>();
    if (!root) root = sceneObject().AddComponent<Plat::RectTransform>();
    root->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    backgroundCloser = Kit::BackgroundCloser(*root);

    // One panel in the middle: the tabs on top, the page, the actions below.
    Plat::RectTransform* panel = panel_ = Kit::Panel(*root, "OptionsPanel");
    Kit::Place(panel, Kit::Anchor::Center, {0.0f, 0.0f}, {PanelWidth, PanelHeight});

    Plat::RectTransform* tabs = Kit::Rect(*panel, "Tabs");
    // This strip and the action strip are 88 units high, and the viewport's insets repeat both
    // numbers, so they must change together. At the full panel height the page area gets 1032 - 88
    // - 88 = 856 units.
    tabs->Set({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -88.0f}, {0.0f, 0.0f});
    buttonViewSettings = Components::Options::Rows::ChoiceButton(*tabs, "buttonViewSettings", " ", Kit::Heading);
    buttonSystemSettings = Components::Options::Rows::ChoiceButton(*tabs, "buttonSystemSettings", " ", Kit::Heading);
    for (auto [b, x] : {std::pair{buttonViewSettings, 0.0f}, std::pair{buttonSystemSettings, 1.0f}}) {
        auto* rt = b->sceneObject().GetComponent<Plat::RectTransform>();
        // x is 0 for the left tab and 1 for the right, and selects the insets. The left tab spans
        // anchors 0 to 0.5 with Margin outside and Step inside; the right one spans 0.5 to 1 with
        // the two swapped. That leaves two Steps between the tabs.
        rt->Set({x * 0.5f, 0.0f}, {x * 0.5f + 0.5f, 1.0f}, {Kit::Margin * (1.0f - x) + Kit::Step * x, Kit::Step},
                {-Kit::Step * (1.0f - x) - Kit::Margin * x, -Kit::Margin});
    }

    Plat::RectTransform* actions = Kit::Rect(*panel, "Actions");
    actions->Set({0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 88.0f});
    buttonOK = Components::Options::Rows::ChoiceButton(*actions, "buttonOK", " ");
    buttonQuit = Components::Options::Rows::ChoiceButton(*actions, "buttonQuit", " ");
    buttonGeoLocation = Components::Options::Rows::ChoiceButton(*actions, "buttonGeoLocation", " ");
    const float w = 240.0f;
    auto* ok = buttonOK->sceneObject().GetComponent<Plat::RectTransform>();
    Kit::Place(ok, Kit::Anchor::Right, {Kit::Margin, 0.0f}, {w, Kit::Touch});
    auto* quit = buttonQuit->sceneObject().GetComponent<Plat::RectTransform>();
    // Measured from the right edge: OK covers Margin to Margin + 240, and quit starts two Steps
    // beyond it. Hiding quit therefore leaves OK where it is.
    Kit::Place(quit, Kit::Anchor::Right, {Kit::Margin + w + Kit::Step * 2.0f, 0.0f}, {w, Kit::Touch});
    auto* geo = buttonGeoLocation->sceneObject().GetComponent<Plat::RectTransform>();
    Kit::Place(geo, Kit::Anchor::Left, {Kit::Margin, 0.0f}, {w + 80.0f, Kit::Touch});

    // The scroll view: a masked viewport whose content is the shown page.
    Plat::RectTransform* viewport = Kit::Rect(*panel, "Viewport");
    viewport->Set({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 88.0f}, {0.0f, -88.0f});
    viewport->sceneObject().AddComponent<Plat::RectMask>();
    // Drags over the gaps between rows still scroll.
    viewport->sceneObject().AddComponent<Plat::Image>()->color(Plat::Color{0.0f, 0.0f, 0.0f, 0.0f});
    scrollRect = viewport->sceneObject().AddComponent<Plat::ScrollRect>();
    scrollRect->horizontal = false;
    scrollRect->movementType = Plat::ScrollRect::MovementType::Clamped;
    scrollRect->scrollSensitivity = 64.0f;

    viewPage_ = Components::Options::Rows::Group(*viewport, "ViewSettings");
    contentViewSettings = viewPage_->sceneObject().AddComponent<Components::Options::ViewSettings>();
    contentViewSettings->Build(*viewPage_);
    systemPage_ = Components::Options::Rows::Group(*viewport, "SystemSettings");
    contentSystemSettings = systemPage_->sceneObject().AddComponent<Components::Options::SystemSettings>();
    contentSystemSettings->Build(*systemPage_);
    // With both pages off the scene agrees with contentType None, so the first SetContent sees a
    // change and does its full work.
    viewPage_->sceneObject().SetActive(false);
    systemPage_->sceneObject().SetActive(false);
}

void SKV3UIScreen_Options::Init(SKV3UIControl* manager)
{
    // Read before the base call, so that it tells whether an earlier Init finished. A repeated
    // Init stops after the base part; otherwise each button would get a second handler and act
    // twice per tap.
    const bool first = !initDone();
    SKV3UIScreen::Init(manager);
    if (!first) return;
    buttonViewSettings->onClick.Add([this] { ActionContentViewSettings(); });
    buttonSystemSettings->onClick.Add([this] { ActionContentSystemSettings(); });
    buttonGeoLocation->onClick.Add([this] { ActionGeoLocation(); });
    buttonQuit->onClick.Add([this] { ActionQuitApplication(); });
    buttonOK->onClick.Add([this] { ActionClose(); });
    // Comes before the pages' own Init, so a page choice made during those calls is not
    // overwritten by this default.
    SetContent(ContentType::ViewSettings);
    // Quitting is offered where the edition allows it and a popup can ask.
    const ProjectSwitcher* edition = ProjectSwitcher::Instance();
    // With no edition object present, quitting counts as allowed; only a set disableExit forbids
    // it.
    const bool exitAllowed = !(edition && edition->disableExit);
    buttonQuit->sceneObject().SetActive(exitAllowed && manager && manager->popup.get());
    buttonGeoLocation->sceneObject().SetActive(manager && manager->geo.get());
    contentSystemSettings->Init(manager);
    contentViewSettings->Init(manager);
    UpdateTexts();
}

void SKV3UIScreen_Options::SetContent(ContentType type)
{
    // A tap on the tab already shown ends here, which keeps that page's scroll position.
    if (type == contentType) return;
    contentType = type;
    const bool view = type == ContentType::ViewSettings, system = type == ContentType::SystemSettings;
    viewPage_->sceneObject().SetActive(view);
    systemPage_->sceneObject().SetActive(system);
    if (scrollRect) {
        // For None there is no content at all, hence the null check two lines down. The content is
        // swapped before the position is reset, so that the reset reaches the new page and not the
        // old one.
        scrollRect->content = view ? viewPage_ : system ? systemPage_ : nullptr;
        // Ends any glide left from the previous page, which would otherwise carry on with the new
        // one.
        scrollRect->StopMovement();
        if (Plat::RectTransform* c = scrollRect->content.get()) c->anchoredPosition({0.0f, 0.0f});
    }
    Components::Options::Rows::Select(buttonViewSettings, view);
    Components::Options::Rows::Select(buttonSystemSettings, system);
}

void SKV3UIScreen_Options::ActionGeoLocation()
{
    if (SKV3UIControl* m = ui.get()) m->SetScreen(SKV3UIControl::Managed::Geo);
}

void SKV3UIScreen_Options::ActionQuitApplication()
{
    const ProjectSwitcher* edition = ProjectSwitcher::Instance();
    // Asked again here because Init sets the button's visibility just once, and this method is
    // public and can be called without the button.
    if (edition && edition->disableExit) return;
    // The exit question is the popup screen's; the button is shown only
    // where one is in the scene.
    SKV3UIControl* m = ui.get();
    if (!m || !m->popup) {
        Plat::Log::Info("SKV3UIScreen_Options : the exit question needs the popup screen");
        return;
    }
    m->SetPopup(PopupPreset::ExitApp);
}

void SKV3UIScreen_Options::UpdateTexts()
{
    const Plat::Localization& loc = Plat::Localization::Instance();
    // Makes the per-frame call cheap: labels are rewritten only when the language differs from the
    // one last written. An empty stored language means nothing has been written yet, so the first
    // call goes through.
    if (!textsLanguage_.empty() && loc.CurrentLanguage() == textsLanguage_) return;
    textsLanguage_ = loc.CurrentLanguage();
    // Mirror runs only when the reading direction flips, since mirrored_ records how the panel
    // stands now. Going from a left-to-right language to a right-to-left one mirrors it once, a
    // second right-to-left language changes nothing, and the way back mirrors it again.
    if (Components::Options::Rows::RightToLeft() != mirrored_ && panel_) {
        mirrored_ = !mirrored_;
        Components::Options::Rows::Mirror(*panel_);
    }
    const std::pair<Caelix::UI::UIButton*, const char*> texts[] = {{buttonViewSettings, "ui/options/tabs/view"},
                                                                   {buttonSystemSettings, "ui/options/tabs/system"},
                                                                   {buttonGeoLocation, "ui/options/geoLocation"},
                                                                   {buttonQuit, "ui/options/quit"},
                                                                   {buttonOK, "ui/common/ok"}};
    for (const auto& [b, term] : texts)
        if (Plat::TextComponent* t = Kit::LabelOf(b)) t->text(loc.GetTranslation(term));
}

void SKV3UIScreen_Options::FitPanel()
{
    // The panel keeps its size where the canvas has room and shrinks to the
    // canvas, a margin from each edge, where it has not: the tabs and the
    // actions stay in view and the page scrolls between them.
    const Plat::RectTransform* root = GetComponent<Plat::RectTransform>();
    if (!root || !panel_) return;
    const Plat::CanvasRect& r = root->rect();
    // Written as a negated "greater than" so that NaN is turned away along with zero and negative
    // sizes; the panel then keeps its last size.
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) return;
    // The lower bound wins over the canvas: at a canvas width of 300 the inner result is below
    // 320, so the panel stays 320 wide and reaches past the edges.
    const float w = std::max(MinPanelSide, std::min(PanelWidth, r.width - 2.0f * Kit::Margin));
    const float h = std::max(MinPanelSide, std::min(PanelHeight, r.height - 2.0f * Kit::Margin));
    const Plat::Vector2 now = panel_->sizeDelta();
    if (now.x != w || now.y != h) panel_->sizeDelta({w, h});
}

void SKV3UIScreen_Options::LateUpdate()
{
    SKV3UIScreen::LateUpdate();
    FitPanel();
    // Fitting needs only the built panel, while the texts wait until Init is done.
    if (initDone()) UpdateTexts();
}

}  // namespace Caelix::SKV3::UI::Screens
