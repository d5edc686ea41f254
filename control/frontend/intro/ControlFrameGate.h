#pragma once
// CaelixControl::ControlFrameGate: decides which frames of the Control main
// scene a window draws, so that a still window costs almost nothing. A
// frame is drawn when a camera of the scene came or went, moved, zoomed or
// turned by a visible amount (the sky turning with the clock turns it by a
// fraction of a pixel a second), when the current view or screen changed,
// while the intro plays, or when the clock moved the bodies visibly since
// the last drawn frame: where each
// camera that draws a body shows it, its size and the turn of its surface
// are compared with the last drawn frame's (Plat::ScreenMotion, the rule of
// the other front end's gate). A camera that moved with the clock (one
// standing on a turning body) counts by that same comparison when it shows
// bodies. At real time that is mostly never; a fast
// clock draws as the bodies move. Input, window events, tweens, the
// interface's changes and arrived textures ask for their frames themselves
// (Plat::Redraw). The per-frame path allocates nothing once the record has
// its size. Main thread only.

#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/ScreenMotion.h"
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
    static constexpr int MaxCameras = 24;
    // Seconds between two looks for the scene's cameras.
    static constexpr float CameraListSeconds = 1.0f;
    // After the screen or the view changed, every frame is drawn for this
    // long: the panels just shown finish their layout and their first
    // glyphs over the next frames, and waiting for the next change (the
    // clock's next second) to show them left a screen half drawn.
    static constexpr double ScreenSettleSeconds = 0.3;
    // A body whose disc lies farther than this beside the screen's edge is
    // off screen: it counts again when it comes on (or back in front).
    static constexpr float OffScreenMarginPixels = 8.0f;

    Plat::Ref<ControlSKV3Intro> intro;
    Plat::Ref<ControlUI> ui;

    // Whether this frame shows something new (the gate's own test). A frame
    // it passes is taken as drawn: the next test compares with it.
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
        float fov = 0.0f;
        int width = 0, height = 0;
        // Bodies it showed in the last drawn frame.
        int bodies = 0;
        bool enabled = false;
    };
    void FindCameras();
    // Each enabled camera's view of the active bodies it draws, in order,
    // recorded (record) or compared with the record (returns whether any
    // moved visibly).
    bool BodiesMoved(bool record);
    // Whether camera k, now at `now`, showed bodies in the last drawn frame,
    // or stood then and stands now where a camera that showed them does.
    bool ShowsBodiesFrom(int k, const Plat::Vector3& now) const;
    std::array<CameraState, MaxCameras> cameras_{};
    int cameraCount_ = 0;
    float camerasFoundAt_ = -1.0f;
    double drawnJD_ = 0.0;
    Plat::ScreenMotion bodies_;
    const ViewConstruct* view_ = nullptr;
    int screen_ = -1;
    bool first_ = true;
    bool screenChanged_ = false;
};

}  // namespace CaelixControl
