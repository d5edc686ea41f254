#pragma once
// Plat::GlDevice: the OpenGL 3.3 core backend of GfxDevice. It needs a GL
// context that is current on the calling thread for its whole life (the
// host makes one, in a window or offscreen); Create refuses to make a device
// without one.
//
// What it draws: meshes (interleaved position, normal, uv, colour; 32-bit
// indices) with materials of the built-in shaders (BuiltinShaders.h) and of
// shaders added with AddShader; textures from RGBA32, RGB24, Alpha8 (white
// with the byte as alpha) and RGBAFloat pixels. Each frame starts with the
// whole target cleared to opaque black. Each camera pass sets the
// viewport to the camera's pixel rect, clears as its flags say (Skybox and
// SolidColor clear to the background colour, Depth only the depth, Nothing
// nothing), then draws the opaque draws in the order received and the
// blended ones far to near (ties in the order received).
//
// Frames: the world is left-handed; the camera passes carry GL view and clip
// matrices, and faces that turn clockwise on screen are the front faces
// (counter-clockwise under a mirroring placement). Lighting sums up to four
// directional and eight point lights per draw, those whose culling mask has
// the draw's layer; more are dropped.
//
// Handles are never reused. A none handle is ignored; a destroyed or
// unknown handle is logged ("[GL] ...") and the call does nothing; a draw of
// a material whose texture died uses white. Main thread only.

#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/gl/GlProgram.h"
#include "platform/gfx/gl/GlShaderSources.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Plat {

class GlStorageWorker;

class GlDevice final : public GfxDevice {
public:
    // A picture that arrives on the device is drawn at the latest this many
    // seconds later, so that a run of arrivals (a queue of loads) shares one
    // drawn frame.
    static constexpr double ArrivalDrawSeconds = 0.25;

    // A device on the current context, or null (logged) when there is no
    // context, it is older than 3.3, or a built-in shader does not build.
    static std::unique_ptr<GlDevice> Create();
    ~GlDevice() override;
    GlDevice(const GlDevice&) = delete;
    GlDevice& operator=(const GlDevice&) = delete;

    MeshHandle CreateMesh(const MeshData& data) override;
    bool UpdateMesh(MeshHandle mesh, const MeshData& data) override;
    // Writes the positions into the interleaved vertex buffer in place.
    bool UpdateMeshVertices(MeshHandle mesh, std::span<const Vector3> vertices) override;
    void DestroyMesh(MeshHandle mesh) override;

    TextureHandle CreateTexture(const TextureDesc& desc, std::span<const std::uint8_t> pixels) override;
    bool UpdateTexture(TextureHandle texture, std::span<const std::uint8_t> pixels) override;
    bool GetTextureSize(TextureHandle texture, int& width, int& height) override;
    void DestroyTexture(TextureHandle texture) override;
    bool UpdateTextureLevel(TextureHandle texture, int level, std::span<const std::uint8_t> pixels) override;
    TextureHandle AllocateTexture(const TextureDesc& desc) override;
    bool UpdateTextureRows(TextureHandle texture, int level, int firstRow, int rowCount,
                           std::span<const std::uint8_t> pixels) override;
    bool GenerateTextureMipmaps(TextureHandle texture) override;
    bool KeepsCompactMapsInBlocks() const override { return hasBlockCompression_ && compactAllowed_; }
    bool KeepsNormalMapsInBlocks() const override { return hasNormalBlocks_ && compactAllowed_; }
    bool UpdateTextureBlocks(TextureHandle texture, int level, int firstRow, int rowCount,
                             std::span<const std::uint8_t> blocks) override;
    bool TextureStorageReady(TextureHandle texture) override;
    bool TextureContentVersion(TextureHandle texture, std::uint64_t& version) override;
    // A colour texture with a framebuffer object (and a depth buffer, and a
    // multisampled buffer resolved at the end of each pass when anti-aliased).
    TextureHandle CreateRenderTarget(const RenderTargetDesc& desc) override;
    bool ReadRenderTarget(TextureHandle target, std::vector<std::uint8_t>& rgba) override;

    // Cube maps (GlDeviceCubemap.cpp): RGBA32 and RGB24 faces; a cube made
    // from a 2D map is drawn face by face on the device, with mipmaps.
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
    bool CopyScreenRect(const ViewRect& from, const ViewRect& to) override;
    bool CanCopyScreenRect() override;
    void EndFrame() override;

