/*
 * Owns the GL side of meshes, textures and materials: each sits in a map under a number, callers
 * hold handles with that number, and a stale handle shows up as a failed lookup. Creation first
 * proves that a context is current and recent enough, then builds the shaders and notes which
 * storage and compression features exist, which later steers how textures are allocated. Texture
 * writes check sizes against the stored description, wait for storage still being made on the
 * worker, send the data and then mark the texture as written. Material setters only record values
 * by property id and make no GL calls. Mesh and texture work needs the GL context current on the
 * calling thread, up to and including the destructor.
 */
#include "platform/gfx/gl/GlDevice.h"

#include "platform/gfx/gl/GlStorageWorker.h"

#include "platform/core/Redraw.h"
#include "platform/core/Log.h"
#include "platform/gfx/CompactTextureScope.h"
#include "platform/gfx/Graphics.h"
#include "platform/gfx/QualitySettings.h"
#include "platform/gfx/TextureBlocks.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <dlfcn.h>

#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <cstring>
#include <limits>

namespace Plat {

namespace {

// Whether a GL context is current on this thread (through EGL or GLX); GL
// calls without one would abort inside the function loader.
bool HasCurrentContext()
{
    // The EGL library is asked for first, because calling an EGL function through epoxy aborts
    // when the library is missing.
    if (epoxy_has_egl() && eglGetCurrentContext() != EGL_NO_CONTEXT) return true;
    // GLX: only a library that is loaded already can hold a context.
    for (const char* name : {"libGLX.so.0", "libGL.so.1"}) {
        void* lib = dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
        if (!lib) continue;
        using GetCurrent = void* (*)();
        // A library without this symbol gives null and counts as holding no context.
        auto get = reinterpret_cast<GetCurrent>(dlsym(lib, "glXGetCurrentContext"));
        const bool current = get && get() != nullptr;
        // Even with RTLD_NOLOAD a successful dlopen adds a reference, so it is given back here;
        // the library stays loaded for its other holders.
        dlclose(lib);
        if (current) return true;
    }
    return false;
}

// Twelve floats make a stride of 48 bytes, with the parts at bytes 0, 12, 24 and 32. Upload packs
// and describes vertices in this order, and UpdateMeshVertices relies on the position coming
// first, so the three must change together.
constexpr std::size_t kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4

GLenum Mode(MeshTopology topology)
{
    switch (topology) {
    case MeshTopology::Triangles: return GL_TRIANGLES;
    case MeshTopology::Lines: return GL_LINES;
    case MeshTopology::LineStrip: return GL_LINE_STRIP;
    case MeshTopology::Points: return GL_POINTS;
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return GL_TRIANGLES;
}

// The first member says how GL stores the texture; the other two describe the rows the caller
// hands over. InternalFormat may replace the first with a compressed format while the other two
// still hold.
struct TexFormat {
    GLint internal;
    GLenum format;
    GLenum type;
};

TexFormat FormatOf(TextureFormat format)
{
    switch (format) {
    case TextureFormat::RGBA32: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    case TextureFormat::RGB24: return {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE};
    // Stored in the red channel, as core GL has no alpha-only format; SetSampling swizzles it back
    // into alpha.
    case TextureFormat::Alpha8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
    case TextureFormat::RGBAFloat: return {GL_RGBA32F, GL_RGBA, GL_FLOAT};
    }
    return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
}

// Tells the known formats from cast integers, which FormatOf would quietly treat as RGBA32. A new
// format has to be added both here and there.
bool ValidFormat(TextureFormat format)
{
    switch (format) {
    case TextureFormat::RGBA32:
    case TextureFormat::RGB24:
    case TextureFormat::Alpha8:
    case TextureFormat::RGBAFloat: return true;
    }
    return false;
}

// Bytes of level 0 with tightly packed rows. Each factor is widened before multiplying: 16384 x
// 16384 at 16 bytes a pixel is 4294967296, which would overflow an int.
std::size_t ByteSize(const TextureDesc& desc)
{
    return static_cast<std::size_t>(desc.width) * static_cast<std::size_t>(desc.height) *
           static_cast<std::size_t>(BytesPerPixel(desc.format));
}

// Acts on whatever texture is bound to GL_TEXTURE_2D, so the caller binds first. It runs only when
// a texture is made, so a later change of the quality settings does not reach existing textures.
void SetSampling(const TextureDesc& desc)
{
    GLint minFilter = GL_LINEAR;
    GLint magFilter = GL_LINEAR;
    switch (desc.filter) {
    case FilterMode::Point:
        // A mipmap filter is chosen only when the texture has a chain; with one set and the
        // smaller levels missing, GL treats the texture as incomplete and it samples as black.
        minFilter = desc.mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
        magFilter = GL_NEAREST;
        break;
    case FilterMode::Bilinear: minFilter = desc.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR; break;
    case FilterMode::Trilinear: minFilter = desc.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR; break;
    }
    const GLint wrap = desc.wrap == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // The bias as a texture parameter exists on desktop GL only; GL ES would raise an error. A
    // bias that is not finite is ignored.
    if (desc.mipmaps && std::isfinite(desc.mipMapBias) && desc.mipMapBias != 0.0f && epoxy_is_desktop_gl())
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, desc.mipMapBias);
    // The quality setting caps the texture's own level: 8 under a setting of 4 gives 4. A result
    // of 1 or less leaves the filter at its default.
    const int aniso = std::min(desc.anisoLevel, QualitySettings::current().anisotropicFiltering);
    if (aniso > 1 && epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) {
        // The driver's limit caps the value again; 1 stays in place if the query writes nothing.
        GLfloat most = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(static_cast<GLfloat>(aniso), most));
    }
    // Samples read as white with the stored red value as alpha: a byte of 255 gives (1, 1, 1, 1)
    // and a byte of 0 gives (1, 1, 1, 0).
    if (desc.format == TextureFormat::Alpha8) {
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
}

// Allocates and fills level 0 of the bound texture, then derives the smaller levels from it. When
// the internal format is a compressed one, the driver compresses the plain rows it is given.
void UploadPixels(const TextureDesc& desc, GLint internal, std::span<const std::uint8_t> pixels)
{
    const TexFormat f = FormatOf(desc.format);
    // Rows are packed without padding. An RGB24 row of 3 pixels is 9 bytes, while the default
    // alignment of 4 would make GL step 12 and read past the data.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internal, desc.width, desc.height, 0, f.format, f.type,
                 pixels.empty() ? nullptr : pixels.data());
    if (desc.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

// Writes one mip level of a texture (size max(1, w >> level) x ...); false,
// logged, when the byte count does not fit.
bool WriteLevel(std::uint32_t id, const TextureDesc& desc, int level, std::span<const std::uint8_t> pixels)
{
    TextureDesc sized = desc;
    // A side that shifts down to 0 stays at 1: 256 x 64 at level 7 is 2 x 1.
    sized.width = std::max(1, desc.width >> level);
    sized.height = std::max(1, desc.height >> level);
    if (pixels.size() != ByteSize(sized)) {
        Log::Error("[GL] Texture data of {} bytes; {} x {} needs {}", pixels.size(), sized.width, sized.height,
                   ByteSize(sized));
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, id);
    const TexFormat f = FormatOf(desc.format);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Writes into storage that must already exist at this level, and leaves the texture's size and
    // format as they were.
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, sized.width, sized.height, f.format, f.type, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

}  // namespace

GlDevice::GlDevice() = default;

// Gives null, with the reason logged, when there is no context or the version is too old, and null
// as well when Init fails. The caller owns the device and must keep the context alive for as long
// as the device lives.
std::unique_ptr<GlDevice> GlDevice::Create()
{
    if (!HasCurrentContext()) {
        Log::Error("[GL] No current GL context; no device made");
        return nullptr;
    }
    // epoxy gives the version as ten times the major number plus the minor, so 33 means 3.3. GL ES
    // is accepted from 3.0.
    const int version = epoxy_gl_version();
    if (epoxy_is_desktop_gl() ? version < 33 : version < 30) {
        Log::Error("[GL] GL version {}.{} is too old; 3.3 core is needed", version / 10, version % 10);
        return nullptr;
    }
    std::unique_ptr<GlDevice> device(new GlDevice());
    if (!device->Init()) return nullptr;
    return device;
}

bool GlDevice::Init()
{
    // The order matters: materials refer to shaders by index, and index 0, the first of the
    // built-in family, is what CreateMaterial falls back to.
    for (const std::span<const GlShaderSource> family : {GlBuiltinShaderSources(), GlSpaceShaderSources()}) {
        for (const GlShaderSource& s : family) {
            ShaderEntry e;
            e.name = std::string(s.name);
            e.state = s.state;
            // A single shader that does not build ends the start of the whole device.
            if (!e.program.Build(s.name, s.vertex, s.fragment)) return false;
            shaders_.push_back(std::move(e));
        }
    }
    // Immutable storage is core from desktop GL 4.2 and from GL ES 3.0; older desktop versions
    // need the extension.
    hasTextureStorage_ = epoxy_is_desktop_gl()
                             ? (epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_storage"))
                             : epoxy_gl_version() >= 30;
    // Desktop GL compresses the RGBA rows it is given (GL ES takes only
    // blocks made beforehand).
    hasBlockCompression_ = epoxy_is_desktop_gl() && epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
    // Two-channel blocks are offered only where the colour blocks are available too.
    hasNormalBlocks_ = hasBlockCompression_ &&
                       (epoxy_gl_version() >= 30 || epoxy_has_gl_extension("GL_ARB_texture_compression_rgtc"));
    // The pointer may stay empty; AllocateTexture then makes the storage on its own thread.
    if (hasTextureStorage_) storageWorker_ = GlStorageWorker::Start();
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // The lower of the driver's limit and the engine's own cap; ValidTextureDesc refuses any side
    // above it.
    maxTextureSize_ = std::min<int>(maxSize, TextureDesc::kMaxSize);
    // One opaque white texel, which leaves a colour unchanged when multiplied with it.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D, whiteTexture_);
    TextureDesc desc;
    desc.width = 1;
    desc.height = 1;
    SetSampling(desc);
    UploadPixels(desc, FormatOf(desc.format).internal, white);
    glBindTexture(GL_TEXTURE_2D, 0);
    pending_.reserve(256);
    drawOrder_.reserve(256);
    return true;
}

GlDevice::~GlDevice()
{
    // Taken out of the global slot first, so that nothing reaches a half-destroyed device through
    // it during the rest of the teardown.
    if (GfxDevice::Current() == this) GfxDevice::SetCurrent(nullptr);
    if (!meshes_.empty() || !textures_.empty() || !materials_.empty())
        Log::Warning("[GL] Device closed with {} meshes, {} textures and {} materials still alive", meshes_.size(),
                     textures_.size(), materials_.size());
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
        if (m.tbo) glDeleteBuffers(1, &m.tbo);
    }
    // Storage still being made is finished before its textures go.
    storageWorker_.reset();
    // The render target built on a texture goes before the texture itself, the same order as in
    // DestroyTexture.
    for (auto& [id, t] : textures_) {
        DestroyRenderTarget(id);
        glDeleteTextures(1, &t.id);
    }
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
    ReleaseCubemapTools();
    ReleaseShadows();
}

// --- meshes -------------------------------------------------------------

bool GlDevice::Upload(Mesh& mesh, const MeshData& data)
{
    const std::size_t n = data.vertices.size();
    // Optional streams may be absent, but one that is given must have an entry for each vertex, as
    // the packing loop indexes them all with the same i. All checks run before the mesh is
    // touched, so a refused upload leaves an existing mesh as it was.
    if ((!data.normals.empty() && data.normals.size() != n) || (!data.uv.empty() && data.uv.size() != n) ||
        (!data.colors.empty() && data.colors.size() != n) || (!data.tangents.empty() && data.tangents.size() != n)) {
        Log::Error("[GL] Mesh streams do not match the vertex count {}", n);
        return false;
    }
    // The limit is 33554431. At 48 bytes a vertex that is about 1.6 billion bytes, still inside an
    // int, and the casts of both counts to int below cannot overflow.
    constexpr std::size_t kMaxCount = static_cast<std::size_t>(std::numeric_limits<int>::max()) / 64;
    if (n > kMaxCount || data.indices.size() > kMaxCount) {
        Log::Error("[GL] Mesh of {} vertices and {} indices is too large", n, data.indices.size());
        return false;
    }
    // An index past the end would make the GPU read outside the vertex buffer. With no vertices,
    // any index at all is refused.
    for (std::uint32_t i : data.indices) {
        if (i >= n) {
            Log::Error("[GL] Mesh index {} out of range of {} vertices", i, n);
            return false;
        }
    }
    // The scratch buffer is a member, so its capacity is reused from one upload to the next.
    vertexScratch_.resize(n * kFloatsPerVertex);
    Vector3 lo{0.0f, 0.0f, 0.0f};
    Vector3 hi{0.0f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < n; ++i) {
        float* v = &vertexScratch_[i * kFloatsPerVertex];
        const Vector3& p = data.vertices[i];
        // Missing streams get neutral values: a zero normal, a zero uv and opaque white, so that
        // the vertex layout is the same for all meshes.
        const Vector3 nrm = data.normals.empty() ? Vector3{0.0f, 0.0f, 0.0f} : data.normals[i];
        const Vector2 uv = data.uv.empty() ? Vector2{0.0f, 0.0f} : data.uv[i];
        const Color c = data.colors.empty() ? Color{1.0f, 1.0f, 1.0f, 1.0f} : data.colors[i];
        const float values[kFloatsPerVertex] = {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y, c.r, c.g, c.b, c.a};
        std::memcpy(v, values, sizeof values);
        // The box starts at the first vertex rather than at zero, or the origin would be drawn
        // into the bounds of a mesh that lies away from it. An empty mesh keeps its centre at the
        // origin.
        if (i == 0) {
            lo = p;
            hi = p;
        } else {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
    }
    // The middle of the box, not the average of the vertices: x from 2 to 6 gives 4, however many
    // vertices crowd at one end.
    mesh.boundsCentre = {0.5f * (lo.x + hi.x), 0.5f * (lo.y + hi.y), 0.5f * (lo.z + hi.z)};
    if (mesh.vao == 0) {
        glGenVertexArrays(1, &mesh.vao);
        glGenBuffers(1, &mesh.vbo);
        glGenBuffers(1, &mesh.ebo);
        // The vertex array has to be bound before the attributes and the index buffer are set,
        // because it is what records them. That is why this set-up happens once per mesh.
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
        const GLsizei stride = static_cast<GLsizei>(kFloatsPerVertex * sizeof(float));
        const int sizes[4] = {3, 3, 2, 4};
        std::size_t offset = 0;
        // Locations 0 to 3 start at floats 0, 3, 6 and 8, matching the order of the values packed
        // above.
        for (GLuint a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offset * sizeof(float)));
            offset += static_cast<std::size_t>(sizes[a]);
        }
    } else {
        // Binding the vertex array brings its index buffer back with it, but GL_ARRAY_BUFFER is
        // not part of that state and must be bound by hand.
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    }
    const std::size_t vbytes = vertexScratch_.size() * sizeof(float);
    // The buffer grows but does not shrink: a smaller mesh overwrites the front and keeps the
    // spare room. The test for 0 gives a new buffer its store even when there is nothing to put in
    // it.
    if (vbytes > mesh.vboBytes || mesh.vboBytes == 0) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), vertexScratch_.data(), GL_DYNAMIC_DRAW);
        mesh.vboBytes = vbytes;
    } else if (vbytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), vertexScratch_.data());
    }
    const std::size_t ibytes = data.indices.size() * sizeof(std::uint32_t);
    // Same rule as for the vertices. The target here is the index buffer of the vertex array that
    // is still bound.
    if (ibytes > mesh.eboBytes || mesh.eboBytes == 0) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), data.indices.data(), GL_DYNAMIC_DRAW);
        mesh.eboBytes = ibytes;
    } else if (ibytes > 0) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), data.indices.data());
    }
    if (!data.tangents.empty()) {
        // Tangents (attribute 4) sit in a buffer of their own, made for the
        // meshes that have them.
        if (mesh.tbo == 0) {
            glGenBuffers(1, &mesh.tbo);
            // A recorded size of 0 sends the first upload into the allocating branch below, since
            // the tangent data is not empty here.
            mesh.tboBytes = 0;
        }
        glBindBuffer(GL_ARRAY_BUFFER, mesh.tbo);
        const std::size_t tbytes = data.tangents.size() * sizeof(Vector4);
        if (tbytes > mesh.tboBytes) {
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(tbytes), data.tangents.data(), GL_DYNAMIC_DRAW);
            mesh.tboBytes = tbytes;
        } else {
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(tbytes), data.tangents.data());
        }
        // Enabled on each upload with tangents, because an upload without them in between switches
        // the attribute off.
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(Vector4)), nullptr);
    } else if (mesh.tbo != 0) {
        // Without this the shader would go on reading the tangents of the previous data, perhaps
        // fewer than there are vertices now. The buffer is kept for a later upload that has
        // tangents again.
        glDisableVertexAttribArray(4);
    }
    // Unbound so that an index buffer bound later by other code is not recorded into this mesh.
    glBindVertexArray(0);
    mesh.vertexCount = static_cast<int>(n);
    mesh.indexCount = static_cast<int>(data.indices.size());
    mesh.mode = Mode(data.topology);
    return true;
}

