/*
 * Describes both fit modes as enum fields with named values.
 */
#include "platform/canvas/ContentSizeFitter.h"

#include "platform/core/FieldList.h"

namespace Plat {

void ContentSizeFitter::Describe(FieldList& f)
{
    using M = FitMode;
    // The first entry's written-out pair type fixes the list's element type; the others convert to
    // it.
    const auto names = {std::pair<std::string_view, M>{"Unconstrained", M::Unconstrained},
                        {"MinSize", M::MinSize},
                        {"PreferredSize", M::PreferredSize}};
    f.Enum("horizontalFit", &ContentSizeFitter::horizontalFit_, names);
    f.Enum("verticalFit", &ContentSizeFitter::verticalFit_, names);
}

}  // namespace Plat
