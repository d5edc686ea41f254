/*
 * Recomputes the enableElement flag of the view's bodies just before the view attaches its
 * elements. BeforeElementsAttach, hooked to the view's event by Register, applies its rules in
 * rising priority: disabled types and ids, then re-enabled ids, then the selected or last selected
 * body. The flags are written afresh at each run, so the setters just edit the lists and take
 * effect at the next attach. The type list has a custom scene-file field because it is stored by
 * name.
 */
#include "view_addons/enablers/BodiesEnabler.h"

#include "engine/PointerEvents.h"
#include "engine/View.h"
#include "platform/core/FieldList.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace Caelix::ViewAddons {

void BodiesEnabler::Register()
{
    ViewAddon::Register();
    if (!view) return;
    // Removing the handler first keeps it subscribed once if Register runs again.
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
    for (Body* b : view->elementsAll.bodies) {
        if (!b) continue;
        // Overwrites whatever the flag held before, so a body dropped from both lists comes back
        // by itself at the next attach.
        b->enableElement = std::find(disableTypes.begin(), disableTypes.end(), b->type) == disableTypes.end() &&
                           std::find(disableIDs.begin(), disableIDs.end(), b->id) == disableIDs.end();
    }
    // A second pass, because a re-enabled id must win over both its own entry in disableIDs and
    // its disabled type.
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
            // Any new selection ends the hold on the former body; selecting something that is not
            // a body leaves nothing remembered.
            lastSelBody = nullptr;
            Element* e = sel.GetElementOrCreatedGroupKeyElement();
            if (Body* b = e ? e->body() : nullptr) {
                b->enableElement = true;
                if (!showLastSelBody) return;
                lastSelBody = b;
            }
        }
    }
    // With an empty selection, this keeps the body remembered from an earlier run enabled even if
    // its type or id is disabled.
    if (showLastSelBody && lastSelBody)
        lastSelBody->enableElement = true;
    else
        lastSelBody = nullptr;
}

namespace {

// The body types by name, in the order of their values.
constexpr const char* kBodyTypeNames[] = {"Planet", "Moon", "Dwarf", "Star", "Comet", "Spacecraft", "Other"};

// "disableTypes": a list of body type names or values; one unknown entry
// refuses the list.
Plat::FieldInfo DisableTypesField()
{
    using Json = nlohmann::json;
    Plat::FieldInfo f;
    f.name = "disableTypes";
    f.read = [](Plat::Component& c, const Json& j, Plat::FieldContext&) {
        auto* e = dynamic_cast<BodiesEnabler*>(&c);
        if (!e || !j.is_array()) return false;
        // Entries gather in a local list, so a refused array leaves the component's list as it
        // was. For example ["Moon", 4] gives the values 1 and 4, while ["Moon", 7] is refused
        // because the accepted numbers are 0 to 6.
        std::vector<Body::BodyType> types;
        for (const Json& item : j) {
            int value = -1;
            if (item.is_string()) {
                for (int k = 0; k < static_cast<int>(std::size(kBodyTypeNames)); ++k)
                    if (item.get<std::string>() == kBodyTypeNames[k]) value = k;
            } else if (item.is_number_integer()) {
                // Read as 64 bits so that the range test comes before the narrowing cast to int.
                const auto v = item.get<std::int64_t>();
                if (v >= 0 && v < static_cast<std::int64_t>(std::size(kBodyTypeNames))) value = static_cast<int>(v);
            }
            if (value < 0) return false;
            types.push_back(static_cast<Body::BodyType>(value));
        }
        e->disableTypes = std::move(types);
        return true;
    };
    f.write = [](const Plat::Component& c) {
        auto* e = dynamic_cast<const BodiesEnabler*>(&c);
        Json out = Json::array();
        if (e) {
            for (Body::BodyType t : e->disableTypes) {
                const auto k = static_cast<std::size_t>(t);
                out.push_back(k < std::size(kBodyTypeNames) ? Json(kBodyTypeNames[k]) : Json(static_cast<int>(t)));
            }
        }
        return out;
    };
    f.copy = [](Plat::Component& dst, const Plat::Component& src, const Plat::RemapTable&) {
        auto* d = dynamic_cast<BodiesEnabler*>(&dst);
        auto* s = dynamic_cast<const BodiesEnabler*>(&src);
        if (d && s) d->disableTypes = s->disableTypes;
    };
    return f;
}

}  // namespace

void BodiesEnabler::Describe(Plat::FieldList& f)
{
    ViewAddon::Describe(f);
    f.Custom(DisableTypesField());
    f.Add("disableIDs", &BodiesEnabler::disableIDs);
    f.Add("reemnableIDs", &BodiesEnabler::reemnableIDs);
    f.Add("showLastSelBody", &BodiesEnabler::showLastSelBody);
}

}  // namespace Caelix::ViewAddons