MeshHandle GlDevice::CreateMesh(const MeshData& data)
{
    Mesh mesh;
    if (!Upload(mesh, data)) {
        if (mesh.vao) {
            glDeleteVertexArrays(1, &mesh.vao);
            glDeleteBuffers(1, &mesh.vbo);
            glDeleteBuffers(1, &mesh.ebo);
            if (mesh.tbo) glDeleteBuffers(1, &mesh.tbo);
        }
        return {};
    }
    const std::uint32_t id = NextId();
    meshes_.emplace(id, mesh);
    return MeshHandle{id};
}

bool GlDevice::UpdateMesh(MeshHandle handle, const MeshData& data)
{
    // An empty handle is turned down quietly, while a number missing from the map is logged as a
    // caller's mistake. Find2D and UseMaterial make the same distinction.
    if (!handle) return false;
    auto it = meshes_.find(handle.id);
    if (it == meshes_.end()) {
        Log::Error("[GL] UpdateMesh: unknown or destroyed mesh {}", handle.id);
        return false;
    }
    return Upload(it->second, data);
}

// Moves the vertices of a mesh without sending the rest again. The count must match the last
// upload; normals, uvs, colours, tangents and indices keep their old values, so a change of shape
// that needs new normals has to go through UpdateMesh.
bool GlDevice::UpdateMeshVertices(MeshHandle handle, std::span<const Vector3> vertices)
{
    if (!handle) return false;
    auto it = meshes_.find(handle.id);
    if (it == meshes_.end()) {
        Log::Error("[GL] UpdateMeshVertices: unknown or destroyed mesh {}", handle.id);
        return false;
    }
    Mesh& mesh = it->second;
    if (vertices.size() != static_cast<std::size_t>(mesh.vertexCount)) {
        Log::Error("[GL] UpdateMeshVertices: {} positions for a mesh of {} vertices", vertices.size(),
                   mesh.vertexCount);
        return false;
    }
    // Mapping a range of length 0 is an error in GL, so an empty mesh ends here as a success.
    if (vertices.empty()) return true;
    const std::size_t stride = kFloatsPerVertex * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    // Written in place: the mapping keeps the other attributes of each
    // vertex as they are (no invalidation).
    void* mapped =
        glMapBufferRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * stride), GL_MAP_WRITE_BIT);
    if (!mapped) {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        Log::Error("[GL] UpdateMeshVertices: mesh {} could not be mapped", handle.id);
        return false;
    }
    auto* bytes = static_cast<std::uint8_t*>(mapped);
    Vector3 lo = vertices[0];
    Vector3 hi = vertices[0];
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& p = vertices[i];
        const float xyz[3] = {p.x, p.y, p.z};
        // Writes the first 12 bytes of each 48-byte vertex; vertex 2 starts at byte 96. The
        // mapping is write-only, so the bounds are taken from the source and not read back.
        std::memcpy(bytes + i * stride, xyz, sizeof xyz);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // GL reports only at the unmapping that the contents were lost while mapped, so success is not
    // known before this point.
    const bool ok = glUnmapBuffer(GL_ARRAY_BUFFER) == GL_TRUE;
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    mesh.boundsCentre = {0.5f * (lo.x + hi.x), 0.5f * (lo.y + hi.y), 0.5f * (lo.z + hi.z)};
    if (!ok)
        Log::Error("[GL] UpdateMeshVertices: the buffer of mesh {} was lost; it is sent again next time", handle.id);
    return ok;
}

