#pragma once
// Cache hints for the view's passes over the elements of an update. The
// elements, their scene objects and transforms lie apart in memory, several
// lines each, and a pass over thousands of them waits on memory for most of
// its time; asking for the lines a few elements ahead lets those waits
// overlap. Hints only: they change no value, and a hint for an address that
// is not mapped does nothing. Reading the pointer that leads to the next
// object (an element's scene object, a scene object's transform) is a real
// load, so those steps take only elements the pass is about to use.

#include "engine/Element.h"
#include "platform/core/Compiler.h"
#include "platform/core/SceneObject.h"

#include <cstddef>

namespace Caelix::ViewPrefetch {

inline void Line(const void* address) { Plat::Prefetch(address); }
inline void LineForWrite(const void* address) { Plat::PrefetchForWrite(address); }

// The element fields of the depth order, layering and groups: the sort's
// marks, the kind, the near and far distances and the group, one line (the
// second address is a hint for the same line).
inline void OrderLine(const Element* e)
{
    if (!e) return;
    Line(&e->viewOrderRank);
    Line(&e->viewGroup);
}

// The element lines the finalize step reads: the scene object pointer, the
// kind and the group, the view position and radius, and the view rotation
// with the transform step's fields and the bundle list.
inline void FinalizeLines(const Element* e)
{
    if (!e) return;
    Line(e);
    Line(&e->viewOrderRank);
    Line(&e->_viewPosition);
    LineForWrite(&e->_viewRotation);
}

// The element's scene object (one line holds its layer, parent, transform
// and children); the element's line 0 should be at hand.
inline void SceneObjectLine(const Element* e)
{
    if (e) Line(&e->sceneObject());
}

// The two lines of the transform that the finalize step compares and
// writes; the scene object should be at hand.
inline void TransformLines(const Element* e)
{
    if (!e) return;
    const char* t = reinterpret_cast<const char*>(&e->sceneObject().transform());
    LineForWrite(t);
    LineForWrite(t + 64);
}

}  // namespace Caelix::ViewPrefetch
