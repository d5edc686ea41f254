/*
 * Scales a canvas to the screen's height and dpi and to a manual size setting, and publishes the
 * resulting screen scale. A change of the setting calls UpdateCanvasScale directly, while enabling
 * and each frame call it only when the screen's size differs from the one last used. It replaces
 * an unusable setting by 1 and hands the numbers from Compute to the canvas scaler, if there is
 * one.
 */
#include "control/widgets/kit/CanvasScalerAdvanced.h"

#include "control/scene/ScreenTopicList.h"

#include "platform/canvas/CanvasScaler.h"
#include "platform/core/Log.h"
#include "platform/gfx/Screen.h"

#include <algorithm>
#include <cmath>

namespace CaelixControl {

CanvasScalerAdvanced::~CanvasScalerAdvanced()
{
    _manualScale.change -= {this, &CanvasScalerAdvanced::UpdateCanvasScale};
    // The label lists of a later scene must not follow a scale that is gone.
    if (CaelixControl::ScreenTopicList::ScreenScale() == &_screenScale) CaelixControl::ScreenTopicList::ScreenScale() = nullptr;
}

void CanvasScalerAdvanced::Awake()
{
    // Removed before it is added, so that a repeated Awake leaves a single subscription.
    _manualScale.change -= {this, &CanvasScalerAdvanced::UpdateCanvasScale};
    _manualScale.change += {this, &CanvasScalerAdvanced::UpdateCanvasScale};
    if (!GetComponent<Plat::CanvasScaler>())
        Plat::Log::Error("CanvasScalerAdvanced: no canvas scaler on \"{}\"; the canvas keeps its scale", name());
}

void CanvasScalerAdvanced::OnEnable() { CheckScreen(); }

void CanvasScalerAdvanced::Update() { CheckScreen(); }

void CanvasScalerAdvanced::CheckScreen()
{
    if (static_cast<float>(Plat::Screen::width()) != screenWidth ||
        static_cast<float>(Plat::Screen::height()) != screenHeight)
        UpdateCanvasScale();
}

CanvasScalerAdvanced::Result CanvasScalerAdvanced::Compute(float heightPx, float dpi, float manualScale,
                                                           float baseScale, float baseReferenceDPI)
{
    Result r;
    const float d = std::isfinite(dpi) ? std::max(dpi, 96.0f) : 96.0f;
    // Above 2.7 inches of height k grows and the dpi cancels out: 1080 px give a screenScale of
    // 1.67 at 96 dpi (k 4.17) as at 300 dpi (k 1.33), with manualScale 1. At or below that height
    // k stays 1 and the scale follows the dpi.
    r.k = std::max(1.0f, heightPx / d / 2.7f);
    r.screenScale = d / 300.0f * 1.25f * r.k * manualScale;
    r.scaleFactor = baseScale * r.screenScale;
    r.referencePixelsPerUnit = std::min(200.0f, baseReferenceDPI / (r.k * manualScale));
    return r;
}

void CanvasScalerAdvanced::UpdateCanvasScale()
{
    screenWidth = static_cast<float>(Plat::Screen::width());
    screenHeight = static_cast<float>(Plat::Screen::height());
    float manual = _manualScale.v();
    // NaN would pass the comparison with 0, hence the isfinite test; Compute divides by this
    // value.
    if (!std::isfinite(manual) || manual <= 0.0f) {
        Plat::Log::Error("CanvasScalerAdvanced: interface size [{}] is not a positive number; using 1", manual);
        manual = 1.0f;
    }
    const Result r = Compute(screenHeight, Plat::Screen::dpi(), manual, baseScale, baseReferenceDPI);
    _screenScale.v(r.screenScale);
    if (auto* scaler = GetComponent<Plat::CanvasScaler>()) {
        scaler->scaleFactor(baseScale * _screenScale.v());
        scaler->referencePixelsPerUnit(r.referencePixelsPerUnit);
    }
}

}  // namespace CaelixControl
