#pragma once
// Caelix::ModelComet: the model of a comet (nucleus and tail). The body sets
// `cometBody` every frame the model is shown and switches the model's own
// particle off; its screen-size record is a sphere.

#include "engine/Model.h"

namespace Caelix {

class Body;

class ModelComet : public Model {
public:
    Plat::Ref<Body> cometBody;
    bool enableParticle = true;

    ScreenObject& screenObject() override
    {
        ScreenObject& s = Model::screenObject();
        s.type = ScreenObject::Type::Sphere;
        return s;
    }
};

}  // namespace Caelix
