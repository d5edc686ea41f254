#pragma once
// Plat::ScreenRect: a rectangle of the screen layout (such as the free part
// of the screen beside the panels), given by its anchors as fractions of the
// screen, origin bottom-left, y up. Its world corners are the directions
// from a camera to the rectangle's corners on the plane one unit in front of
// it, laid out for a 60-degree vertical field of view at the screen's aspect
// ratio (camera space: x right, y up, looking along +z). Main thread only.

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <array>

namespace Plat {

class FieldList;

class ScreenRect : public Component {
public:
    Vector2 anchorMin{0.0f, 0.0f};
    Vector2 anchorMax{1.0f, 1.0f};

    // Bottom left, top left, top right, bottom right. A screen of no height
    // is taken as square.
    void GetWorldCorners(std::array<Vector3, 4>& corners) const;

    static void Describe(FieldList& fields);
};

}  // namespace Plat
