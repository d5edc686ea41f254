// The render targets of GlDevice: a colour texture with its framebuffer
// object and depth buffer; anti-aliased targets draw into a multisampled
// framebuffer that is resolved into the texture when the pass ends.

#include "platform/core/Log.h"
#include "platform/gfx/gl/GlDevice.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace Plat {

namespace {

// Any other value, 24 included, gets the 24-bit format, and 32 gets a floating-point one.
// CreateRenderTarget asks only when depthBits is above 0, so 0 never arrives here as "no depth".
GLenum DepthFormat(int bits)
{
    switch (bits) {
    case 16: return GL_DEPTH_COMPONENT16;
    case 32: return GL_DEPTH_COMPONENT32F;
    default: return GL_DEPTH_COMPONENT24;
    }
}

// Tests whichever framebuffer is bound to GL_FRAMEBUFFER at the time, so call it after the
// attachments are made and before another framebuffer is bound. `what` only names the target in
// the log.
bool Complete(const char* what)
{
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    Log::Error("[GL] {} framebuffer incomplete (0x{:x})", what, static_cast<unsigned>(status));
    return false;
}

}  // namespace

// Makes the texture and a framebuffer around it, then for more than one sample a second,
// multisampled framebuffer. Passes draw into the second when it exists, and ResolvePassTarget
// copies its colour into the first. Texture and target are stored under one id, so the returned
// handle works both for sampling and for drawing. An invalid description or an incomplete
// framebuffer is logged and gives an empty handle.
TextureHandle GlDevice::CreateRenderTarget(const RenderTargetDesc& desc)
{
    if (!ValidRenderTarget(desc) || desc.width > maxTextureSize_ || desc.height > maxTextureSize_) {
        Log::Error("[GL] Invalid render target {} x {}, depth {}, {} samples", desc.width, desc.height, desc.depthBits,
                   desc.antiAliasing);
        return {};
    }
    Texture t;
    t.desc.width = desc.width;
    t.desc.height = desc.height;
    t.desc.format = desc.format;
    t.desc.filter = desc.filter;
    t.desc.wrap = desc.wrap;
    t.desc.mipmaps = false;
    const bool isFloat = desc.format == TextureFormat::RGBAFloat;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    const GLint filter = desc.filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = desc.wrap == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Only level 0 is ever given storage here. GL's default minifying filter expects mip levels
    // and would leave the texture incomplete, so a filter without mips has to be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // The null pointer reserves storage without filling it: the contents are undefined until a
    // pass clears or draws into the target.
    glTexImage2D(GL_TEXTURE_2D, 0, isFloat ? GL_RGBA32F : GL_RGBA8, desc.width, desc.height, 0, GL_RGBA,
                 isFloat ? GL_FLOAT : GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);

    RenderTarget rt;
    rt.width = desc.width;
    rt.height = desc.height;
    glGenFramebuffers(1, &rt.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, rt.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.id, 0);
    const bool msaa = desc.antiAliasing > 1;
    // With anti-aliasing the depth buffer belongs to the multisampled framebuffer, where the
    // drawing happens. The resolve copies colour alone, so one here would never be used.
    if (desc.depthBits > 0 && !msaa) {
        glGenRenderbuffers(1, &rt.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, rt.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, DepthFormat(desc.depthBits), desc.width, desc.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rt.depth);
    }
    bool ok = Complete("Render target");
    if (ok && msaa) {
        GLint most = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        // Clamped to what the driver offers: a request for 8 samples where GL_MAX_SAMPLES is 4
        // gives min(8, max(4, 1)) = 4.
        const GLsizei samples = std::min<GLint>(desc.antiAliasing, std::max<GLint>(most, 1));
        glGenFramebuffers(1, &rt.msaaFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, rt.msaaFbo);
        glGenRenderbuffers(1, &rt.msaaColor);
        glBindRenderbuffer(GL_RENDERBUFFER, rt.msaaColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, isFloat ? GL_RGBA32F : GL_RGBA8, desc.width,
                                         desc.height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rt.msaaColor);
        if (desc.depthBits > 0) {
            glGenRenderbuffers(1, &rt.msaaDepth);
            glBindRenderbuffer(GL_RENDERBUFFER, rt.msaaDepth);
            // Every attachment of a framebuffer must have the same sample count, so depth takes
            // the same clamped `samples` as colour, or the check below would fail.
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, DepthFormat(desc.depthBits), desc.width,
                                             desc.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rt.msaaDepth);
        }
        ok = Complete("Multisampled render target");
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    // Leaves the device's own target bound, not whatever was bound before the call.
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer_);
    Written(t);
    const std::uint32_t id = NextId();
    textures_[id] = t;
    renderTargets_[id] = rt;
    // Checked only after both maps hold the id, so that the failed target can be given back
    // through DestroyTexture like any other.
    if (!ok) {
        DestroyTexture(TextureHandle(id));
        return {};
    }
    return TextureHandle(id);
}