void GlDevice::DestroyMesh(MeshHandle handle)
{
    if (!handle) return;
    // Told while the mesh is still in the map and its buffers exist, so that Graphics can drop
    // what it holds for this handle before they go.
    Graphics::MeshDestroyed(handle);
    auto it = meshes_.find(handle.id);
    if (it == meshes_.end()) {
        Log::Error("[GL] DestroyMesh: unknown or destroyed mesh {}", handle.id);
        return;
    }
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ebo);
    if (it->second.tbo) glDeleteBuffers(1, &it->second.tbo);
    meshes_.erase(it);
}

// --- textures -----------------------------------------------------------

std::int32_t GlDevice::InternalFormat(const TextureDesc& desc) const
{
    // Clearing the lowest set bit leaves 0 only for a power of two: 256 & 255 is 0, while 96 & 95
    // is 64. Sides below 64 are refused as well.
    const auto pow2 = [](int v) { return v >= 64 && (v & (v - 1)) == 0; };
    // Compression applies only inside an active scope and to RGBA32 with both sides fitting: 512 x
    // 64 qualifies, 512 x 96 does not. The answer is stored with the texture when it is made, so
    // the scope need not be active for later writes.
    if (CompactTextureScope::Active() && desc.format == TextureFormat::RGBA32 && pow2(desc.width) &&
        pow2(desc.height)) {
        // A normal map is never kept in colour blocks (they would bend its
        // directions): two-channel blocks or whole.
        if (CompactTextureScope::Normals()) {
            if (KeepsNormalMapsInBlocks()) return GL_COMPRESSED_RG_RGTC2;
        } else if (CompactTextureScope::WithAlpha()) {
            if (KeepsCompactMapsInBlocks()) return GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
        } else if (KeepsCompactMapsInBlocks()) {
            return GL_COMPRESSED_RGB_S3TC_DXT1_EXT;
        }
    }
    // The fallback also covers a device without the wanted blocks: the texture is then kept whole.
    return FormatOf(desc.format).internal;
}

