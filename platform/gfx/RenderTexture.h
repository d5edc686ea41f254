#pragma once
// Plat::RenderTexture: a texture that cameras render into (Camera::
// targetTexture), shown by materials and images like any texture. Its
// settings (size, depth-buffer bits, colour format, anti-aliasing samples,
// filter and wrap) are plain fields; the device copy is made on the current
// device by Create or by the first handle(), and made again when a setting
// changed since. Bad settings are logged and give no device copy. Release
// gives the device copy back (the object stays and can be created again);
// the destructor releases.
//
// `active` is the render target that reads of pixels address (ReadPixels
// without an argument), kept by whoever renders: a caller that sets it
// restores the one it found. Main thread only.

#include "platform/gfx/GfxHandles.h"
#include "platform/gfx/RenderTargetDesc.h"
#include "platform/math/Color32.h"

#include <memory>
#include <string>
#include <vector>

namespace Plat {

class GfxDevice;
class RenderTexture;
using RenderTextureRef = std::shared_ptr<RenderTexture>;

enum class RenderTextureDimension { Tex2D = 2 };

class RenderTexture {
public:
    RenderTexture(int width, int height, int depth = 24, TextureFormat format = TextureFormat::RGBA32);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    static RenderTextureRef Make(int width, int height, int depth = 24, TextureFormat format = TextureFormat::RGBA32)
    {
        return std::make_shared<RenderTexture>(width, height, depth, format);
    }

    std::string name;
    int width = 0;
    int height = 0;
    // Depth-buffer bits: 0, 16, 24 or 32.
    int depth = 24;
    TextureFormat format = TextureFormat::RGBA32;
    RenderTextureDimension dimension = RenderTextureDimension::Tex2D;
    // Samples per pixel: 1, 2, 4 or 8.
    int antiAliasing = 1;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    FilterMode filterMode = FilterMode::Bilinear;

    // Makes the device copy now; false (logged once per setting) when the
    // settings are bad or there is no device that renders offscreen.
    bool Create();
    bool IsCreated() const;
    void Release();
    // The colour texture on the current device (made or remade now when
    // needed); none without one.
    TextureHandle handle();

    // The colour as RGBA bytes, rows bottom to top; empty when the texture
    // has no device copy or the device cannot read it.
    std::vector<Color32> ReadPixels();

    static RenderTextureRef active();
    static void active(RenderTextureRef target);

    RenderTargetDesc Desc() const;

private:
    GfxDevice* device_ = nullptr;
    TextureHandle handle_;
    RenderTargetDesc made_;
    bool reported_ = false;
};

}  // namespace Plat
