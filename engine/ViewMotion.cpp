#include "engine/ViewMotion.h"

#include "engine/Element.h"
#include "engine/View.h"
#include "engine/ViewCamera.h"

#include <algorithm>
#include <cmath>

namespace Caelix {

float ViewMotion::Focal(const View& view)
{
    const View::Camera& c = view.camera();
    return c.tan > 0.0f ? c.screenHeight * 0.5f / c.tan : 0.0f;
}

ViewMotion::Place ViewMotion::PlaceOf(const Element& element, float focal)
{
    Place out;
    out.element = &element;
    out.rotation = element.viewRotation();
    const MSpace& at = element.viewPosition();
    // The element stands at the negated view position, in camera space.
    const Plat::Vector3 p = -at.vector();
    const float d = p.magnitude();
    const float r = element.radius().GetSize(at.space());
    if (!(d > r)) {
        out.size = focal;  // the camera is inside: the whole screen turns with it
        return out;
    }
    if (p.z > 0.0f) {
        out.front = true;
        out.x = p.x / p.z * focal;
        out.y = p.y / p.z * focal;
        out.size = focal * r / std::sqrt(d * d - r * r);
    }
    return out;
}

void ViewMotion::Capture(const View& view)
{
    const float focal = Focal(view);
    places_.clear();
    for (const Element* e : view.elements) {
        if (e) places_.push_back(PlaceOf(*e, focal));
    }
    const View::Camera& c = view.camera();
    fov_ = c.fov;
    width_ = c.screenWidth;
    height_ = c.screenHeight;
    captured_ = true;
}

bool ViewMotion::Moved(const View& view) const
{
    if (!captured_) return true;
    const View::Camera& c = view.camera();
    if (c.fov != fov_ || c.screenWidth != width_ || c.screenHeight != height_) return true;
    const float focal = Focal(view);
    std::size_t i = 0;
    for (const Element* e : view.elements) {
        if (!e) continue;
        if (i >= places_.size()) return true;
        const Place& was = places_[i++];
        if (was.element != e) return true;
        const Place now = PlaceOf(*e, focal);
        if (now.front != was.front) return true;
        if (now.front) {
            if (std::fabs(now.x - was.x) >= kVisiblePixels || std::fabs(now.y - was.y) >= kVisiblePixels ||
                std::fabs(now.size - was.size) >= kVisiblePixels)
                return true;
        }
        // The surface turns by the angle of the rotation from the one to the
        // other (from its axis part, which keeps small angles exact).
        const Plat::Quaternion turn = now.rotation * Plat::Quaternion::Inverse(was.rotation);
        const float axis = std::sqrt(turn.x * turn.x + turn.y * turn.y + turn.z * turn.z);
        const float angle = 2.0f * std::asin(std::min(1.0f, axis));
        if (angle * std::max(now.size, was.size) >= kVisiblePixels) return true;
        // Not a number anywhere reads as a change, never as still.
        if (!std::isfinite(now.x) || !std::isfinite(now.y) || !std::isfinite(now.size)) return true;
    }
    return i != places_.size();
}

}  // namespace Caelix