    // Adds (or replaces) a shader by name from GLSL 3.30 sources, with the
    // vertex inputs and "u_" uniforms of the built-in ones. A shader that
    // does not build is logged and false; materials of that name then draw
    // as Unlit/Color.
    bool AddShader(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                   const GlRenderState& state);
    bool HasShader(std::string_view name) const;

    // The framebuffer object frames are drawn into; 0 (the default) is the
    // context's own. Bound at every BeginFrame.
    void SetTargetFramebuffer(std::uint32_t framebuffer) { targetFramebuffer_ = framebuffer; }

    // Reads the pixels of the current framebuffer in the rectangle (origin
    // bottom-left) as RGBA8, rows bottom to top, into `rgba` (resized).
    // False for an empty or negative rectangle.
    bool ReadPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba) const;

    // GL errors seen at the ends of frames so far (each logged once a frame).
    std::size_t glErrorCount() const { return glErrors_; }
    // Whether textures sent in parts get their storage from a thread of
    // the device's own (an EGL context shared with this one).
    bool makesStorageElsewhere() const { return storageWorker_ != nullptr; }
    // Bytes the driver holds for the 2D textures alive now, mip chains
    // included (block-compressed maps at half a byte a texel).
    std::size_t textureBytes() const;
    // Whether compact maps made from now on are kept in blocks where the
    // driver can (on by default); off, every map is kept whole.
    void KeepCompactMaps(bool keep) { compactAllowed_ = keep; }
    // Bytes of blocks given so far (UpdateTextureBlocks).
    std::size_t blockBytesGiven() const { return blockBytesGiven_; }
    // Of which bytes of normal maps' two-channel blocks.
    std::size_t normalBlockBytesGiven() const { return normalBlockBytesGiven_; }

