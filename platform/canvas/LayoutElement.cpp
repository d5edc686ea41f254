/*
 * Lists the ignore flag and the six sizes for a FieldList, pairing each name with the stored
 * member itself rather than with its getter and setter.
 */
#include "platform/canvas/LayoutElement.h"

#include "platform/core/FieldList.h"

namespace Plat {

void LayoutElement::Describe(FieldList& f)
{
    f.Add("ignoreLayout", &LayoutElement::ignoreLayout_);
    f.Add("minWidth", &LayoutElement::minWidth_);
    f.Add("minHeight", &LayoutElement::minHeight_);
    f.Add("preferredWidth", &LayoutElement::preferredWidth_);
    f.Add("preferredHeight", &LayoutElement::preferredHeight_);
    f.Add("flexibleWidth", &LayoutElement::flexibleWidth_);
    f.Add("flexibleHeight", &LayoutElement::flexibleHeight_);
}

}  // namespace Plat
