/*
 * Turns a grid of heights into ground: a binary PGM is parsed into heights 0..1, checked and
 * stored, then applied to a mesh, a lit material and a collider on the same object. Awake runs
 * that whole path once; later heights enter through SetHeights and wait until Flush, with pending_
 * joining the two halves. The grid is row-major with at least two samples a side, and the
 * divisions by resolution minus one and the cell look-ups rely on that minimum.
 */
#include "render/HeightMapTerrain.h"

#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/MeshHolder.h"
#include "platform/gfx/MeshRenderer.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/draw/BuiltinShaders.h"
#include "platform/math/Vector2.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/storage/PackedData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>

namespace Caelix {

namespace {

// The largest grid a landscape may have (samples a side).
constexpr int kMaxSide = 1025;

// The next header number of a PGM, skipping white space and comments.
bool HeaderNumber(std::span<const std::uint8_t> b, std::size_t& at, long& value)
{
    // A comment is skipped up to its newline, which the next pass takes as white space. On success
    // `at` rests on the first byte after the digits, where ParsePgm checks the separator.
    while (at < b.size()) {
        if (b[at] == '#') {
            while (at < b.size() && b[at] != '\n') ++at;
        } else if (std::isspace(b[at])) {
            ++at;
        } else {
            break;
        }
    }
    if (at >= b.size() || !std::isdigit(b[at])) return false;
    value = 0;
    while (at < b.size() && std::isdigit(b[at])) {
        value = value * 10 + (b[at] - '0');
        // Checked at each digit, so value is at most 1000000 before the next multiplication and
        // cannot overflow even a 32-bit long, however many digits the file holds.
        if (value > 1000000) return false;
        ++at;
    }
    return true;
}

}  // namespace

// On failure `out` is left empty and `error` holds the reason; width and height are written only
// on success.
bool HeightMapTerrain::ParsePgm(std::span<const std::uint8_t> b, int& width, int& height, std::vector<float>& out,
                                std::string& error)
{
    out.clear();
    if (b.size() < 2 || b[0] != 'P' || b[1] != '5') {
        error = "not a binary PGM";
        return false;
    }
    std::size_t at = 2;
    long w = 0, h = 0, maxValue = 0;
    if (!HeaderNumber(b, at, w) || !HeaderNumber(b, at, h) || !HeaderNumber(b, at, maxValue)) {
        error = "bad header";
        return false;
    }
    if (w < 2 || h < 2 || w > kMaxSide || h > kMaxSide || maxValue < 1 || maxValue > 65535) {
        error = "size or depth out of range";
        return false;
    }
    // Exactly one white space byte ends the header. Skipping more would eat samples, since a
    // sample byte of 32 or 10 looks like white space too.
    if (at >= b.size() || !std::isspace(b[at])) {
        error = "bad header";
        return false;
    }
    ++at;
    const std::size_t bytes = maxValue > 255 ? 2 : 1;
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (b.size() - at < count * bytes) {
        error = "truncated samples";
        return false;
    }
    out.resize(count);
    const float scale = 1.0f / static_cast<float>(maxValue);
    for (long row = 0; row < h; ++row) {
        // The picture's first row is the far edge (largest z).
        const std::size_t outRow = static_cast<std::size_t>(h - 1 - row);
        for (long x = 0; x < w; ++x) {
            const std::size_t i = at + (static_cast<std::size_t>(row) * w + x) * bytes;
            // Two-byte samples come high byte first: 0x01 0x02 gives 258. A maxval of 255 still
            // means one byte, 256 means two.
            const unsigned v = bytes == 2 ? (unsigned(b[i]) << 8) | b[i + 1] : b[i];
            // A sample may exceed the declared maximum: with maxval 100, a byte of 200 scales to
            // 2.0 and is held at 1.
            out[outRow * w + x] = std::min(static_cast<float>(v) * scale, 1.0f);
        }
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// A refused grid leaves the old heights, resolution and pending_ as they were. An accepted one
// replaces them together, so that heights_ keeps holding resolutionX_ * resolutionZ_ samples.
bool HeightMapTerrain::SetHeights(int resX, int resZ, std::span<const float> heights01)
{
    if (resX < 2 || resZ < 2 || resX > kMaxSide || resZ > kMaxSide ||
        heights01.size() != static_cast<std::size_t>(resX) * static_cast<std::size_t>(resZ)) {
        Plat::Log::Error("[HeightMapTerrain] {} heights for a grid of {} x {} refused", heights01.size(), resX, resZ);
        return false;
    }
    resolutionX_ = resX;
    resolutionZ_ = resZ;
    heights_.assign(heights01.begin(), heights01.end());
    // NaN and infinity become 0 so that they cannot reach the mesh or the collider; finite values
    // outside 0..1 are kept.
    for (float& v : heights_)
        if (!std::isfinite(v)) v = 0.0f;
    pending_ = true;
    return true;
}

// Reads heights_ directly, so after SetHeights it answers with the new ground while the mesh and
// collider keep the old one until Flush.
float HeightMapTerrain::LocalHeight(float x, float z) const
{
    if (!(size.x > 0.0f) || !(size.z > 0.0f)) return 0.0f;
    const float u = x / size.x * static_cast<float>(resolutionX_ - 1);
    const float v = z / size.z * static_cast<float>(resolutionZ_ - 1);
    // Written with negations so that a NaN coordinate fails the test and gives 0 instead of
    // becoming an index.
    if (!(u >= 0.0f) || !(v >= 0.0f) || u > static_cast<float>(resolutionX_ - 1) ||
        v > static_cast<float>(resolutionZ_ - 1))
        return 0.0f;
    // The last sample starts no cell, so the far edge uses the cell before it with a fraction of
    // 1. With 3 samples over size 10, x = 2.5 gives u = 0.5, i = 0, fu = 0.5, and x = 10 gives u =
    // 2, i = 1, fu = 1.
    const int i = std::min(static_cast<int>(u), resolutionX_ - 2);
    const int j = std::min(static_cast<int>(v), resolutionZ_ - 2);
    const float fu = u - static_cast<float>(i);
    const float fv = v - static_cast<float>(j);
    auto at = [this](int a, int c) { return heights_[static_cast<std::size_t>(c) * resolutionX_ + a]; };
    const float h0 = at(i, j) + (at(i + 1, j) - at(i, j)) * fu;
    const float h1 = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * fu;
    return (h0 + (h1 - h0) * fv) * size.y;
}

void HeightMapTerrain::Load()
{
    if (heightsFile.empty()) return;
    const std::optional<std::vector<std::uint8_t>> bytes = Plat::PackedData::ReadBytes(heightsFile);
    if (!bytes) {
        Plat::Log::Error("[HeightMapTerrain] Cannot read [{}]", heightsFile);
        return;
    }
    int w = 0, h = 0;
    std::vector<float> samples;
    std::string error;
    if (!ParsePgm(*bytes, w, h, samples, error)) {
        Plat::Log::Error("[HeightMapTerrain] [{}]: {}", heightsFile, error);
        return;
    }
    SetHeights(w, h, samples);
}

void HeightMapTerrain::BuildMesh()
{
    if (!mesh_) mesh_ = Plat::Mesh::Make(sceneObject().name + " Ground");
    const int nx = resolutionX_;
    const int nz = resolutionZ_;
    std::vector<Plat::Vector3> vertices(static_cast<std::size_t>(nx) * nz);
    std::vector<Plat::Vector2> uv(vertices.size());
    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i < nx; ++i) {
            const std::size_t k = static_cast<std::size_t>(j) * nx + i;
            const float u = static_cast<float>(i) / static_cast<float>(nx - 1);
            const float v = static_cast<float>(j) / static_cast<float>(nz - 1);
            vertices[k] = Plat::Vector3(u * size.x, heights_[k] * size.y, v * size.z);
            uv[k] = Plat::Vector2(u, v);
        }
    }
    std::vector<std::uint32_t> indices;
    indices.reserve(static_cast<std::size_t>(nx - 1) * (nz - 1) * 6);
    for (int j = 0; j + 1 < nz; ++j) {
        for (int i = 0; i + 1 < nx; ++i) {
            // With nx = 3 the first cell has a = 0, right = 1, up = 3, diagonal = 4, giving
            // triangles 0 3 1 and 1 3 4. A full 1025 x 1025 grid has 1050625 vertices, hence the
            // 32-bit indices.
            const auto a = static_cast<std::uint32_t>(j * nx + i);
            const auto right = a + 1;
            const auto up = a + static_cast<std::uint32_t>(nx);
            const auto diagonal = up + 1;
            // Clockwise seen from above: the front faces look up.
            indices.insert(indices.end(), {a, up, right, right, up, diagonal});
        }
    }
    // Emptied first so that old triangles never refer to a smaller set of new vertices; the
    // normals come after both vertices and triangles because they are derived from them.
    mesh_->Clear();
    mesh_->vertices(std::move(vertices));
    mesh_->uv(std::move(uv));
    mesh_->triangles(std::move(indices));
    mesh_->RecalculateNormals();
    mesh_->RecalculateBounds();
}

bool HeightMapTerrain::Flush()
{
    ++flushCount_;
    if (!pending_) {
        if (material_ && materialDevice_ == Plat::GfxDevice::Current()) {
            materialDevice_->SetColor(material_, Plat::Shader::PropertyToID("_Color"), color);
            materialDevice_->SetColor(material_, Plat::Shader::PropertyToID("_Ambient"), ambient);
        }
        return false;
    }
    pending_ = false;
    BuildMesh();
    Plat::SceneObject& o = sceneObject();
    Plat::MeshHolder* holder = o.GetComponent<Plat::MeshHolder>();
    if (!holder) holder = o.AddComponent<Plat::MeshHolder>();
    holder->sharedMesh = mesh_;
    Plat::MeshRenderer* renderer = o.GetComponent<Plat::MeshRenderer>();
    if (!renderer) renderer = o.AddComponent<Plat::MeshRenderer>();
    Plat::GfxDevice* device = Plat::GfxDevice::Current();
    // One material serves until the current device changes. If creation fails, materialDevice_
    // stays null and the next Flush with new heights tries again.
    if (device && device != materialDevice_) {
        ReleaseMaterial();
        material_ = device->CreateMaterial(Plat::BuiltinShaders::kLitDiffuse);
        materialDevice_ = material_ ? device : nullptr;
    }
    if (material_) {
        materialDevice_->SetColor(material_, Plat::Shader::PropertyToID("_Color"), color);
        materialDevice_->SetColor(material_, Plat::Shader::PropertyToID("_Ambient"), ambient);
    }
    renderer->material = material_;
    Plat::HeightFieldCollider* collider = o.GetComponent<Plat::HeightFieldCollider>();
    if (!collider) collider = o.AddComponent<Plat::HeightFieldCollider>();
    collider->resolutionX = resolutionX_;
    collider->resolutionZ = resolutionZ_;
    collider->size = size;
    collider->heights = heights_;
    // Called after the four fields are set, so that the collider works from a resolution, size and
    // heights that agree.
    collider->HeightsChanged();
    return true;
}

// A handle whose device is no longer current is just forgotten; in that case the device pointer is
// compared but not followed.
void HeightMapTerrain::ReleaseMaterial()
{
    if (material_ && materialDevice_ && materialDevice_ == Plat::GfxDevice::Current())
        materialDevice_->DestroyMaterial(material_);
    material_ = {};
    materialDevice_ = nullptr;
}

void HeightMapTerrain::Awake()
{
    Load();
    // Set even when Load failed, so that the flat default still gets a mesh and a collider.
    pending_ = true;
    Flush();
    flushCount_ = 0;
}

void HeightMapTerrain::OnDestroy()
{
    if (Plat::MeshRenderer* r = sceneObject().GetComponent<Plat::MeshRenderer>()) r->material = {};
    ReleaseMaterial();
}

void HeightMapTerrain::Describe(Plat::FieldList& f)
{
    f.Add("heightsFile", &HeightMapTerrain::heightsFile);
    f.Add("size", &HeightMapTerrain::size);
    f.Add("color", &HeightMapTerrain::color);
    f.Add("ambient", &HeightMapTerrain::ambient);
}

}  // namespace Caelix
