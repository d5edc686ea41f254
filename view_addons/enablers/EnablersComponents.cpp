/*
 * Registers Schematizer with the component registry under its full type name, the string that
 * identifies it there.
 */
#include "view_addons/enablers/EnablersComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "view_addons/enablers/Schematizer.h"

namespace Caelix {

void RegisterViewAddonsEnablersComponents(Plat::ComponentRegistry& r)
{
    using namespace ViewAddons;
    r.Register<Schematizer>("Caelix.ViewAddons.Schematizer");
}

}  // namespace Caelix
