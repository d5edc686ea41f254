#pragma once
// Plat::GfxDevice: the rendering backend behind the scene's cameras, lights
// and renderers. One device is current at a time, chosen by the host at start
// (the OpenGL backend in a window or offscreen, the recording null backend in
// tests); without one nothing is drawn and resource calls return no handle.
//
// Resources: Create* returns a new handle (none on bad input, which is
// logged); Destroy* releases it; a none handle is ignored everywhere. A
// destroyed or unknown handle passed to any call is a fault: the call does
// nothing and the backend reports it.
//
// Materials: a shader by name and named properties. Property names map to
// ids through Graphics::PropertyToID (the same ids on every device).
//
// A frame, driven by Graphics::RenderFrame: BeginFrame, then for each camera
// BeginCamera, the draws that camera sees, EndCamera; then EndFrame. SetLights
// comes once after BeginFrame with every light of the frame.
// Main thread only.

#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/RenderTargetDesc.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Plat {

class GfxDevice {
public:
    GfxDevice() = default;
    virtual ~GfxDevice() = default;
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

    // A number no other device of this run has had, never 0. Code that keeps
    // handles for a device recognises it by this number, not by its
    // address: a new device may be made where a destroyed one lived.
    std::uint64_t serial() const { return serial_; }
    // The current device's serial, or 0 without one.
    static std::uint64_t CurrentSerial() { return current_ ? current_->serial_ : 0; }

    // The current device, or null.
    static GfxDevice* Current() { return current_; }
    // Makes `device` current (null: none). Returns the previous one. The
    // caller keeps ownership and clears it before destroying the device.
    static GfxDevice* SetCurrent(GfxDevice* device)
    {
        GfxDevice* old = current_;
        current_ = device;
        return old;
    }

    // Meshes. Bad data (an index out of range, stream sizes that do not match
    // the vertex count) is logged and gives no handle / leaves the mesh as is.
    virtual MeshHandle CreateMesh(const MeshData& data) = 0;
    virtual bool UpdateMesh(MeshHandle mesh, const MeshData& data) = 0;
    // Replaces the positions of a mesh and nothing else (its other streams
    // and its indices stay as sent): for meshes whose vertices move while
    // their layout stays. The count must be the mesh's vertex count. False
    // when refused (logged) or when the device has no such update; the
    // caller then sends the whole mesh.
    virtual bool UpdateMeshVertices(MeshHandle mesh, std::span<const Vector3> vertices)
    {
        (void)mesh;
        (void)vertices;
        return false;
    }
    virtual void DestroyMesh(MeshHandle mesh) = 0;

    // Textures. pixels holds width x height pixels of the format, or is empty
    // for a texture to be filled later; another size is logged and refused.
    virtual TextureHandle CreateTexture(const TextureDesc& desc, std::span<const std::uint8_t> pixels) = 0;
    virtual bool UpdateTexture(TextureHandle texture, std::span<const std::uint8_t> pixels) = 0;
    // Size in pixels; false (and 0 x 0) for a none or dead handle.
    virtual bool GetTextureSize(TextureHandle texture, int& width, int& height) = 0;
    virtual void DestroyTexture(TextureHandle texture) = 0;
    // Writes one mip level (level 0 is the full size; level L is
    // max(1, width >> L) x max(1, height >> L)) without regenerating the
    // others. The texture must have been created with mipmaps for levels
    // above 0. False when refused (logged) or when the device keeps no mip
    // levels of its own.
    virtual bool UpdateTextureLevel(TextureHandle texture, int level, std::span<const std::uint8_t> pixels)
    {
        (void)texture;
        (void)level;
        (void)pixels;
        return false;
    }

    // Textures sent over several frames. AllocateTexture makes a texture's
    // storage (every mip level when desc.mipmaps) without writing it: its
    // pixels are undefined until written, so a texture made this way is
    // shown only once all of it has been sent. UpdateTextureRows writes
    // rows [firstRow, firstRow + rowCount) of one level (pixels holds that
    // many rows of the level's width); GenerateTextureMipmaps rebuilds
    // levels 1 and up from level 0. False (logged) when refused; a device
    // without them answers none / false and the caller sends the texture
    // whole.
    virtual TextureHandle AllocateTexture(const TextureDesc& desc)
    {
        (void)desc;
        return {};
    }
    virtual bool UpdateTextureRows(TextureHandle texture, int level, int firstRow, int rowCount,
                                   std::span<const std::uint8_t> pixels)
    {
        (void)texture;
        (void)level;
        (void)firstRow;
        (void)rowCount;
        (void)pixels;
        return false;
    }
    virtual bool GenerateTextureMipmaps(TextureHandle texture)
    {
        (void)texture;
        return false;
    }
    // Compact maps (see CompactTextureScope) given as blocks made beforehand
    // (TextureBlocks): whether this device keeps compact maps in such
    // blocks, and UpdateTextureBlocks writes rows [firstRow, firstRow +
    // rowCount) of one level of such a map from the blocks that cover them
    // (first row a multiple of 4, the count too or up to the level's last
    // row). False (logged) for a texture not kept in blocks or a band that
    // cuts its blocks; the caller then sends the pixels.
    virtual bool KeepsCompactMapsInBlocks() const { return false; }
    // The same for normal maps in two-channel blocks (TextureBlocks::
    // EncodeNormals), made under a CompactTextureScope for normals.
    virtual bool KeepsNormalMapsInBlocks() const { return false; }
    virtual bool UpdateTextureBlocks(TextureHandle texture, int level, int firstRow, int rowCount,
                                     std::span<const std::uint8_t> blocks)
    {
        (void)texture;
        (void)level;
        (void)firstRow;
        (void)rowCount;
        (void)blocks;
        return false;
    }
    // Whether an allocated texture's storage is made: a device may make it
    // away from the calling thread. Rows sent before wait for it, so a
    // caller that must not wait asks first. True where storage is made at
    // once.
    virtual bool TextureStorageReady(TextureHandle texture)
    {
        (void)texture;
        return true;
    }
    // A number that changes whenever what the texture shows may have
    // changed: pixels written, mip levels made, a pass rendered into it, its
    // storage made, the texture destroyed. False where the device does not
    // follow its textures' writes: a picture drawn from them then cannot be
    // kept and shown again.
    virtual bool TextureContentVersion(TextureHandle texture, std::uint64_t& version)
    {
        (void)texture;
        version = 0;
        return false;
    }