namespace {

// Has to list each compressed format that InternalFormat can return. One left out would be counted
// at its uncompressed size and would skip the check on rows that cut blocks.
bool InBlocks(std::int32_t internal)
{
    return internal == GL_COMPRESSED_RGB_S3TC_DXT1_EXT || internal == GL_COMPRESSED_RG_RGTC2 ||
           internal == GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
}

// Bytes of the blocks of one w x h level of a texture kept in blocks.
std::size_t LevelBlockBytes(std::int32_t internal, int w, int h)
{
    if (internal == GL_COMPRESSED_RG_RGTC2) return TextureBlocks::NormalBytes(w, h);
    if (internal == GL_COMPRESSED_RGBA_S3TC_DXT5_EXT) return TextureBlocks::AlphaBytes(w, h);
    // Both callers ask InBlocks first, so what remains here is DXT1.
    return TextureBlocks::Bytes(w, h);
}

}  // namespace

// A sum worked out from the descriptions, without asking GL; padding added by the driver is not in
// it, and cube maps are skipped. A 256 x 256 RGBA32 texture without mipmaps adds 262144 bytes.
std::size_t GlDevice::textureBytes() const
{
    std::size_t total = 0;
    for (const auto& [id, t] : textures_) {
        if (t.cube) continue;
        const int levels = t.desc.mipmaps ? MipLevelCount(t.desc.width, t.desc.height) : 1;
        for (int level = 0; level < levels; ++level) {
            const auto w = static_cast<std::size_t>(std::max(1, t.desc.width >> level));
            const auto h = static_cast<std::size_t>(std::max(1, t.desc.height >> level));
            total += InBlocks(t.internal) ? LevelBlockBytes(t.internal, static_cast<int>(w), static_cast<int>(h))
                                          : w * h * static_cast<std::size_t>(BytesPerPixel(t.desc.format));
        }
    }
    return total;
}

