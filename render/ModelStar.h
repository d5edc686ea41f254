#pragma once
// Caelix::ModelStar: the model of a star: an emissive sphere of the star's
// colour, drawn unlit whatever its body's kind. The light it gives is
// placed by the view for every group it lights, from the star body's
// position.

#include "render/ModelPlanetSphere.h"

namespace Caelix {

class ModelStar : public ModelPlanetSphere {
public:
    bool IsEmissive() override { return true; }
};

}  // namespace Caelix
