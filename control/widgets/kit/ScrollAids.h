#pragma once
// Helpers between the Control widgets and the canvas's scroll views and
// sliders:
//   UI_ScrollRect_InteractableItem         beside a widget in a scroll view:
//       hands its drags and wheel to the scroll view, and while any item of
//       the list is dragged freezes every widget of the list (disabled with
//       its states kept, so nothing clicks) and tracks hover aside; when the
//       drag ends each widget shows hover exactly where the pointer is and
//       none stays pressed.
//   UI_ScrollRect_InteractableItemControl  on the scroll view: its items.
//   UI_ScrollRect_ScrollToTop              back to the start when enabled:
//       the top of a vertical list, the left end of a horizontal one.
//   UI_Slider_InteractableItem             on a slider's child: its pointer
//       events go on to the slider, so dragging a label moves the slider.
// Main thread only.

#include "platform/canvas/EventHandlers.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <functional>
#include <vector>

namespace Plat {
class ScrollRect;
class Slider;
}  // namespace Plat

namespace CaelixControl {

class UI_Stats_Element;
struct UI_Stats;
class UI_ScrollRect_InteractableItemControl;

class UI_ScrollRect_InteractableItem : public Plat::Behaviour,
                                       public Plat::IInitializePotentialDragHandler,
                                       public Plat::IBeginDragHandler,
                                       public Plat::IDragHandler,
                                       public Plat::IEndDragHandler,
                                       public Plat::IScrollHandler,
                                       public Plat::IPointerEnterHandler,
                                       public Plat::IPointerExitHandler {
public:
    // An item's own action: the lists act through their widgets' clicks, so
    // none sets or runs it.
    std::function<void(UI_ScrollRect_InteractableItem&)> ButtonAction;
    bool dragging = false;
    bool draggingAny = false;

    UI_Stats_Element* statsElement();
    UI_Stats& stats();
    UI_ScrollRect_InteractableItemControl* itemCreator();
    void itemCreator(UI_ScrollRect_InteractableItemControl* control);
    Plat::ScrollRect* scrollRect();
    // The list's items (empty without a list).
    const std::vector<Plat::Ref<UI_ScrollRect_InteractableItem>>& items();

    void SetDragging(bool d);
    void SetDraggingAny(bool a);

    void OnInitializePotentialDrag(Plat::PointerEventData& e) override;
    void OnBeginDrag(Plat::PointerEventData& e) override;
    void OnDrag(Plat::PointerEventData& e) override;
    void OnEndDrag(Plat::PointerEventData& e) override;
    void OnScroll(Plat::PointerEventData& e) override;
    void OnPointerEnter(Plat::PointerEventData& e) override;
    void OnPointerExit(Plat::PointerEventData& e) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    Plat::Ref<UI_Stats_Element> _statsElement;
    Plat::Ref<UI_ScrollRect_InteractableItemControl> _itemCreator;
    bool creatorLooked_ = false;
    bool _pendingOver = false;
};

class UI_ScrollRect_InteractableItemControl : public Plat::Behaviour {
public:
    std::vector<Plat::Ref<UI_ScrollRect_InteractableItem>> items;

    Plat::ScrollRect* scrollRect();
    // Gives every widget below (inactive ones too, in hierarchy order) an
    // item of this list, once.
    void CreateItemsOnAwake();
    void AddItem(UI_ScrollRect_InteractableItem* item);
    void RemoveItem(UI_ScrollRect_InteractableItem* item);

protected:
    void Awake() override;

private:
    Plat::Ref<Plat::ScrollRect> _scrollRect;
};

class UI_ScrollRect_ScrollToTop : public Plat::Behaviour {
public:
    bool scrollPending = false;

protected:
    void OnEnable() override;
    void LateUpdate() override;
};

class UI_Slider_InteractableItem : public Plat::Behaviour,
                                   public Plat::IInitializePotentialDragHandler,
                                   public Plat::IBeginDragHandler,
                                   public Plat::IEndDragHandler,
                                   public Plat::IDragHandler,
                                   public Plat::IPointerDownHandler,
                                   public Plat::IPointerUpHandler,
                                   public Plat::IPointerEnterHandler,
                                   public Plat::IPointerExitHandler {
public:
    UI_Stats_Element* statsElement();
    void statsElement(UI_Stats_Element* e);
    // The widget's stats, or null without a widget.
    UI_Stats* stats();
    Plat::Slider* slider();
    void slider(Plat::Slider* s);

    void OnInitializePotentialDrag(Plat::PointerEventData& e) override;
    void OnBeginDrag(Plat::PointerEventData& e) override;
    void OnEndDrag(Plat::PointerEventData& e) override;
    void OnDrag(Plat::PointerEventData& e) override;
    void OnPointerDown(Plat::PointerEventData& e) override;
    void OnPointerUp(Plat::PointerEventData& e) override;
    void OnPointerEnter(Plat::PointerEventData& e) override;
    void OnPointerExit(Plat::PointerEventData& e) override;

private:
    Plat::Ref<UI_Stats_Element> _statsElement;
    bool elementLooked_ = false;
    Plat::Ref<Plat::Slider> _slider;
};

}  // namespace CaelixControl
