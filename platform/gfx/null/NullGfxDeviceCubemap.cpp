// Cube maps of the recording device: kept as textures with their six faces
// (or the 2D map they were made from), so a test can read what was sent.

#include "platform/core/Log.h"
#include "platform/gfx/CubemapFaces.h"
#include "platform/gfx/null/NullGfxDevice.h"

#include <fmt/format.h>

namespace Plat {

namespace {

// The height is not read: CreateCubemap refuses faces that are not square, so the width serves for
// both sides. The factors are widened before they are multiplied, so the product is not formed in
// int. Faces 2 wide at 4 bytes a pixel take 2 * 2 * 4 = 16 bytes.
std::size_t FaceBytes(const TextureDesc& desc)
{
    return static_cast<std::size_t>(desc.width) * static_cast<std::size_t>(desc.width) *
           static_cast<std::size_t>(BytesPerPixel(desc.format));
}

bool ValidFaceSize(int size, const char* what)
{
    if (size < 1 || size > TextureDesc::kMaxSize) {
        Log::Error("[NullGfx] {}: invalid cube face size {}", what, size);
        return false;
    }
    return true;
}

}  // namespace

TextureHandle NullGfxDevice::CreateCubemap(const TextureDesc& desc, std::span<const std::uint8_t> pixels)
{
    // A format of 0 bytes per pixel has to be refused here: its faces would measure 0 bytes, and
    // an empty span would then pass the size test in UpdateCubemapFace.
    if (!ValidFaceSize(desc.width, "CreateCubemap") || desc.height != desc.width || BytesPerPixel(desc.format) == 0) {
        Log::Error("[NullGfx] CreateCubemap: faces of {} x {} are not square", desc.width, desc.height);
        return {};
    }
    const std::size_t face = FaceBytes(desc);
    // No pixels at all is allowed and leaves the six faces unsent. Otherwise all six must come at
    // once, 96 bytes for faces of 16.
    if (!pixels.empty() && pixels.size() != face * CubemapFaces::kCount) {
        Log::Error("[NullGfx] Cube map data of {} bytes; six faces of {} need {}", pixels.size(), desc.width,
                   face * CubemapFaces::kCount);
        return {};
    }
    Resource r;
    r.kind = Kind::Texture;
    r.texture = desc;
    r.cube = true;
    // Sized even without pixels, so that UpdateCubemapFace and CubemapFace can index a face
    // without growing the list.
    r.faces.resize(CubemapFaces::kCount);
    // The faces lie one after another: with 16 bytes each, face 2 takes bytes 32 to 47.
    if (!pixels.empty())
        for (std::size_t f = 0; f < r.faces.size(); ++f)
            r.faces[f].assign(pixels.begin() + static_cast<std::ptrdiff_t>(f * face),
                              pixels.begin() + static_cast<std::ptrdiff_t>((f + 1) * face));
    return TextureHandle(Add(std::move(r)));
}

bool NullGfxDevice::UpdateCubemapFace(TextureHandle cubemap, int face, std::span<const std::uint8_t> pixels)
{
    if (!cubemap) return false;
    Resource* r = Use(cubemap.id, Kind::Texture, "UpdateCubemapFace");
    if (!r) return false;
    if (!r->cube) {
        Fault(fmt::format("UpdateCubemapFace: texture {} is not a cube map", cubemap.id));
        return false;
    }
    // Logged but not kept as a fault, unlike the wrong kind of texture above. A face is replaced
    // whole or not at all.
    if (face < 0 || face >= CubemapFaces::kCount || pixels.size() != FaceBytes(r->texture)) {
        Log::Error("[NullGfx] UpdateCubemapFace: face {} with {} bytes refused", face, pixels.size());
        return false;
    }
    r->faces[static_cast<std::size_t>(face)].assign(pixels.begin(), pixels.end());
    return true;
}

TextureHandle NullGfxDevice::CreateCubemapFromEquirect(TextureHandle equirect, int faceSize)
{
    if (!equirect) return {};
    Resource* src = Use(equirect.id, Kind::Texture, "CreateCubemapFromEquirect");
    if (!src || !ValidFaceSize(faceSize, "CreateCubemapFromEquirect")) return {};
    if (src->cube) {
        Log::Error("[NullGfx] CreateCubemapFromEquirect: texture {} is a cube map, not a 2D map", equirect.id);
        return {};
    }
    Resource r;
    r.kind = Kind::Texture;
    r.texture.width = faceSize;
    r.texture.height = faceSize;
    r.texture.format = TextureFormat::RGBA32;
    r.texture.filter = FilterMode::Bilinear;
    r.cube = true;
    // Nothing is resampled: the faces stay empty, so CubemapFace returns null until one is sent,
    // and the source id records what was asked for.
    r.faces.resize(CubemapFaces::kCount);
    r.cubeSource = equirect.id;
    return TextureHandle(Add(std::move(r)));
}

// Looks the id up without Use, so asking about a dead handle records no fault.
bool NullGfxDevice::IsCubemap(TextureHandle texture) const
{
    auto it = resources_.find(texture.id);
    return it != resources_.end() && it->second.kind == Kind::Texture && it->second.alive && it->second.cube;
}

const std::vector<std::uint8_t>* NullGfxDevice::CubemapFace(TextureHandle cubemap, int face) const
{
    // IsCubemap has shown that the id is in the map, so at() cannot throw.
    if (!IsCubemap(cubemap) || face < 0 || face >= CubemapFaces::kCount) return nullptr;
    const auto& bytes = resources_.at(cubemap.id).faces[static_cast<std::size_t>(face)];
    return bytes.empty() ? nullptr : &bytes;
}

TextureHandle NullGfxDevice::CubemapSource(TextureHandle cubemap) const
{
    return IsCubemap(cubemap) ? TextureHandle(resources_.at(cubemap.id).cubeSource) : TextureHandle{};
}

}  // namespace Plat
