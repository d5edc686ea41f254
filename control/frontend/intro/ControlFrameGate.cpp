#include "control/frontend/intro/ControlFrameGate.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "control/frontend/ControlUI.h"
#include "control/frontend/intro/ControlSKV3Intro.h"
#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/scene/SCSolarSystem.h"
#include "control/scene/SolarBody.h"
#include "control/scene/ViewConstruct.h"
#include "platform/core/Redraw.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/math/Mathf.h"

namespace CaelixControl {

void ControlFrameGate::OnEnable()
{
    Plat::Redraw::Claim(this);
    first_ = true;
}

void ControlFrameGate::OnDisable() { Plat::Redraw::Release(this); }
void ControlFrameGate::OnDestroy() { Plat::Redraw::Release(this); }

void ControlFrameGate::FindCameras()
{
    // Kept between looks: no allocation once the list has its size.
    static std::vector<Plat::Camera*> found;
    found.clear();
    Plat::Scene::Current().FindObjectsOfType(found, false);
    cameraCount_ = 0;
    for (Plat::Camera* c : found) {
        if (cameraCount_ >= MaxCameras) break;
        CameraState& s = cameras_[static_cast<std::size_t>(cameraCount_++)];
        if (s.camera.get() != c) {
            s.camera = c;
            s.enabled = !c->isActiveAndEnabled();  // compared as changed once
        }
    }
    camerasFoundAt_ = Plat::Time::unscaledTime();
}

namespace {

// The camera's focal length in pixels; a flat camera counts its screen's
// height.
float FocalOf(const Plat::Camera& c)
{
    const float h = static_cast<float>(c.pixelHeight());
    return c.orthographic() ? h : Plat::ScreenMotion::Focal(std::tan(c.fieldOfView() * 0.5f * Plat::Mathf::Deg2Rad), h);
}

}  // namespace

bool ControlFrameGate::BodiesMoved(bool record)
{
    const SCSolarSystem* root = Control::A ? Control::A->solarSystem.get() : nullptr;
    if (record) {
        bodies_.Begin();
        for (CameraState& s : cameras_) s.bodies = 0;
    }
    if (!root) return !record && bodies_.size() != 0;
    std::size_t i = 0;
    for (int k = 0; k < cameraCount_; ++k) {
        CameraState& s = cameras_[static_cast<std::size_t>(k)];
        const Plat::Camera* c = s.camera.get();
        if (!c || !s.enabled || c->orthographic()) continue;
        const float focal = FocalOf(*c);
        const float halfWidth = 0.5f * static_cast<float>(c->pixelWidth());
        const float halfHeight = 0.5f * static_cast<float>(c->pixelHeight());
        const Plat::Transform& eye = c->transform();
        const Plat::Quaternion toEye = Plat::Quaternion::Inverse(eye.rotation());
        for (const Plat::Ref<SolarBody>& ref : root->SolarBodies) {
            const SolarBody* b = ref.get();
            if (!b || !b->sceneObject().activeInHierarchy()) continue;
            const Plat::Transform* model = b->Model.get();
            const Plat::Transform& shown = model ? *model : b->transform();
            const int layer = shown.sceneObject().layer();
            if (layer < 0 || layer >= 32 || !((c->cullingMask >> layer) & 1u)) continue;
            const Plat::Vector3 scale = shown.lossyScale();
            const float radius = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
            Plat::ScreenMotion::Place now = Plat::ScreenMotion::PlaceOf(b, eye.InverseTransformPoint(shown.position()),
                                                                        radius, toEye * shown.rotation(), focal);
            // A body wholly beside the screen (the night sky's planets below
            // the horizon's edge, seen almost side on) shows nothing: its
            // moves there change no pixel, however far its projection runs.
            if (now.front && (std::fabs(now.x) - now.size > halfWidth + OffScreenMarginPixels ||
                              std::fabs(now.y) - now.size > halfHeight + OffScreenMarginPixels)) {
                now.front = false;
                now.x = now.y = now.size = 0.0f;
                now.rotation = Plat::Quaternion::identity;
            }
            if (record) {
                bodies_.Add(now);
                ++s.bodies;
            } else if (bodies_.MovedAt(i++, now)) {
                return true;
            }
        }
    }
    return !record && i != bodies_.size();
}

bool ControlFrameGate::ShowsBodiesFrom(int k, const Plat::Vector3& now) const
{
    const CameraState& s = cameras_[static_cast<std::size_t>(k)];
    if (s.bodies > 0) return true;
    // A camera of overlays drawn with another (the Sun's glow) stands where
    // that one stands: the bodies that one shows tell its move.
    for (int j = 0; j < cameraCount_; ++j) {
        const CameraState& o = cameras_[static_cast<std::size_t>(j)];
        const Plat::Camera* c = o.camera.get();
        if (j == k || o.bodies == 0 || !c || !o.enabled) continue;
        if (o.position == s.position && c->transform().position() == now) return true;
    }
    return false;
}

bool ControlFrameGate::Changed()
{
    bool changed = first_;
    first_ = false;
    if (ControlSKV3Intro* i = intro.get(); i && i->status != ControlSKV3Intro::Status::None) changed = true;
    const ViewConstruct* v = ViewConstruct::Current.v().get();
    if (v != view_) {
        view_ = v;
        changed = true;
        screenChanged_ = true;
    }
    if (ControlUI* u = ui.get()) {
        const int s = static_cast<int>(u->Screen.v());
        if (s != screen_) {
            screen_ = s;
            changed = true;
            screenChanged_ = true;
        }
    }
    if (camerasFoundAt_ < 0.0f || Plat::Time::unscaledTime() - camerasFoundAt_ >= CameraListSeconds) FindCameras();
    const DateControl* date = Control::A ? Control::A->date.get() : nullptr;
    const double jd = date ? date->JDate : drawnJD_;
    const bool clockMoved = jd != drawnJD_;
    // A camera that came or went, moved, zoomed or changed its viewport
    // changes the picture; a turn counts from a visible amount (the sky
    // turning with the clock turns a camera by a fraction of a pixel a
    // second), compared with the turn of the last drawn frame. A camera
    // that moved while the clock moved follows a body (the night sky's
    // cameras stand on the turning Earth): when it shows bodies, its move
    // counts by where it shows them, as the clock's own steps do.
    bool followed = false;
    for (int k = 0; k < cameraCount_ && !changed; ++k) {
        const CameraState& s = cameras_[static_cast<std::size_t>(k)];
        const Plat::Camera* c = s.camera.get();
        const bool on = c && c->isActiveAndEnabled();
        if (on != s.enabled) changed = true;
        if (!on || changed) continue;
        if (c->fieldOfView() != s.fov || c->pixelWidth() != s.width || c->pixelHeight() != s.height) {
            changed = true;
            continue;
        }
        const Plat::Vector3 p = c->transform().position();
        if (p.x != s.position.x || p.y != s.position.y || p.z != s.position.z) {
            if (!clockMoved || !ShowsBodiesFrom(k, p)) {
                changed = true;
                continue;
            }
            followed = true;
        }
        const float focal = FocalOf(*c);
        changed =
            Plat::ScreenMotion::Differs(Plat::ScreenMotion::PlaceOf(c, {}, 1.0f, s.rotation, focal),
                                        Plat::ScreenMotion::PlaceOf(c, {}, 1.0f, c->transform().rotation(), focal));
    }
    // The clock moved (and cameras with it): drawn when that moved a body by
    // a visible amount.
    if (!changed && (clockMoved || followed) && BodiesMoved(false)) changed = true;
    if (changed) {
        drawnJD_ = jd;
        for (int k = 0; k < cameraCount_; ++k) {
            CameraState& s = cameras_[static_cast<std::size_t>(k)];
            const Plat::Camera* c = s.camera.get();
            s.enabled = c && c->isActiveAndEnabled();
            if (!s.enabled) continue;
            s.position = c->transform().position();
            s.rotation = c->transform().rotation();
            s.fov = c->fieldOfView();
            s.width = c->pixelWidth();
            s.height = c->pixelHeight();
        }
        BodiesMoved(true);
    }
    return changed;
}

void ControlFrameGate::LateUpdate()
{
    if (Changed()) Plat::Redraw::Request();
    if (screenChanged_) {
        screenChanged_ = false;
        Plat::Redraw::RequestFor(ScreenSettleSeconds);
    }
}

}  // namespace CaelixControl
