/*
 * Holds the one shared hook table, looks up a live component by the kind that the kindOf hook
 * reports, and can return the table to its unfilled state.
 */
#include "ui/base/BidixTextHooks.h"

namespace Caelix {

BidixTextHooks& BidixTextHooks::Instance()
{
    static BidixTextHooks hooks;
    return hooks;
}

Plat::Component* BidixTextHooks::Find(const Plat::SceneObject& object, TextKind kind) const
{
    if (!kindOf) return nullptr;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Plat::Component* c = object.GetComponentAt(i);
        // A component already marked for destruction may still be listed on its object and must
        // not be found.
        if (!c || !c->refBlock()->target || c->destroyRequested()) continue;
        if (kindOf(*c) == kind) return c;
    }
    return nullptr;
}

void BidixTextHooks::Reset()
{
    onTextCreated.Clear();
    onTextDestroyed.Clear();
    kindOf = nullptr;
    addText = nullptr;
    setEnabled = nullptr;
    textOf = nullptr;
    copyValues = nullptr;
    showRtlText = nullptr;
    verticalLayout = nullptr;
    rtlReversesCharacters = true;
}

}  // namespace Caelix
