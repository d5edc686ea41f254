#pragma once
// Caelix::UI::UIButtonSlider: a button on a slider (its handle, a label on
// it). Its press, release, hover and drags go to the slider's companion
// (UISliderAddon, added to the slider when missing) and so to the slider;
// it stays hovered while the slider is dragged, shows the real hover after
// the release, and clicks only when no drag is under way. Main thread only.

#include "platform/canvas/Slider.h"
#include "ui/UISliderAddon.h"
#include "ui/base/UIButton.h"

namespace Caelix::UI {

class UIButtonSlider : public UIButton,
                       public Plat::IBeginDragHandler,
                       public Plat::IDragHandler,
                       public Plat::IEndDragHandler,
                       public Plat::IScrollHandler {
public:
    bool initDone = false;
    bool dragging = false;
    bool pendingOver = false;

    bool Init();
    // Logs "Slider not found for UIButtonSlider" when there is none.
    Plat::Slider* slider();
    UISliderAddon* sliderAddon();
    void UpdateOver();

    void OnPointerEnter(Plat::PointerEventData& e) override;
    void OnPointerExit(Plat::PointerEventData& e) override;
    void OnPointerDown(Plat::PointerEventData& e) override;
    void OnPointerUp(Plat::PointerEventData& e) override;
    void OnPointerClick(Plat::PointerEventData& e) override;
    void OnBeginDrag(Plat::PointerEventData& e) override;
    void OnDrag(Plat::PointerEventData& e) override;
    void OnEndDrag(Plat::PointerEventData& e) override;
    void OnScroll(Plat::PointerEventData& e) override;

protected:
    void LateUpdate() override;

private:
    // Read null once destroyed; Init then looks again.
    Plat::Ref<Plat::Slider> slider_;
    Plat::Ref<UISliderAddon> addon_;
};

}  // namespace Caelix::UI
