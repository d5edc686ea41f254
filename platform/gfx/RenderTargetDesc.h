#pragma once
// Plat::RenderTargetDesc: what a device needs to make a texture that cameras
// render into: the colour texture's size, format, sampling and wrap, the bits
// of its depth buffer (0: none, 16, 24 or 32) and its anti-aliasing samples
// (1: off; 2, 4 or 8 draw into a multisampled buffer resolved into the
// texture at the end of each camera pass).

#include "platform/gfx/GfxTypes.h"

namespace Plat {

struct RenderTargetDesc {
    int width = 0;
    int height = 0;
    int depthBits = 24;
    TextureFormat format = TextureFormat::RGBA32;
    int antiAliasing = 1;
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Clamp;
};

// True when the size is 1 .. TextureDesc::kMaxSize each way, the depth bits
// one of 0, 16, 24, 32, the samples one of 1, 2, 4, 8 and the format a
// colour format a target can hold (RGBA32 or RGBAFloat).
bool ValidRenderTarget(const RenderTargetDesc& desc);

}  // namespace Plat
