/*
 * Fills a component registry with the canvas's classes, giving each a "Plat." name under which it
 * is registered. One function takes the canvas itself with its rectangles, graphics, layout and
 * fitting components and the event system, the other the interactive widgets. Neither keeps state:
 * both write to the registry they are given and return.
 */
#include "platform/canvas/AspectRatioFitter.h"
#include "platform/canvas/ContentSizeFitter.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/GridLayoutGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RawImage.h"
#include "platform/canvas/RectMask.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/canvas/CanvasComponents.h"
#include "platform/canvas/RecycledScrollList.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Scrollbar.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/Slider.h"

namespace Plat {

void RegisterCanvasComponents(ComponentRegistry& r)
{
    // Where a second argument stands, it names the function that describes the class's fields;
    // entries without one leave that to Register.
    r.Register<Canvas>("Plat.Canvas");
    r.Register<CanvasScaler>("Plat.CanvasScaler");
    r.Register<RectTransform>("Plat.RectTransform");
    r.Register<Image>("Plat.Image");
    r.Register<RawImage>("Plat.RawImage");
    r.Register<CanvasGroup>("Plat.CanvasGroup");
    r.Register<RectMask>("Plat.RectMask");
    r.Register<LayoutElement>("Plat.LayoutElement");
    // Both directions share the Describe of HorizontalOrVerticalLayoutGroup, so a field added
    // there shows up under both names.
    r.Register<HorizontalLayoutGroup>("Plat.HorizontalLayoutGroup", &HorizontalOrVerticalLayoutGroup::Describe);
    r.Register<VerticalLayoutGroup>("Plat.VerticalLayoutGroup", &HorizontalOrVerticalLayoutGroup::Describe);
    r.Register<GridLayoutGroup>("Plat.GridLayoutGroup");
    r.Register<AspectRatioFitter>("Plat.AspectRatioFitter");
    r.Register<ContentSizeFitter>("Plat.ContentSizeFitter", &ContentSizeFitter::Describe);
    r.Register<EventSystem>("Plat.EventSystem");
}

}  // namespace Plat

namespace Plat {

void RegisterCanvasWidgets(ComponentRegistry& r)
{
    // The widgets here all name their own Describe explicitly.
    r.Register<Slider>("Plat.Slider", &Slider::Describe);
    r.Register<InputField>("Plat.InputField", &InputField::Describe);
    r.Register<Scrollbar>("Plat.Scrollbar", &Scrollbar::Describe);
    r.Register<ScrollRect>("Plat.ScrollRect", &ScrollRect::Describe);
    r.Register<RecycledScrollList>("Plat.RecycledScrollList", &RecycledScrollList::Describe);
}

}  // namespace Plat
