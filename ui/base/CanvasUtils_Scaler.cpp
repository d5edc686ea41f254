/*
 * Derives one canvas scale from the screen's height and density and two manual factors.
 * UpdateCanvasScale reads the screen afresh on each call, stores the results and passes them to
 * the scaler if there is one. The constructor samples only the screen size, so the other values
 * keep their defaults until the first update.
 */
#include "ui/base/CanvasUtils_Scaler.h"

#include "platform/canvas/CanvasScaler.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/gfx/Screen.h"
#include "platform/math/Mathf.h"

#include <cmath>

namespace Caelix::UI {

CanvasUtils_Scaler::CanvasUtils_Scaler() : _screenWidth(ScreenWidth()), _screenHeight(ScreenHeight()) {}

float CanvasUtils_Scaler::ScreenWidth() { return static_cast<float>(Plat::Screen::width()); }

float CanvasUtils_Scaler::ScreenHeight() { return static_cast<float>(Plat::Screen::height()); }

float CanvasUtils_Scaler::SafeFactor(float value, const char* name)
{
    if (std::isfinite(value) && value > 0.0f) return value;
    Plat::Log::Error("CanvasUtils_Scaler: {} [{}] is not a positive number; using 1", name, value);
    return 1.0f;
}

void CanvasUtils_Scaler::UpdateCanvasScale()
{
    _screenWidth = ScreenWidth();
    _screenHeight = ScreenHeight();
    const float dpi = Plat::Screen::EffectiveDpi();
    _screenDPI = dpi;
    // Above the floor of 1 the density cancels out against _dpiScale: height 1080 gives 3.9375 x
    // 0.4 = 1.575 at 96 dpi and 1.89 x 0.8333 = 1.575 at 200 dpi.
    _deviceScale = Plat::Mathf::Max(1.0f, 0.35f * _screenHeight / dpi);
    _dpiScale = dpi / 300.0f * 1.25f;
    const float manual = SafeFactor(manualScale, "manualScale");
    const float fromView = SafeFactor(manualScaleFromView, "manualScaleFromView");
    _scale = fromView * manual * _deviceScale * _dpiScale;
    canvasScaleFactor_ = baseScaleFactor * _scale;
    // The view's factor is left out, so it changes the scale but not this value.
    canvasReferencePixelsPerUnit_ = Plat::Mathf::Min(200.0f, pixelReferenceDPI / (_deviceScale * manual));
    // The search runs once even if it finds nothing; a scaler added later must be assigned to
    // canvasScaler.
    if (!canvasScaler && !scalerLooked_) {
        canvasScaler = GetComponent<Plat::CanvasScaler>();
        scalerLooked_ = true;
    }
    if (Plat::CanvasScaler* s = canvasScaler.get()) {
        s->scaleFactor(canvasScaleFactor_);
        s->referencePixelsPerUnit(canvasReferencePixelsPerUnit_);
    }
}

void CanvasUtils_Scaler::Describe(Plat::FieldList& f)
{
    f.Add("baseScaleFactor", &CanvasUtils_Scaler::baseScaleFactor);
    f.Add("pixelReferenceDPI", &CanvasUtils_Scaler::pixelReferenceDPI);
    f.Add("manualScale", &CanvasUtils_Scaler::manualScale);
    f.Add("manualScaleFromView", &CanvasUtils_Scaler::manualScaleFromView);
    f.Add("canvasScaler", &CanvasUtils_Scaler::canvasScaler);
}

}  // namespace Caelix::UI
