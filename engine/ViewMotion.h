#pragma once
// Caelix::ViewMotion: whether the picture of the view moved by a visible
// amount since it was last captured. Capture records, for every element the
// view attached, where the view's camera shows it (its centre in pixels and
// its radius on screen), its rotation in the view's axes, and the camera's
// field of view and screen size. Moved compares the view as it stands with
// that record: true when the attached elements are not the same ones in the
// same order, the camera's geometry differs, or an element's centre, its
// size or the turn of its surface (the rotation's angle times its radius on
// screen; for an element around the camera, such as the sky, times the
// camera's focal length) moved by at least kVisiblePixels. Elements behind
// the camera in both count only by their rotation. The comparison is
// Plat::ScreenMotion's, which the other front end's gate shares.
//
// The application's frame gate asks it whether a step the clock alone
// caused changed anything on screen. Main thread only; the record's storage
// is reused (it grows to the largest list).

#include "platform/core/ScreenMotion.h"

namespace Caelix {

class Element;
class View;

class ViewMotion {
public:
    static constexpr float kVisiblePixels = Plat::ScreenMotion::VisiblePixels;

    void Capture(const View& view);
    bool Moved(const View& view) const;
    // Forgets the record: the next Moved is true.
    void Clear() { record_.Clear(); }

private:
    static Plat::ScreenMotion::Place PlaceOf(const Element& element, float focal);
    static float Focal(const View& view);

    Plat::ScreenMotion record_;
    float fov_ = 0.0f, width_ = 0.0f, height_ = 0.0f;
};

}  // namespace Caelix
