/*
 * Keeps a device render target in step with plain setting fields. Create compares made_ with
 * Desc() through IsCreated, and on a mismatch releases the old target, validates the settings and
 * makes a new one; handle() goes through Create, so asking for the texture is enough to refresh
 * it. ReadPixels only reads what exists already.
 */
#include "platform/gfx/RenderTexture.h"

#include "platform/core/Log.h"
#include "platform/gfx/GfxDevice.h"

namespace Plat {

namespace {
RenderTextureRef& Active()
{
    // A shared reference: the active target stays alive until another, or null, replaces it.
    static RenderTextureRef target;
    return target;
}

bool Same(const RenderTargetDesc& a, const RenderTargetDesc& b)
{
    // A field added to RenderTargetDesc must be compared here, or changing it would not remake the
    // target.
    return a.width == b.width && a.height == b.height && a.depthBits == b.depthBits && a.format == b.format &&
           a.antiAliasing == b.antiAliasing && a.filter == b.filter && a.wrap == b.wrap;
}
}  // namespace

bool ValidRenderTarget(const RenderTargetDesc& d)
{
    const bool size =
        d.width >= 1 && d.height >= 1 && d.width <= TextureDesc::kMaxSize && d.height <= TextureDesc::kMaxSize;
    const bool depth = d.depthBits == 0 || d.depthBits == 16 || d.depthBits == 24 || d.depthBits == 32;
    const bool samples = d.antiAliasing == 1 || d.antiAliasing == 2 || d.antiAliasing == 4 || d.antiAliasing == 8;
    const bool format = d.format == TextureFormat::RGBA32 || d.format == TextureFormat::RGBAFloat;
    return size && depth && samples && format;
}

RenderTexture::RenderTexture(int w, int h, int depthBits, TextureFormat f)
    : width(w), height(h), depth(depthBits), format(f)
{
}

RenderTexture::~RenderTexture() { Release(); }

RenderTargetDesc RenderTexture::Desc() const
{
    RenderTargetDesc d;
    d.width = width;
    d.height = height;
    d.depthBits = depth;
    d.format = format;
    d.antiAliasing = antiAliasing;
    d.filter = filterMode;
    d.wrap = wrapMode;
    return d;
}

bool RenderTexture::IsCreated() const { return handle_ && device_ == GfxDevice::Current() && Same(made_, Desc()); }

bool RenderTexture::Create()
{
    if (IsCreated()) return true;
    Release();
    GfxDevice* current = GfxDevice::Current();
    if (!current) return false;
    const RenderTargetDesc d = Desc();
    if (!ValidRenderTarget(d)) {
        if (!reported_)
            Log::Error("[RenderTexture] Bad settings for [{}]: {} x {}, depth {}, {} samples", name, width, height,
                       depth, antiAliasing);
        reported_ = true;
        return false;
    }
    reported_ = false;
    handle_ = current->CreateRenderTarget(d);
    if (!handle_) return false;
    device_ = current;
    // Remembers the settings used; later edits to the fields are detected against this copy.
    made_ = d;
    return true;
}

void RenderTexture::Release()
{
    // device_ is touched only while still current; otherwise the handle is dropped without a call.
    if (handle_ && device_ && GfxDevice::Current() == device_) device_->DestroyTexture(handle_);
    handle_ = {};
    device_ = nullptr;
}

TextureHandle RenderTexture::handle()
{
    if (!Create()) return {};
    return handle_;
}

std::vector<Color32> RenderTexture::ReadPixels()
{
    std::vector<Color32> out;
    // Edited settings count as not created, so a resize yields an empty result until Create runs
    // again.
    if (!IsCreated()) return out;
    std::vector<std::uint8_t> rgba;
    if (!device_->ReadRenderTarget(handle_, rgba)) return out;
    // Four bytes a pixel: 16 bytes from a 2 x 2 target give 4 colours.
    out.resize(rgba.size() / 4);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = Color32(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]);
    return out;
}

RenderTextureRef RenderTexture::active() { return Active(); }
void RenderTexture::active(RenderTextureRef target) { Active() = std::move(target); }

}  // namespace Plat
