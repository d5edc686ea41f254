/*
 * Lets a button that lies on a slider act as part of it. Init finds the slider above and its
 * companion, and the pointer handlers run the button's own reaction first, then hand the event to
 * the companion. Hover is held on during a drag, while pendingOver follows the real pointer for
 * UpdateOver to restore.
 */
#include "ui/UIButtonSlider.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace Caelix::UI {

bool UIButtonSlider::Init()
{
    // A slider or companion destroyed since is looked for again.
    if (initDone && slider_ && addon_) return true;
    initDone = false;
    Plat::Slider* found = GetComponentInParent<Plat::Slider>(true);
    slider_ = found;
    if (!found) return false;
    // An existing companion is reused, so several buttons on one slider share it and its drag
    // state.
    UISliderAddon* addon = found->GetComponent<UISliderAddon>();
    if (!addon) addon = found->sceneObject().AddComponent<UISliderAddon>();
    addon_ = addon;
    initDone = true;
    return true;
}

Plat::Slider* UIButtonSlider::slider()
{
    if (!Init()) {
        Plat::Log::Error("Slider not found for UIButtonSlider");
        return nullptr;
    }
    return slider_.get();
}

UISliderAddon* UIButtonSlider::sliderAddon() { return Init() ? addon_.get() : nullptr; }

void UIButtonSlider::UpdateOver()
{
    Init();
    if (dragging || (addon_ && addon_->dragging()))
        over().v(true);
    else
        over().v(pendingOver);
}

void UIButtonSlider::LateUpdate()
{
    Init();
    UIButton::LateUpdate();
}

void UIButtonSlider::OnPointerDown(Plat::PointerEventData& e)
{
    Init();
    UIButton::OnPointerDown(e);
    // The drag state starts at the press, not at OnBeginDrag, so hover holds even before the
    // pointer moves.
    dragging = true;
    if (addon_) addon_->HandOn(&UISliderAddon::OnPointerDown, e);
}

void UIButtonSlider::OnPointerUp(Plat::PointerEventData& e)
{
    Init();
    UIButton::OnPointerUp(e);
    dragging = false;
    // The companion gets the release before UpdateOver asks whether it is still dragging; the
    // other way round, hover could stay on.
    if (addon_) addon_->HandOn(&UISliderAddon::OnPointerUp, e);
    UpdateOver();
}

void UIButtonSlider::OnPointerEnter(Plat::PointerEventData& e)
{
    Init();
    if (dragging || (addon_ && addon_->dragging())) {
        UpdateOver();
    } else {
        UIButton::OnPointerEnter(e);
        if (addon_) addon_->HandOn(&UISliderAddon::OnPointerEnter, e);
    }
    pendingOver = true;
}

void UIButtonSlider::OnPointerExit(Plat::PointerEventData& e)
{
    Init();
    if (dragging || (addon_ && addon_->dragging())) {
        UpdateOver();
    } else {
        UIButton::OnPointerExit(e);
        if (addon_) addon_->HandOn(&UISliderAddon::OnPointerExit, e);
    }
    pendingOver = false;
}

void UIButtonSlider::OnPointerClick(Plat::PointerEventData&)
{
    Init();
    // Each press sets dragging, so a click gets through only when OnPointerUp has cleared it
    // first.
    if (!dragging && clickType == ClickType::Click) ClickTrigger();
}

void UIButtonSlider::OnBeginDrag(Plat::PointerEventData& e)
{
    // A true Init means both references are set, so the companion needs no null test here, unlike
    // in the press and hover handlers, which also work without a slider.
    if (Init()) addon_->HandOn(&UISliderAddon::OnBeginDrag, e);
}

void UIButtonSlider::OnDrag(Plat::PointerEventData& e)
{
    if (Init()) addon_->HandOn(&UISliderAddon::OnDrag, e);
}

void UIButtonSlider::OnEndDrag(Plat::PointerEventData& e)
{
    if (Init()) addon_->HandOn(&UISliderAddon::OnEndDrag, e);
}

void UIButtonSlider::OnScroll(Plat::PointerEventData& e)
{
    if (Init()) addon_->HandOn(&UISliderAddon::OnScroll, e);
}

}  // namespace Caelix::UI
