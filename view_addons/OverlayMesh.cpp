/*
 * Builds a small fixed mesh and a tinted material when the component wakes and hands both to the
 * renderer on the same object. The component owns the two handles, while the renderer only refers
 * to them. On destruction the renderer is therefore detached first, and then the device frees
 * them.
 */
#include "view_addons/OverlayMesh.h"

#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Shader.h"

namespace Caelix::ViewAddons {

using Plat::Vector2;
using Plat::Vector3;

Plat::MeshData OverlayMesh::BuildShape(Shape shape)
{
    Plat::MeshData d;
    switch (shape) {
    case Shape::Plane:
        d.vertices = {{-1.0f, 0.0f, -1.0f}, {-1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 1.0f}};
        d.uv = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
        d.indices = {0, 1, 2, 2, 1, 3};
        break;
    case Shape::Tile:
        d.vertices = {{-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}};
        d.uv = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
        d.indices = {0, 1, 2, 2, 1, 3};
        break;
    case Shape::Arrow:
        // Head: the tip and the two barbs; shaft: a bar behind the head.
        d.vertices = {{0.0f, 0.0f, 0.0f},    {-0.4f, 0.5f, 0.0f},  {0.4f, 0.5f, 0.0f}, {-0.14f, 0.5f, 0.0f},
                      {0.14f, 0.5f, 0.0f},   {-0.14f, 1.0f, 0.0f}, {0.14f, 1.0f, 0.0f}};
        // The first triangle is the head; the other two form the shaft from vertices 3 to 6.
        d.indices = {0, 1, 2, 3, 5, 4, 4, 5, 6};
        // Shifts x by a half so that the arrow's -0.4 to 0.4 maps to 0.1 to 0.9; y already runs
        // from 0 to 1.
        for (const Vector3& v : d.vertices) d.uv.push_back(Vector2(v.x + 0.5f, v.y));
        break;
    }
    d.colors.assign(d.vertices.size(), Plat::Color::white);
    // The flat shapes lie in the ground plane and face up, while the arrow stands in the plane z =
    // 0.
    d.normals.assign(d.vertices.size(), shape != Shape::Arrow ? Vector3::up : Vector3::back);
    return d;
}

void OverlayMesh::Awake()
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    // An existing mesh is kept, as making another would lose the handle to the first.
    if (!device || mesh_) return;
    mesh_ = device->CreateMesh(BuildShape(shape));
    material_ = device->CreateMaterial(shader);
    if (material_) {
        static const int tint = Plat::Shader::PropertyToID("_TintColor");
        static const int main = Plat::Shader::PropertyToID("_Color");
        device->SetColor(material_, tint, color);
        device->SetColor(material_, main, color);
    }
    Plat::MeshRenderer* r = sceneObject().GetComponent<Plat::MeshRenderer>();
    if (!r) r = sceneObject().AddComponent<Plat::MeshRenderer>();
    r->mesh = mesh_;
    r->material = material_;
}

void OverlayMesh::OnDestroy()
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (Plat::MeshRenderer* r = sceneObject().GetComponent<Plat::MeshRenderer>()) {
        // Clears only what is still this component's own; a mesh or material assigned to the
        // renderer later stays.
        if (r->mesh == mesh_) r->mesh = {};
        if (r->material == material_) r->material = {};
    }
    // Without a device the handles are simply dropped below.
    if (device) {
        if (mesh_) device->DestroyMesh(mesh_);
        if (material_) device->DestroyMaterial(material_);
    }
    mesh_ = {};
    material_ = {};
}

void OverlayMesh::Describe(Plat::FieldList& f)
{
    f.Enum("shape", &OverlayMesh::shape,
           {{"Plane", Shape::Plane}, {"Tile", Shape::Tile}, {"Arrow", Shape::Arrow}});
    f.Add("shader", &OverlayMesh::shader);
    f.Add("color", &OverlayMesh::color);
}

}  // namespace Caelix::ViewAddons
