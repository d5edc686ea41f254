#pragma once
// The drawn parts of a Control scene body, as the body sees them: the
// textured sphere, the constant-size screen quad and the comet model. The
// renderer's classes implement them; a part is shown or hidden through its
// own object's active flag. The quad and the comet model redraw by change
// (ObjectViewUpdater); the sphere is measured by its body's redraw.

#include "control/scene/ObjectViewUpdater.h"
#include "platform/core/Behaviour.h"

namespace Plat {
class Camera;
}

namespace CaelixControl {

class SolarBodySphere : public Plat::Behaviour {
public:
    ~SolarBodySphere() override = default;
    // On-screen diameter in pixels for the camera (also picks the level of
    // detail); stored in ScreenSizePX.
    virtual void UpdateScreenSize(const Plat::Camera& camera) = 0;
    float ScreenSizePX = 0.0f;
    // Margin, as a fraction of the radius, for placing labels.
    float borderOffset = 0.0f;
};

class SolarBodyQuad : public ObjectViewUpdater {
public:
    static constexpr float kDefaultScreenSizePX = 8.0f;
    ~SolarBodyQuad() override = default;
    float ScreenSizePX = kDefaultScreenSizePX;
    float screenSizeMult = 1.0f;
    virtual void SetScreenSizeMult(float multiplier) { screenSizeMult = multiplier; }
    virtual void SetDefaultScreenSizes()
    {
        ScreenSizePX = kDefaultScreenSizePX;
        screenSizeMult = 1.0f;
    }
};

class SolarBodyCometModel : public ObjectViewUpdater {
public:
    ~SolarBodyCometModel() override = default;
    float screenSizeMult = 1.0f;
    virtual void SetScreenSizeMult(float multiplier) { screenSizeMult = multiplier; }
    virtual void SetDefaultScreenSizes() { screenSizeMult = 1.0f; }
};

}  // namespace CaelixControl
