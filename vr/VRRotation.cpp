/*
 * Turns the view with the head and learns, from pairs of compass and head yaw, how far the
 * headset's zero heading is from north. Frame reads the head rotation, feeds the average while it
 * is filling or the compass mode is on, and then writes the view rotation as rotationMode says.
 * The previous head rotation matters to the Append mode alone.
 */
#include "vr/VRRotation.h"

#include "engine/base/Deg.h"
#include "platform/core/FieldList.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"
#include "platform/xr/XRDisplay.h"
#include "startup/CameraDeviceOrientation.h"

namespace Caelix::VR {

namespace {
// The headset family whose own compass handling this platform never has.
bool OtherHeadsetFamily() { return Plat::XRDisplay::loadedDeviceName() == "Oculus"; }
}  // namespace

void VRRotation::AverageAngle::Frame(float sample)
{
    if (IsCountMax()) angles.erase(angles.begin());
    angles.push_back(sample);
    Recompute();
}

void VRRotation::AverageAngle::AppendAngle(float delta)
{
    if (angles.empty()) return;
    for (float& a : angles) a += delta;
    Recompute();
}

// Samples 170 and -170 give 170 + normalize180(-340) / 2 = 180, where a plain mean would give 0.
// The mean may pass +-180 on the way, hence the fold at the end.
void VRRotation::AverageAngle::Recompute()
{
    if (angles.empty()) return;
    float mean = angles[0];
    for (std::size_t i = 1; i < angles.size(); ++i) {
        mean += Deg::normalize180(angles[i] - mean) / static_cast<float>(i + 1);
    }
    angle = Deg::normalize180(mean);
}

VRRotation::VRRotation() = default;
VRRotation::~VRRotation() = default;

CameraDeviceOrientation* VRRotation::cameraOrientation()
{
    // One lookup is made even if it finds nothing, so later frames do not search the object again.
    if (!lookedUp_ && !_cameraOrientation) {
        lookedUp_ = true;
        _cameraOrientation = sceneObject().GetComponent<CameraDeviceOrientation>();
        if (CameraDeviceOrientation* o = _cameraOrientation.get()) {
            if (CameraDeviceOrientation::DeviceOrientationInput* in = o->input()) in->enableLowPass = false;
        }
    }
    return _cameraOrientation.get();
}

void VRRotation::Init()
{
    if (initDone) return;
    initDone = true;
    vrToCompassAngleAverage = std::make_unique<AverageAngle>();
}

void VRRotation::AddCompassSample()
{
    CameraDeviceOrientation* o = cameraOrientation();
    if (!o || o->inputType() == CameraDeviceOrientation::InputType::None) return;
    o->Frame();
    CameraDeviceOrientation::DeviceOrientationInput* in = o->input();
    if (!in) return;
    const float a = in->rotation.eulerAngles().y;
    // An identity rotation also has a yaw of 0, so an exact 0 is taken as no reading and adds no
    // sample.
    if (a == 0.0f) return;
    const float b = Plat::XRDisplay::centerEyeRotation().eulerAngles().y;
    if (b == 0.0f) return;
    vrToCompassAngleAverage->Frame(Deg::normalize180(a - b));
}

void VRRotation::Frame(Plat::Quaternion& viewRotation)
{
    // Must come first, as it creates the average used below.
    Init();
    if (!Plat::XRDisplay::enabled()) {
        // The head may turn unseen while the display is off; the flag makes the first frame
        // afterwards count as no change, so Append does not jump.
        resetRotation = true;
        return;
    }
    Plat::Quaternion previous = vrRotation;
    vrRotation = Plat::XRDisplay::centerEyeRotation();
    if (!OtherHeadsetFamily()) {
        if (CameraDeviceOrientation* o = cameraOrientation()) o->Frame();
        if (rotationMode == RotationMode::OverrideWithCompass || !vrToCompassAngleAverage->IsCountMax()) {
            AddCompassSample();
        }
    }
    if (resetRotation) {
        previous = vrRotation;
        resetRotation = false;
    }
    switch (rotationMode) {
    case RotationMode::Override:
    case RotationMode::OverrideWithCompass: {
        Plat::Quaternion q = vrRotation;
        if (rotationMode == RotationMode::OverrideWithCompass && !OtherHeadsetFamily()) {
            // Multiplied from the left, the offset turns about the world's up axis and leaves the
            // head's pitch and roll alone.
            q = Plat::Quaternion::AngleAxis(vrToCompassAngleAverage->angle, Plat::Vector3::up) * vrRotation;
        }
        if (appendViewRotationYToVRRotation != 0.0f) {
            q = Plat::Quaternion::AngleAxis(appendViewRotationYToVRRotation, Plat::Vector3::up) * q;
        }
        viewRotation = q;
        break;
    }
    case RotationMode::Append:
        viewRotation = (vrRotation * Plat::Quaternion::Inverse(previous)) * viewRotation;
        break;
    case RotationMode::None: break;
    }
}

void VRRotation::SetCurrentViewRotationYAsDefault(const Plat::Quaternion& rotation)
{
    appendViewRotationYToVRRotation = rotation.eulerAngles().y;
}

void VRRotation::Describe(Plat::FieldList& f)
{
    f.Add("_cameraOrientation", &VRRotation::_cameraOrientation);
    f.Add("appendViewRotationYToVRRotation", &VRRotation::appendViewRotationYToVRRotation);
}

}  // namespace Caelix::VR
