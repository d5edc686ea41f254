/*
 * Implements the graphics device without drawing: it checks calls, keeps what was passed in and
 * lets tests look at it afterwards. Meshes, textures and materials share one table and one id
 * counter, and a kind tag tells them apart. Misuse of a handle or of the call order goes through
 * Fault and is remembered, while badly sized data is only logged and refused. A frame runs through
 * BeginFrame, SetLights, BeginCamera, Draw, EndCamera and EndFrame, is built up in building_ and
 * becomes readable in last_ when it ends. Passes into a render target are also noted on the target
 * itself.
 */
#include "platform/gfx/null/NullGfxDevice.h"

#include "platform/core/Log.h"
#include "platform/gfx/Graphics.h"
#include "platform/math/Color32.h"

#include <algorithm>
#include <fmt/format.h>
#include <utility>

namespace Plat {

// Gives the first pass of that name, or null. The pointer leads into this frame's camera list and
// must not be kept once that list is filled again.
const NullGfxDevice::RecordedCamera* NullGfxDevice::RecordedFrame::FindCamera(std::string_view name) const
{
    for (const RecordedCamera& c : cameras)
        if (c.pass.name == name) return &c;
    return nullptr;
}

NullGfxDevice::~NullGfxDevice()
{
    // Steps down only if this device is the current one; another device set since then stays in
    // place.
    if (GfxDevice::Current() == this) GfxDevice::SetCurrent(nullptr);
    for (const std::string& leak : Leaks()) Log::Error("[NullGfx] {}", leak);
}

const char* NullGfxDevice::KindName(Kind kind)
{
    switch (kind) {
    case Kind::Mesh: return "mesh";
    case Kind::Texture: return "texture";
    case Kind::Material: return "material";
    }
    // Reached only by a value outside the enum, since the switch covers the kinds by name.
    return "resource";
}

void NullGfxDevice::Fault(std::string message)
{
    // Logged before the move, which leaves `message` without its text. The stored copy is what
    // makes CheckClean fail later on.
    Log::Error("[NullGfx] {}", message);
    faults_.push_back(std::move(message));
}

// A plain question: unlike Use it records no fault for a missing or destroyed resource.
bool NullGfxDevice::Alive(std::uint32_t id, Kind kind) const
{
    auto it = resources_.find(id);
    return it != resources_.end() && it->second.kind == kind && it->second.alive;
}

// Looks up a resource that a call is about to work with; a null result means the fault is already
// recorded and the caller just gives up. Destroyed entries stay in the table, which is how a stale
// handle is told from one that never existed or is of another kind.
NullGfxDevice::Resource* NullGfxDevice::Use(std::uint32_t id, Kind kind, const char* what)
{
    auto it = resources_.find(id);
    if (it == resources_.end() || it->second.kind != kind) {
        Fault(fmt::format("{}: unknown {} {}", what, KindName(kind), id));
        return nullptr;
    }
    if (!it->second.alive) {
        Fault(fmt::format("{}: {} {} used after destroy", what, KindName(kind), id));
        return nullptr;
    }
    return &it->second;
}

std::uint32_t NullGfxDevice::Add(Resource r)
{
    // Ids are counted up and not taken from destroyed resources, so an old handle cannot come to
    // mean a new resource.
    const std::uint32_t id = nextId_++;
    // Must come before the move below, as it still reads the kind from `r`.
    ++live_[static_cast<int>(r.kind)];
    resources_.emplace(id, std::move(r));
    return id;
}

void NullGfxDevice::Destroy(std::uint32_t id, Kind kind, const char* what)
{
    // Destroying a null handle is allowed and does nothing.
    if (id == 0) return;
    Resource* r = Use(id, kind, what);
    if (!r) return;
    // The entry is marked dead rather than erased, so that a later use or a second destroy is
    // reported as such. Only the bulky contents are let go.
    r->alive = false;
    r->material = MaterialRecord{};
    r->levels.clear();
    --live_[static_cast<int>(kind)];
}

// Normals, uv, colors and tangents may each be left out, but when given must have one entry per
// vertex: 4 vertices with 3 uv are refused. Indices must be below the vertex count, so 0 to 3 for
// 4 vertices. A refusal is logged without being recorded as a fault.
bool NullGfxDevice::ValidMesh(const MeshData& data)
{
    const std::size_t n = data.vertices.size();
    if ((!data.normals.empty() && data.normals.size() != n) || (!data.uv.empty() && data.uv.size() != n) ||
        (!data.colors.empty() && data.colors.size() != n) || (!data.tangents.empty() && data.tangents.size() != n)) {
        Log::Error("[NullGfx] Mesh streams do not match the vertex count {}", n);
        return false;
    }
    for (std::uint32_t i : data.indices) {
        if (i >= n) {
            Log::Error("[NullGfx] Mesh index {} out of range of {} vertices", i, n);
            return false;
        }
    }
    return true;
}

bool NullGfxDevice::ValidPixels(const TextureDesc& desc, std::span<const std::uint8_t> pixels)
{
    // No pixels means a texture without initial data, which is accepted. Callers that need data
    // must test for emptiness themselves.
    if (pixels.empty()) return true;
    // Widened before multiplying, so that large sizes do not overflow int. A 4 x 4 texture at 4
    // bytes per pixel needs 64 bytes.
    const std::size_t expected = static_cast<std::size_t>(desc.width) * static_cast<std::size_t>(desc.height) *
                                 static_cast<std::size_t>(BytesPerPixel(desc.format));
    if (pixels.size() != expected) {
        Log::Error("[NullGfx] Texture data of {} bytes; {} x {} needs {}", pixels.size(), desc.width, desc.height,
                   expected);
        return false;
    }
    return true;
}

MeshHandle NullGfxDevice::CreateMesh(const MeshData& data)
{
    if (!ValidMesh(data)) return {};
    Resource r;
    r.kind = Kind::Mesh;
    // Just the counts are kept, not the streams; they are what GetMeshCounts and the vertex update
    // check need.
    r.vertexCount = data.vertices.size();
    r.indexCount = data.indices.size();
    r.tangentCount = data.tangents.size();
    return MeshHandle(Add(std::move(r)));
}

bool NullGfxDevice::UpdateMesh(MeshHandle mesh, const MeshData& data)
{
    if (!mesh) return false;
    Resource* r = Use(mesh.id, Kind::Mesh, "UpdateMesh");
    // The handle is looked up before the data is checked, so a destroyed mesh is recorded as a
    // fault even if the data is bad too. A refused update leaves the old counts as they were.
    if (!r || !ValidMesh(data)) return false;
    r->vertexCount = data.vertices.size();
    r->indexCount = data.indices.size();
    r->tangentCount = data.tangents.size();
    ++r->updates;
    return true;
}

bool NullGfxDevice::UpdateMeshVertices(MeshHandle mesh, std::span<const Vector3> vertices)
{
    if (!mesh) return false;
    Resource* r = Use(mesh.id, Kind::Mesh, "UpdateMeshVertices");
    if (!r) return false;
    // This call replaces positions only, so their number must stay that of the mesh; a different
    // number of vertices needs UpdateMesh. Successful calls have their own counter, apart from
    // full updates.
    if (vertices.size() != r->vertexCount) {
        Log::Error("[NullGfx] UpdateMeshVertices: {} positions for a mesh of {} vertices", vertices.size(),
                   r->vertexCount);
        return false;
    }
    ++r->vertexUpdates;
    return true;
}

void NullGfxDevice::DestroyMesh(MeshHandle mesh)
{
    // Graphics is told first, while the mesh is still alive in the table. It is told for a null
    // handle as well, which Destroy then ignores.
    Graphics::MeshDestroyed(mesh);
    Destroy(mesh.id, Kind::Mesh, "DestroyMesh");
}

TextureHandle NullGfxDevice::CreateTexture(const TextureDesc& desc, std::span<const std::uint8_t> pixels)
{
    // Both sides must lie between 1 and kMaxSize; a format with no bytes per pixel is refused by
    // the same test.
    if (desc.width < 1 || desc.height < 1 || desc.width > TextureDesc::kMaxSize ||
        desc.height > TextureDesc::kMaxSize || BytesPerPixel(desc.format) == 0) {
        Log::Error("[NullGfx] Invalid texture size {} x {}", desc.width, desc.height);
        return {};
    }
    if (!ValidPixels(desc, pixels)) return {};
    Resource r;
    r.kind = Kind::Texture;
    r.texture = desc;
    // Without pixels the list of levels stays empty, and TextureLevel answers null until something
    // is uploaded.
    if (!pixels.empty()) r.levels.emplace_back(pixels.begin(), pixels.end());
    return TextureHandle(Add(std::move(r)));
}

bool NullGfxDevice::UpdateTexture(TextureHandle texture, std::span<const std::uint8_t> pixels)
{
    if (!texture) return false;
    Resource* r = Use(texture.id, Kind::Texture, "UpdateTexture");
    if (!r || !ValidPixels(r->texture, pixels)) return false;
    // A texture created without pixels has no slot for level 0 yet.
    if (r->levels.empty()) r->levels.emplace_back();
    r->levels[0].assign(pixels.begin(), pixels.end());
    return true;
}

bool NullGfxDevice::UpdateTextureLevel(TextureHandle texture, int level, std::span<const std::uint8_t> pixels)
{
    if (!texture) return false;
    Resource* r = Use(texture.id, Kind::Texture, "UpdateTextureLevel");
    if (!r) return false;
    const TextureDesc& d = r->texture;
    const int levels = MipLevelCount(d.width, d.height);
    // Without mipmaps only level 0 exists, whatever the size. A level out of range is a fault,
    // while a wrong byte count below is just refused.
    if (level < 0 || level >= (d.mipmaps ? levels : 1)) {
        Fault(fmt::format("UpdateTextureLevel: level {} outside the {} levels of texture {}", level,
                          d.mipmaps ? levels : 1, texture.id));
        return false;
    }
    TextureDesc sized = d;
    // Each level halves both sides but never below 1: level 2 of an 8 x 2 texture is 2 x 1.
    sized.width = std::max(1, d.width >> level);
    sized.height = std::max(1, d.height >> level);
    // Emptiness is tested here because ValidPixels lets an empty span through.
    if (pixels.empty() || !ValidPixels(sized, pixels)) return false;
    // Levels skipped on the way stay empty, so TextureLevel still answers null for them.
    if (r->levels.size() <= static_cast<std::size_t>(level)) r->levels.resize(static_cast<std::size_t>(level) + 1);
    r->levels[static_cast<std::size_t>(level)].assign(pixels.begin(), pixels.end());
    return true;
}

// Makes a texture whose levels all exist from the start, filled with zeros, ready to be written in
// pieces by UpdateTextureRows. With 4 bytes per pixel, level 0 of a 4 x 4 texture gets 64 bytes
// and level 1 gets 16.
TextureHandle NullGfxDevice::AllocateTexture(const TextureDesc& desc)
{
    const TextureHandle t = CreateTexture(desc, {});
    if (!t) return {};
    Resource& r = resources_.at(t.id);
    // Makes the storage seem to arrive late: TextureStorageReady says no this many times before it
    // says yes.
    r.storageQuestions = storageReadyAfter;
    const int levels = desc.mipmaps ? MipLevelCount(desc.width, desc.height) : 1;
    r.levels.resize(static_cast<std::size_t>(levels));
    for (int level = 0; level < levels; ++level) {
        r.levels[static_cast<std::size_t>(level)].assign(static_cast<std::size_t>(std::max(1, desc.width >> level)) *
                                                             static_cast<std::size_t>(std::max(1, desc.height >> level)) *
                                                             static_cast<std::size_t>(BytesPerPixel(desc.format)),
                                                         0);
    }
    return t;
}

// Each question uses up one refusal: with a count of 2 the answers are false, false, true. A null,
// unknown or destroyed texture counts as ready, so a caller that waits for it does not wait
// forever, and no fault is recorded.
bool NullGfxDevice::TextureStorageReady(TextureHandle texture)
{
    auto it = texture ? resources_.find(texture.id) : resources_.end();
    if (it == resources_.end() || !it->second.alive || it->second.storageQuestions <= 0) return true;
    --it->second.storageQuestions;
    return false;
}

bool NullGfxDevice::UpdateTextureRows(TextureHandle texture, int level, int firstRow, int rowCount,
                                      std::span<const std::uint8_t> pixels)
{
    if (!texture) return false;
    Resource* r = Use(texture.id, Kind::Texture, "UpdateTextureRows");
    if (!r) return false;
    const TextureDesc& d = r->texture;
    const int levels = d.mipmaps ? MipLevelCount(d.width, d.height) : 1;
    if (level < 0 || level >= levels) {
        Fault(fmt::format("UpdateTextureRows: level {} outside the {} levels of texture {}", level, levels,
                          texture.id));
        return false;
    }
    const int w = std::max(1, d.width >> level);
    const int h = std::max(1, d.height >> level);
    const std::size_t row = static_cast<std::size_t>(w) * static_cast<std::size_t>(BytesPerPixel(d.format));
    // Compared by subtraction, as firstRow + rowCount could overflow. With h = 4 and two rows the
    // last allowed firstRow is 2; with more rows than h the right side is negative and no firstRow
    // fits.
    if (firstRow < 0 || rowCount < 1 || firstRow > h - rowCount ||
        pixels.size() != row * static_cast<std::size_t>(rowCount)) {
        Log::Error("[NullGfx] UpdateTextureRows: rows {} + {} of {} bytes do not fit texture {} ({} x {})", firstRow,
                   rowCount, pixels.size(), texture.id, w, h);
        return false;
    }
    if (r->levels.size() <= static_cast<std::size_t>(level)) r->levels.resize(static_cast<std::size_t>(level) + 1);
    std::vector<std::uint8_t>& bytes = r->levels[static_cast<std::size_t>(level)];
    // Brings the level to full size with zeros in the new part. Rows written by earlier calls are
    // kept, so a picture can be put together strip by strip.
    bytes.resize(row * static_cast<std::size_t>(h), 0);
    // At 4 pixels of 4 bytes a row has 16 bytes, so firstRow 1 starts at byte 16.
    std::copy(pixels.begin(), pixels.end(), bytes.begin() + static_cast<std::ptrdiff_t>(row * firstRow));
    ++r->rowUpdates;
    return true;
}

bool NullGfxDevice::GenerateTextureMipmaps(TextureHandle texture)
{
    if (!texture) return false;
    Resource* r = Use(texture.id, Kind::Texture, "GenerateTextureMipmaps");
    if (!r) return false;
    // Only counted: the stored levels keep the bytes they had.
    ++r->mipGenerations;
    return true;
}

bool NullGfxDevice::GetTextureSize(TextureHandle texture, int& width, int& height)
{
    // Cleared before the first way out, so a failed call leaves 0 x 0 and not the caller's old
    // values.
    width = 0;
    height = 0;
    if (!texture) return false;
    Resource* r = Use(texture.id, Kind::Texture, "GetTextureSize");
    if (!r) return false;
    width = r->texture.width;
    height = r->texture.height;
    return true;
}

void NullGfxDevice::DestroyTexture(TextureHandle texture) { Destroy(texture.id, Kind::Texture, "DestroyTexture"); }

TextureHandle NullGfxDevice::CreateRenderTarget(const RenderTargetDesc& desc)
{
    if (!ValidRenderTarget(desc)) {
        Log::Error("[NullGfx] Invalid render target {} x {}, depth {}, {} samples", desc.width, desc.height,
                   desc.depthBits, desc.antiAliasing);
        return {};
    }
    Resource r;
    // A target is an ordinary texture with a flag, so it can be set on a material, asked for its
    // size and destroyed like one. It starts without stored levels.
    r.kind = Kind::Texture;
    r.texture.width = desc.width;
    r.texture.height = desc.height;
    r.texture.format = desc.format;
    r.texture.filter = desc.filter;
    r.texture.wrap = desc.wrap;
    r.renderTarget = true;
    r.target = desc;
    return TextureHandle(Add(std::move(r)));
}

bool NullGfxDevice::ReadRenderTarget(TextureHandle target, std::vector<std::uint8_t>& rgba)
{
    rgba.clear();
    if (!target) return false;
    Resource* r = Use(target.id, Kind::Texture, "ReadRenderTarget");
    if (!r) return false;
    if (!r->renderTarget) {
        Fault(fmt::format("ReadRenderTarget: texture {} is not a render target", target.id));
        return false;
    }
    // Nothing is rasterised, so the picture is one flat colour, that of the last pass that cleared
    // the target. Draws recorded in the pass do not show in it.
    const Color32 c(r->cleared);
    const std::size_t n = static_cast<std::size_t>(r->target.width) * static_cast<std::size_t>(r->target.height);
    rgba.resize(n * 4);
    for (std::size_t i = 0; i < n; ++i) {
        rgba[i * 4] = c.r;
        rgba[i * 4 + 1] = c.g;
        rgba[i * 4 + 2] = c.b;
        rgba[i * 4 + 3] = c.a;
    }
    return true;
}

const RenderTargetDesc* NullGfxDevice::FindRenderTarget(TextureHandle target) const
{
    auto it = resources_.find(target.id);
    if (it == resources_.end() || !it->second.alive || !it->second.renderTarget) return nullptr;
    return &it->second.target;
}

// Null until a pass into the target has ended. The record belongs to the target and is overwritten
// when the next such pass ends.
const NullGfxDevice::RecordedCamera* NullGfxDevice::LastPassInto(TextureHandle target) const
{
    auto it = resources_.find(target.id);
    if (it == resources_.end() || !it->second.alive || it->second.passes == 0) return nullptr;
    return &it->second.lastPass;
}

std::size_t NullGfxDevice::passesInto(TextureHandle target) const
{
    auto it = resources_.find(target.id);
    return it == resources_.end() || !it->second.alive ? 0 : it->second.passes;
}

MaterialHandle NullGfxDevice::CreateMaterial(std::string_view shaderName)
{
    Resource r;
    r.kind = Kind::Material;
    // The name is stored as given; no check is made that such a shader exists.
    r.material.shader = std::string(shaderName);
    return MaterialHandle(Add(std::move(r)));
}

MaterialHandle NullGfxDevice::CopyMaterial(MaterialHandle source)
{
    if (!source) return {};
    Resource* s = Use(source.id, Kind::Material, "CopyMaterial");
    if (!s) return {};
    // The copy gets a record of its own, so later changes to either material do not reach the
    // other.
    Resource r;
    r.kind = Kind::Material;
    r.material = s->material;  // copied before Add may rehash the table
    return MaterialHandle(Add(std::move(r)));
}

// The setters share one pattern: a null material is ignored without a word, a destroyed or unknown
// one is a fault. Each value type has its own map, so one property id may hold a float and a color
// side by side.
void NullGfxDevice::SetFloat(MaterialHandle material, int propertyId, float value)
{
    if (!material) return;
    if (Resource* r = Use(material.id, Kind::Material, "SetFloat")) r->material.floats[propertyId] = value;
}

void NullGfxDevice::SetColor(MaterialHandle material, int propertyId, const Color& value)
{
    if (!material) return;
    if (Resource* r = Use(material.id, Kind::Material, "SetColor")) r->material.colors[propertyId] = value;
}

void NullGfxDevice::SetVector(MaterialHandle material, int propertyId, const Vector4& value)
{
    if (!material) return;
    if (Resource* r = Use(material.id, Kind::Material, "SetVector")) r->material.vectors[propertyId] = value;
}

void NullGfxDevice::SetMatrix(MaterialHandle material, int propertyId, const Matrix4x4& value)
{
    if (!material) return;
    if (Resource* r = Use(material.id, Kind::Material, "SetMatrix")) r->material.matrices[propertyId] = value;
}

void NullGfxDevice::SetTexture(MaterialHandle material, int propertyId, TextureHandle texture)
{
    if (!material) return;
    Resource* r = Use(material.id, Kind::Material, "SetTexture");
    if (!r) return;
    // A null texture is a valid value and is stored. A bad one is a fault, and the property keeps
    // what it had.
    if (texture && !Use(texture.id, Kind::Texture, "SetTexture")) return;
    // Use() may not rehash, so r stays valid.
    r->material.textures[propertyId] = texture;
}

void NullGfxDevice::DestroyMaterial(MaterialHandle material)
{
    Destroy(material.id, Kind::Material, "DestroyMaterial");
}

void NullGfxDevice::BeginFrame(int screenWidth, int screenHeight)
{
    // The fault is recorded, but the new frame begins anyway and drops what the unfinished one had
    // gathered.
    if (inFrame_) Fault("BeginFrame inside a frame");
    inFrame_ = true;
    inCamera_ = false;
    building_.screenWidth = screenWidth;
    building_.screenHeight = screenHeight;
    building_.lights.clear();
    // The old camera entries are left in the list on purpose: BeginCamera fills them again and
    // EndFrame cuts off those not used.
    cameraCount_ = 0;
}

void NullGfxDevice::SetLights(std::span<const LightState> lights)
{
    if (!inFrame_) Fault("SetLights outside a frame");
    building_.lights.assign(lights.begin(), lights.end());
}

void NullGfxDevice::BeginCamera(const CameraPass& pass)
{
    if (!inFrame_) {
        Fault("BeginCamera outside a frame");
        return;
    }
    if (inCamera_) Fault("BeginCamera inside a camera pass");
    inCamera_ = true;
    // Zero stands for a pass that counts towards no target: one to the screen, or one whose
    // texture was refused below.
    passTarget_ = 0;
    if (pass.targetTexture) {
        Resource* r = Use(pass.targetTexture.id, Kind::Texture, "BeginCamera");
        if (r && !r->renderTarget)
            Fault(fmt::format("BeginCamera: texture {} is not a render target", pass.targetTexture.id));
        else if (r)
            passTarget_ = pass.targetTexture.id;
        // Only these two flags replace the whole colour; with others the target keeps its earlier
        // one. For a skybox the background colour stands in for the sky.
        if (r && r->renderTarget &&
            (pass.clearFlags == CameraClearFlags::SolidColor || pass.clearFlags == CameraClearFlags::Skybox))
            r->cleared = pass.backgroundColor;
    }
    if (building_.cameras.size() <= cameraCount_) building_.cameras.emplace_back();
    // From here until EndCamera the open pass is the entry at cameraCount_ - 1, which Draw and
    // EndCamera rely on.
    RecordedCamera& c = building_.cameras[cameraCount_++];
    c.pass = pass;
    // A reused entry still holds draws of an older frame.
    c.draws.clear();
}

void NullGfxDevice::Draw(const DrawCall& draw)
{
    if (!inCamera_) {
        Fault("Draw outside a camera pass");
        return;
    }
    // A draw with a bad mesh or material is left out of the record. The mesh is looked at first,
    // so if both are bad only the mesh is reported.
    if (!Use(draw.mesh.id, Kind::Mesh, "Draw") || !Use(draw.material.id, Kind::Material, "Draw")) return;
    building_.cameras[cameraCount_ - 1].draws.push_back(draw);
}

void NullGfxDevice::EndCamera()
{
    if (!inCamera_) Fault("EndCamera without BeginCamera");
    inCamera_ = false;
    if (passTarget_ == 0 || cameraCount_ == 0) return;
    // Looked up again by id, because the target may have been destroyed during the pass.
    auto it = resources_.find(passTarget_);
    // Reset at once, so that a stray second EndCamera does not count the pass twice.
    passTarget_ = 0;
    if (it == resources_.end() || !it->second.alive) return;
    // Copied, as the entry in building_ is reused by later frames while the target's record has to
    // last until its next pass.
    it->second.lastPass = building_.cameras[cameraCount_ - 1];
    ++it->second.passes;
}

void NullGfxDevice::EndFrame()
{
    if (!inFrame_) {
        Fault("EndFrame without BeginFrame");
        return;
    }
    if (inCamera_) Fault("EndFrame inside a camera pass");
    inFrame_ = false;
    inCamera_ = false;
    // Cuts off entries left by a longer frame: after one with three cameras, a frame with one
    // would otherwise still show two old passes.
    building_.cameras.resize(cameraCount_);
    // The finished frame becomes last_, and the one before it returns as building_, to be filled
    // again with the memory it already has.
    std::swap(building_, last_);
    ++framesRendered_;
}

// The lookups from here on are for inspection: they answer null, false or 0 for a destroyed or
// wrong handle and record no fault.
const NullGfxDevice::MaterialRecord* NullGfxDevice::FindMaterial(MaterialHandle material) const
{
    auto it = resources_.find(material.id);
    if (it == resources_.end() || it->second.kind != Kind::Material || !it->second.alive) return nullptr;
    return &it->second.material;
}

bool NullGfxDevice::GetMeshCounts(MeshHandle mesh, std::size_t& vertices, std::size_t& indices) const
{
    auto it = resources_.find(mesh.id);
    // On failure the two outputs are left untouched.
    if (it == resources_.end() || it->second.kind != Kind::Mesh || !it->second.alive) return false;
    vertices = it->second.vertexCount;
    indices = it->second.indexCount;
    return true;
}

std::size_t NullGfxDevice::MeshTangentCount(MeshHandle mesh) const
{
    auto it = resources_.find(mesh.id);
    if (it == resources_.end() || it->second.kind != Kind::Mesh || !it->second.alive) return 0;
    return it->second.tangentCount;
}

std::size_t NullGfxDevice::MeshUpdateCount(MeshHandle mesh) const
{
    auto it = resources_.find(mesh.id);
    // Zero can therefore mean either a mesh never updated or one that is gone.
    if (it == resources_.end() || it->second.kind != Kind::Mesh || !it->second.alive) return 0;
    return it->second.updates;
}

std::size_t NullGfxDevice::MeshVertexUpdateCount(MeshHandle mesh) const
{
    auto it = resources_.find(mesh.id);
    if (it == resources_.end() || it->second.kind != Kind::Mesh || !it->second.alive) return 0;
    return it->second.vertexUpdates;
}

std::size_t NullGfxDevice::TextureRowUpdateCount(TextureHandle texture) const
{
    auto it = resources_.find(texture.id);
    if (it == resources_.end() || it->second.kind != Kind::Texture || !it->second.alive) return 0;
    return it->second.rowUpdates;
}

std::size_t NullGfxDevice::TextureMipGenerationCount(TextureHandle texture) const
{
    auto it = resources_.find(texture.id);
    if (it == resources_.end() || it->second.kind != Kind::Texture || !it->second.alive) return 0;
    return it->second.mipGenerations;
}

const TextureDesc* NullGfxDevice::FindTexture(TextureHandle texture) const
{
    auto it = resources_.find(texture.id);
    if (it == resources_.end() || it->second.kind != Kind::Texture || !it->second.alive) return nullptr;
    return &it->second.texture;
}

const std::vector<std::uint8_t>* NullGfxDevice::TextureLevel(TextureHandle texture, int level) const
{
    auto it = resources_.find(texture.id);
    if (it == resources_.end() || it->second.kind != Kind::Texture || !it->second.alive || level < 0) return nullptr;
    const auto& levels = it->second.levels;
    // A level that was never written is reported like one that does not exist.
    if (static_cast<std::size_t>(level) >= levels.size() || levels[static_cast<std::size_t>(level)].empty())
        return nullptr;
    return &levels[static_cast<std::size_t>(level)];
}

std::vector<std::string> NullGfxDevice::Leaks() const
{
    std::vector<std::uint32_t> ids;
    for (const auto& [id, r] : resources_)
        if (r.alive) ids.push_back(id);
    // Sorted by id, which is the order of creation, so the report does not depend on how the table
    // is walked.
    std::sort(ids.begin(), ids.end());
    std::vector<std::string> out;
    out.reserve(ids.size());
    for (std::uint32_t id : ids) out.push_back(fmt::format("{} {} leaked", KindName(resources_.at(id).kind), id));
    return out;
}

// Passes only if nothing is still alive and no fault was recorded since the device was made. Leaks
// are logged here; faults were logged when they happened.
bool NullGfxDevice::CheckClean() const
{
    const std::vector<std::string> leaks = Leaks();
    for (const std::string& leak : leaks) Log::Error("[NullGfx] {}", leak);
    return leaks.empty() && faults_.empty();
}

}  // namespace Plat
