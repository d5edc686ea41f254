#pragma once
// Plat::NullGfxDevice: a graphics device that draws nothing and records
// everything, for tests and for runs without a display.
//
// Per frame it records the screen size, the lights of the frame, and each
// camera pass in render order with the draws it received (mesh and material
// handles, layer, placement). lastFrame() is the last completed frame.
//
// Resources get ids that are never reused, so a handle kept after its
// resource was destroyed is recognised: any use of a destroyed or unknown
// handle (drawing it, setting a property, updating or destroying it again)
// is recorded as a fault and logged as an error ("[NullGfx] ..."), and the
// call does nothing. Frame calls out of order (a draw outside a camera pass,
// a pass outside a frame) are faults too. Live resources are counted; a
// device destroyed with live resources logs each leak as an error, and
// CheckClean() reports leaks and faults for a test to assert on.
// Main thread only.

#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GfxTypes.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace Plat {

class NullGfxDevice final : public GfxDevice {
public:
    struct RecordedCamera {
        CameraPass pass;
        std::vector<DrawCall> draws;
    };
    struct RecordedFrame {
        int screenWidth = 0;
        int screenHeight = 0;
        std::vector<LightState> lights;
        std::vector<RecordedCamera> cameras;
        // The pass of the camera with that scene object name, or null.
        const RecordedCamera* FindCamera(std::string_view name) const;
    };
    struct MaterialRecord {
        std::string shader;
        std::map<int, float> floats;
        std::map<int, Color> colors;
        std::map<int, Vector4> vectors;
        std::map<int, Matrix4x4> matrices;
        std::map<int, TextureHandle> textures;
    };

    NullGfxDevice() = default;
    ~NullGfxDevice() override;
    NullGfxDevice(const NullGfxDevice&) = delete;
    NullGfxDevice& operator=(const NullGfxDevice&) = delete;

    MeshHandle CreateMesh(const MeshData& data) override;
    bool UpdateMesh(MeshHandle mesh, const MeshData& data) override;
    bool UpdateMeshVertices(MeshHandle mesh, std::span<const Vector3> vertices) override;
    void DestroyMesh(MeshHandle mesh) override;

    TextureHandle CreateTexture(const TextureDesc& desc, std::span<const std::uint8_t> pixels) override;
    bool UpdateTexture(TextureHandle texture, std::span<const std::uint8_t> pixels) override;
    bool GetTextureSize(TextureHandle texture, int& width, int& height) override;
    void DestroyTexture(TextureHandle texture) override;
    TextureHandle CreateRenderTarget(const RenderTargetDesc& desc) override;
    // The colour the target was last cleared to, in every pixel (transparent
    // black before its first clear).
    bool ReadRenderTarget(TextureHandle target, std::vector<std::uint8_t>& rgba) override;
    bool UpdateTextureLevel(TextureHandle texture, int level, std::span<const std::uint8_t> pixels) override;
    // A texture of zero bytes in every level, filled by the calls below.
    TextureHandle AllocateTexture(const TextureDesc& desc) override;
    bool UpdateTextureRows(TextureHandle texture, int level, int firstRow, int rowCount,
                           std::span<const std::uint8_t> pixels) override;
    // Counted; the levels above 0 are not computed.
    bool GenerateTextureMipmaps(TextureHandle texture) override;
    // False for the first `storageReadyAfter` questions about a texture made
    // by AllocateTexture (a device that makes storage on another thread);
    // rows may be sent all the same.
    bool TextureStorageReady(TextureHandle texture) override;
    int storageReadyAfter = 0;

    // Cube maps are recorded with their faces (NullGfxDeviceCubemap.cpp).
    TextureHandle CreateCubemap(const TextureDesc& desc, std::span<const std::uint8_t> pixels) override;
    bool UpdateCubemapFace(TextureHandle cubemap, int face, std::span<const std::uint8_t> pixels) override;
    TextureHandle CreateCubemapFromEquirect(TextureHandle equirect, int faceSize) override;
    bool IsCubemap(TextureHandle texture) const override;

    MaterialHandle CreateMaterial(std::string_view shaderName) override;
    MaterialHandle CopyMaterial(MaterialHandle source) override;
    void SetFloat(MaterialHandle material, int propertyId, float value) override;
    void SetColor(MaterialHandle material, int propertyId, const Color& value) override;
    void SetVector(MaterialHandle material, int propertyId, const Vector4& value) override;
    void SetMatrix(MaterialHandle material, int propertyId, const Matrix4x4& value) override;
    void SetTexture(MaterialHandle material, int propertyId, TextureHandle texture) override;
    void DestroyMaterial(MaterialHandle material) override;

    void BeginFrame(int screenWidth, int screenHeight) override;
    void SetLights(std::span<const LightState> lights) override;
    void BeginCamera(const CameraPass& pass) override;
    void Draw(const DrawCall& draw) override;
    void EndCamera() override;
    void EndFrame() override;

    // Recording.
    const RecordedFrame& lastFrame() const { return last_; }
    std::size_t framesRendered() const { return framesRendered_; }

