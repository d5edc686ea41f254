/*
 * Fills the options screen's location page with its place widgets, gives the left bar an opener
 * for the options, and routes the night sky's speed limits to the time-play slider.
 * AddControlPlacePage searches the options panel by object name and returns what it built; a page
 * or button that is already there is left alone. LinkPlaySpeedRange stores two callbacks in the
 * shared ViewFrontEnd, so the view needs no pointer to the slider. The options panel must be in
 * ui.panels before AddControlPlacePage runs.
 */
#include "control/frontend/time/PlacePageBuild.h"

#include "control/frontend/ControlUI.h"
#include "control/frontend/CorePanels.h"
#include "control/frontend/time/TimePlayScreens.h"
#include "control/views/ViewNightsky.h"
#include "control/views/ViewScene.h"
#include "control/widgets/kit/TechUI_ButtonHover.h"
#include "control/widgets/place/GeoWidgets.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Localization.h"
#include "platform/text/TextComponent.h"
#include "ui/base/UIKit.h"
#include "ui/base/TermText.h"

#include <string_view>

namespace CaelixControl {

namespace Kit = Caelix::UI::Kit;

namespace {

// The first object named `name` below `root` (depth first), or null.
Plat::SceneObject* FindBelow(Plat::SceneObject& root, std::string_view name)
{
    // A child's whole subtree is searched before the next sibling, so a deeper match under the
    // first child wins over a direct second child. The root itself is not tested.
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        Plat::SceneObject* child = root.GetChild(i);
        if (!child) continue;
        if (child->name == name) return child;
        if (Plat::SceneObject* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

// The options opener, under the left bar's lowest button: the gear and the
// word for settings, in the current language.
UI_Stats_Element* AddOptionsOpener(ControlUI_CoreLeftPanel& left)
{
    Plat::RectTransform* bar = left.GetComponent<Plat::RectTransform>();
    if (!bar) return nullptr;
    Plat::RectTransform* rect = Kit::Panel(*bar, "ButtonOptions", Kit::Lighter(Kit::PanelColor, 0.08f));
    // Hangs from the bar's bottom edge at full width: the top lies one Step below the bar and the
    // height is Touch.
    rect->Set({0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, -(Kit::Touch + Kit::Step)}, {0.0f, -Kit::Step}, {0.5f, 1.0f});
    auto* button = rect->sceneObject().AddComponent<TechUI_ButtonHover>();
    button->HoverColorObjects = {&rect->sceneObject()};
    button->HoverColor = {Kit::ButtonOver()};
    Kit::Localize(Kit::Label(*rect, "T_Options", "Settings", Kit::Body, Plat::TextAlignment::Center), "ui/sceneView/settings",
                  "\u2699 ");
    button->onClick += {&left, [l = Plat::Ref<ControlUI_CoreLeftPanel>(&left)] {
                            if (ControlUI_CoreLeftPanel* p = l.get()) p->ClickOptions();
                        }};
    // Recording the button here keeps a second AddControlPlacePage call from adding another, since
    // that call tests ButtonOptions.
    left.ButtonOptions = &rect->sceneObject();
    return button;
}

}  // namespace

ControlPlacePage AddControlPlacePage(Plat::Scene&, ControlUI& ui)
{
    ControlPlacePage out;
    Plat::SceneObject* options = ui.panels[static_cast<std::size_t>(ControlUI::Panel::Options)].get();
    Plat::SceneObject* page = options ? FindBelow(*options, "ContentLocation") : nullptr;
    Plat::RectTransform* pageRect = page ? page->GetComponent<Plat::RectTransform>() : nullptr;
    // A missing options panel, page or page rectangle all end here, before the opener is
    // considered, so a bar never gets a button for a page that was not found.
    if (!pageRect) {
        Plat::Log::Info("Control place: no options screen with a location page; the place widgets are not shown");
        return out;
    }
    if (page->GetComponentInChildren<UIGeoCityButtonList>(true) || page->GetComponentInChildren<UIGeoWorldMap>(true)) {
        Plat::Log::Info("Control place: the location page has its widgets already");
    } else {
        // Only this branch fills out.widgets; the opener below is handled separately and may still
        // be added when the page had widgets.
        out.widgets = BuildLocationPage(*pageRect);
    }
    if (ControlUI_CoreLeftPanel* left = ui.CoreLeftPanel.get(); left && !left->ButtonOptions)
        out.openOptions = AddOptionsOpener(*left);
    return out;
}

void LinkPlaySpeedRange(ControlUI_ScreenTimePlaySlider& slider)
{
    ViewFrontEnd& f = ViewFrontEnd::Get();
    const Plat::Ref<ControlUI_ScreenTimePlaySlider> s(&slider);
    // Assigning replaces any earlier callback, so the slider linked last is the one the view
    // drives.
    f.setPlaySpeedRange = [s](float min, float max, float pow) {
        if (ControlUI_ScreenTimePlaySlider* p = s.get()) p->SetPlaySpeedRange(min, max, pow);
    };
    f.resetPlaySpeedMax = [s] {
        if (ControlUI_ScreenTimePlaySlider* p = s.get()) p->ResetPlaySpeedMax();
    };
}

}  // namespace CaelixControl
