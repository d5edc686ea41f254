/*
 * Gathers reasons to redraw in updatePending and, at most once per after-updates step, turns them
 * into one call of the redraw hook followed by the event. UpdateCameras rebuilds the camera list,
 * the nearest-clip camera and lastLayer together, so the three describe the same moment. The
 * camera choice, the clip choice and the change test then work from that list without asking the
 * camera set for it again.
 */
#include "control/scene/ObjectViewUpdater.h"

#include <algorithm>

#include "control/scene/CameraControl.h"
#include "control/scene/Control.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace CaelixControl {

CameraControl* ObjectViewUpdater::CameraSet()
{
    Control* hub = Control::A;
    return hub != nullptr ? hub->camera.get() : nullptr;
}

Plat::Camera* ObjectViewUpdater::camera() const
{
    // An inactive camera may be returned here; AfterUpdates checks for that itself and keeps the
    // change pending.
    if (Plat::Camera* pinned = _camera.get()) return pinned;
    Plat::Camera* first = nullptr;
    for (const Plat::Ref<Plat::Camera>& c : cameras) {
        Plat::Camera* camera = c.get();
        if (camera == nullptr) continue;
        if (camera->isActiveAndEnabled()) return camera;
        if (first == nullptr) first = camera;
    }
    return first;
}

void ObjectViewUpdater::camera(Plat::Camera* value)
{
    _camera = value;
    UpdateCameras();
}

void ObjectViewUpdater::UpdateCameras()
{
    // Recorded with every new search, so that a layer change triggers only one search in
    // AfterUpdates.
    lastLayer = sceneObject().layer();
    cameras.clear();
    if (CameraControl* set = CameraSet()) {
        std::vector<Plat::Camera*> found;
        set->GetObjectCameras(sceneObject(), found);
        cameras.assign(found.begin(), found.end());
    }
    if (Plat::Camera* pinned = _camera.get()) {
        const bool listed = std::any_of(cameras.begin(), cameras.end(),
                                        [pinned](const Plat::Ref<Plat::Camera>& c) { return c.get() == pinned; });
        if (!listed) cameras.emplace_back(pinned);
    }
    cameraNearestClipPlane = nullptr;
    for (const Plat::Ref<Plat::Camera>& c : cameras) {
        Plat::Camera* camera = c.get();
        if (camera == nullptr) continue;
        Plat::Camera* nearest = cameraNearestClipPlane.get();
        if (nearest == nullptr || camera->nearClipPlane() < nearest->nearClipPlane()) cameraNearestClipPlane = camera;
    }
}

void ObjectViewUpdater::RepinToLayer()
{
    // An unpinned object finds its cameras again in its after-updates step;
    // a pinned one is left alone while its camera still draws it.
    const Plat::Camera* pinned = _camera.get();
    if (pinned == nullptr || CameraControl::CameraSees(*pinned, sceneObject())) return;
    if (CameraControl* set = CameraSet()) {
        std::vector<Plat::Camera*> found;
        set->GetObjectCameras(sceneObject(), found);
        // With no camera found for the layer, the old pin stays and UpdateCameras puts it back
        // into the list.
        if (!found.empty()) _camera = found.front();
    }
    UpdateCameras();
    updatePending = true;
}

bool ObjectViewUpdater::AnyCameraChanged(CameraControl& set, const Plat::Camera* objectCamera) const
{
    set.FrameUpdate();
    const std::vector<Plat::Camera*>& changed = set.CamerasBaseUpdate;
    if (changed.empty()) return false;
    if (objectCamera != nullptr && std::find(changed.begin(), changed.end(), objectCamera) != changed.end()) return true;
    for (const Plat::Ref<Plat::Camera>& c : cameras) {
        const Plat::Camera* camera = c.get();
        if (camera != nullptr && std::find(changed.begin(), changed.end(), camera) != changed.end()) return true;
    }
    return false;
}

void ObjectViewUpdater::AfterUpdates()
{
    Plat::Transform& own = transform();
    if (own.hasChanged) {
        updatePending = true;
        // The flag is cleared even when nothing can be drawn in this frame; updatePending carries
        // the change on.
        own.hasChanged = false;
    }
    Plat::Camera* objectCamera = camera();
    if (sceneObject().layer() != lastLayer) {
        UpdateCameras();
        // The list has just been replaced, so the camera picked before it may no longer be the
        // right one.
        objectCamera = camera();
        updatePending = true;
    } else if (!updatePending) {
        CameraControl* set = CameraSet();
        if (set == nullptr || !AnyCameraChanged(*set, objectCamera)) return;
        updatePending = true;
    }
    if (objectCamera == nullptr || !objectCamera->isActiveAndEnabled()) return;
    // Cleared before the hook and the event run, so a change that either of them marks survives
    // into the next frame.
    updatePending = false;
    ++redrawCount_;
    UpdateOnChange();
    OnUpdateView();
}

}  // namespace CaelixControl
