/*
 * Records where the view's elements stand on screen and later tells whether that picture has
 * changed. Capture and Moved build places through the same Focal and PlaceOf, so equal input
 * compares equal. Before the first capture the answer is that it moved.
 */
#include "engine/ViewMotion.h"

#include "engine/Element.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"

namespace Caelix {

float ViewMotion::Focal(const View& view)
{
    const View::Camera& c = view.camera();
    return Plat::ScreenMotion::Focal(c.tan, c.screenHeight);
}

Plat::ScreenMotion::Place ViewMotion::PlaceOf(const Element& element, float focal)
{
    const MSpace& at = element.viewPosition();
    // The element stands at the negated view position, in camera space.
    return Plat::ScreenMotion::PlaceOf(&element, -at.vector(), element.radius().GetSize(at.space()),
                                       element.viewRotation(), focal);
}

void ViewMotion::Capture(const View& view)
{
    const float focal = Focal(view);
    record_.Begin();
    for (const Element* e : view.elements) {
        if (e) record_.Add(PlaceOf(*e, focal));
    }
    const View::Camera& c = view.camera();
    fov_ = c.fov;
    width_ = c.screenWidth;
    height_ = c.screenHeight;
}

bool ViewMotion::Moved(const View& view) const
{
    if (!record_.captured()) return true;
    const View::Camera& c = view.camera();
    if (c.fov != fov_ || c.screenWidth != width_ || c.screenHeight != height_) return true;
    const float focal = Focal(view);
    std::size_t i = 0;
    for (const Element* e : view.elements) {
        if (!e) continue;
        // Counts non-null elements only, as Capture does: in {A, null, B}, B is compared with
        // entry 1.
        if (record_.MovedAt(i++, PlaceOf(*e, focal))) return true;
    }
    // Fewer elements than recorded, say 2 against 3, also count as movement.
    return i != record_.size();
}

}  // namespace Caelix
