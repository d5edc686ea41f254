/*
 * Shows pictures from content packages as textured quads, each package holding one atlas image and
 * one JSON list of quads. PictureDrawing does the shared work: Start launches Load on a worker,
 * TakeIfReady hands over the result once, and Show makes the texture, material and mesh on the
 * calling thread. DSOPictures places its quads on the sky at the distances of the scene's Messier
 * objects, so it also waits for those to be registered; GalaxyPicture lays its quads in a plane
 * and waits for the package and a device alone. Both build once and do not retry after a failure.
 */
#include "sky/DSOPictures.h"

#include "engine/View.h"
#include "engine/ViewGroup.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/CompactTextureScope.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/TextureBlocks.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/storage/PackedData.h"
#include "sky/DSO.h"
#include "sky/StarsData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>

namespace Caelix::DeepSpace {

namespace {

// The quads of a picture list appended to `mesh`, each corner placed by
// `corner(quad, k, out)` (false skips the quad); each corner takes its cell's
// texture corner. False when the list does not read.
template <class CornerOf>
bool AppendQuads(const std::vector<std::uint8_t>& list, Plat::MeshData& mesh, CornerOf&& corner)
{
    // Parsed without exceptions: a syntax error gives a discarded value and the list is refused.
    // From here on a fault in the header refuses the whole list, while a fault in one quad skips
    // that quad.
    const nlohmann::json j = nlohmann::json::parse(list.begin(), list.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("quads") || !j["quads"].is_array()) return false;
    const nlohmann::json::const_iterator cx = j.find("cellsX"), cy = j.find("cellsY");
    if (cx == j.end() || cy == j.end() || !cx->is_number_integer() || !cy->is_number_integer()) return false;
    const int cellsX = cx->get<int>(), cellsY = cy->get<int>();
    // The upper limit also keeps cellsX * cellsY at 1,048,576 or less, well inside int.
    if (cellsX <= 0 || cellsY <= 0 || cellsX > 1024 || cellsY > 1024) return false;
    const float cw = 1.0f / static_cast<float>(cellsX), ch = 1.0f / static_cast<float>(cellsY);
    for (const nlohmann::json& q : j["quads"]) {
        if (!q.is_object() || !q.contains("cell") || !q["cell"].is_number_integer()) continue;
        const int cell = q["cell"].get<int>();
        if (cell < 0 || cell >= cellsX * cellsY) continue;
        // Cells are numbered along the rows, with row 0 at v = 0. In a grid of 4 by 2, cell 5 is
        // column 1 of row 1, so u0 = 0.25 and v0 = 0.5.
        const float u0 = static_cast<float>(cell % cellsX) * cw, v0 = static_cast<float>(cell / cellsX) * ch;
        const float uv[4][2] = {{u0, v0}, {u0 + cw, v0}, {u0 + cw, v0 + ch}, {u0, v0 + ch}};
        Plat::Vector3 p[4];
        bool ok = true;
        // Corners are asked for in the order 0 to 3, stopping at the first failure.
        // DSOPictures::BuildMesh depends on this order, as it looks up the distance at corner 0
        // and reuses it for the others.
        for (int k = 0; k < 4 && ok; ++k)
            ok = corner(q, k, p[k]) && std::isfinite(p[k].x) && std::isfinite(p[k].y) && std::isfinite(p[k].z);
        if (!ok) continue;
        // Nothing is appended until all four corners are good, so a skipped quad leaves no stray
        // vertices and the count stays a multiple of 4.
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        for (int k = 0; k < 4; ++k) {
            mesh.vertices.push_back(p[k]);
            mesh.uv.emplace_back(uv[k][0], uv[k][1]);
            mesh.colors.emplace_back(1.0f, 1.0f, 1.0f, 1.0f);
        }
        // Two triangles share the diagonal from corner 0 to corner 2; the second quad, with base
        // 4, gets 4, 5, 6, 4, 6, 7.
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(base + i);
    }
    return true;
}

// Corner k of a quad's array `key` as two numbers; false when it is not.
bool CornerPair(const nlohmann::json& q, const char* key, int k, double& a, double& b)
{
    const nlohmann::json::const_iterator c = q.find(key);
    // The array must hold exactly four corners, which makes the index k, 0 to 3 from AppendQuads,
    // valid on the next line.
    if (c == q.end() || !c->is_array() || c->size() != 4) return false;
    const nlohmann::json& v = (*c)[static_cast<std::size_t>(k)];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    a = v[0].get<double>();
    b = v[1].get<double>();
    return std::isfinite(a) && std::isfinite(b);
}

}  // namespace

// ---- Drawing -------------------------------------------------------------------

namespace {

// A power of two has a single bit set, so v & (v - 1) is 0: 64 & 63 is 0, but 96 & 95 is 64. The
// lower limit also excludes 0 and negative values.
bool PowerOfTwoOf64OrMore(int v) { return v >= 64 && (v & (v - 1)) == 0; }

// The atlas's levels (made here) in blocks with alpha; the image untouched
// when it cannot be.
void EncodeAtlas(Plat::PackageImage& atlas)
{
    if (!PowerOfTwoOf64OrMore(atlas.width) || !PowerOfTwoOf64OrMore(atlas.height) ||
        atlas.rgba.size() != static_cast<std::size_t>(atlas.width) * static_cast<std::size_t>(atlas.height) * 4)
        return;
    // `mips` leaves out the full-size level, hence the + 1: if the full chain has 9 levels, 8 must
    // be there already, or the chain is made here.
    if (atlas.mips.size() + 1 != static_cast<std::size_t>(Plat::MipLevelCount(atlas.width, atlas.height)))
        Plat::MakeMipLevels(atlas);
    if (!Plat::TextureBlocks::EncodeLevels(Plat::TextureBlocks::Form::WithAlpha, atlas.rgba, atlas.mips, atlas.width,
                                           atlas.height, atlas.blocks))
        return;
    // Once the blocks exist the plain pixels are dropped to free their memory. MakeTexture tells
    // the two forms apart by whether `blocks` is empty.
    atlas.rgba = {};
    atlas.mips = {};
}

// The texture of an atlas given as blocks; none when the device refuses them.
Plat::TextureHandle BlocksTexture(Plat::GfxDevice& device, const Plat::TextureDesc& desc,
                                  const Plat::PackageImage& atlas)
{
    // The chain must be complete, one block set per level, because the loop below fills the
    // texture level by level from this list.
    if (!device.KeepsCompactMapsInBlocks() ||
        atlas.blocks.size() != static_cast<std::size_t>(Plat::MipLevelCount(atlas.width, atlas.height)))
        return {};
    Plat::TextureHandle t;
    {
        // The scope covers just the allocation, so textures made afterwards are not affected by
        // it.
        const Plat::CompactTextureScope compact(Plat::CompactTextureScope::Kind::WithAlpha);
        t = device.AllocateTexture(desc);
    }
    if (!t) return {};
    for (std::size_t level = 0; level < atlas.blocks.size(); ++level) {
        // Each level has half the height of the one before, but at least 1: for a height of 256,
        // level 3 has 32 rows.
        const int h = std::max(1, atlas.height >> level);
        if (!device.UpdateTextureBlocks(t, static_cast<int>(level), 0, h, atlas.blocks[level])) {
            // A texture filled in part is of no use, so it is destroyed and the empty handle sends
            // MakeTexture to its fallback.
            device.DestroyTexture(t);
            return {};
        }
    }
    return t;
}

}  // namespace

PictureDrawing::Loaded PictureDrawing::Load(std::string file, bool blocks)
{
    Loaded out;
    // Runs on the worker with its own copy of the path and returns its findings by value, so it
    // shares no state with the PictureDrawing that started it.
    std::shared_ptr<Plat::ContentPackage> package = Plat::ContentPackage::OpenFile(file);
    if (!package) return out;
    bool atlas = false, list = false;
    for (std::size_t i = 0; i < package->assets().size(); ++i) {
        const Plat::PackageAssetInfo& info = package->assets()[i];
        Plat::PackageAsset a;
        // The name is tested first, so assets other than these two are not unpacked. One that
        // fails to load is passed over and shows up as ok = false at the end.
        if ((info.name != "atlas" && info.name != "quads") || !package->LoadAsset(i, a)) continue;
        if (info.name == "atlas" && a.type == Plat::PackageAssetType::Texture) {
            out.atlas = std::move(a.image);
            atlas = out.atlas.width > 0;
        } else if (info.name == "quads" && a.type == Plat::PackageAssetType::Json) {
            out.list = std::move(a.bytes);
            list = true;
        }
    }
    // Both parts are needed: an atlas without its list, or a list without its atlas, counts as a
    // failed load.
    out.ok = atlas && list;
    // Encoded here, on the worker, not by the driver on the main thread.
    if (out.ok && blocks) EncodeAtlas(out.atlas);
    return out;
}

bool PictureDrawing::Start(const std::string& package)
{
    const std::optional<std::filesystem::path> file = Plat::PackedData::Resolve(package);
    // With an error code the file test reports trouble as false instead of throwing.
    std::error_code ec;
    if (!file || !std::filesystem::is_regular_file(*file, ec)) {
        Plat::Log::Error("Deep-sky pictures not found [{}]", package);
        return false;
    }
    const Plat::GfxDevice* device = Plat::GfxDevice::Current();
    // The device is asked here, on the calling thread, and the worker gets just the answer.
    // Without a device the atlas stays as plain pixels.
    const bool blocks = device && device->KeepsCompactMapsInBlocks();
    pending_ = std::async(std::launch::async, &PictureDrawing::Load, file->string(), blocks);
    return true;
}

bool PictureDrawing::TakeIfReady(Loaded& out)
{
    // Polls without blocking. The get() below empties the future, so later calls return false and
    // the result is handed out a single time.
    if (!pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    out = pending_.get();
    return true;
}

Plat::TextureHandle PictureDrawing::MakeTexture(Plat::GfxDevice& device, const Plat::TextureDesc& desc,
                                                const Plat::PackageImage& atlas)
{
    // Plain pixels mean the atlas was not encoded, either because the device did not want blocks
    // or because its size did not suit them.
    if (atlas.blocks.empty()) return device.CreateTexture(desc, atlas.rgba);
    if (const Plat::TextureHandle t = BlocksTexture(device, desc, atlas)) return t;
    // Refused (the device changed): the picture goes whole.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(std::max(0, atlas.width)) *
                                   static_cast<std::size_t>(std::max(0, atlas.height)) * 4);
    // Level 0 is enough, since the texture is created from full-size pixels just as in the
    // unencoded case.
    if (!Plat::TextureBlocks::DecodeWithAlpha(atlas.blocks[0], atlas.width, atlas.height, rgba)) {
        Plat::Log::Error("Deep-sky pictures: blocks that do not fit the atlas's size {} x {}", atlas.width,
                         atlas.height);
        return {};
    }
    return device.CreateTexture(desc, rgba);
}

bool PictureDrawing::Show(Plat::SceneObject& on, const Plat::PackageImage& atlas, const Plat::MeshData& mesh)
{
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    if (!device) return false;
    // Frees what an earlier Show made before the handles are overwritten; otherwise those
    // resources could no longer be reached.
    Release();
    Plat::TextureDesc desc;
    desc.width = atlas.width;
    desc.height = atlas.height;
    desc.mipmaps = true;
    desc.filter = Plat::FilterMode::Trilinear;
    desc.wrap = Plat::TextureWrapMode::Clamp;
    texture_ = MakeTexture(*device, desc, atlas);
    material_ = device->CreateMaterial(Plat::BuiltinShaders::kUnlitTint);
    device->SetTexture(material_, Plat::Shader::PropertyToID("_MainTex"), texture_);
    mesh_ = device->CreateMesh(mesh);
    renderer_ = on.GetComponent<Plat::MeshRenderer>();
    if (!renderer_) renderer_ = on.AddComponent<Plat::MeshRenderer>();
    renderer_->mesh = mesh_;
    renderer_->material = material_;
    renderer_->castShadows = renderer_->receiveShadows = false;
    // An impossible colour, so the next Tint differs from it and reaches the new material.
    tint_ = Plat::Color{-1.0f, -1.0f, -1.0f, -1.0f};
    return true;
}

void PictureDrawing::Tint(const Plat::Color& color)
{
    // Callers may tint in every frame: an unchanged colour costs one comparison and no device
    // call.
    if (!material_ || color == tint_) return;
    tint_ = color;
    if (Plat::GfxDevice* device = Plat::GfxDevice::Current())
        device->SetColor(material_, Plat::Shader::PropertyToID("_TintColor"), color);
}

void PictureDrawing::Release()
{
    if (Plat::GfxDevice* device = Plat::GfxDevice::Current()) {
        device->DestroyMesh(mesh_);
        device->DestroyMaterial(material_);
        device->DestroyTexture(texture_);
    }
    mesh_ = {};
    material_ = {};
    texture_ = {};
}

// ---- Messier pictures ------------------------------------------------------------

void DSOPictures::Awake()
{
    Element::Awake();
    // The mesh is in units of 1e16 m: the transform step scales it by this.
    _radius = MDist{1.0f, 16};
    originalTransformRadius = 1.0f;
    // When the package is not found, done_ keeps Build from running, quadCount_ stays 0 and the
    // element reports nothing to draw.
    if (!drawing_.Start(package)) done_ = true;
}

float DSOPictures::FadeWithDistance(const MDist& distance)
{
    // Distance in units of 1e17 m: full strength up to 1, half at 5.5, nothing from 10 on.
    // DSOField uses the same fade, so the sprites and the pictures vanish together.
    const float d = distance.GetSize(17);
    // The negated test also turns a NaN distance into 0, which std::clamp would pass through.
    if (!(d >= 0.0f)) return 0.0f;
    return std::clamp((10.0f - d) / 9.0f, 0.0f, 1.0f);
}

bool DSOPictures::BuildMesh(const std::vector<std::uint8_t>& list, Plat::MeshData& mesh)
{
    // Distances come from the elements in the scene, keyed by Messier number, so a picture stands
    // as far away as its object.
    std::map<int, float> distance16;
    if (MessierData* data = messierData.get()) {
        for (auto& ref : data->messierObjects)
            if (MessierObject* m = ref.get(); m && m->dso())
                distance16[m->messierID] = m->dso()->position().GetSize(16);
    }
    mesh = {};
    nearest16_ = INFINITY;
    farthest16_ = 0.0f;
    float distance = 0.0f;
    const bool read = AppendQuads(list, mesh, [&](const nlohmann::json& q, int k, Plat::Vector3& out) {
        if (k == 0) {
            const nlohmann::json::const_iterator m = q.find("messier");
            if (m == q.end() || !m->is_number_integer()) return false;
            const auto found = distance16.find(m->get<int>());
            // A picture whose object is not in the scene, or sits at distance zero, is skipped, as
            // it would have no place on the sky.
            if (found == distance16.end() || !(found->second > 0.0f)) return false;
            distance = found->second;
        }
        double ra = 0.0, de = 0.0;
        if (!CornerPair(q, "corners", k, ra, de) || de < -90.0 || de > 90.0) return false;
        // The list gives right ascension in degrees and the conversion takes hours: 90 degrees
        // become 6 hours. All four corners lie at the same distance from the Sun.
        out = Stars::StarsData::ConvertRaDeToPosition3D(ra / 15.0, de) * distance;
        // The range is updated at the last corner, so a quad refused at one of its corners does
        // not widen it.
        if (k == 3) {
            nearest16_ = std::min(nearest16_, distance);
            farthest16_ = std::max(farthest16_, distance);
        }
        return true;
    });
    quadCount_ = read ? static_cast<int>(mesh.vertices.size() / 4) : 0;
    return read;
}

void DSOPictures::Build()
{
    if (done_) return;
    MessierData* data = messierData.get();
    // Building happens once, so it must wait until Messier objects are registered; with an empty
    // list each quad would be skipped for good. The package result is left untaken until then.
    if (!data || data->messierObjects.empty() || !Plat::GfxDevice::Current()) return;
    PictureDrawing::Loaded loaded;
    if (!drawing_.TakeIfReady(loaded)) return;
    done_ = true;
    Plat::MeshData mesh;
    // The order counts: BuildMesh sets quadCount_, which the next test reads, and Show runs only
    // when there is something to draw.
    if (!loaded.ok || !BuildMesh(loaded.list, mesh) || quadCount_ == 0 ||
        !drawing_.Show(sceneObject(), loaded.atlas, mesh)) {
        Plat::Log::Error("Deep-sky pictures not read [{}]", package);
        // BuildMesh may have set a count before Show failed; zero keeps UpdateViewNearFar from
        // claiming there is a picture.
        quadCount_ = 0;
    }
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
    // Moving d away from the Sun can bring the nearest picture closer by d and push the farthest
    // back by d. With 1000 and 10000 units and d = 20, near is 970 and far 10120.
    viewNear = MDist{std::max(nearest16_ * 0.99f - d, farSize * 1e-6f), 16};
    return true;
}

void DSOPictures::FinalizeView()
{
    Element::FinalizeView();
    Plat::MeshRenderer* renderer = drawing_.renderer();
    // There is no renderer until Show has succeeded in making one.
    if (!renderer) return;
    const float alpha = FadeWithDistance(viewPosition());
    // Brightness scales the colour and the fade goes into alpha, whereas DSOField multiplies both
    // into alpha.
    drawing_.Tint(Plat::Color{brightness, brightness, brightness, alpha});
    if (renderer->enabled() != (alpha > 0.0f)) renderer->enabled(alpha > 0.0f);
}

void DSOPictures::OnDestroy()
{
    Element::OnDestroy();
    // The worker is waited for first, then the device resources are released.
    drawing_.Wait();
    drawing_.Release();
}

void DSOPictures::Describe(Plat::FieldList& f)
{
    Element::Describe(f);
    f.Add("messierData", &DSOPictures::messierData);
    f.Add("package", &DSOPictures::package);
    f.Add("brightness", &DSOPictures::brightness);
}

// ---- Galaxy picture --------------------------------------------------------------

bool GalaxyPicture::BuildMesh(const std::vector<std::uint8_t>& list, Plat::MeshData& mesh)
{
    mesh = {};
    // The "plane" pairs are used directly as x and z with y = 0. No distance is involved, so a
    // quad needs no Messier number.
    return AppendQuads(list, mesh, [](const nlohmann::json& q, int k, Plat::Vector3& out) {
        double x = 0.0, z = 0.0;
        if (!CornerPair(q, "plane", k, x, z)) return false;
        out = Plat::Vector3(static_cast<float>(x), 0.0f, static_cast<float>(z));
        return true;
    });
}

void GalaxyPicture::Awake()
{
    if (!drawing_.Start(package)) done_ = true;
}

void GalaxyPicture::Update()
{
    // Polled in each update until a result arrives. Without a device the result stays in the
    // future, so nothing is lost by waiting.
    if (done_ || !Plat::GfxDevice::Current()) return;
    PictureDrawing::Loaded loaded;
    if (!drawing_.TakeIfReady(loaded)) return;
    done_ = true;
    Plat::MeshData mesh;
    // Four vertices per quad; a failed load or an unreadable list counts as zero and takes the
    // error path below.
    quadCount_ = loaded.ok && BuildMesh(loaded.list, mesh) ? static_cast<int>(mesh.vertices.size() / 4) : 0;
    if (quadCount_ == 0 || !drawing_.Show(sceneObject(), loaded.atlas, mesh)) {
        Plat::Log::Error("Deep-sky pictures not read [{}]", package);
        quadCount_ = 0;
    }
}

void GalaxyPicture::OnDestroy()
{
    drawing_.Wait();
    drawing_.Release();
}

void GalaxyPicture::Describe(Plat::FieldList& f) { f.Add("package", &GalaxyPicture::package); }

}  // namespace Caelix::DeepSpace