private:
    struct Mesh {
        std::uint32_t vao = 0;
        std::uint32_t vbo = 0;
        std::uint32_t ebo = 0;
        std::uint32_t tbo = 0;  // tangents, when the mesh has them
        std::size_t tboBytes = 0;
        std::size_t vboBytes = 0;
        std::size_t eboBytes = 0;
        int vertexCount = 0;
        int indexCount = 0;
        std::uint32_t mode = 0;
        Vector3 boundsCentre;
    };
    struct Texture {
        std::uint32_t id = 0;
        TextureDesc desc;
        // The storage's internal format (block-compressed for a compact map).
        std::int32_t internal = 0;
        bool cube = false;
        // Its storage is being made by the storage worker.
        bool storagePending = false;
        // The device's write count when it was last written (see Written).
        std::uint64_t written = 0;
    };
    struct Property {
        int id = 0;
        GlProgram::UniformKind kind = GlProgram::UniformKind::Float;
        float f = 0.0f;
        Vector4 v;
        Matrix4x4 m;
        TextureHandle texture;
        bool reportedDead = false;
    };
    struct Material {
        std::string shaderName;
        int shader = 0;  // index into shaders_
        std::vector<Property> properties;
    };
    struct ShaderEntry {
        std::string name;
        GlProgram program;
        GlRenderState state;
    };
    // What lighting needs of a light, kept per frame without its name.
    struct FrameLight {
        LightType type = LightType::Point;
        Color color;
        float intensity = 0.0f;
        float range = 0.0f;
        std::uint32_t cullingMask = 0;
        Vector3 position;
        Vector3 direction;
        LightShadows shadows = LightShadows::None;
        LightShadowResolution resolution = LightShadowResolution::FromQualitySettings;
    };
    struct Pending {
        DrawCall draw;
        float distance = 0.0f;
        std::uint32_t order = 0;
        bool blended = false;
    };

    struct RenderTarget {
        std::uint32_t fbo = 0;
        std::uint32_t depth = 0;
        std::uint32_t msaaFbo = 0;
        std::uint32_t msaaColor = 0;
        std::uint32_t msaaDepth = 0;
        int width = 0;
        int height = 0;
    };

    GlDevice();
    bool Init();
    // Render targets (GlRenderTarget.cpp): binds the pass's framebuffer,
    // resolves it after the pass, frees a target's buffers.
    void BindPassTarget(const CameraPass& pass);
    void ResolvePassTarget();
    void DestroyRenderTarget(std::uint32_t textureId);
    int FindShader(std::string_view name) const;
    bool Upload(Mesh& mesh, const MeshData& data);
    // The checks of CreateTexture; false (logged) for a bad description.
    bool ValidTextureDesc(const TextureDesc& desc) const;
    // The live 2D texture of a handle, or null (logged with `what`).
    Texture* Find2D(TextureHandle handle, const char* what);
    Material* UseMaterial(MaterialHandle handle, const char* what);
    Property& FindOrAddProperty(Material& material, int id, GlProgram::UniformKind kind);
    void Execute(const Pending& pending);
    void ApplyMaterial(Material& material, const GlProgram& program);
    void ApplyLights(const GlProgram& program, int layer);
    std::uint32_t NextId() { return nextId_++; }
    // Marks a texture's pixels as changed (TextureContentVersion).
    void Written(Texture& t) { t.written = ++textureWrites_; }
    // The texture a sampler gets for a property: the live texture when its
    // kind (2D or cube) fits the sampler, else white of the sampler's kind.
    std::uint32_t SamplerTexture(Property* value, bool cubeSampler);
    std::uint32_t WhiteCube();
    void ReleaseCubemapTools();
    // Shadows (GlDeviceShadows.cpp): the shadow map of the pass's first
    // shadow-casting directional light, drawn before the pass's draws.
    void PrepareShadows();
    bool EnsureShadowMap(int side);
    void ReleaseShadows();

    std::unordered_map<std::uint32_t, Mesh> meshes_;
    std::unordered_map<std::uint32_t, Texture> textures_;
    std::unordered_map<std::uint32_t, Material> materials_;
    std::vector<ShaderEntry> shaders_;
    std::uint32_t nextId_ = 1;
    std::uint32_t whiteTexture_ = 0;
    std::uint32_t whiteCube_ = 0;
    GlProgram equirectProgram_;  // draws a cube face from a 2D map
    std::uint32_t emptyVao_ = 0;
    int maxTextureSize_ = 0;
    bool hasTextureStorage_ = false;    // immutable storage (GL 4.2, or the extension)
    bool hasBlockCompression_ = false;  // compresses RGBA pixels it is given into S3TC blocks
    bool hasNormalBlocks_ = false;  // and normal maps into two-channel (RGTC2) blocks
    bool compactAllowed_ = true;
    std::size_t blockBytesGiven_ = 0;
    std::size_t normalBlockBytesGiven_ = 0;
    // The internal format a texture of that description is stored in.
    std::int32_t InternalFormat(const TextureDesc& desc) const;
    // Makes the storage of textures sent in parts away from this thread
    // (null: made here).
    std::unique_ptr<GlStorageWorker> storageWorker_;
    std::uint64_t textureWrites_ = 0;
    // Whether a texture's storage is made (asks the worker, no waiting).
    bool StorageMade(Texture& t);
    // Waits for a texture's storage when the worker is still making it.
    void SettleStorage(Texture& t);
    std::uint32_t targetFramebuffer_ = 0;
    std::unordered_map<std::uint32_t, RenderTarget> renderTargets_;
    std::uint32_t passTarget_ = 0;  // texture id of the open pass's target, 0: none
    GlProgram shadowProgram_;
    std::uint32_t shadowFbo_ = 0;
    std::uint32_t shadowTexture_ = 0;
    int shadowSide_ = 0;
    // The light (index into lights_) whose shadow map stands for this pass, -1: none.
    int shadowLight_ = -1;
    Matrix4x4 shadowMatrix_ = Matrix4x4::identity;
    float shadowDistance_ = 0.0f;
    // What the map last drawn in this frame was drawn for: the second eye
    // of a stereo camera takes the first eye's map instead of drawing it
    // again (both eyes see the same shadows). Cleared by BeginFrame.
    std::uint64_t shadowMapCamera_ = 0;
    Vector3 shadowMapDirection_;
    Vector3 shadowMapEye_;
    Vector3 shadowMapForward_;
    float shadowMapDistance_ = 0.0f;
    int shadowMapSide_ = 0;
    Matrix4x4 shadowMapMatrix_ = Matrix4x4::identity;

    std::vector<float> vertexScratch_;
    std::vector<FrameLight> lights_;
    std::vector<Pending> pending_;
    std::vector<std::uint32_t> drawOrder_;
    CameraPass pass_;
    bool inFrame_ = false;
    // The screen is cleared at the first pass that draws to it in a frame.
    bool screenClearPending_ = false;
    bool inCamera_ = false;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    std::size_t glErrors_ = 0;
};

}  // namespace Plat
