#pragma once
// Caelix::Protoforms: the templates bodies copy on first need: the orbit path
// object (with its PathLine) and the particle objects of bodies and of
// comets, and the default planet shader. One holder in the scene; `A` is the first one made and reads null
// once it is destroyed. A missing template is logged by the body that needs
// it and the feature stays off for that body.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>

namespace Plat {
class FieldList;
}

namespace Caelix {

class PathLine;
class ModelParticle;

class Protoforms : public Plat::Behaviour {
public:
    static inline Plat::Ref<Protoforms> A;

    Plat::Ref<PathLine> pathLine;
    Plat::Ref<ModelParticle> particle;
    Plat::Ref<ModelParticle> particleComet;
    // The shader of planet models whose template names none.
    std::string planetShader = "Space/Planet";

    static void Describe(Plat::FieldList& fields);

protected:
    void Awake() override
    {
        if (!A) A = this;
    }
};

}  // namespace Caelix
