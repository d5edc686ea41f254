#pragma once
// Caelix::ModelCometNucleus: the comet model drawn as its lit nucleus, a
// plain sphere of the comet's colour (`color` transparent black: the
// palette's). The tail is not drawn.

#include "engine/ModelComet.h"
#include "render/SphereDrawing.h"

namespace Plat {
class FieldList;
}

namespace Caelix {

class ModelCometNucleus : public ModelComet {
public:
    Plat::Color color{0.0f, 0.0f, 0.0f, 0.0f};
    float ambient = 0.03f;

    void Create() override;
    void Clear() override;
    void FinalizeOnViewGroupsReady(ViewGroup& viewGroup) override;

    const SphereDrawing& drawing() const { return drawing_; }

    static void Describe(Plat::FieldList& fields);

private:
    Plat::Color ResolvedColor();
    SphereDrawing drawing_;
};

}  // namespace Caelix
