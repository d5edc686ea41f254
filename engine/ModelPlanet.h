#pragma once
// Caelix::ModelPlanet: the model of a body drawn as a sphere (planets, moons,
// dwarf planets, stars). The body reads its optional ring and atmosphere,
// components on the model's scene object looked up once, whose outer radii
// are multiples of the planet's radius. It is a cube-sphere model (faces,
// levels of detail); its screen-size record is a sphere.

#include "engine/ModelCubeSphere.h"

namespace Plat {
class FieldList;
}

namespace Caelix {

// A planetary ring: outer edge as a multiple of the planet's radius.
class PlanetRing : public Plat::Behaviour {
public:
    float outerRadius = 2.0f;
    static void Describe(Plat::FieldList& fields);
};

// An atmosphere shell: outer edge as a multiple of the planet's radius;
// groundScattering tells whether it lights the ground.
class PlanetAtmosphere : public Plat::Behaviour {
public:
    float outerRadius = 1.025f;
    bool groundScattering = false;
    static void Describe(Plat::FieldList& fields);
};

class ModelPlanet : public ModelCubeSphere {
public:
    PlanetRing* GetRing()
    {
        LookUp();
        return ring_.get();
    }
    PlanetAtmosphere* GetAtmosphere()
    {
        LookUp();
        return atmosphere_.get();
    }

private:
    void LookUp()
    {
        if (lookedUp_) return;
        lookedUp_ = true;
        ring_ = sceneObject().GetComponentInChildren<PlanetRing>(true);
        atmosphere_ = sceneObject().GetComponentInChildren<PlanetAtmosphere>(true);
    }
    bool lookedUp_ = false;
    Plat::Ref<PlanetRing> ring_;
    Plat::Ref<PlanetAtmosphere> atmosphere_;
};

}  // namespace Caelix
