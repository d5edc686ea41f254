/*
 * Lists the spacing and the per-axis control and expand flags that rows and columns share; the
 * padding and child alignment held by LayoutGroup are not listed here.
 */
#include "platform/canvas/LayoutGroup.h"

#include "platform/core/FieldList.h"

namespace Plat {

void HorizontalOrVerticalLayoutGroup::Describe(FieldList& f)
{
    f.Add("spacing", &HorizontalOrVerticalLayoutGroup::spacing_);
    f.Add("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth_);
    f.Add("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight_);
    f.Add("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth_);
    f.Add("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight_);
}

}  // namespace Plat
