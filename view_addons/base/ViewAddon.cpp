/*
 * Switches an add-on's registration to match its state. Init, OnEnable and OnDisable all end in
 * RegisterCheck, which calls the virtual Register or Unregister only on a change; overrides need
 * to call the base versions, which set the flag it compares.
 */
#include "view_addons/base/ViewAddon.h"

#include "engine/View.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldList.h"

namespace Caelix::ViewAddons {

void ViewAddon::Init(View& v)
{
    if (initDone) return;
    view = &v;
    // Set first, because RegisterCheck returns at once while this is false.
    initDone = true;
    RegisterCheck();
}

void ViewAddon::Register() { registered = true; }

void ViewAddon::Unregister() { registered = false; }

void ViewAddon::RegisterCheck()
{
    if (!initDone) return;
    const bool on = isActiveAndEnabled();
    if (on && !registered) {
        Register();
    } else if (!on && registered) {
        Unregister();
    }
}

std::string_view ViewAddon::FullTypeName() const
{
    if (const Plat::ComponentType* t = Plat::ComponentRegistry::Global().FindFor(*this)) return t->name;
    return "Caelix.ViewAddons.ViewAddon";
}

void ViewAddon::OnEnable() { RegisterCheck(); }

void ViewAddon::OnDisable() { RegisterCheck(); }

void ViewAddon::Describe(Plat::FieldList& fields) { fields.Add("view", &ViewAddon::view); }

}  // namespace Caelix::ViewAddons
