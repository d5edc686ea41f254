/*
 * Fills a component registry with the kit's types, one template call for each. Add asks the
 * registry for the C++ type first and registers it under a prefixed name only when it is absent,
 * which is what makes a second run harmless.
 */
#include "control/widgets/kit/KitComponents.h"

#include "control/widgets/kit/CanvasScalerAdvanced.h"
#include "control/widgets/kit/ControlUI_PopupScreen.h"
#include "control/widgets/kit/ControlUI_Zoombar.h"
#include "control/widgets/kit/Panels.h"
#include "control/widgets/kit/ScrollAids.h"
#include "control/widgets/kit/TechUI_25D_PanelRotate.h"
#include "control/widgets/kit/TechUI_ButtonHover.h"
#include "control/widgets/kit/TechUI_ValueArrow.h"
#include "control/widgets/kit/UI_Stats_Element.h"
#include "control/widgets/kit/UI_VerticalListFitterFill.h"
#include "platform/core/ComponentRegistry.h"

#include <string>

namespace CaelixControl {

namespace {

// The check goes by typeid, not by name: a type that is already registered keeps its entry, and
// the name passed here is then ignored. For example, UI_Button with "UI_Button" is entered as
// "CaelixControl.UI_Button".
template <class T>
void Add(Plat::ComponentRegistry& r, const char* name)
{
    if (!r.Find(typeid(T))) r.Register<T>(std::string("CaelixControl.") + name);
}

}  // namespace

// Each type stands beside its name as a plain string, and the compiler does not check that the two
// agree. A new component needs its own line here. Changing a string changes the registered name,
// so scene files that use the former one would no longer match it.
void RegisterControlWidgetKitComponents(Plat::ComponentRegistry& r)
{
    Add<UI_Stats_Element>(r, "UI_Stats_Element");
    Add<UI_Stats_Element_Tween>(r, "UI_Stats_Element_Tween");
    Add<UI_Stats_ValueManager>(r, "UI_Stats_ValueManager");
    Add<UI_Stats_ValueManager_2Switch>(r, "UI_Stats_ValueManager_2Switch");
    Add<TechUI_ButtonHover>(r, "TechUI_ButtonHover");
    Add<UI_Button>(r, "UI_Button");
    Add<TechUI_25D_ButtonHover>(r, "TechUI_25D_ButtonHover");
    Add<SimpleButton>(r, "SimpleButton");
    Add<TechUI_ValueArrow>(r, "TechUI_ValueArrow");
    Add<UI_TweenOpener>(r, "UI_TweenOpener");
    Add<TechUI_HideOnTime>(r, "TechUI_HideOnTime");
    Add<UI_AutoHide>(r, "UI_AutoHide");
    Add<TechUI_25D_PanelRotate>(r, "TechUI_25D_PanelRotate");
    Add<UI_ScrollRect_InteractableItem>(r, "UI_ScrollRect_InteractableItem");
    Add<UI_ScrollRect_InteractableItemControl>(r, "UI_ScrollRect_InteractableItemControl");
    Add<UI_ScrollRect_ScrollToTop>(r, "UI_ScrollRect_ScrollToTop");
    Add<UI_Slider_InteractableItem>(r, "UI_Slider_InteractableItem");
    Add<UI_VerticalListFitterFill>(r, "UI_VerticalListFitterFill");
    Add<CanvasScalerAdvanced>(r, "CanvasScalerAdvanced");
    Add<ControlUI_Zoombar>(r, "ControlUI_Zoombar");
    Add<ControlUI_Zoombar_Slider>(r, "ControlUI_Zoombar_Slider");
    Add<ControlUI_Zoombar_Topic>(r, "ControlUI_Zoombar_Topic");
    Add<ControlUI_Zoombar_TopicList>(r, "ControlUI_Zoombar_TopicList");
    Add<ControlUI_PopupScreen>(r, "ControlUI_PopupScreen");
    Add<ControlUI_Popup_Button>(r, "ControlUI_Popup_Button");
    Add<ControlUI_Popup_CntCustom>(r, "ControlUI_Popup_CntCustom");
    Add<ControlUI_Popup_CntDisableDeviceOrientation>(r, "ControlUI_Popup_CntDisableDeviceOrientation");
    Add<ControlUI_Popup_CntExitApp>(r, "ControlUI_Popup_CntExitApp");
    Add<ControlUI_Popup_CntLoadingWithCancel>(r, "ControlUI_Popup_CntLoadingWithCancel");
}

}  // namespace CaelixControl
