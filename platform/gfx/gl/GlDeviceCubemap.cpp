// Cube maps of the GL device: uploaded faces, cube maps drawn from a 2D
// longitude-latitude map, and the textures samplers get.

#include "platform/core/Redraw.h"
#include "platform/core/Log.h"
#include "platform/gfx/CubemapFaces.h"
#include "platform/gfx/Shader.h"
#include "platform/gfx/gl/GlDevice.h"
#include "platform/gfx/gl/GlStorageWorker.h"

// The stages' text, made at build time from shaders/equirect.*.glsl.
#include "shaders/equirect.frag.glsl.h"
#include "shaders/equirect.vert.glsl.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstddef>

namespace Plat {

namespace {

// How one cube face is handed to GL: the sized format it is stored in, the layout of the caller's
// pixels and their bytes per texel. CubeFormatOf fills it, and both the size checks and the
// uploads work from it.
struct CubeFormat {
    GLint internal = GL_RGBA8;
    GLenum format = GL_RGBA;
    int bytes = 4;
};

// Leaves `out` untouched when it returns false, so a caller must test the result unless the format
// is already known to be one of the two.
bool CubeFormatOf(TextureFormat f, CubeFormat& out)
{
    switch (f) {
    case TextureFormat::RGBA32: out = {GL_RGBA8, GL_RGBA, 4}; return true;
    case TextureFormat::RGB24: out = {GL_RGB8, GL_RGB, 3}; return true;
    default: return false;
    }
}

// Bytes of one face at level 0, with tightly packed rows. Each factor is widened before
// multiplying because the product can pass the range of int: 32768 x 32768 x 4 is 4294967296.
std::size_t FaceBytes(int size, const CubeFormat& f)
{
    return static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * static_cast<std::size_t>(f.bytes);
}

// Works on whichever cube map is bound, so bind first. `mipmaps` must match what the texture
// really holds: a mipmap filter on a texture without its full chain makes it incomplete. Every
// filter other than Point gets linear filtering, between levels too when there are mipmaps. The
// seamless switch at the end is context state, not part of the texture.
void SetCubeSampling(bool mipmaps, FilterMode filter)
{
    GLint minFilter = mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
    GLint magFilter = GL_LINEAR;
    if (filter == FilterMode::Point) {
        minFilter = mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
        magFilter = GL_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    // Filtering across face edges, so no seam shows along them.
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
}

}  // namespace

// Takes either no pixels, giving faces filled with zeros, or the level 0 pixels of all faces back
// to back in GL's order: +X, -X, +Y, -Y, +Z, -Z. Nothing is allocated in GL until the checks have
// passed, so a refusal just returns a none handle.
TextureHandle GlDevice::CreateCubemap(const TextureDesc& desc, std::span<const std::uint8_t> pixels)
{
    Redraw::RequestWithin(ArrivalDrawSeconds);  // a picture arrived on the device (a load finished)
    CubeFormat f;
    if (!CubeFormatOf(desc.format, f)) {
        Log::Error("[GL] Cube map format {} not supported (RGBA32 or RGB24)", static_cast<int>(desc.format));
        return {};
    }
    if (desc.width < 1 || desc.width > maxTextureSize_ || desc.height != desc.width) {
        Log::Error("[GL] Cube map faces of {} x {} refused (square, 1 .. {})", desc.width, desc.height,
                   maxTextureSize_);
        return {};
    }
    const std::size_t face = FaceBytes(desc.width, f);
    // The size must match exactly. RGB24 faces of 4 x 4 take 48 bytes each, so the whole cube
    // needs 288.
    if (!pixels.empty() && pixels.size() != face * CubemapFaces::kCount) {
        Log::Error("[GL] Cube map data of {} bytes; six faces of {} need {}", pixels.size(), desc.width,
                   face * CubemapFaces::kCount);
        return {};
    }
    Texture t;
    t.desc = desc;
    t.cube = true;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_CUBE_MAP, t.id);
    SetCubeSampling(desc.mipmaps, desc.filter);
    // Rows are tightly packed. With GL's default alignment of 4, an RGB24 row of 5 texels (15
    // bytes) would be read as 16 and each later row would shift.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> zero;
    // One zeroed face serves every upload below. Passing GL a null pointer instead would leave the
    // contents undefined.
    if (pixels.empty()) zero.assign(face, 0);
    for (int i = 0; i < CubemapFaces::kCount; ++i) {
        const std::uint8_t* data = pixels.empty() ? zero.data() : pixels.data() + static_cast<std::size_t>(i) * face;
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(i), 0, f.internal, desc.width, desc.width, 0,
                     f.format, GL_UNSIGNED_BYTE, data);
    }
    // Has to follow the loop: GL builds a cube's chain only when level 0 of all its faces is there
    // with matching size and format.
    if (desc.mipmaps) glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    const std::uint32_t id = NextId();
    textures_.emplace(id, t);
    return TextureHandle{id};
}