// Runs before any size is calculated or GL name made, so the code after it can rely on a known
// format and on sides of at least 1.
bool GlDevice::ValidTextureDesc(const TextureDesc& desc) const
{
    if (!ValidFormat(desc.format)) {
        Log::Error("[GL] Texture format {} unknown", static_cast<int>(desc.format));
        return false;
    }
    if (desc.width < 1 || desc.height < 1 || desc.width > maxTextureSize_ || desc.height > maxTextureSize_) {
        Log::Error("[GL] Texture size {} x {} outside 1 .. {}", desc.width, desc.height, maxTextureSize_);
        return false;
    }
    return true;
}

// Looks up a texture for writing and leaves its storage ready for use. The pointer leads into the
// map and is good only until that texture is destroyed.
GlDevice::Texture* GlDevice::Find2D(TextureHandle handle, const char* what)
{
    if (!handle) return nullptr;
    auto it = textures_.find(handle.id);
    if (it == textures_.end()) {
        Log::Error("[GL] {}: unknown or destroyed texture {}", what, handle.id);
        return nullptr;
    }
    if (it->second.cube) {
        Log::Error("[GL] {}: texture {} is a cube map", what, handle.id);
        return nullptr;
    }
    // May block until the worker has made the storage. A caller that must not wait can ask
    // TextureStorageReady first.
    SettleStorage(it->second);
    return &it->second;
}

// Makes a texture with its full set of levels but gives no pixels; the update calls fill it
// afterwards, by rows, blocks or whole levels. A description that is refused gives an empty
// handle.
TextureHandle GlDevice::AllocateTexture(const TextureDesc& desc)
{
    if (!ValidTextureDesc(desc)) return {};
    Texture t;
    t.desc = desc;
    t.internal = InternalFormat(desc);
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    SetSampling(desc);
    const TexFormat f = FormatOf(desc.format);
    const int levels = desc.mipmaps ? MipLevelCount(desc.width, desc.height) : 1;
    // GL's default top level is 1000, which would leave a texture without its full chain
    // incomplete. One level gives 0 here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (storageWorker_) {
        // Made on the worker's thread: a software renderer writes all of a
        // new storage, milliseconds for a large map.
        storageWorker_->Submit({t.id, levels, static_cast<std::uint32_t>(t.internal), desc.width, desc.height});
        // Stays set until StorageMade or SettleStorage sees the worker finish; until then the
        // texture must not be written or deleted.
        t.storagePending = true;
    } else if (hasTextureStorage_) {
        // The whole chain in one allocation, made once (levels given one by
        // one may be gathered into a new allocation when first used).
        glBindTexture(GL_TEXTURE_2D, t.id);
        glTexStorage2D(GL_TEXTURE_2D, levels, static_cast<GLenum>(t.internal), desc.width, desc.height);
        glBindTexture(GL_TEXTURE_2D, 0);
    } else {
        glBindTexture(GL_TEXTURE_2D, t.id);
        for (int level = 0; level < levels; ++level) {
            // Each level is created empty, because the updates use glTexSubImage2D, which needs a
            // level that already exists.
            glTexImage2D(GL_TEXTURE_2D, level, t.internal, std::max(1, desc.width >> level),
                         std::max(1, desc.height >> level), 0, f.format, f.type, nullptr);
        }
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // Marked before the map takes its copy; a mark on the local object afterwards would be lost.
    Written(t);
    const std::uint32_t id = NextId();
    textures_.emplace(id, t);
    return TextureHandle{id};
}

