/*
 * Ties a mode to its view's start event and carries the pending-reset flag from one activation to
 * the next.
 */
#include "view_addons/interact/ViewInteract.h"

#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "platform/core/FieldList.h"

namespace Caelix::ViewAddons {

PointerEvents* ViewInteract::pointerEvents() const
{
    View* v = view.get();
    return v ? v->pointerEvents.get() : nullptr;
}

void ViewInteract::Register()
{
    ViewAddon::Register();
    if (View* v = view.get()) v->onUpdateView_Start += {this, &ViewInteract::UpdateViewPosition};
}

void ViewInteract::Unregister()
{
    ViewAddon::Unregister();
    if (View* v = view.get()) v->onUpdateView_Start -= {this, &ViewInteract::UpdateViewPosition};
    // Set even when the view is gone, so the next activation starts fresh.
    reset = true;
}

void ViewInteract::Reset()
{
    // Cleared first and without needing a view; with none, the field of view is simply left alone.
    reset = false;
    if (View* v = view.get()) v->SetCameraFOV(60.0f);
}

void ViewInteract::UpdateViewPosition()
{
    if (reset) Reset();
}

void ViewInteract::Describe(Plat::FieldList& fields)
{
    ViewAddon::Describe(fields);
    fields.Add("reset", &ViewInteract::reset);
}

}  // namespace Caelix::ViewAddons
