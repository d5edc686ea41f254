#pragma once
// Caelix::ScreenObject: per-model cache of how large the model is on screen
// for the current camera: the share of the screen height it covers, that
// height in pixels, and whether it is at least `minPX` pixels tall (the same
// as being no farther than a greatest distance). The body hands it the
// camera's vertical field of view (degrees), its radius and its distance
// every frame; each answer is recomputed only when read after its inputs
// changed. Sphere: a ball of the radius; QuadParticle: a camera-facing
// square whose half side is the radius.
//
// A camera on or inside a Sphere reads an infinite share and pixel height
// (the ball covers the screen). NaN inputs compare unequal to everything, so
// they only mark the answers pending; the object then reads as not visible
// with a size of 0. Main thread only; nothing allocates.

#include "engine/base/MDist.h"
#include "platform/core/Behaviour.h"

namespace Plat {
class Camera;
}

namespace Caelix {

class ScreenObject : public Plat::Behaviour {
public:
    enum class Type : int { Sphere = 0, QuadParticle = 1 };
    enum class TypeSpace : int { None = 0, TransformSpace = 1, MSpace = 2 };

    Type type = Type::QuadParticle;
    TypeSpace typeSpace = TypeSpace::None;
    float cameraFOV = 60.0f;
    float screenHeight = 0.0f;
    MDist mRadius{1.0f, 0};
    MDist mDistance{1.0f, 0};
    MDist mDistanceMax;
    float transformRadius = 0.0f;
    float transformDistance = 0.0f;
    float transformDistanceMax = -1.0f;
    bool screenSizePending = false;
    float minPX = -1.0f;
    bool distanceMaxPending = false;
    bool visiblePending = false;
    float _screenSizePer = 0.0f;
    float _screenSizePX = 0.0f;
    bool _visible = true;

    // Distance inputs: field of view (degrees), radius, distance from the
    // camera and minimum height in pixels.
    void SetMSpace(float fov, const MDist& radius, const MDist& distance, float minPixels);
    // Scene-unit inputs from this object's and the camera's placements.
    void SetTransformSpace(const Plat::Camera& camera, float radiusAtScaleOne, float minPixels);

    float screenSizePer();
    float screenSizePX();
    bool visible();

    void CopyFrom(const ScreenObject& other);

private:
    // Steps 1-4 of taking inputs; returns true when the inputs are stored anew.
    bool TakeInputs(TypeSpace space, float fov, bool radiusSame, bool distanceSame, float minPixels);
    void UpdateDistanceMax();
    void UpdateVisible();
    void UpdateScreenSize();
};

}  // namespace Caelix
