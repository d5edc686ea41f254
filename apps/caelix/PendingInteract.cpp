/*
 * Reports an interaction mode under a name held in a described field.
 */
#include "apps/caelix/PendingInteract.h"

#include "platform/core/FieldList.h"

namespace Caelix::Program {

std::string_view PendingInteract::FullTypeName() const
{
    // A non-empty name is returned without a copy, so the view must not outlive this object.
    return typeName.empty() ? std::string_view("Caelix.Program.PendingInteract") : std::string_view(typeName);
}

void PendingInteract::Describe(Plat::FieldList& f)
{
    ViewInteract::Describe(f);
    f.Add("typeName", &PendingInteract::typeName);
}

}  // namespace Caelix::Program
