/*
 * Sets enableElement on the view's deep-sky objects before each attach, with the same order of
 * rules as the body enabler: the general setting first, then the listed ids, then the selected or
 * last selected object, each later step overriding the earlier ones. Register subscribes
 * BeforeElementsAttach to the view's event, and ReenableIDs just edits the list that the next run
 * reads.
 */
#include "view_addons/enablers/DSOEnabler.h"

#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "platform/core/FieldList.h"
#include "view_addons/enablers/BodiesEnabler.h"

#include <algorithm>

namespace Caelix::ViewAddons {

void DSOEnabler::Register()
{
    ViewAddon::Register();
    if (!view) return;
    view->onUpdateView_BeforeElementsAttach -= {this, &DSOEnabler::BeforeElementsAttach};
    view->onUpdateView_BeforeElementsAttach += {this, &DSOEnabler::BeforeElementsAttach};
}

void DSOEnabler::Unregister()
{
    ViewAddon::Unregister();
    if (view) view->onUpdateView_BeforeElementsAttach -= {this, &DSOEnabler::BeforeElementsAttach};
}

void DSOEnabler::ReenableIDs(const std::string& id, bool enable) { SetListed(reemnableIDs, id, enable); }

void DSOEnabler::BeforeElementsAttach()
{
    if (!view) return;
    // The catalogue beyond the Messier list, one batch, follows the same
    // setting as the Messier objects.
    if (DeepSpace::DSOField* f = field.get()) f->shown = !disableMessierObjects;
    for (DeepSpace::DSO* d : view->elementsAll.dso) {
        // An object without a Messier record passes whatever the setting; one with a record passes
        // while disableMessierObjects is false.
        if (d) d->enableElement = !d->messier() || !disableMessierObjects;
    }
    if (!reemnableIDs.empty()) {
        for (DeepSpace::DSO* d : view->elementsAll.dso) {
            if (d && std::find(reemnableIDs.begin(), reemnableIDs.end(), d->id) != reemnableIDs.end())
                d->enableElement = true;
        }
    }
    if (!showLastSelDSO) lastSelDSO = nullptr;
    if (PointerEvents* p = view->pointerEvents.get()) {
        const Element::Target& sel = p->GetElementSel();
        if (sel.IsNonEmpty()) {
            // Cleared before the type test, so selecting something other than a deep-sky object
            // also releases the former one.
            lastSelDSO = nullptr;
            Element* e = sel.GetElementOrCreatedGroupKeyElement();
            if (DeepSpace::DSO* d = e ? e->dso() : nullptr) {
                d->enableElement = true;
                if (!showLastSelDSO) return;
                lastSelDSO = d;
            }
        }
    }
    if (showLastSelDSO && lastSelDSO)
        lastSelDSO->enableElement = true;
    else
        lastSelDSO = nullptr;
}

void DSOEnabler::Describe(Plat::FieldList& f)
{
    ViewAddon::Describe(f);
    f.Add("disableMessierObjects", &DSOEnabler::disableMessierObjects);
    f.Add("showLastSelDSO", &DSOEnabler::showLastSelDSO);
    f.Add("reemnableIDs", &DSOEnabler::reemnableIDs);
    f.Add("field", &DSOEnabler::field);
}

}  // namespace Caelix::ViewAddons