bool GlDevice::UpdateTextureRows(TextureHandle handle, int level, int firstRow, int rowCount,
                                 std::span<const std::uint8_t> pixels)
{
    Redraw::RequestWithin(ArrivalDrawSeconds);  // a picture is arriving on the device
    Texture* t = Find2D(handle, "UpdateTextureRows");
    if (!t) return false;
    const TextureDesc& desc = t->desc;
    if (level < 0 || level >= (desc.mipmaps ? MipLevelCount(desc.width, desc.height) : 1)) {
        Log::Error("[GL] UpdateTextureRows: level {} outside the levels of texture {}", level, handle.id);
        return false;
    }
    const int w = std::max(1, desc.width >> level);
    const int h = std::max(1, desc.height >> level);
    // Written as a subtraction because firstRow + rowCount could overflow for huge arguments;
    // rowCount is known to be at least 1 by then, so h - rowCount cannot.
    if (firstRow < 0 || rowCount < 1 || firstRow > h - rowCount) {
        Log::Error("[GL] UpdateTextureRows: rows {} + {} outside the {} rows of texture {}", firstRow, rowCount, h,
                   handle.id);
        return false;
    }
    // Blocks cover 4 rows, so a strip starts on a multiple of 4 and ends on one or at the bottom
    // of the level. Rows 8 + 4 pass, 6 + 4 do not, and 0 + 2 pass only on a level 2 rows high.
    if (InBlocks(t->internal) &&
        (firstRow % 4 != 0 || (rowCount % 4 != 0 && firstRow + rowCount != h))) {
        Log::Error("[GL] UpdateTextureRows: rows {} + {} of texture {} cut its blocks of 4 rows", firstRow, rowCount,
                   handle.id);
        return false;
    }
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(rowCount) *
                              static_cast<std::size_t>(BytesPerPixel(desc.format));
    if (pixels.size() != bytes) {
        Log::Error("[GL] UpdateTextureRows: {} bytes; {} rows of {} need {}", pixels.size(), rowCount, w, bytes);
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, t->id);
    const TexFormat f = FormatOf(desc.format);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Strips span the full width. For a texture kept in blocks the driver compresses these plain
    // rows as they arrive.
    glTexSubImage2D(GL_TEXTURE_2D, level, 0, firstRow, w, rowCount, f.format, f.type, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    Written(*t);
    return true;
}

// Takes blocks that are compressed already, so the driver has nothing to convert. The limits on
// levels and rows are those of UpdateTextureRows, with rowCount counted in pixels and not in
// blocks.
bool GlDevice::UpdateTextureBlocks(TextureHandle handle, int level, int firstRow, int rowCount,
                                   std::span<const std::uint8_t> blocks)
{
    Redraw::RequestWithin(ArrivalDrawSeconds);  // a picture is arriving on the device
    Texture* t = Find2D(handle, "UpdateTextureBlocks");
    if (!t) return false;
    const TextureDesc& desc = t->desc;
    if (!InBlocks(t->internal)) {
        Log::Error("[GL] UpdateTextureBlocks: texture {} is not kept in blocks", handle.id);
        return false;
    }
    if (level < 0 || level >= (desc.mipmaps ? MipLevelCount(desc.width, desc.height) : 1)) {
        Log::Error("[GL] UpdateTextureBlocks: level {} outside the levels of texture {}", level, handle.id);
        return false;
    }
    const int w = std::max(1, desc.width >> level);
    const int h = std::max(1, desc.height >> level);
    if (firstRow < 0 || rowCount < 1 || firstRow > h - rowCount || firstRow % 4 != 0 ||
        (rowCount % 4 != 0 && firstRow + rowCount != h)) {
        Log::Error("[GL] UpdateTextureBlocks: rows {} + {} of the {} rows of texture {} cut its blocks", firstRow,
                   rowCount, h, handle.id);
        return false;
    }
    // The strip is measured as if it were a level rowCount high, so a short last strip still pays
    // for whole blocks.
    const std::size_t bytes = LevelBlockBytes(t->internal, w, rowCount);
    if (blocks.size() != bytes) {
        Log::Error("[GL] UpdateTextureBlocks: {} bytes; {} rows of {} need {}", blocks.size(), rowCount, w, bytes);
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, t->id);
    // GL accepts only the format the texture was made with, so the stored one is passed on.
    glCompressedTexSubImage2D(GL_TEXTURE_2D, level, 0, firstRow, w, rowCount, static_cast<GLenum>(t->internal),
                              static_cast<GLsizei>(bytes), blocks.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    blockBytesGiven_ += bytes;
    // Normal map blocks count in both totals.
    if (t->internal == GL_COMPRESSED_RG_RGTC2) normalBlockBytesGiven_ += bytes;
    Written(*t);
    return true;
}

bool GlDevice::TextureStorageReady(TextureHandle handle)
{
    auto it = handle ? textures_.find(handle.id) : textures_.end();
    // A missing texture counts as ready, so a caller that polls is not left waiting for one that
    // was destroyed.
    return it == textures_.end() || StorageMade(it->second);
}

// Lets a caller compare numbers to see whether a texture changed. A handle without a texture gives
// the largest 64-bit value, and the return value is true in that case too.
bool GlDevice::TextureContentVersion(TextureHandle handle, std::uint64_t& version)
{
    auto it = handle ? textures_.find(handle.id) : textures_.end();
    if (it == textures_.end()) {
        version = ~std::uint64_t{0};
    } else {
        // Drawn white until its storage is made.
        version = StorageMade(it->second) ? it->second.written : 0;
    }
    return true;
}

bool GlDevice::StorageMade(Texture& t)
{
    // Asks without blocking, where SettleStorage waits. AllocateTexture sets the flag only after
    // handing the texture to the worker, so the pointer is not tested here.
    if (t.storagePending && storageWorker_->Ready(t.id)) t.storagePending = false;
    return !t.storagePending;
}

void GlDevice::SettleStorage(Texture& t)
{
    if (!t.storagePending) return;
    storageWorker_->Wait(t.id);
    t.storagePending = false;
}

bool GlDevice::GenerateTextureMipmaps(TextureHandle handle)
{
    Texture* t = Find2D(handle, "GenerateTextureMipmaps");
    if (!t) return false;
    Redraw::RequestWithin(ArrivalDrawSeconds);  // a picture is complete on the device
    // A texture without a chain has nothing to build, and that counts as success.
    if (!t->desc.mipmaps) return true;
    glBindTexture(GL_TEXTURE_2D, t->id);
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    Written(*t);
    return true;
}

// Makes and fills a texture in one call on this thread, without the worker, so it can be used as
// soon as the handle returns.
TextureHandle GlDevice::CreateTexture(const TextureDesc& desc, std::span<const std::uint8_t> pixels)
{
    Redraw::RequestWithin(ArrivalDrawSeconds);  // a picture arrived on the device (a load finished)
    if (!ValidTextureDesc(desc)) return {};
    // An empty span is allowed and means that the pixels come later; anything else must match
    // level 0 exactly.
    if (!pixels.empty() && pixels.size() != ByteSize(desc)) {
        Log::Error("[GL] Texture data of {} bytes; {} x {} needs {}", pixels.size(), desc.width, desc.height,
                   ByteSize(desc));
        return {};
    }
    Texture t;
    t.desc = desc;
    // A texture filled later may be written in any rows: it is kept whole.
    t.internal = pixels.empty() ? FormatOf(desc.format).internal : InternalFormat(desc);
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    SetSampling(desc);
    if (pixels.empty()) {
        // A texture filled later starts transparent black, not undefined.
        std::vector<std::uint8_t> zero(ByteSize(desc), 0);
        UploadPixels(desc, t.internal, zero);
    } else {
        UploadPixels(desc, t.internal, pixels);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    Written(t);
    const std::uint32_t id = NextId();
    textures_.emplace(id, t);
    return TextureHandle{id};
}

bool GlDevice::UpdateTexture(TextureHandle handle, std::span<const std::uint8_t> pixels)
{
    Redraw::RequestWithin(ArrivalDrawSeconds);  // a picture arrived on the device (a load finished)
    if (!handle) return false;
    auto it = textures_.find(handle.id);
    if (it == textures_.end()) {
        Log::Error("[GL] UpdateTexture: unknown or destroyed texture {}", handle.id);
        return false;
    }
    SettleStorage(it->second);
    if (it->second.cube) {
        Log::Error("[GL] UpdateTexture: texture {} is a cube map (UpdateCubemapFace writes its faces)", handle.id);
        return false;
    }
    if (!WriteLevel(it->second.id, it->second.desc, 0, pixels)) return false;
    Written(it->second);
    // The smaller levels still show the old picture, so they are rebuilt from the new level 0.
    if (it->second.desc.mipmaps) {
        glBindTexture(GL_TEXTURE_2D, it->second.id);
        glGenerateMipmap(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    return true;
}

bool GlDevice::UpdateTextureLevel(TextureHandle handle, int level, std::span<const std::uint8_t> pixels)
{
    Redraw::RequestWithin(ArrivalDrawSeconds);  // a picture arrived on the device (a load finished)
    if (!handle) return false;
    auto it = textures_.find(handle.id);
    if (it == textures_.end()) {
        Log::Error("[GL] UpdateTextureLevel: unknown or destroyed texture {}", handle.id);
        return false;
    }
    SettleStorage(it->second);
    const TextureDesc& desc = it->second.desc;
    if (level < 0 || level >= (desc.mipmaps ? MipLevelCount(desc.width, desc.height) : 1)) {
        Log::Error("[GL] UpdateTextureLevel: level {} outside the levels of texture {}", level, handle.id);
        return false;
    }
    // The other levels are left alone, so that a caller can supply its own picture for each one; a
    // rebuild here would overwrite those already given.
    if (!WriteLevel(it->second.id, desc, level, pixels)) return false;
    Written(it->second);
    return true;
}

bool GlDevice::GetTextureSize(TextureHandle handle, int& width, int& height)
{
    // Zeroed first, so a failed call leaves 0 x 0. The size comes from the description, without
    // waiting for storage and without logging an unknown handle.
    width = 0;
    height = 0;
    auto it = handle ? textures_.find(handle.id) : textures_.end();
    if (it == textures_.end()) return false;
    width = it->second.desc.width;
    height = it->second.desc.height;
    return true;
}

void GlDevice::DestroyTexture(TextureHandle handle)
{
    if (!handle) return;
    auto it = textures_.find(handle.id);
    if (it == textures_.end()) {
        Log::Error("[GL] DestroyTexture: unknown or destroyed texture {}", handle.id);
        return;
    }
    // The worker may still be using this GL name, so it has to finish before the name is deleted.
    SettleStorage(it->second);
    DestroyRenderTarget(handle.id);
    glDeleteTextures(1, &it->second.id);
    textures_.erase(it);
}

// --- materials ----------------------------------------------------------

int GlDevice::FindShader(std::string_view name) const
{
    // Materials store the index found here, so entries may be replaced in place or added at the
    // end, but not removed or reordered.
    for (std::size_t i = 0; i < shaders_.size(); ++i)
        if (shaders_[i].name == name) return static_cast<int>(i);
    return -1;
}

bool GlDevice::HasShader(std::string_view name) const { return FindShader(name) >= 0; }

bool GlDevice::AddShader(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                         const GlRenderState& state)
{
    if (name.empty()) {
        Log::Error("[GL] A shader needs a name");
        return false;
    }
    // Built apart from the list, so a source that fails leaves the shader already under this name
    // working.
    GlProgram program;
    if (!program.Build(name, vertexSource, fragmentSource)) return false;
    const int existing = FindShader(name);
    if (existing >= 0) {
        // The index stays the same, so materials that use this shader pick up the new program
        // without being touched.
        shaders_[static_cast<std::size_t>(existing)].program = std::move(program);
        shaders_[static_cast<std::size_t>(existing)].state = state;
        return true;
    }
    ShaderEntry e;
    e.name = std::string(name);
    e.program = std::move(program);
    e.state = state;
    shaders_.push_back(std::move(e));
    // Materials made for this name before it existed now use it.
    for (auto& [id, m] : materials_)
        if (m.shaderName == name) m.shader = static_cast<int>(shaders_.size() - 1);
    return true;
}

MaterialHandle GlDevice::CreateMaterial(std::string_view shaderName)
{
    Material m;
    m.shaderName = std::string(shaderName);
    const int shader = FindShader(shaderName);
    if (shader < 0) Log::Error("[GL] Unknown shader \"{}\"; drawn as Unlit/Color", shaderName);
    // An unknown name draws with shader 0, but the name itself is kept, which lets AddShader
    // connect the material once that shader appears.
    m.shader = shader < 0 ? 0 : shader;
    const std::uint32_t id = NextId();
    materials_.emplace(id, std::move(m));
    return MaterialHandle{id};
}

MaterialHandle GlDevice::CopyMaterial(MaterialHandle source)
{
    Material* m = UseMaterial(source, "CopyMaterial");
    if (!m) return {};
    // Copied out before the map gets a new entry, so nothing is read through m while it grows.
    // Texture properties copy the handle, so both materials share the same textures.
    Material copy = *m;
    const std::uint32_t id = NextId();
    materials_.emplace(id, std::move(copy));
    return MaterialHandle{id};
}

// The pointer leads into the map and is good only until that material is destroyed.
GlDevice::Material* GlDevice::UseMaterial(MaterialHandle handle, const char* what)
{
    if (!handle) return nullptr;
    auto it = materials_.find(handle.id);
    if (it == materials_.end()) {
        Log::Error("[GL] {}: unknown or destroyed material {}", what, handle.id);
        return nullptr;
    }
    return &it->second;
}

// Keeps one entry per property id. Setting an id again with another kind turns the entry into that
// kind. Adding a property may move the others, so the reference has to be used at once.
GlDevice::Property& GlDevice::FindOrAddProperty(Material& material, int id, GlProgram::UniformKind kind)
{
    for (Property& p : material.properties) {
        if (p.id == id) {
            p.kind = kind;
            return p;
        }
    }
    Property p;
    p.id = id;
    p.kind = kind;
    material.properties.push_back(p);
    return material.properties.back();
}

void GlDevice::SetFloat(MaterialHandle material, int propertyId, float value)
{
    if (Material* m = UseMaterial(material, "SetFloat"))
        FindOrAddProperty(*m, propertyId, GlProgram::UniformKind::Float).f = value;
}

void GlDevice::SetColor(MaterialHandle material, int propertyId, const Color& value)
{
    // Stored as the same kind as SetVector, so either setter can overwrite the other's value.
    if (Material* m = UseMaterial(material, "SetColor"))
        FindOrAddProperty(*m, propertyId, GlProgram::UniformKind::Vector).v = static_cast<Vector4>(value);
}

void GlDevice::SetVector(MaterialHandle material, int propertyId, const Vector4& value)
{
    if (Material* m = UseMaterial(material, "SetVector"))
        FindOrAddProperty(*m, propertyId, GlProgram::UniformKind::Vector).v = value;
}

void GlDevice::SetMatrix(MaterialHandle material, int propertyId, const Matrix4x4& value)
{
    if (Material* m = UseMaterial(material, "SetMatrix"))
        FindOrAddProperty(*m, propertyId, GlProgram::UniformKind::Matrix).m = value;
}

void GlDevice::SetTexture(MaterialHandle material, int propertyId, TextureHandle texture)
{
    Material* m = UseMaterial(material, "SetTexture");
    if (!m) return;
    // An empty handle passes and clears the slot, while an unknown one is refused and the texture
    // set before stays.
    if (texture && textures_.find(texture.id) == textures_.end()) {
        Log::Error("[GL] SetTexture: unknown or destroyed texture {}", texture.id);
        return;
    }
    Property& p = FindOrAddProperty(*m, propertyId, GlProgram::UniformKind::Texture);
    p.texture = texture;
    // The flag spoke of the previous texture, so the new one starts with it clear.
    p.reportedDead = false;
}

void GlDevice::DestroyMaterial(MaterialHandle material)
{
    if (!material) return;
    auto it = materials_.find(material.id);
    if (it == materials_.end()) {
        Log::Error("[GL] DestroyMaterial: unknown or destroyed material {}", material.id);
        return;
    }
    // A material holds no GL objects of its own, and the textures it names stay alive for their
    // other users.
    materials_.erase(it);
}

// Reads from the framebuffer bound for reading, with x and y counted from the lower left corner,
// so the first row in the result is the bottom one.
bool GlDevice::ReadPixels(int x, int y, int width, int height, std::vector<std::uint8_t>& rgba) const
{
    // Refuses quietly and leaves rgba as it was. At the largest size allowed the buffer is
    // 17179869184 bytes, which fits a 64-bit size.
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || width > 65536 || height > 65536) return false;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Makes the CPU wait until the GPU has finished the drawing that these pixels depend on.
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return true;
}

}  // namespace Plat
