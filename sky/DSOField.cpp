/*
 * Draws the catalogue's objects that have no Messier number as one mesh of point sprites. Awake
 * starts a worker that reads the records; UpdateViewNearFar calls Build on each pass, which polls
 * that worker and makes the mesh, material and texture once. From then on the view methods only
 * set the clip range, the tint and whether the renderer is on. The mesh is laid out around the Sun
 * in units of 1e16 m, and the nearest and farthest distances found while building it feed the clip
 * range.
 */
#include "sky/DSOField.h"

#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "sky/DSOMaker.h"
#include "sky/DSOPictures.h"
#include "sky/StarsControl.h"
#include "sky/StarsData.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Caelix::DeepSpace {

namespace {

// Length of a parsec in the mesh's unit of 1e16 m, so parsecs times this are mesh units.
constexpr float kParsec16 = 3.0856776f;
constexpr float kArcminRad = 3.14159265f / 180.0f / 60.0f;
// The star atlas's cell with the widest core and glow.
constexpr float kCell = 0.0f;

}  // namespace

Plat::Color DSOField::KindColor(DSOType kind)
{
    switch (kind) {
    case DSOType::GlobularCluster: return {1.0f, 0.92f, 0.76f, 1.0f};
    case DSOType::OpenCluster: return {0.76f, 0.86f, 1.0f, 1.0f};
    case DSOType::Galaxy: return {1.0f, 0.88f, 0.72f, 1.0f};
    case DSOType::SupernovaRemnant: return {1.0f, 0.62f, 0.56f, 1.0f};
    case DSOType::DiffuseNebula: return {1.0f, 0.56f, 0.66f, 1.0f};
    case DSOType::PlanetaryNebula: return {0.56f, 1.0f, 0.86f, 1.0f};
    case DSOType::Other: break;
    }
    return {0.85f, 0.85f, 0.85f, 1.0f};
}

float DSOField::Strength(float appMag)
{
    // An unknown magnitude gets a faint value just above the floor of 0.25.
    if (!std::isfinite(appMag)) return 0.3f;
    // Full strength up to magnitude 6, then 0.1 less per magnitude: 10 gives 0.6, and from 13.5 on
    // the floor of 0.25 holds.
    return std::clamp(1.0f - (appMag - 6.0f) * 0.1f, 0.25f, 1.0f);
}

void DSOField::BuildMesh(const std::vector<DSORecord>& records, Plat::MeshData& mesh)
{
    mesh = {};
    mesh.name = "DSOFieldMesh";
    mesh.topology = Plat::MeshTopology::Points;
    // Starts the minimum search. With no object it stays infinite, which does no harm because the
    // callers stop at objectCount_ == 0.
    nearest16_ = INFINITY;
    farthest16_ = 0.0f;
    for (const DSORecord& r : records) {
        if (r.messier > 0 || r.dark) continue;
        const float distance = DSOMaker::TypicalDistancePc(r.kind) * kParsec16;
        const Plat::Vector3 p = Stars::StarsData::ConvertRaDeToPosition3D(r.ra, r.de) * distance;
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) continue;
        const float major = std::isfinite(r.majorAxis) && r.majorAxis > 0.0f ? r.majorAxis : 0.0f;
        // Half the apparent size as a small angle times the distance. A galaxy of 4 arc minutes
        // has half 2, raised to 6; 6 arc minutes are about 0.001745 rad, which at 3.89e7 units
        // gives a half-size near 67,900 units.
        const float half = std::max(0.5f * major, kMinHalfSizeArcmin) * kArcminRad * distance;
        Plat::Color c = KindColor(r.kind);
        c.a = Strength(r.appMag);
        mesh.vertices.push_back(p);
        mesh.uv.emplace_back(kCell, half);
        mesh.colors.push_back(c);
        // The size is taken before the push, so the indices run 0, 1, 2 in step with the vertices.
        mesh.indices.push_back(static_cast<std::uint32_t>(mesh.indices.size()));
        nearest16_ = std::min(nearest16_, distance);
        farthest16_ = std::max(farthest16_, distance);
    }
    objectCount_ = static_cast<int>(mesh.vertices.size());
}