// Replaces level 0 of one face in place; the size and format stay those of creation. With mipmaps
// on, each call rebuilds the chain of the whole cube, so updating six faces rebuilds it six times.
bool GlDevice::UpdateCubemapFace(TextureHandle cubemap, int face, std::span<const std::uint8_t> pixels)
{
    Redraw::RequestWithin(ArrivalDrawSeconds);  // a picture arrived on the device (a load finished)
    if (!cubemap) return false;
    auto it = textures_.find(cubemap.id);
    if (it == textures_.end() || !it->second.cube) {
        Log::Error("[GL] UpdateCubemapFace: {} is no live cube map", cubemap.id);
        return false;
    }
    const TextureDesc& desc = it->second.desc;
    CubeFormat f;
    // The result is not tested because CreateCubemap refuses the formats this lookup does not
    // know.
    CubeFormatOf(desc.format, f);
    if (face < 0 || face >= CubemapFaces::kCount || pixels.size() != FaceBytes(desc.width, f)) {
        Log::Error("[GL] UpdateCubemapFace: face {} with {} bytes refused", face, pixels.size());
        return false;
    }
    glBindTexture(GL_TEXTURE_CUBE_MAP, it->second.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), 0, 0, 0, desc.width, desc.width,
                    f.format, GL_UNSIGNED_BYTE, pixels.data());
    if (desc.mipmaps) glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    Written(it->second);
    return true;
}

// Makes an RGBA32 cube with mipmaps by rendering the 2D map into each face in turn. The source is
// only read and stays the caller's. It can be called in the middle of a frame, which is why
// framebuffer, viewport and switches are saved first.
TextureHandle GlDevice::CreateCubemapFromEquirect(TextureHandle equirect, int faceSize)
{
    if (!equirect) return {};
    auto src = textures_.find(equirect.id);
    if (src == textures_.end() || src->second.cube) {
        Log::Error("[GL] CreateCubemapFromEquirect: {} is no live 2D texture", equirect.id);
        return {};
    }
    // The source is sampled right away, so this waits for its storage. SamplerTexture, by
    // contrast, only asks and falls back to white.
    SettleStorage(src->second);
    if (faceSize < 1 || faceSize > maxTextureSize_) {
        Log::Error("[GL] CreateCubemapFromEquirect: face size {} outside 1 .. {}", faceSize, maxTextureSize_);
        return {};
    }
    // Built at the first conversion and kept in the device for later ones.
    if (!equirectProgram_.id() && !equirectProgram_.Build("CubemapFromEquirect", Glsl::kEquirectVert, Glsl::kEquirectFrag))
        return {};
    TextureDesc desc;
    desc.width = faceSize;
    desc.height = faceSize;
    desc.format = TextureFormat::RGBA32;
    desc.mipmaps = true;
    desc.filter = FilterMode::Trilinear;
    // Empty pixels give every face its storage, which it needs before it can be attached to a
    // framebuffer.
    const TextureHandle cube = CreateCubemap(desc, {});
    if (!cube) return {};
    // The handle's id is the device's own number; GL calls need the texture name stored under it.
    const GLuint cubeId = textures_.at(cube.id).id;

    // Draws each face with a full-screen triangle into a framebuffer of its
    // own, then puts back what the frame relies on.
    GLint previousFramebuffer = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    const GLboolean blend = glIsEnabled(GL_BLEND);
    const GLboolean cull = glIsEnabled(GL_CULL_FACE);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    // Left on, the frame's scissor could cut off part of a face, blending would mix the result
    // with the zeros already there, and culling could drop the triangle for its winding.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The core profile refuses to draw without a vertex array bound, even when the shader reads no
    // attributes.
    if (!emptyVao_) glGenVertexArrays(1, &emptyVao_);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glUseProgram(equirectProgram_.id());
    glUniform1i(glGetUniformLocation(equirectProgram_.id(), "u_Source"), 0);
    const GLint faceLocation = glGetUniformLocation(equirectProgram_.id(), "u_Face");
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, src->second.id);
    glBindVertexArray(emptyVao_);
    glViewport(0, 0, faceSize, faceSize);
    bool complete = true;
    for (int i = 0; i < CubemapFaces::kCount; ++i) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                               GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(i), cubeId, 0);
        // Leaves the loop instead of returning, so the state below is put back before the failure
        // is reported.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            complete = false;
            break;
        }
        glUniform1i(faceLocation, i);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    glDeleteFramebuffers(1, &framebuffer);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    // All four switches were turned off above, so only those that were on need touching.
    if (depthTest) glEnable(GL_DEPTH_TEST);
    if (blend) glEnable(GL_BLEND);
    if (cull) glEnable(GL_CULL_FACE);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    if (!complete) {
        Log::Error("[GL] CreateCubemapFromEquirect: a cube face cannot be drawn into");
        // The cube is already registered under its handle, so it is freed through the device
        // rather than by deleting the GL name alone.
        DestroyTexture(cube);
        return {};
    }
    // The chain made in CreateCubemap came from the zeroed faces. Without this second pass, the
    // cube would turn black wherever a smaller level is sampled.
    glBindTexture(GL_TEXTURE_CUBE_MAP, cubeId);
    glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    return cube;
}

