#include "control/frontend/intro/ControlFrameGate.h"

#include <cmath>
#include <vector>

#include "control/frontend/ControlUI.h"
#include "control/frontend/intro/ControlSKV3Intro.h"
#include "control/scene/Control.h"
#include "control/scene/DateControl.h"
#include "control/scene/ViewConstruct.h"
#include "platform/core/Redraw.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"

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

bool ControlFrameGate::Changed()
{
    bool changed = first_;
    first_ = false;
    if (ControlSKV3Intro* i = intro.get(); i && i->status != ControlSKV3Intro::Status::None) changed = true;
    const ViewConstruct* v = ViewConstruct::Current.v().get();
    if (v != view_) {
        view_ = v;
        changed = true;
    }
    if (ControlUI* u = ui.get()) {
        const int s = static_cast<int>(u->Screen.v());
        if (s != screen_) {
            screen_ = s;
            changed = true;
        }
    }
    if (camerasFoundAt_ < 0.0f || Plat::Time::unscaledTime() - camerasFoundAt_ >= CameraListSeconds) FindCameras();
    for (int k = 0; k < cameraCount_; ++k) {
        CameraState& s = cameras_[static_cast<std::size_t>(k)];
        Plat::Camera* c = s.camera.get();
        const bool on = c && c->isActiveAndEnabled();
        if (on != s.enabled) {
            s.enabled = on;
            changed = true;
        }
        if (!on) continue;
        const Plat::Vector3 p = c->transform().position();
        const Plat::Quaternion q = c->transform().rotation();
        if (p.x != s.position.x || p.y != s.position.y || p.z != s.position.z || q.x != s.rotation.x ||
            q.y != s.rotation.y || q.z != s.rotation.z || q.w != s.rotation.w) {
            s.position = p;
            s.rotation = q;
            changed = true;
        }
    }
    if (Control* hub = Control::A; hub && hub->date) {
        const double jd = hub->date->JDate;
        if (changed || std::fabs(jd - drawnJD_) * 86400.0 > StillClockSeconds) {
            drawnJD_ = jd;
            changed = true;
        }
    }
    return changed;
}

void ControlFrameGate::LateUpdate()
{
    if (Changed()) Plat::Redraw::Request();
}

}  // namespace CaelixControl