void DSOField::Awake()
{
    Element::Awake();
    // The mesh is in units of 1e16 m: the transform step scales it by this.
    _radius = MDist{1.0f, 16};
    originalTransformRadius = 1.0f;
    const std::string file = DSOMaker::CatalogueFile();
    if (file.empty()) {
        done_ = true;
        return;
    }
    // The path is captured by value, so the worker uses neither this element nor the shared path
    // string.
    pending_ = std::async(std::launch::async, [file] {
        std::vector<DSORecord> records;
        if (!LoadDSOCatalogueFile(file, records)) records.clear();
        return records;
    });
}

void DSOField::Build()
{
    if (done_ || !pending_.valid() || !Plat::GfxDevice::Current()) return;
    // A zero wait only polls, so a frame is not held up while the file is still being read.
    if (pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // Set before the result is looked at: an empty catalogue is reported once and not tried again
    // in later frames.
    done_ = true;
    const std::vector<DSORecord> records = pending_.get();
    Plat::MeshData mesh;
    BuildMesh(records, mesh);
    if (objectCount_ == 0) {
        Plat::Log::Error("Deep-sky field: no object to draw");
        return;
    }
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    Release();
    mesh_ = device->CreateMesh(mesh);
    material_ = device->CreateMaterial(Plat::BuiltinShaders::kStarSprite);
    Plat::TextureDesc desc;
    desc.width = desc.height = 256;
    desc.mipmaps = true;
    desc.filter = Plat::FilterMode::Trilinear;
    atlas_ = device->CreateTexture(desc, Stars::StarsControl::MakeAtlasPixels(256));
    device->SetTexture(material_, Plat::Shader::PropertyToID("_MainTex"), atlas_);
    renderer_ = sceneObject().GetComponent<Plat::MeshRenderer>();
    if (!renderer_) renderer_ = sceneObject().AddComponent<Plat::MeshRenderer>();
    renderer_->mesh = mesh_;
    renderer_->material = material_;
    renderer_->castShadows = renderer_->receiveShadows = false;
    // No real alpha is negative, so the next FinalizeView is sure to send its tint to the new
    // material.
    tint_ = -1.0f;
    Plat::Log::Info("Deep-sky field made : objects[{}]", objectCount_);
}

bool DSOField::UpdateViewNearFar(View& /*view*/)
{
    // Not drawn until made: the mesh is made here, once its data are there.
    Build();
    if (objectCount_ == 0 || !shown) {
        if (renderer_ && renderer_->enabled()) renderer_->enabled(false);
        return false;
    }
    if (!(DSOPictures::FadeWithDistance(viewPosition()) > 0.0f)) return false;
    const float d = viewPosition().GetSize(16);
    const float farSize = farthest16_ * 1.01f + d;
    viewFar = MDist{farSize, 16};
    // The camera may stand d away from the Sun, so the range grows by d at both ends. With nearest
    // 2314 and d = 50, near is about 2241; the floor, a millionth of far, keeps near above zero.
    viewNear = MDist{std::max(nearest16_ * 0.99f - d, farSize * 1e-6f), 16};
    return true;
}

void DSOField::FinalizeView()
{
    Element::FinalizeView();
    if (!renderer_ || !material_) return;
    const float alpha = shown ? DSOPictures::FadeWithDistance(viewPosition()) * brightness : 0.0f;
    // The colour goes to the device only when it changes, since the fade is constant over most of
    // the camera's range.
    if (alpha != tint_) {
        tint_ = alpha;
        if (Plat::GfxDevice* device = Plat::GfxDevice::Current())
            device->SetColor(material_, Plat::Shader::PropertyToID("_TintColor"), Plat::Color{1.0f, 1.0f, 1.0f, alpha});
    }
    if (renderer_->enabled() != (alpha > 0.0f)) renderer_->enabled(alpha > 0.0f);
}

void DSOField::Release()
{
    if (Plat::GfxDevice* device = Plat::GfxDevice::Current()) {
        device->DestroyMesh(mesh_);
        device->DestroyMaterial(material_);
        device->DestroyTexture(atlas_);
    }
    mesh_ = {};
    material_ = {};
    atlas_ = {};
}

void DSOField::OnDestroy()
{
    Element::OnDestroy();
    // Waits for the worker so that its file read does not outlast the element.
    WaitLoaded();
    Release();
}

void DSOField::Describe(Plat::FieldList& f)
{
    Element::Describe(f);
    f.Add("shown", &DSOField::shown);
    f.Add("brightness", &DSOField::brightness);
}

}  // namespace Caelix::DeepSpace
