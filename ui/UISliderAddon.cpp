/*
 * Tracks press and hover in flags, where over_ is the hover shown and pendingOver the real one;
 * the two can differ while a drag lasts. Handlers run either directly or through HandOn, which
 * marks the event as coming from a child. Only marked events are forwarded, since the slider would
 * otherwise handle its own events twice.
 */
#include "ui/UISliderAddon.h"

#include "platform/core/SceneObject.h"
#include "ui/UIButtonSlider.h"

namespace Caelix::UI {
namespace {

// Searches depth first below the object; the object itself is not tested.
UIButtonSlider* FindButton(Plat::SceneObject& o)
{
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        Plat::SceneObject* c = o.GetChild(i);
        if (!c) continue;
        if (auto* b = c->GetComponent<UIButtonSlider>()) return b;
        if (auto* b = FindButton(*c)) return b;
    }
    return nullptr;
}

}  // namespace

Plat::Slider* UISliderAddon::slider()
{
    if (!slider_) slider_ = GetComponent<Plat::Slider>();
    return slider_.get();
}

void UISliderAddon::HandOn(void (UISliderAddon::*handler)(Plat::PointerEventData&), Plat::PointerEventData& e)
{
    // Restoring the old value instead of false keeps the mark of an outer HandOn when calls nest.
    const bool was = handingOn_;
    handingOn_ = true;
    (this->*handler)(e);
    handingOn_ = was;
}

void UISliderAddon::OnPointerDown(Plat::PointerEventData& e)
{
    dragging_ = true;
    if (handingOn_)
        if (Plat::Slider* s = slider()) s->OnPointerDown(e);
}

void UISliderAddon::OnPointerUp(Plat::PointerEventData& e)
{
    dragging_ = false;
    // If the pointer left during the drag, over_ is still true and pendingOver false; the release
    // brings them together before the button updates.
    over_ = pendingOver;
    if (UIButtonSlider* b = FindButton(sceneObject())) b->UpdateOver();
    if (handingOn_)
        if (Plat::Slider* s = slider()) s->OnPointerUp(e);
}

void UISliderAddon::OnPointerEnter(Plat::PointerEventData& e)
{
    if (!dragging_) over_ = true;
    pendingOver = true;
    if (handingOn_)
        if (Plat::Slider* s = slider()) s->OnPointerEnter(e);
}

void UISliderAddon::OnPointerExit(Plat::PointerEventData& e)
{
    if (!dragging_) over_ = false;
    pendingOver = false;
    if (handingOn_)
        if (Plat::Slider* s = slider()) s->OnPointerExit(e);
}

void UISliderAddon::OnDrag(Plat::PointerEventData& e)
{
    if (handingOn_)
        if (Plat::Slider* s = slider()) s->OnDrag(e);
}

}  // namespace Caelix::UI
