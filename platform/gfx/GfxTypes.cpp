#include "platform/gfx/GfxTypes.h"

namespace Plat {

int BytesPerPixel(TextureFormat format)
{
    switch (format) {
        case TextureFormat::RGBA32: return 4;
        case TextureFormat::RGB24: return 3;
        case TextureFormat::Alpha8: return 1;
        case TextureFormat::RGBAFloat: return 16;
    }
    return 0;
}

}  // namespace Plat