    // Resources.
    std::size_t liveMeshes() const { return live_[0]; }
    std::size_t liveTextures() const { return live_[1]; }
    std::size_t liveMaterials() const { return live_[2]; }
    std::size_t liveHandles() const { return live_[0] + live_[1] + live_[2]; }
    bool IsAlive(MeshHandle h) const { return Alive(h.id, Kind::Mesh); }
    bool IsAlive(TextureHandle h) const { return Alive(h.id, Kind::Texture); }
    bool IsAlive(MaterialHandle h) const { return Alive(h.id, Kind::Material); }
    // The material's shader and properties; null for a dead or unknown handle.
    const MaterialRecord* FindMaterial(MaterialHandle material) const;
    // Vertex and index counts of a live mesh; false otherwise.
    bool GetMeshCounts(MeshHandle mesh, std::size_t& vertices, std::size_t& indices) const;
    // Tangents of a live mesh (0 without), and how often it was updated.
    std::size_t MeshTangentCount(MeshHandle mesh) const;
    std::size_t MeshUpdateCount(MeshHandle mesh) const;
    // How often a live mesh had its positions alone replaced.
    std::size_t MeshVertexUpdateCount(MeshHandle mesh) const;
    // How often rows of a live texture were written, and its mip levels
    // generated (0 for a texture that is not live).
    std::size_t TextureRowUpdateCount(TextureHandle texture) const;
    std::size_t TextureMipGenerationCount(TextureHandle texture) const;
    // The creation settings of a live texture; null otherwise.
    const TextureDesc* FindTexture(TextureHandle texture) const;
    // The bytes last sent for a mip level of a live texture (level 0 by
    // create or update, others by UpdateTextureLevel); null when that level
    // was never sent or the texture is not live.
    const std::vector<std::uint8_t>* TextureLevel(TextureHandle texture, int level) const;

    // The bytes last sent for one face of a live cube map; null when never
    // sent (a cube made from a 2D map has none) or not a live cube map.
    const std::vector<std::uint8_t>* CubemapFace(TextureHandle cubemap, int face) const;
    // The 2D texture a live cube map was made from; none otherwise.
    TextureHandle CubemapSource(TextureHandle cubemap) const;
    // Render targets: the settings of a live one (null otherwise), and the
    // last camera pass drawn into it (null when none was, or it is dead).
    const RenderTargetDesc* FindRenderTarget(TextureHandle target) const;
    const RecordedCamera* LastPassInto(TextureHandle target) const;
    std::size_t passesInto(TextureHandle target) const;

    // Faults so far, each as logged (without the "[NullGfx] " prefix).
    const std::vector<std::string>& faults() const { return faults_; }
    // Messages naming each live resource ("mesh 3 leaked"), in id order.
    std::vector<std::string> Leaks() const;
    // True when there are no faults and no live resources; otherwise logs
    // each leak and returns false.
    bool CheckClean() const;
    void ClearFaults() { faults_.clear(); }

private:
    enum class Kind : std::uint8_t { Mesh = 0, Texture = 1, Material = 2 };
    struct Resource {
        Kind kind = Kind::Mesh;
        bool alive = true;
        std::size_t vertexCount = 0;
        std::size_t indexCount = 0;
        std::size_t tangentCount = 0;
        std::size_t updates = 0;
        std::size_t vertexUpdates = 0;
        std::size_t rowUpdates = 0;
        std::size_t mipGenerations = 0;
        int storageQuestions = 0;  // left before the storage counts as made
        TextureDesc texture;
        std::vector<std::vector<std::uint8_t>> levels;
        MaterialRecord material;
        bool cube = false;
        std::vector<std::vector<std::uint8_t>> faces;  // cube maps: six, empty until sent
        std::uint32_t cubeSource = 0;
        bool renderTarget = false;
        RenderTargetDesc target;
        Color cleared{0.0f, 0.0f, 0.0f, 0.0f};
        RecordedCamera lastPass;
        std::size_t passes = 0;
    };

    static const char* KindName(Kind kind);
    bool Alive(std::uint32_t id, Kind kind) const;
    // The live resource, or null after recording a fault for `what`.
    Resource* Use(std::uint32_t id, Kind kind, const char* what);
    std::uint32_t Add(Resource r);
    void Destroy(std::uint32_t id, Kind kind, const char* what);
    void Fault(std::string message);
    bool ValidMesh(const MeshData& data);
    bool ValidPixels(const TextureDesc& desc, std::span<const std::uint8_t> pixels);

    std::unordered_map<std::uint32_t, Resource> resources_;
    std::uint32_t nextId_ = 1;
    std::size_t live_[3] = {0, 0, 0};
    std::vector<std::string> faults_;

    RecordedFrame building_;
    RecordedFrame last_;
    std::size_t cameraCount_ = 0;  // passes used in building_ this frame
    bool inFrame_ = false;
    bool inCamera_ = false;
    std::uint32_t passTarget_ = 0;  // render target of the open pass, 0: screen
    std::size_t framesRendered_ = 0;
};

}  // namespace Plat
