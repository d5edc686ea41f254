#pragma once
// Caelix::UI::UISliderAddon: a companion on a slider's own object that
// tracks whether the slider is pressed (dragging) and hovered, holding the
// hover while a drag lasts and showing the real one after the release. The
// buttons on the slider (UIButtonSlider) hand their events to it with
// HandOn, which passes them on to the slider as well (events on the
// slider's own object reach the slider directly). Settings and volume
// sliders derive from it and call the base handlers. Main thread only.

#include "platform/canvas/EventHandlers.h"
#include "platform/canvas/Slider.h"
#include "platform/core/Behaviour.h"

namespace Caelix::UI {

class UISliderAddon : public Plat::Behaviour,
                      public Plat::IPointerUpHandler,
                      public Plat::IPointerDownHandler,
                      public Plat::IPointerEnterHandler,
                      public Plat::IPointerExitHandler,
                      public Plat::IBeginDragHandler,
                      public Plat::IDragHandler,
                      public Plat::IEndDragHandler,
                      public Plat::IScrollHandler {
public:
    bool dragging() const { return dragging_; }
    bool over() const { return over_; }
    Plat::Slider* slider();

    void OnPointerUp(Plat::PointerEventData& e) override;
    void OnPointerDown(Plat::PointerEventData& e) override;
    void OnPointerEnter(Plat::PointerEventData& e) override;
    void OnPointerExit(Plat::PointerEventData& e) override;
    void OnBeginDrag(Plat::PointerEventData&) override {}
    void OnDrag(Plat::PointerEventData& e) override;
    void OnEndDrag(Plat::PointerEventData&) override {}
    void OnScroll(Plat::PointerEventData&) override {}

    // Runs a handler for an event that arrived on a child.
    void HandOn(void (UISliderAddon::*handler)(Plat::PointerEventData&), Plat::PointerEventData& e);

protected:
    // Whether the event being handled came from a child (the slider did not get it).
    bool handingOn() const { return handingOn_; }

    bool dragging_ = false;
    bool over_ = false;
    bool pendingOver = false;

private:
    // Read null once destroyed; slider() then looks again.
    Plat::Ref<Plat::Slider> slider_;
    bool handingOn_ = false;
};

}  // namespace Caelix::UI
