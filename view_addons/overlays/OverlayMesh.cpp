/*
 * Builds vertices and line pixels in plain memory, hands them to the current graphics device and
 * keeps the handles that come back. The two static builders use no member state, so they also work
 * without a device or a component. Awake calls them and puts the results on the object's renderer;
 * OnDestroy takes them off again before it destroys them. The described fields are read in Awake,
 * so they must be set before it runs, and a later change does not reach the mesh or material
 * already made.
 */
#include "view_addons/overlays/OverlayMesh.h"

#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Shader.h"

#include <algorithm>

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
        // The corner order makes the edge cross product of both triangles point along +y, matching
        // the up normals set below; swapping two indices would turn a triangle over.
        d.indices = {0, 1, 2, 2, 1, 3};
        break;
    case Shape::Tile:
        d.vertices = {{-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}};
        d.uv = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
        d.indices = {0, 1, 2, 2, 1, 3};
        break;
    case Shape::Arrow:
        // Head: the tip and the two barbs; shaft: a bar behind the head.
        d.vertices = {{0.0f, 0.0f, 0.0f},  {-0.4f, 0.5f, 0.0f},  {0.4f, 0.5f, 0.0f}, {-0.14f, 0.5f, 0.0f},
                      {0.14f, 0.5f, 0.0f}, {-0.14f, 1.0f, 0.0f}, {0.14f, 1.0f, 0.0f}};
        d.indices = {0, 1, 2, 3, 5, 4, 4, 5, 6};
        // Moves x from -0.4..0.4 to 0.1..0.9 and keeps y as it is, so the tip gets uv (0.5, 0).
        for (const Vector3& v : d.vertices) d.uv.push_back(Vector2(v.x + 0.5f, v.y));
        break;
    }
    // Sized from the finished vertex list, so this has to follow the switch.
    d.colors.assign(d.vertices.size(), Plat::Color::white);
    d.normals.assign(d.vertices.size(), shape != Shape::Arrow ? Vector3::up : Vector3::back);
    return d;
}

std::vector<std::uint8_t> OverlayMesh::BuildLines(Lines kind, int size, std::uint8_t value)
{
    const int n = std::max(1, size);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(n) * static_cast<std::size_t>(n) * 4, 0);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            bool line = false;
            // For size 4 this lights 4 + 4 - 1 = 7 pixels. When the texture repeats, neighbouring
            // tiles share one line, whereas Border puts two side by side.
            if (kind == Lines::Corner) line = x == 0 || y == 0;
            if (kind == Lines::Border) line = x == 0 || y == 0 || x == n - 1 || y == n - 1;
            if (!line) continue;
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(n) + x) * 4;
            // The value goes into alpha as well as colour, so a dimmer line is also more
            // transparent. With n = 4, the pixel x = 0, y = 2 starts at byte 32.
            px[i] = px[i + 1] = px[i + 2] = px[i + 3] = value;
        }
    }
    return px;
}

void OverlayMesh::Awake()
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    // An existing mesh means the work is done; a second pass would overwrite the handles and lose
    // the first objects.
    if (!device || mesh_) return;
    mesh_ = device->CreateMesh(BuildShape(shape));
    material_ = device->CreateMaterial(shader);
    if (material_) {
        static const int tint = Plat::Shader::PropertyToID("_TintColor");
        static const int main = Plat::Shader::PropertyToID("_Color");
        device->SetColor(material_, tint, color);
        device->SetColor(material_, main, color);
        if (lines != Lines::None) {
            Plat::TextureDesc desc;
            desc.width = desc.height = std::clamp(texturePixels, 1, 2048);
            desc.mipmaps = true;
            desc.filter = Plat::FilterMode::Trilinear;
            desc.wrap = Plat::TextureWrapMode::Repeat;
            desc.anisoLevel = 4;
            // Uses the clamped desc.width, not texturePixels, so that the pixel count agrees with
            // the description.
            texture_ = device->CreateTexture(desc, BuildLines(lines, desc.width));
            static const int mainTex = Plat::Shader::PropertyToID("_MainTex");
            if (texture_) {
                device->SetTexture(material_, mainTex, texture_);
                const int levels = Plat::MipLevelCount(desc.width, desc.height);
                for (int level = 1; level < levels; ++level) {
                    // With 9 levels, level 1 gets 1 - 1/8 = 0.875, stored as 223, and level 8 gets
                    // 0. With a single level the loop does not run, so the division by levels - 1
                    // is never by zero.
                    const float fade = 1.0f - static_cast<float>(level) / static_cast<float>(levels - 1);
                    const auto value = static_cast<std::uint8_t>(255.0f * fade + 0.5f);
                    if (!device->UpdateTextureLevel(texture_, level,
                                                    BuildLines(lines, std::max(1, desc.width >> level), value)))
                        break;
                }
            }
        }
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
        // The renderer is emptied only of handles that are still this component's own; a mesh or
        // material put there by something else stays.
        if (r->mesh == mesh_) r->mesh = {};
        if (r->material == material_) r->material = {};
    }
    if (device) {
        if (mesh_) device->DestroyMesh(mesh_);
        if (material_) device->DestroyMaterial(material_);
        if (texture_) device->DestroyTexture(texture_);
    }
    mesh_ = {};
    material_ = {};
    texture_ = {};
}

void OverlayMesh::Describe(Plat::FieldList& f)
{
    f.Enum("shape", &OverlayMesh::shape, {{"Plane", Shape::Plane}, {"Tile", Shape::Tile}, {"Arrow", Shape::Arrow}});
    f.Add("shader", &OverlayMesh::shader);
    f.Add("color", &OverlayMesh::color);
    f.Enum("lines", &OverlayMesh::lines, {{"None", Lines::None}, {"Corner", Lines::Corner}, {"Border", Lines::Border}});
    f.Add("texturePixels", &OverlayMesh::texturePixels);
}

}  // namespace Caelix::ViewAddons
