/*
 * Display state is checked as it is written, so width and height stay at least 1, aspect() has no
 * zero divisor, and a step of the version means the size really changed.
 */
#include "platform/gfx/Screen.h"

#include "platform/core/Log.h"

#include <cmath>

namespace Plat {

float Screen::EffectiveDpi()
{
    if (!std::isfinite(dpi_) || dpi_ < kReferenceDpi) return kReferenceDpi;
    return dpi_;
}

void Screen::SetResolution(int width, int height)
{
    if (width < 1 || height < 1) {
        Log::Error("[Screen] Invalid resolution {} x {} ignored", width, height);
        return;
    }
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    ++version_;
}

void Screen::SetDpi(float dpi)
{
    if (!std::isfinite(dpi) || dpi < 0.0f) {
        Log::Error("[Screen] Invalid density ignored; treated as unknown");
        dpi_ = 0.0f;
        return;
    }
    dpi_ = dpi;
}

void Screen::Reset()
{
    // Compared before the fields are overwritten; a reset at 1280 x 720 leaves the version as it
    // was.
    if (width_ != kDefaultWidth || height_ != kDefaultHeight) ++version_;
    width_ = kDefaultWidth;
    height_ = kDefaultHeight;
    dpi_ = kReferenceDpi;
    sleepTimeout_ = SystemSetting;
}

}  // namespace Plat
