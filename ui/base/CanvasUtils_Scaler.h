#pragma once
// Caelix::UI::CanvasUtils_Scaler: the scale factor of the interface canvas
// from the screen's height and density, the user's interface size
// (`manualScale`, set by the screen manager) and the view's density factor
// (`manualScaleFromView`, written by the view on every update).
// UpdateCanvasScale recomputes it (the application engine calls it in every
// frame that recomputes the scene, the preloader and the VR screens too):
//   dpi           = max(96, the screen's reported density)
//   deviceScale   = max(1, 0.35 x height / dpi)   (never shrinks)
//   dpiScale      = dpi / 300 x 1.25
//   scale         = manualScaleFromView x manualScale x deviceScale x dpiScale
//   scale factor  = baseScaleFactor x scale
//   reference pixels per unit = min(200, pixelReferenceDPI / (deviceScale x manualScale))
// The results are kept in canvasScaleFactor and canvasReferencePixelsPerUnit
// and applied to the canvas's scaler (`canvasScaler`: the Plat::CanvasScaler
// on the same object, found on first use; none: the values are only kept).
// A manual factor that is not a positive finite
// number is logged and counts as 1. Screen sizes are pixels as floats.
// Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace Plat {
class CanvasScaler;
class FieldList;
}  // namespace Plat

namespace Caelix::UI {

class CanvasUtils_Scaler : public Plat::Behaviour {
public:
    CanvasUtils_Scaler();

    float baseScaleFactor = 0.7f;
    float pixelReferenceDPI = 130.0f;
    float manualScale = 1.0f;
    float manualScaleFromView = 1.0f;
    // The canvas's scaler the factors go to.
    Plat::Ref<Plat::CanvasScaler> canvasScaler;

    float deviceScale() const { return _deviceScale; }
    float dpiScale() const { return _dpiScale; }
    float scale() const { return _scale; }
    float screenWidth() const { return _screenWidth; }
    float screenHeight() const { return _screenHeight; }
    float screenDPI() const { return _screenDPI; }
    // What the canvas's own scaler is given: its scale factor and its
    // reference pixels per unit, from the last UpdateCanvasScale.
    float canvasScaleFactor() const { return canvasScaleFactor_; }
    float canvasReferencePixelsPerUnit() const { return canvasReferencePixelsPerUnit_; }

    void UpdateCanvasScale();

    // The current screen size in pixels.
    static float ScreenWidth();
    static float ScreenHeight();

    static void Describe(Plat::FieldList& f);

protected:
    float _deviceScale = 1.0f;
    float _dpiScale = 1.0f;
    float _scale = 1.0f;
    float _screenWidth = 0.0f;
    float _screenHeight = 0.0f;
    float _screenDPI = 96.0f;

private:
    float SafeFactor(float value, const char* name);

    bool scalerLooked_ = false;
    float canvasScaleFactor_ = 0.7f;
    float canvasReferencePixelsPerUnit_ = 130.0f;
};

}  // namespace Caelix::UI
