#include "render/ModelPlanetSphere.h"

#include "engine/Body.h"
#include "platform/core/FieldList.h"
#include "render/BodyPalette.h"

namespace Caelix {

Body* ModelPlanetSphere::body()
{
    if (!body_) body_ = sceneObject().GetComponentInParent<Body>(true);
    return body_.get();
}

Plat::Color ModelPlanetSphere::ResolvedColor()
{
    return BodyPalette::IsSet(color) ? color : BodyPalette::ColorFor(body());
}

bool ModelPlanetSphere::IsEmissive()
{
    if (emissive) return true;
    const Body* b = body();
    return b && b->type == Body::BodyType::Star;
}

void ModelPlanetSphere::Create() { drawing_.Create(sceneObject(), ResolvedColor(), IsEmissive(), ambient); }

void ModelPlanetSphere::Clear() { drawing_.Clear(); }

void ModelPlanetSphere::FinalizeOnViewGroupsReady(ViewGroup& viewGroup)
{
    ModelPlanet::FinalizeOnViewGroupsReady(viewGroup);
    if (!drawing_.created()) {
        // Enabled before a device existed: build now.
        Create();
        return;
    }
    if (BodyPalette::IsSet(color)) drawing_.SetColor(color);
}

void ModelPlanetSphere::Describe(Plat::FieldList& fields)
{
    fields.Add("color", &ModelPlanetSphere::color);
    fields.Add("emissive", &ModelPlanetSphere::emissive);
    fields.Add("ambient", &ModelPlanetSphere::ambient);
}

}  // namespace Caelix
