/*
 * Keeps the shared list of enabled scrollbar companions and has UIButtonScrollRect check again
 * whenever one starts or stops being dragged.
 */
#include "ui/UIScrollbarAddon.h"

#include "ui/UIButtonScrollRect.h"

#include <algorithm>

namespace Caelix::UI {

void UIScrollbarAddon::OnEnable()
{
    if (std::find(scrollbars.begin(), scrollbars.end(), this) == scrollbars.end()) scrollbars.push_back(this);
}

void UIScrollbarAddon::OnDisable()
{
    std::erase(scrollbars, this);
    // A bar disabled in mid-drag may get no end event, so the flag is cleared here.
    SetDragging(false);
}

void UIScrollbarAddon::SetDragging(bool b)
{
    if (dragging == b) return;
    dragging = b;
    UIButtonScrollRect::CheckDraggingAny();
}

void UIScrollbarAddon::OnBeginDrag(Plat::PointerEventData&) { SetDragging(true); }
void UIScrollbarAddon::OnEndDrag(Plat::PointerEventData&) { SetDragging(false); }

}  // namespace Caelix::UI
