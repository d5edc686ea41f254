#pragma once
// Adding and removing an add-on's element among the view target's children,
// the elements the view attaches in every update (each listed once).

#include "engine/Element.h"
#include "engine/View.h"

namespace Caelix::ViewAddons {

inline void AddTargetChild(View& view, Element* element)
{
    if (element && !view.IsTargetChild(element)) view.target().childs.emplace_back(element);
}

inline void RemoveTargetChild(View& view, const Element* element)
{
    auto& childs = view.target().childs;
    for (std::size_t i = 0; i < childs.size(); ++i) {
        if (childs[i].get() == element) {
            childs.erase(childs.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

}  // namespace Caelix::ViewAddons
