// ModelPlanetSphere::ClonePlanet: the copy of a planet model that the body
// snapshots show. The copy is made under an inactive holder, so that it is
// given the source's texture id and colour before its first enable (outside
// the body it no longer finds the body's id and palette colour), then moved
// to the root of the scene.

#include "platform/core/Instantiate.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "render/ModelPlanetSphere.h"

#include <string_view>

namespace Caelix {

ModelPlanetSphere* ModelPlanetSphere::ClonePlanet()
{
    Plat::SceneObject* holder = Plat::SceneObject::Create("ClonePlanet Holder");
    holder->SetActive(false);
    ModelPlanetSphere* copy = Plat::Instantiate(*this, holder);
    if (!copy) {
        Plat::Object::DestroyImmediate(holder);
        return nullptr;
    }
    copy->id = loadID();
    copy->color = ResolvedColor();
    Plat::SceneObject& node = copy->sceneObject();
    node.name = sceneObject().name;
    node.SetParent(nullptr, false);
    Plat::Object::DestroyImmediate(holder);

    // Faces, texture slots and the face objects copied over from this model
    // go; this model's own faces, materials and claim stay as they are.
    copy->Clear();
    Plat::Transform& t = node.transform();
    for (std::size_t i = t.childCount(); i-- > 0;) {
        Plat::Transform* child = t.GetChild(i);
        if (child && std::string_view(child->sceneObject().name).starts_with("Side"))
            Plat::Object::DestroyImmediate(&child->sceneObject());
    }
    copy->materialsCreated = false;
    copy->CreateMaterials();
    if (node.activeInHierarchy()) copy->LoadTextures();
    return copy;
}

}  // namespace Caelix
