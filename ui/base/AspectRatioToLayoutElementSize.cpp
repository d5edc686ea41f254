/*
 * Works out one or both sides of a size request from the parent's rectangle and writes them to the
 * layout element. LateUpdate repeats this, so a changed parent size or setting is picked up
 * without any notification. Describe lists the three settings by name.
 */
#include "ui/base/AspectRatioToLayoutElementSize.h"

#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/RectTransform.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"

#include <cmath>

namespace Caelix::UI {

void AspectRatioToLayoutElementSize::UpdateLayoutElementSize()
{
    Plat::LayoutElement* element = GetComponent<Plat::LayoutElement>();
    const Plat::SceneObject* parent = sceneObject().parent();
    const Plat::RectTransform* parentRect = parent ? parent->GetComponent<Plat::RectTransform>() : nullptr;
    if (!element || !parentRect) return;
    const float a = aspectRatio;
    const float W = parentRect->rect().width, H = parentRect->rect().height;
    // The negated comparisons also reject NaN, which a test for <= 0 would let through.
    if (!std::isfinite(a) || !(a > 0.0f) || !(W > 0.0f) || !(H > 0.0f)) return;
    // NaN marks a side that the mode leaves alone, and the writes at the end skip it.
    float width = NAN, height = NAN;
    switch (aspectMode) {
    case 1: height = W / a; break;
    case 2: width = H * a; break;
    case 3:
        // A 200 x 100 parent with a = 1.5 has ratio 2, so its height is the limit and the result
        // is 150 x 100.
        if (W / H > a) {
            height = H;
            width = H * a;
        } else {
            width = W;
            height = W / a;
        }
        break;
    case 4:
        // The same test with the results swapped: 200 x 100 with a = 1.5 gives 200 x 133.3, which
        // covers the parent.
        if (W / H > a) {
            width = W;
            height = W / a;
        } else {
            height = H;
            width = H * a;
        }
        break;
    default: return;
    }
    const bool min = layoutElementSizeType == LayoutElementSizeType::Min;
    if (!std::isnan(width)) min ? element->minWidth(width) : element->preferredWidth(width);
    if (!std::isnan(height)) min ? element->minHeight(height) : element->preferredHeight(height);
}

void AspectRatioToLayoutElementSize::Describe(Plat::FieldList& f)
{
    f.Add("aspectMode", &AspectRatioToLayoutElementSize::aspectMode);
    f.Add("aspectRatio", &AspectRatioToLayoutElementSize::aspectRatio);
    f.Enum("layoutElementSizeType", &AspectRatioToLayoutElementSize::layoutElementSizeType,
           {{"Min", AspectRatioToLayoutElementSize::LayoutElementSizeType::Min},
            {"Preferred", AspectRatioToLayoutElementSize::LayoutElementSizeType::Preferred}});
}

}  // namespace Caelix::UI