bool GlDevice::IsCubemap(TextureHandle texture) const
{
    auto it = textures_.find(texture.id);
    return it != textures_.end() && it->second.cube;
}

// Made on first use, with one texel per face and no mipmaps. That first call leaves the active
// unit's cube binding at 0, so get the name before binding a cube there.
std::uint32_t GlDevice::WhiteCube()
{
    if (whiteCube_) return whiteCube_;
    const std::array<std::uint8_t, 4> white = {255, 255, 255, 255};
    glGenTextures(1, &whiteCube_);
    glBindTexture(GL_TEXTURE_CUBE_MAP, whiteCube_);
    SetCubeSampling(false, FilterMode::Point);
    for (int i = 0; i < CubemapFaces::kCount; ++i)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(i), 0, GL_RGBA8, 1, 1, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, white.data());
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    return whiteCube_;
}

// Returns a GL texture name, not a handle id. An unset property gets white silently; a destroyed
// texture or one of the wrong kind is logged.
std::uint32_t GlDevice::SamplerTexture(Property* value, bool cubeSampler)
{
    const std::uint32_t white = cubeSampler ? WhiteCube() : whiteTexture_;
    if (!value || !value->texture) return white;
    auto t = textures_.find(value->texture.id);
    if (t == textures_.end()) {
        if (!value->reportedDead) {
            Log::Error("[GL] Material {} uses destroyed texture {}; drawn white", Shader::PropertyName(value->id),
                       value->texture.id);
            // The flag is shared with the kind check below, so a property drawn every frame does
            // not fill the log.
            value->reportedDead = true;
        }
        return white;
    }
    // GL raises an error when a texture is bound to a target other than the one it was first bound
    // to, so a mismatch never gets as far as binding.
    if (t->second.cube != cubeSampler) {
        if (!value->reportedDead) {
            Log::Error("[GL] Material {} gives {} texture {} to a {} sampler; drawn white",
                       Shader::PropertyName(value->id), t->second.cube ? "cube" : "2D", value->texture.id,
                       cubeSampler ? "cube" : "2D");
            value->reportedDead = true;
        }
        return white;
    }
    // A texture whose storage is still being made has no pixels yet.
    if (!StorageMade(t->second)) return white;
    return t->second.id;
}

// Needs the context current. Zeroing the names makes a second call harmless and lets the tools be
// made again on demand.
void GlDevice::ReleaseCubemapTools()
{
    if (whiteCube_) glDeleteTextures(1, &whiteCube_);
    whiteCube_ = 0;
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    emptyVao_ = 0;
}

}  // namespace Plat
