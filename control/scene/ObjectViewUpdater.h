#pragma once
// CaelixControl::ObjectViewUpdater: base of the Control scene's objects that
// redraw only when something in their picture changed: their own transform
// (the platform's has-changed flag, consumed here every frame), their layer,
// or one of the base cameras that see them (the camera set's change list of
// this frame). A subclass puts its redraw into UpdateOnChange; the base
// decides once per frame, in the after-updates step, whether to call it.
//
// A change seen while the object's camera is missing or inactive stays
// pending and is drawn once in the first frame in which that camera is
// active. The camera set's after-updates step always runs before this one
// reads the change list (CameraControl::FrameUpdate), whatever the scene
// order. Subclasses that override LateUpdate add their own reasons (set
// updatePending) and then chain to ObjectViewUpdater::LateUpdate.
//
// Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/gfx/Camera.h"

#include <vector>

namespace CaelixControl {

class CameraControl;

class ObjectViewUpdater : public Plat::Behaviour {
public:
    using OnUpdateEventHandler = Plat::Event<>;

    ObjectViewUpdater() = default;
    ~ObjectViewUpdater() override = default;

    // The object's layer when its cameras were last found.
    int lastLayer = -1;
    // The cameras that see the object's layer (base ones first), plus the
    // explicit camera.
    std::vector<Plat::Ref<Plat::Camera>> cameras;
    // The camera of `cameras` with the nearest near clipping plane (the first
    // of equals); the line drawers draw through it.
    Plat::Ref<Plat::Camera> cameraNearestClipPlane;
    // Raised after each redraw run by the after-updates step.
    OnUpdateEventHandler OnUpdateView;
    // A change has been seen and not yet drawn.
    bool updatePending = false;

    // The explicit camera when set; else the first active and enabled camera
    // of `cameras`; else the first of them; else null.
    Plat::Camera* camera() const;
    // Pins the object to a camera (it joins `cameras` if it does not see the
    // object's layer) and finds the cameras again.
    void camera(Plat::Camera* value);

    // Finds the object's cameras again through the hub's camera set.
    void UpdateCameras();
    // A pinned object whose camera does not see its layer (any more) is
    // pinned again to the first base camera that does: the one that draws
    // it. Unpinned objects follow their layer by themselves.
    void RepinToLayer();

    // Redraws in this frame unless something changed (LateUpdate's work; the
    // subclasses' own reasons go first).
    void AfterUpdates();

    // Redraws done by the after-updates step (for tests and benchmarks).
    long long redrawCount() const { return redrawCount_; }

protected:
    // The redraw hook; the base does nothing.
    virtual void UpdateOnChange() {}
    void LateUpdate() override { AfterUpdates(); }

private:
    static CameraControl* CameraSet();
    bool AnyCameraChanged(CameraControl& set, const Plat::Camera* objectCamera) const;

    Plat::Ref<Plat::Camera> _camera;
    long long redrawCount_ = 0;
};

}  // namespace CaelixControl
