#pragma once
// Plat::CanvasElement: base of every component the interface canvas reads
// (rectangles, graphics, opacity groups, masks, layout elements and groups,
// aspect fitters). It tells the canvas what it is with one virtual call and
// counts changes process-wide: every setter that changes a value, and every
// enable or disable, bumps CanvasElement::changeCount(), and a canvas lays
// itself out again (and rebuilds its batches) only when that count, the
// screen, its scale factor or one of its texts changed since its last
// layout (re-parenting and re-ordering objects are seen by the canvas
// through SceneObject::hierarchyVersion). Code that changes what the canvas
// cannot see calls MarkChanged() itself.
// Main thread only.

#include "platform/core/Behaviour.h"

#include <cstdint>

namespace Plat {

enum class CanvasElementKind : std::int32_t {
    Rect,
    Graphic,
    Group,
    Mask,
    LayoutElement,
    LayoutGroup,
    Fitter,
    Canvas,
    Scaler,
    SizeFitter,
    Other
};

class CanvasElement : public Behaviour {
public:
    virtual CanvasElementKind canvasKind() const = 0;

    // Counts changes to anything a canvas lays out or draws.
    static std::uint64_t changeCount() { return changeCount_; }
    static void MarkChanged() { ++changeCount_; }

protected:
    void OnEnable() override { MarkChanged(); }
    void OnDisable() override { MarkChanged(); }

    // Sets `field` and marks a change when the value differs.
    template <class T>
    void SetField(T& field, const T& value)
    {
        if (field == value) return;
        field = value;
        MarkChanged();
    }

private:
    static inline std::uint64_t changeCount_ = 1;
};

}  // namespace Plat