    // Cube maps (CubemapFaces.h gives the face order and directions): six
    // square faces of desc.width pixels a side (desc.height equal to it),
    // rows bottom to top as in 2D textures. pixels holds the six faces one
    // after the other, or is empty for a cube map filled later. A cube map is
    // a texture handle: SetTexture gives it to a material's cube sampler,
    // GetTextureSize answers a face's size and DestroyTexture releases it.
    // A device without cube maps gives none.
    virtual TextureHandle CreateCubemap(const TextureDesc& desc, std::span<const std::uint8_t> pixels)
    {
        (void)desc;
        (void)pixels;
        return {};
    }
    // Replaces one face (0 .. 5). False when refused (logged).
    virtual bool UpdateCubemapFace(TextureHandle cubemap, int face, std::span<const std::uint8_t> pixels)
    {
        (void)cubemap;
        (void)face;
        (void)pixels;
        return false;
    }
    // A new cube map of faceSize pixels a side whose every texel shows the
    // live 2D texture `equirect` in the direction of the texel, the 2D
    // texture read as a longitude-latitude map (CubemapFaces.h). None when
    // refused (logged).
    virtual TextureHandle CreateCubemapFromEquirect(TextureHandle equirect, int faceSize)
    {
        (void)equirect;
        (void)faceSize;
        return {};
    }
    // Whether a live texture handle is a cube map.
    virtual bool IsCubemap(TextureHandle texture) const
    {
        (void)texture;
        return false;
    }

    // Render targets: a texture that camera passes naming it as their
    // target draw into (CameraPass::targetTexture), sampled by materials like
    // any texture and destroyed with DestroyTexture. None (logged) for a bad
    // description or a device that cannot render offscreen.
    virtual TextureHandle CreateRenderTarget(const RenderTargetDesc& desc)
    {
        (void)desc;
        return {};
    }
    // Reads a render target's colour as RGBA8, rows bottom to top, into
    // `rgba` (resized). False for a handle that is not a live render target.
    virtual bool ReadRenderTarget(TextureHandle target, std::vector<std::uint8_t>& rgba)
    {
        (void)target;
        rgba.clear();
        return false;
    }

    // Materials.
    virtual MaterialHandle CreateMaterial(std::string_view shaderName) = 0;
    // A new material with the same shader and property values.
    virtual MaterialHandle CopyMaterial(MaterialHandle source) = 0;
    virtual void SetFloat(MaterialHandle material, int propertyId, float value) = 0;
    virtual void SetColor(MaterialHandle material, int propertyId, const Color& value) = 0;
    virtual void SetVector(MaterialHandle material, int propertyId, const Vector4& value) = 0;
    virtual void SetMatrix(MaterialHandle material, int propertyId, const Matrix4x4& value) = 0;
    virtual void SetTexture(MaterialHandle material, int propertyId, TextureHandle texture) = 0;
    virtual void DestroyMaterial(MaterialHandle material) = 0;

    // Frame.
    virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
    virtual void SetLights(std::span<const LightState> lights) = 0;
    virtual void BeginCamera(const CameraPass& pass) = 0;
    virtual void Draw(const DrawCall& draw) = 0;
    virtual void EndCamera() = 0;
    virtual void EndFrame() = 0;

    // Copies the screen's colour and depth in `from` to `to` (the same size,
    // not overlapping) inside the frame, outside a camera pass; false when
    // the device cannot (and then nothing is copied). The stereo frame copies
    // the left eye's sky into the right eye with it.
    virtual bool CopyScreenRect(const ViewRect& from, const ViewRect& to)
    {
        (void)from;
        (void)to;
        return false;
    }
    // Whether CopyScreenRect works on this device's screen target.
    virtual bool CanCopyScreenRect() { return false; }

private:
    static inline GfxDevice* current_ = nullptr;
    static inline std::uint64_t nextSerial_ = 1;
    std::uint64_t serial_ = nextSerial_++;
};

}  // namespace Plat
