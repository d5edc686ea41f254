#pragma once
// Caelix::UI::UIScrollbarAddon: a companion on a scroll view's scrollbar
// that reports when the bar is dragged, so that the buttons in the view
// (UIButtonScrollRect) hold their hover while it moves. `scrollbars` lists
// the enabled companions. Main thread only.

#include "platform/canvas/EventHandlers.h"
#include "platform/core/Behaviour.h"

#include <vector>

namespace Caelix::UI {

class UIScrollbarAddon : public Plat::Behaviour, public Plat::IBeginDragHandler, public Plat::IEndDragHandler {
public:
    static inline std::vector<UIScrollbarAddon*> scrollbars;
    bool dragging = false;

    void SetDragging(bool b);
    void OnBeginDrag(Plat::PointerEventData& e) override;
    void OnEndDrag(Plat::PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Caelix::UI
