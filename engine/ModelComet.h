#pragma once
// Caelix::ModelComet: the model of a comet (nucleus and tail). The body sets
// `cometBody` every frame the model is shown and switches the model's own
// particle off; its screen-size record is a sphere as far as the head's
// glow and the tail reach (`screenRadiusScale`, 10^4 nucleus radii).

#include "engine/Model.h"

namespace Caelix {

class Body;

class ModelComet : public Model {
public:
    Plat::Ref<Body> cometBody;
    bool enableParticle = true;

    ModelComet() { screenRadiusScale = 1.0e4f; }

    ScreenObject& screenObject() override
    {
        ScreenObject& s = Model::screenObject();
        s.type = ScreenObject::Type::Sphere;
        return s;
    }
};

}  // namespace Caelix
