/*
 * Lets a described field choose the type name this add-on reports.
 */
#include "apps/caelix/PendingAddon.h"

#include "platform/core/FieldList.h"

namespace Caelix::Program {

std::string_view PendingAddon::FullTypeName() const
{
    // The view borrows typeName's storage, so changing that string can invalidate it.
    return typeName.empty() ? std::string_view("Caelix.Program.PendingAddon") : std::string_view(typeName);
}

void PendingAddon::Describe(Plat::FieldList& f)
{
    ViewAddon::Describe(f);
    f.Add("typeName", &PendingAddon::typeName);
}

}  // namespace Caelix::Program
