#pragma once
// Caelix::Stars::Skybox: the element of the sky sphere around the camera. Its
// model comes in an optional external content package attached to the
// element; while a package is available, loaded and attached, the element is
// enabled and the camera is within 1e15 m of it, the sky sphere stands in for
// the star sprites (the star field draws none). Main thread only.

#include "engine/Element.h"
#include "engine/base/MDist.h"

namespace Plat {
class FieldList;
}

namespace Caelix::Stars {

class Skybox : public Element {
public:
    // The largest view distance at which the sky box replaces the stars and
    // takes part in the near and far planes: 1e15 m.
    static const MDist ViewDistStarsMove;

    // Some attached package is available.
    bool IsAvailable();
    // Every available package is loaded and attached (false without any).
    bool IsLoadedAndAttached();
    // The sky box replaces the star sprites this frame.
    bool IsSkyboxEnabledAndValid();

    bool UpdateViewNearFar(View& view) override;
    // The planes of a sky sphere of radius r seen from distance d: far =
    // d + r x sqrt 3, near = r / sqrt 3 - d, the near plane kept at least
    // 1e-4 of the far plane so that it never reaches or passes the camera.
    // False (planes unchanged) beyond ViewDistStarsMove or outside the sphere.
    static bool SphereNearFar(const MDist& distance, const MDist& radius, MDist& nearPlane, MDist& farPlane);

    static void Describe(Plat::FieldList& fields);
};

}  // namespace Caelix::Stars
