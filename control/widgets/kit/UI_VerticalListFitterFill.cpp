/*
 * Runs as a late update that compares the fill height, the active row count and the spacing with
 * the values cached from the last pass, and on a difference resizes the rows and works out again
 * whether the list overflows.
 */
#include "control/widgets/kit/UI_VerticalListFitterFill.h"

#include "platform/canvas/Canvas.h"
#include "platform/canvas/LayoutElement.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Scrollbar.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

namespace CaelixControl {

void UI_VerticalListFitterFill::LateUpdate()
{
    Plat::SceneObject& content = sceneObject();
    // The first row's minimum is read once, before any row is stretched, because the writes below
    // overwrite it.
    if (first) {
        first = false;
        if (content.childCount() > 0)
            if (const auto* e = content.GetChild(0)->GetComponent<Plat::LayoutElement>()) {
                childHeight = e->minHeight();
                minHeight = e->minHeight();
            }
    }
    const float h = fillRect ? fillRect->rect().height : 0.0f;
    auto* group = GetComponent<Plat::VerticalLayoutGroup>();
    const float s = group ? group->spacing() : 0.0f;
    int n = 0;
    for (std::size_t i = 0; i < content.childCount(); ++i)
        if (content.GetChild(i)->activeSelf()) ++n;
    Plat::ScrollRect* scroll = GetComponentInParent<Plat::ScrollRect>();
    if (h != height || n != childCount || s != spacing) {
        height = h;
        childCount = n;
        spacing = s;
        if (n > 0) {
            // With h = 400 and s = 10, three rows get (400 - 20) / 3 = 126.7 each; twenty rows
            // would get 10.5, so a minimum of 40 wins. The test for n > 0 keeps the division
            // valid.
            const float r = std::max((h - s * static_cast<float>(n - 1)) / static_cast<float>(n), minHeight);
            if (r != childHeight) {
                childHeight = r;
                for (std::size_t i = 0; i < content.childCount(); ++i) {
                    Plat::SceneObject* c = content.GetChild(i);
                    if (!c->activeSelf()) continue;
                    if (auto* e = c->GetComponent<Plat::LayoutElement>()) e->minHeight(r);
                }
            }
        }
        // Lays the new row heights out now, so the content height compared below is this frame's
        // and not the last one's.
        Plat::Canvas::ForceUpdateCanvases();
        const auto* own = GetComponent<Plat::RectTransform>();
        const Plat::RectTransform* view = scroll ? scroll->viewport() : nullptr;
        // Without a scroll view or a viewport this is false.
        hasScroll = own && view && view->rect().height < own->rect().height - 1.0f;
    }
    if (scroll && scroll->verticalScrollbar) scroll->verticalScrollbar->sceneObject().SetActive(hasScroll);
}

}  // namespace CaelixControl
