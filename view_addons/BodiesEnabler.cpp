/*
 * Decides before each attach pass which bodies of a view take part. The handler runs on the view's
 * event from Register until Unregister and rewrites the enable flag of each body from the disable
 * lists. Exceptions are then layered on top in a fixed order: re-enabled ids, the selected body,
 * and the body selected last.
 */
#include "view_addons/BodiesEnabler.h"

#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "platform/core/FieldList.h"

#include <algorithm>

namespace Caelix::ViewAddons {

void BodiesEnabler::Register()
{
    ViewAddon::Register();
    if (!view) return;
    // Removing the handler first keeps a repeated Register from subscribing it twice.
    view->onUpdateView_BeforeElementsAttach -= {this, &BodiesEnabler::BeforeElementsAttach};
    view->onUpdateView_BeforeElementsAttach += {this, &BodiesEnabler::BeforeElementsAttach};
}

void BodiesEnabler::Unregister()
{
    ViewAddon::Unregister();
    if (view) view->onUpdateView_BeforeElementsAttach -= {this, &BodiesEnabler::BeforeElementsAttach};
}

void BodiesEnabler::ClearOverrides()
{
    disableTypes.clear();
    disableIDs.clear();
    reemnableIDs.clear();
}

void BodiesEnabler::DisableType(Body::BodyType type, bool disable) { SetListed(disableTypes, type, disable); }
void BodiesEnabler::DisableID(const std::string& id, bool disable) { SetListed(disableIDs, id, disable); }
void BodiesEnabler::ReenableIDs(const std::string& id, bool enable) { SetListed(reemnableIDs, id, enable); }

void BodiesEnabler::BeforeElementsAttach()
{
    if (!view) return;
    // The flag is computed afresh on each pass, so an entry taken off a list has its effect at the
    // next update.
    for (Body* b : view->elementsAll.bodies) {
        if (!b) continue;
        b->enableElement = std::find(disableTypes.begin(), disableTypes.end(), b->type) == disableTypes.end() &&
                           std::find(disableIDs.begin(), disableIDs.end(), b->id) == disableIDs.end();
    }
    // This must follow the loop above, which would otherwise overwrite it; an id on both lists
    // ends up enabled.
    if (!reemnableIDs.empty()) {
        for (Body* b : view->elementsAll.bodies) {
            if (b && std::find(reemnableIDs.begin(), reemnableIDs.end(), b->id) != reemnableIDs.end())
                b->enableElement = true;
        }
    }
    if (!showLastSelBody) lastSelBody = nullptr;
    if (PointerEvents* p = view->pointerEvents.get()) {
        const Element::Target& sel = p->GetElementSel();
        if (sel.IsNonEmpty()) {
            // A new selection drops the remembered body even when it is no body itself. An empty
            // selection leaves it alone, which is how the last body stays enabled after a
            // deselect.
            lastSelBody = nullptr;
            Element* e = sel.GetElementOrCreatedGroupKeyElement();
            if (Body* b = e ? e->body() : nullptr) {
                b->enableElement = true;
                if (!showLastSelBody) return;
                lastSelBody = b;
            }
        }
    }
    if (showLastSelBody && lastSelBody) lastSelBody->enableElement = true;
    else lastSelBody = nullptr;
}

void BodiesEnabler::Describe(Plat::FieldList& f)
{
    ViewAddon::Describe(f);
    f.Add("disableIDs", &BodiesEnabler::disableIDs);
    f.Add("reemnableIDs", &BodiesEnabler::reemnableIDs);
    f.Add("showLastSelBody", &BodiesEnabler::showLastSelBody);
}

}  // namespace Caelix::ViewAddons
