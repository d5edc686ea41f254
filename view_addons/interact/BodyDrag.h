#pragma once
// Caelix::ViewAddons::BodyDrag: drag a body along its orbit. A press on a
// body that is a child of the focus or of one of the focus's ancestors (and
// not the focus itself) grabs it; while the pointer moves, the clock is held
// paused and its date is searched, up to a tenth of the body's period per
// frame, for the day at which the body is drawn under the pointer (keeping
// the offset it had from the pointer at the press). During the drag the
// active orbit or look mode is switched off; it is switched on again when
// the pointer lifts. Screen positions are pixels (origin bottom-left), dates
// engine day numbers. Main thread only; runs at the view's finish event, on
// the positions and cameras of the frame just drawn.

#include "engine/ElementTarget.h"
#include "engine/base/MSpace.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "view_addons/base/ViewAddon.h"

namespace Caelix {
class Body;
}

namespace Caelix::ViewAddons {

class ViewInteract;

class BodyDrag : public ViewAddon {
public:
    enum class DragPhase : int { None = 0, Init = 1, Drag = 2 };

    // ---- Fields, in declaration order ------------------------------------
    Plat::Ref<Body> dragBody;
    DragPhase dragPhase = DragPhase::None;
    // Pointer position at which the date was last fitted (the press while Init).
    Plat::Vector2 pointerPosition;
    // The body's screen position minus the pointer's at the press.
    Plat::Vector2 pointerBodyOffset;
    Plat::Ref<ViewInteract> interactDisabledOnDrag;
    // Shared scratch of the screen-position search.
    static MSpace viewPosition;

    void Register() override;
    void Unregister() override;
    std::string_view FullTypeName() const override { return "Caelix.ViewAddons.BodyDrag"; }

    // The per-frame step.
    void CheckDragFrame();
    // Ends any drag and switches the mode that was switched off on again.
    void ClearDrag();
    // The body's pixel position on the screen at day jd, through its view
    // group's camera (the view's first group when the body has none).
    Plat::Vector2 CalculateBodyScreenPosition(Body& body, double jd);
    // Whether `body` is a child of the target's body or of one of its
    // ancestors, found before reaching `body` itself.
    static bool CheckIfBodyIsChildInHierarchyUpwardsButNotFocus(const Body& body,
                                                                const Element::Target* hierarchyTarget);
    // The first body from the focus upwards that has a child body attached
    // to the view in this update; null when none.
    Body* FindFirstValidDraggableParent();
    static Body* FindFirstValidDraggableParent(const Element::Target* hierarchyTarget);

    static void Describe(Plat::FieldList& fields);

private:
    float ScreenDistance(Body& body, double jd, const Plat::Vector2& wanted);
};

}  // namespace Caelix::ViewAddons
