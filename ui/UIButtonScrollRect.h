#pragma once
// Caelix::UI::UIButtonScrollRect: a button in a scroll view. Drags and the
// wheel on it go to the scroll view above it; a drag it started drops its
// click when the pointer ended more than twice the view's hitScreenPercent
// of the screen height from where the drag began (always without an engine
// view above it), so a short jitter still clicks. While any scroll button
// or scrollbar (UIScrollbarAddon) is dragged, no scroll button changes its
// hover; when the drag ends each shows where the pointer really is.
// Main thread only.

#include "platform/canvas/ScrollRect.h"
#include "platform/math/Vector2.h"
#include "ui/base/UIButton.h"

#include <vector>

namespace Caelix {
class View;
}

namespace Caelix::UI {

class UIButtonScrollRect : public UIButton,
                           public Plat::IBeginDragHandler,
                           public Plat::IDragHandler,
                           public Plat::IEndDragHandler,
                           public Plat::IScrollHandler {
public:
    static inline std::vector<UIButtonScrollRect*> buttons;
    static inline bool draggingAny = false;

    // The engine's view above it (found by Init; null once destroyed).
    Plat::Ref<View> view;
    bool initDone = false;
    bool dragging = false;
    Plat::Vector2 draggingStartPosition;
    bool pendingOver = false;

    // Finds the scroll view (and the view) above; false while there is none.
    bool Init();
    // Logs "ScrollRect not found for UIButtonScrollRect" when there is none.
    Plat::ScrollRect* scrollRect();
    void SetDragging(bool b, Plat::Vector2 pointer = {});
    static void CheckDraggingAny();
    void UpdateDraggingAny();

    void OnPointerEnter(Plat::PointerEventData& e) override;
    void OnPointerExit(Plat::PointerEventData& e) override;
    void OnPointerClick(Plat::PointerEventData& e) override;
    void OnBeginDrag(Plat::PointerEventData& e) override;
    void OnDrag(Plat::PointerEventData& e) override;
    void OnEndDrag(Plat::PointerEventData& e) override;
    void OnScroll(Plat::PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // Read null once the scroll view is destroyed; Init then looks again.
    Plat::Ref<Plat::ScrollRect> scrollRect_;
};

}  // namespace Caelix::UI
