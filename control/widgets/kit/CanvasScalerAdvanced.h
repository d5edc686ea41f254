#pragma once
// CanvasScalerAdvanced: sets the Control interface canvas's scale factor from
// the screen's pixel density (dpi, raised to 96; a screen that reports none
// reads 96) and its physical height in units of 2.7 inches (never below 1),
// times the user's interface size `manualScale`:
//   k           = max(1, height px / dpi / 2.7)
//   screenScale = dpi / 300 * 1.25 * k * manualScale
//   scaleFactor = baseScale * screenScale
//   reference pixels per unit = min(200, baseReferenceDPI / (k * manualScale))
// It recomputes when the screen size changes (checked when enabled and every
// frame: two comparisons) and at once on every change of manualScale. The
// main front end's scaler divides the height by its own constant; the two
// screens are tuned apart, so each keeps its formula. Main thread only.

#include "engine/base/ActionValue.h"
#include "platform/core/Behaviour.h"

namespace CaelixControl {

class CanvasScalerAdvanced : public Plat::Behaviour {
public:
    float baseScale = 0.7f;
    float baseReferenceDPI = 130.0f;
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;

    ActionValue<float>& manualScale() { return _manualScale; }
    ActionValue<float>& screenScale() { return _screenScale; }

    void UpdateCanvasScale();

    // The pure computation, for a screen of `heightPx` at `dpi` (<= 0 or
    // not finite: unknown).
    struct Result {
        float k = 1.0f;
        float screenScale = 1.0f;
        float scaleFactor = 1.0f;
        float referencePixelsPerUnit = 100.0f;
    };
    static Result Compute(float heightPx, float dpi, float manualScale, float baseScale, float baseReferenceDPI);

    ~CanvasScalerAdvanced() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void CheckScreen();
    ActionValue<float> _manualScale{1.0f};
    ActionValue<float> _screenScale{1.0f};
};

}  // namespace CaelixControl
