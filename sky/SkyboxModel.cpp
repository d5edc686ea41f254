/*
 * Builds the visible sky box as up to six textured cube faces, each a child object with its own
 * mesh, material and texture. Enabling the component triggers the build, which takes the images
 * from the content package of a parent object. The component keeps the device handles it creates
 * and gives them back when destroyed.
 */
#include "sky/SkyboxModel.h"

#include "engine/CaelixBundleExternal.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/storage/ContentPackage.h"
#include "sky/base/SkyboxFaces.h"

#include <cmath>

namespace Caelix::Stars {

namespace {

// One face: corners on the cube scaled so that they lie at distance 1.
Plat::MeshData FaceMesh(int face)
{
    // 1 / sqrt 3: a cube corner such as (1, 1, 1) has length 1.732 and so ends up at distance 1,
    // while the middle of a face lies at 0.577.
    constexpr float kToUnitCorner = 0.57735026f;
    Plat::MeshData m;
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& c : uv) {
        m.vertices.push_back(SkyboxFaceDirection(face, c[0], c[1]) * kToUnitCorner);
        m.uv.emplace_back(c[0], c[1]);
        m.colors.emplace_back(1.0f, 1.0f, 1.0f, 1.0f);
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

}  // namespace

void SkyboxModel::OnEnable()
{
    if (!built_) Build();
}

void SkyboxModel::Build()
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    CaelixBundleExternal* bundle = GetComponentInParent<CaelixBundleExternal>(true);
    CaelixBundleExternal::Loader* loader = CaelixBundleExternal::loader;
    // Leaves built_ false, so the next enable tries again once device, package and loader are
    // there.
    if (!device || !bundle || !loader) return;
    // Set before the loop, so enabling again never makes a second set of faces, and a face missing
    // now is not looked for later.
    built_ = true;
    // The handle arrays are used for six faces; further names in the list are ignored.
    const int count = static_cast<int>(std::min<std::size_t>(faces.size(), 6));
    for (int f = 0; f < count; ++f) {
        const Plat::PackageAsset* a = loader->FindAsset(bundle->protoform, faces[static_cast<std::size_t>(f)]);
        // A missing face is skipped and the others keep their index: without face 2 the children
        // are Face0, Face1, Face3 and so on.
        if (!a || a->type != Plat::PackageAssetType::Texture || a->image.width <= 0) {
            Plat::Log::Error("Sky box face missing [{}]", faces[static_cast<std::size_t>(f)]);
            continue;
        }
        Plat::TextureDesc desc;
        desc.width = a->image.width;
        desc.height = a->image.height;
        desc.mipmaps = true;
        desc.filter = Plat::FilterMode::Trilinear;
        textures_[f] = device->CreateTexture(desc, a->image.rgba);
        materials_[f] = device->CreateMaterial(Plat::BuiltinShaders::kUnlitTexture);
        device->SetTexture(materials_[f], Plat::Shader::PropertyToID("_MainTex"), textures_[f]);
        device->SetColor(materials_[f], Plat::Shader::PropertyToID("_Color"), Plat::Color{1.0f, 1.0f, 1.0f, 1.0f});
        device->SetFloat(materials_[f], Plat::Shader::PropertyToID("_Cull"), 0.0f);
        meshes_[f] = device->CreateMesh(FaceMesh(f));
        Plat::SceneObject* o = Plat::SceneObject::Create("Face" + std::to_string(f), &sceneObject());
        // The faces take over the model's layer, so they are drawn with whatever draws that layer.
        o->layer(sceneObject().layer());
        auto* r = o->AddComponent<Plat::MeshRenderer>();
        r->mesh = meshes_[f];
        r->material = materials_[f];
        r->castShadows = r->receiveShadows = false;
        ++facesMade_;
    }
}

void SkyboxModel::OnDestroy()
{
    // Without a device there is nothing to destroy through, and the handles are just dropped.
    if (Plat::GfxDevice* device = Plat::GfxDevice::Current()) {
        for (int f = 0; f < 6; ++f) {
            device->DestroyMesh(meshes_[f]);
            device->DestroyMaterial(materials_[f]);
            device->DestroyTexture(textures_[f]);
        }
    }
    // Cleared so that no handle of a destroyed resource stays behind.
    meshes_ = {};
    materials_ = {};
    textures_ = {};
}

// The asset names of the faces come from the scene, and their order sets the cube side each image
// lands on.
void SkyboxModel::Describe(Plat::FieldList& f) { f.Add("faces", &SkyboxModel::faces); }

}  // namespace Caelix::Stars
