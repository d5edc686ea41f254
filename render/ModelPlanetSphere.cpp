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

void ModelPlanetSphere::AssignFaces()
{
    if (!drawing_.CreateMaterial(ResolvedColor(), IsEmissive(), ambient)) return;
    for (int i = 0; i < static_cast<int>(sides.size()); ++i) drawing_.Assign(SideRenderer(i));
}

void ModelPlanetSphere::CreateMesh()
{
    ModelPlanet::CreateMesh();
    AssignFaces();
}

void ModelPlanetSphere::ClearMesh()
{
    drawing_.Clear();
    ModelPlanet::ClearMesh();
}

void ModelPlanetSphere::FinalizeOnViewGroupsReady(ViewGroup& viewGroup)
{
    ModelPlanet::FinalizeOnViewGroupsReady(viewGroup);
    if (!drawing_.created()) {
        // Enabled before a device existed: give the faces their material now.
        AssignFaces();
        return;
    }
    if (BodyPalette::IsSet(color)) drawing_.SetColor(color);
}

void ModelPlanetSphere::Describe(Plat::FieldList& fields)
{
    ModelCubeSphere::Describe(fields);
    fields.Add("color", &ModelPlanetSphere::color);
    fields.Add("emissive", &ModelPlanetSphere::emissive);
    fields.Add("ambient", &ModelPlanetSphere::ambient);
}

}  // namespace Caelix
