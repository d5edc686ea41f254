#pragma once
// Caelix::ModelPlanetSphere: the planet model drawn as a cube sphere of the
// body's colour: the six face objects of ModelCubeSphere share one material
// of the model (SphereDrawing), lit for planets, moons and other bodies,
// emissive for stars and when `emissive` is set. `color` left transparent
// black takes the palette colour of the body it belongs to (the nearest
// body above the model's object). A colour changed while shown is applied
// in the next FinalizeOnViewGroupsReady, after the level of detail.

#include "engine/ModelPlanet.h"
#include "render/SphereDrawing.h"

namespace Plat {
class FieldList;
}

namespace Caelix {

class Body;

class ModelPlanetSphere : public ModelPlanet {
public:
    Plat::Color color{0.0f, 0.0f, 0.0f, 0.0f};
    bool emissive = false;
    // Light on the night side, 0..1 of the colour.
    float ambient = 0.03f;

    void CreateMesh() override;
    void ClearMesh() override;
    void FinalizeOnViewGroupsReady(ViewGroup& viewGroup) override;

    // The colour drawn: `color` when set, else the palette's.
    Plat::Color ResolvedColor();
    // Whether drawn unlit (a star, or `emissive`).
    virtual bool IsEmissive();
    // The body this model draws, or null.
    Body* body();

    const SphereDrawing& drawing() const { return drawing_; }

    static void Describe(Plat::FieldList& fields);

private:
    void AssignFaces();

    SphereDrawing drawing_;
    Plat::Ref<Body> body_;
};

}  // namespace Caelix
