#pragma once
// Colours of the kit's tinted objects: an object's colour is that of its
// image, else of its text, else black (reading); writing goes to the image,
// else the text, else nowhere. The main front end's button reads white for
// an object without either; the Control widgets read black, so a list entry
// without a picture is never tinted from a bright start.

#include "platform/math/Color.h"

namespace Plat {
class SceneObject;
}

namespace CaelixControl {

Plat::Color GetObjectColor(const Plat::SceneObject* object);
void SetObjectColor(Plat::SceneObject* object, Plat::Color color);
// Component-wise linear interpolation, t unclamped.
Plat::Color LerpColor(Plat::Color a, Plat::Color b, float t);

}  // namespace CaelixControl
