/*
 * Writes switches straight to the bodies' flags at the moment of the call, with no event
 * subscription, so a body added later keeps its own flags until a switch is called again.
 */
#include "view_addons/enablers/FastOptions.h"

#include "engine/View.h"
#include "platform/core/FieldList.h"
#include "sky/StarsGroup.h"

namespace Caelix::ViewAddons {

void FastOptions::Register()
{
    ViewAddon::Register();
    ShowBodyType(Body::BodyType::Comet, false);
}

void FastOptions::ShowBodyType(Body::BodyType type, bool show)
{
    if (!view) return;
    for (Body* b : view->elementsAll.bodies) {
        if (b && b->type == type) b->enableElement = show;
    }
    // Covers star bodies that hang under the group, through its childs list.
    if (Stars::StarsGroup* g = view->elementsAll.starsGroup) {
        for (const auto& child : g->childs) {
            Element* e = child.get();
            Body* b = e ? e->body() : nullptr;
            if (b && b->type == type) b->enableElement = show;
        }
    }
}

void FastOptions::ShowBodyPathLines(bool show)
{
    if (show == showBodyPathLines) return;
    // Stored before the view test, so the value is remembered even without a view.
    showBodyPathLines = show;
    if (!view) return;
    for (Body* b : view->elementsAll.bodies) {
        if (b) b->enablePathLine = show;
    }
}

void FastOptions::Describe(Plat::FieldList& f)
{
    ViewAddon::Describe(f);
    f.Add("showBodyPathLines", &FastOptions::showBodyPathLines);
}

}  // namespace Caelix::ViewAddons
