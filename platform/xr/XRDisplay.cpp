#include "platform/xr/XRDisplay.h"

namespace Plat {

bool XRDisplay::SetEnabled(bool on)
{
    if (on && loadedDeviceName_.empty()) {
        enabled_ = false;
        return false;
    }
    enabled_ = on;
    return true;
}

void XRDisplay::LoadDevice(std::string_view name)
{
    loadedDeviceName_.assign(name);
    if (loadedDeviceName_.empty()) enabled_ = false;
}

void XRDisplay::SetEyeTextureSize(int width, int height)
{
    eyeTextureWidth_ = width > 0 ? width : 0;
    eyeTextureHeight_ = height > 0 ? height : 0;
}

void XRDisplay::Reset()
{
    enabled_ = false;
    positionalTracking_ = true;
    loadedDeviceName_.clear();
    centerEyeRotation_ = Quaternion::identity;
    eyeTextureWidth_ = 0;
    eyeTextureHeight_ = 0;
}

}  // namespace Plat
