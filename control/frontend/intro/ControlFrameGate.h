#pragma once
// CaelixControl::ControlFrameGate: decides which frames of the Control main
// scene a window draws, so that a still window costs almost nothing. A
// frame is drawn when a camera of the scene moved or turned, when the
// current view or screen changed, while the intro plays, or when the clock
// moved on by more than StillClockSeconds since the last drawn frame (at
// real time nothing on screen moves visibly in that span; a faster clock
// draws every frame). Input, window events, tweens and arrived textures
// ask for their frames themselves (Plat::Redraw). Main thread only.

#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Plat {
class Camera;
}

namespace CaelixControl {

class ControlSKV3Intro;
class ControlUI;
class ViewConstruct;

class ControlFrameGate : public Plat::Behaviour {
public:
    static constexpr double StillClockSeconds = 10.0;
    static constexpr int MaxCameras = 24;
    // Seconds between two looks for the scene's cameras.
    static constexpr float CameraListSeconds = 1.0f;

    Plat::Ref<ControlSKV3Intro> intro;
    Plat::Ref<ControlUI> ui;

    // Whether this frame shows something new (the gate's own test).
    bool Changed();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    struct CameraState {
        Plat::Ref<Plat::Camera> camera;
        Plat::Vector3 position;
        Plat::Quaternion rotation;
        bool enabled = false;
    };
    void FindCameras();
    std::array<CameraState, MaxCameras> cameras_{};
    int cameraCount_ = 0;
    float camerasFoundAt_ = -1.0f;
    double drawnJD_ = 0.0;
    const ViewConstruct* view_ = nullptr;
    int screen_ = -1;
    bool first_ = true;
};

}  // namespace CaelixControl