// Frees the framebuffers and renderbuffers but not the colour texture, which belongs to the entry
// in textures_. An id without a render target is ignored, so it can be called for plain textures
// too.
void GlDevice::DestroyRenderTarget(std::uint32_t textureId)
{
    auto it = renderTargets_.find(textureId);
    if (it == renderTargets_.end()) return;
    RenderTarget& rt = it->second;
    // If the target of the running pass goes, forgetting it makes ResolvePassTarget skip the copy
    // and simply return to the device's own target.
    if (passTarget_ == textureId) passTarget_ = 0;
    glDeleteFramebuffers(1, &rt.fbo);
    if (rt.depth) glDeleteRenderbuffers(1, &rt.depth);
    if (rt.msaaFbo) glDeleteFramebuffers(1, &rt.msaaFbo);
    if (rt.msaaColor) glDeleteRenderbuffers(1, &rt.msaaColor);
    if (rt.msaaDepth) glDeleteRenderbuffers(1, &rt.msaaDepth);
    renderTargets_.erase(it);
}

// Chooses where a camera pass draws and remembers it in passTarget_ for ResolvePassTarget, which
// must follow when the pass ends. No target texture, or one that is not a live render target,
// means the device's own framebuffer, with passTarget_ left at 0 so that nothing is resolved.
void GlDevice::BindPassTarget(const CameraPass& pass)
{
    passTarget_ = 0;
    if (!pass.targetTexture) {
        glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer_);
        return;
    }
    auto it = renderTargets_.find(pass.targetTexture.id);
    if (it == renderTargets_.end()) {
        Log::Error("[GL] BeginCamera: texture {} is not a live render target; drawn to the screen",
                   pass.targetTexture.id);
        glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer_);
        return;
    }
    passTarget_ = pass.targetTexture.id;
    glBindFramebuffer(GL_FRAMEBUFFER, it->second.msaaFbo ? it->second.msaaFbo : it->second.fbo);
}

// Ends what BindPassTarget began. Until it has run, the texture of an anti-aliased target still
// shows its earlier picture. A second call finds passTarget_ at 0 and only binds the device's
// framebuffer again.
void GlDevice::ResolvePassTarget()
{
    if (passTarget_ != 0) {
        // Rendered into: what it shows changed.
        if (auto texture = textures_.find(passTarget_); texture != textures_.end()) Written(texture->second);
        auto it = renderTargets_.find(passTarget_);
        if (it != renderTargets_.end() && it->second.msaaFbo) {
            const RenderTarget& rt = it->second;
            glBindFramebuffer(GL_READ_FRAMEBUFFER, rt.msaaFbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, rt.fbo);
            // A blit from a multisampled to a single-sampled framebuffer averages the samples. GL
            // requires both rectangles to be the same size for this, so it cannot also scale.
            glBlitFramebuffer(0, 0, rt.width, rt.height, 0, 0, rt.width, rt.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
    }
    passTarget_ = 0;
    // Binding GL_FRAMEBUFFER sets both the read and the draw binding, which undoes the split made
    // for the blit.
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer_);
}

// Gives four bytes a pixel, bottom row first, whatever the target's format; in a float target,
// values above 1 come back as 255. `rgba` is emptied first, so it holds no old pixels when the
// result is false.
bool GlDevice::ReadRenderTarget(TextureHandle target, std::vector<std::uint8_t>& rgba)
{
    rgba.clear();
    if (!target) return false;
    auto it = renderTargets_.find(target.id);
    if (it == renderTargets_.end()) {
        Log::Error("[GL] ReadRenderTarget: texture {} is not a live render target", target.id);
        return false;
    }
    const RenderTarget& rt = it->second;
    // Reads the single-sampled framebuffer, since glReadPixels fails on a multisampled one. For an
    // anti-aliased target this is the picture as of the last resolve.
    glBindFramebuffer(GL_FRAMEBUFFER, rt.fbo);
    // Widened before multiplying: 32768 x 32768 x 4 is 2^32, too much for an int.
    rgba.resize(static_cast<std::size_t>(rt.width) * static_cast<std::size_t>(rt.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, rt.width, rt.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, targetFramebuffer_);
    return true;
}

}  // namespace Plat
