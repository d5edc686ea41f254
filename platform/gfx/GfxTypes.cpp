/*
 * Size arithmetic for textures, computed from the arguments alone.
 */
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

int MipLevelCount(int width, int height)
{
    int m = width > height ? width : height;
    int count = 1;
    // A 300 x 200 texture halves 300 eight times to reach 1: nine levels.
    while (m > 1) {
        m >>= 1;
        ++count;
    }
    return count;
}

}  // namespace Plat
