#include "render/ModelCometNucleus.h"

#include "engine/Body.h"
#include "platform/core/FieldList.h"
#include "render/BodyPalette.h"

namespace Caelix {

Plat::Color ModelCometNucleus::ResolvedColor()
{
    if (BodyPalette::IsSet(color)) return color;
    const Body* b = cometBody.get();
    if (!b) b = sceneObject().GetComponentInParent<Body>(true);
    return b ? BodyPalette::ColorFor(b) : BodyPalette::ColorOfType(Body::BodyType::Comet);
}

void ModelCometNucleus::Create()
{
    drawing_.CreateMaterial(ResolvedColor(), false, ambient);
    drawing_.CreateChild(sceneObject());
}

void ModelCometNucleus::Clear() { drawing_.Clear(); }

void ModelCometNucleus::FinalizeOnViewGroupsReady(ViewGroup& viewGroup)
{
    ModelComet::FinalizeOnViewGroupsReady(viewGroup);
    if (!drawing_.created()) {
        Create();
        return;
    }
    if (BodyPalette::IsSet(color)) drawing_.SetColor(color);
}

void ModelCometNucleus::Describe(Plat::FieldList& fields)
{
    fields.Add("color", &ModelCometNucleus::color);
    fields.Add("ambient", &ModelCometNucleus::ambient);
}

}  // namespace Caelix
