/*
 * Reads the screen's size and density on each call and replaces values that later arithmetic could
 * not use.
 */
#include "engine/ViewScreen.h"

#include "platform/gfx/Screen.h"
#include "ui/base/CanvasUtils_Scaler.h"

#include <cmath>

namespace Caelix {

void ViewScreen::Size(float& width, float& height)
{
    width = UI::CanvasUtils_Scaler::ScreenWidth();
    height = UI::CanvasUtils_Scaler::ScreenHeight();
    // The test is negated so that NaN, which fails every comparison, also becomes 1.
    if (!(width >= 1.0f) || !std::isfinite(width)) width = 1.0f;
    if (!(height >= 1.0f) || !std::isfinite(height)) height = 1.0f;
}

float ViewScreen::Height()
{
    float w = 0.0f;
    float h = 0.0f;
    Size(w, h);
    return h;
}

float ViewScreen::Dpi()
{
    const float dpi = Plat::Screen::dpi();
    return std::isfinite(dpi) && dpi > 96.0f ? dpi : 96.0f;
}

}  // namespace Caelix
