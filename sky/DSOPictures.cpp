#include "sky/DSOPictures.h"

#include "engine/View.h"
#include "engine/ViewGroup.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/storage/PackedData.h"
#include "sky/DSO.h"
#include "sky/StarsData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>

namespace Caelix::DeepSpace {

DSOPictures::Loaded DSOPictures::Load(std::string file)
{
    Loaded out;
    std::shared_ptr<Plat::ContentPackage> package = Plat::ContentPackage::OpenFile(file);
    if (!package) return out;
    bool atlas = false, list = false;
    for (std::size_t i = 0; i < package->assets().size(); ++i) {
        const Plat::PackageAssetInfo& info = package->assets()[i];
        Plat::PackageAsset a;
        if ((info.name != "atlas" && info.name != "quads") || !package->LoadAsset(i, a)) continue;
        if (info.name == "atlas" && a.type == Plat::PackageAssetType::Texture) {
            out.atlas = std::move(a.image);
            atlas = out.atlas.width > 0;
        } else if (info.name == "quads" && a.type == Plat::PackageAssetType::Json) {
            out.list = std::move(a.bytes);
            list = true;
        }
    }
    out.ok = atlas && list;
    return out;
}

void DSOPictures::Awake()
{
    Element::Awake();
    // The mesh is in units of 1e16 m: the transform step scales it by this.
    _radius = MDist{1.0f, 16};
    originalTransformRadius = 1.0f;
    const std::optional<std::filesystem::path> file = Plat::PackedData::Resolve(package);
    std::error_code ec;
    if (!file || !std::filesystem::is_regular_file(*file, ec)) {
        Plat::Log::Error("Deep-sky pictures not found [{}]", package);
        done_ = true;
        return;
    }
    pending_ = std::async(std::launch::async, &DSOPictures::Load, file->string());
}

float DSOPictures::FadeWithDistance(const MDist& distance)
{
    const float d = distance.GetSize(17);
    if (!(d >= 0.0f)) return 0.0f;
    return std::clamp((10.0f - d) / 9.0f, 0.0f, 1.0f);
}

bool DSOPictures::BuildMesh(const std::vector<std::uint8_t>& list, Plat::MeshData& mesh)
{
    const nlohmann::json j = nlohmann::json::parse(list.begin(), list.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("quads") || !j["quads"].is_array()) return false;
    const int cellsX = j.value("cellsX", 0), cellsY = j.value("cellsY", 0);
    if (cellsX <= 0 || cellsY <= 0 || cellsX > 1024 || cellsY > 1024) return false;
    std::map<int, float> distance16;
    if (MessierData* data = messierData.get()) {
        for (auto& ref : data->messierObjects)
            if (MessierObject* m = ref.get(); m && m->dso())
                distance16[m->messierID] = m->dso()->position().GetSize(16);
    }
    mesh = {};
    nearest16_ = INFINITY;
    farthest16_ = 0.0f;
    const float cw = 1.0f / static_cast<float>(cellsX), ch = 1.0f / static_cast<float>(cellsY);
    for (const nlohmann::json& q : j["quads"]) {
        if (!q.is_object() || !q.contains("messier") || !q["messier"].is_number_integer() || !q.contains("cell") ||
            !q["cell"].is_number_integer() || !q.contains("corners") || !q["corners"].is_array() ||
            q["corners"].size() != 4)
            continue;
        const auto found = distance16.find(q["messier"].get<int>());
        const int cell = q["cell"].get<int>();
        if (found == distance16.end() || !(found->second > 0.0f) || cell < 0 || cell >= cellsX * cellsY) continue;
        const float u0 = static_cast<float>(cell % cellsX) * cw, v0 = static_cast<float>(cell / cellsX) * ch;
        const float uv[4][2] = {{u0, v0}, {u0 + cw, v0}, {u0 + cw, v0 + ch}, {u0, v0 + ch}};
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        bool ok = true;
        for (int k = 0; k < 4 && ok; ++k) {
            const nlohmann::json& c = q["corners"][static_cast<std::size_t>(k)];
            ok = c.is_array() && c.size() == 2 && c[0].is_number() && c[1].is_number();
            if (!ok) break;
            const double ra = c[0].get<double>() / 15.0, de = c[1].get<double>();
            ok = std::isfinite(ra) && std::isfinite(de) && de >= -90.0 && de <= 90.0;
            mesh.vertices.push_back(Stars::StarsData::ConvertRaDeToPosition3D(ra, de) * found->second);
            mesh.uv.emplace_back(uv[k][0], uv[k][1]);
            mesh.colors.emplace_back(1.0f, 1.0f, 1.0f, 1.0f);
        }
        if (!ok) {
            mesh.vertices.resize(base);
            mesh.uv.resize(base);
            mesh.colors.resize(base);
            continue;
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
        nearest16_ = std::min(nearest16_, found->second);
        farthest16_ = std::max(farthest16_, found->second);
    }
    quadCount_ = static_cast<int>(mesh.vertices.size() / 4);
    return true;
}

void DSOPictures::Build()
{
    if (done_ || !pending_.valid()) return;
    if (pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    MessierData* data = messierData.get();
    if (!data || data->messierObjects.empty()) return;
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (!device) return;
    done_ = true;
    Loaded loaded = pending_.get();
    Plat::MeshData mesh;
    if (!loaded.ok || !BuildMesh(loaded.list, mesh) || quadCount_ == 0) {
        Plat::Log::Error("Deep-sky pictures not read [{}]", package);
        quadCount_ = 0;
        return;
    }
    Plat::TextureDesc desc;
    desc.width = loaded.atlas.width;
    desc.height = loaded.atlas.height;
    desc.mipmaps = true;
    desc.filter = Plat::FilterMode::Trilinear;
    texture_ = device->CreateTexture(desc, loaded.atlas.rgba);
    material_ = device->CreateMaterial(Plat::BuiltinShaders::kUnlitTint);
    device->SetTexture(material_, Plat::Shader::PropertyToID("_MainTex"), texture_);
    mesh_ = device->CreateMesh(mesh);
    renderer_ = sceneObject().AddComponent<Plat::MeshRenderer>();
    renderer_->mesh = mesh_;
    renderer_->material = material_;
    renderer_->castShadows = renderer_->receiveShadows = false;
}

bool DSOPictures::UpdateViewNearFar(View& /*view*/)
{
    // Not drawn until made: the mesh is made here, once its data are there.
    Build();
    if (quadCount_ == 0) return false;
    const float d = viewPosition().GetSize(16);
    if (!(FadeWithDistance(viewPosition()) > 0.0f)) return false;
    const float farSize = farthest16_ * 1.01f + d;
    viewFar = MDist{farSize, 16};
    viewNear = MDist{std::max(nearest16_ * 0.99f - d, farSize * 1e-6f), 16};
    return true;
}

void DSOPictures::FinalizeView()
{
    Element::FinalizeView();
    if (!renderer_) return;
    const float alpha = FadeWithDistance(viewPosition());
    if (alpha != shownAlpha_) {
        shownAlpha_ = alpha;
        if (Plat::GfxDevice* device = Plat::GfxDevice::Current())
            device->SetColor(material_, Plat::Shader::PropertyToID("_TintColor"),
                             Plat::Color{brightness, brightness, brightness, alpha});
    }
    if (renderer_->enabled() != (alpha > 0.0f)) renderer_->enabled(alpha > 0.0f);
}

void DSOPictures::OnDestroy()
{
    Element::OnDestroy();
    if (pending_.valid()) pending_.wait();
    if (Plat::GfxDevice* device = Plat::GfxDevice::Current()) {
        device->DestroyMesh(mesh_);
        device->DestroyMaterial(material_);
        device->DestroyTexture(texture_);
    }
    mesh_ = {};
    material_ = {};
    texture_ = {};
}

void DSOPictures::Describe(Plat::FieldList& f)
{
    Element::Describe(f);
    f.Add("messierData", &DSOPictures::messierData);
    f.Add("package", &DSOPictures::package);
    f.Add("brightness", &DSOPictures::brightness);
}

}  // namespace Caelix::DeepSpace
