/*
 * Keeps the grid element listed in the view target's children between Register and Unregister,
 * finding it there by pointer identity. Both calls leave the list alone when the view or the
 * element is absent.
 */
#include "view_addons/overlays/SphereGridAddon.h"

#include "engine/View.h"
#include "platform/core/FieldList.h"

#include <algorithm>

namespace Caelix::ViewAddons::SphereGrid {

namespace {

void RemoveFrom(std::vector<Plat::Ref<Element>>& childs, const Element* element)
{
    childs.erase(std::remove_if(childs.begin(), childs.end(),
                                [element](const Plat::Ref<Element>& c) { return c.get() == element; }),
                 childs.end());
}

}  // namespace

void SphereGridAddon::Register()
{
    ViewAddon::Register();
    View* v = view.get();
    if (!v || !gridElement) return;
    auto& childs = v->target().childs;
    // Removing first makes a second Register harmless: the list ends with one entry for the
    // element, at its end.
    RemoveFrom(childs, gridElement.get());
    childs.emplace_back(gridElement.get());
}

void SphereGridAddon::Unregister()
{
    ViewAddon::Unregister();
    View* v = view.get();
    if (v && gridElement) RemoveFrom(v->target().childs, gridElement.get());
}

void SphereGridAddon::Describe(Plat::FieldList& f)
{
    ViewAddon::Describe(f);
    f.Add("gridElement", &SphereGridAddon::gridElement);
}

}  // namespace Caelix::ViewAddons::SphereGrid
