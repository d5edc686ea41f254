/*
 * Enters the canvas's controls in the component registry, each under a string name with its
 * Describe function.
 */
#include "platform/canvas/CanvasWidgets.h"

#include "platform/canvas/RecycledScrollList.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Scrollbar.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/Slider.h"
#include "platform/core/ComponentRegistry.h"

namespace Plat {

void RegisterCanvasWidgets(ComponentRegistry& r)
{
    // Scene files refer to a control by this string, so renaming one breaks the files that use it.
    r.Register<Slider>("Plat.Slider", &Slider::Describe);
    r.Register<InputField>("Plat.InputField", &InputField::Describe);
    r.Register<Scrollbar>("Plat.Scrollbar", &Scrollbar::Describe);
    r.Register<ScrollRect>("Plat.ScrollRect", &ScrollRect::Describe);
    r.Register<RecycledScrollList>("Plat.RecycledScrollList", &RecycledScrollList::Describe);
}

}  // namespace Plat
