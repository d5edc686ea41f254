/*
 * Turns the gyroscope, or the accelerometer with the compass, into a rotation and its change since
 * the last update. Init picks the default input once, preferring the gyroscope, and Frame updates
 * the selected input at most once per frame number. An update keeps the previous rotation, reads
 * the sensor, and lets Finish smooth the result and take the delta. Enabling, disabling and
 * changing the input also pass the sensor requests to DeviceEnabler.
 */
#include "startup/CameraDeviceOrientation.h"

#include "startup/DeviceEnabler.h"

#include "platform/core/Time.h"
#include "platform/sensors/Accelerometer.h"
#include "platform/sensors/Compass.h"
#include "platform/sensors/Gyroscope.h"

#include <cmath>
#include <limits>

namespace Caelix {
namespace {

int FrameNow()
{
    // A count beyond the int range stays at the maximum instead of wrapping to a negative number.
    const std::int64_t f = Plat::Time::frameCount();
    return f > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(f);
}

bool IsFinite(const Plat::Quaternion& q)
{
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

// ---- Inputs -----------------------------------------------------------------------------

void CameraDeviceOrientation::DeviceOrientationInput::Reset()
{
    // With the filter empty, the next reading is taken whole instead of being blended with an old
    // pose.
    rotationLowPass.reset();
    rotation = rotationPrev = rotationDelta = Plat::Quaternion::identity;
    // An update in this same frame then leaves the delta at identity, so the step from identity to
    // the device's real pose is not reported as a turn.
    resetFrame = FrameNow();
}

bool CameraDeviceOrientation::DeviceOrientationInput::ResetThisFrame() const { return resetFrame == FrameNow(); }

Plat::Quaternion CameraDeviceOrientation::DeviceOrientationInput::UpdateLowPass(const Plat::Quaternion& q)
{
    if (!rotationLowPass) {
        rotationLowPass = q;
        return q;
    }
    const Plat::Quaternion& s = *rotationLowPass;
    const float dot = s.x * q.x + s.y * q.y + s.z * q.z + s.w * q.w;
    // q and -q are the same rotation, so a negative dot flips q to blend the short way. With s =
    // (0, 0, 0, 1) and q = (0, 0, 0, -1) the target becomes s itself and nothing moves.
    const float sign = dot < 0.0f ? -1.0f : 1.0f;
    const float t = LowPassFactor;
    Plat::Quaternion r(s.x + (sign * q.x - s.x) * t, s.y + (sign * q.y - s.y) * t, s.z + (sign * q.z - s.z) * t,
                       s.w + (sign * q.w - s.w) * t);
    const float len = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    // Written as a negation so that a NaN length is caught along with zero; the stored value is
    // then kept.
    if (!(len > 0.0f) || !std::isfinite(len)) return s;
    r = Plat::Quaternion(r.x / len, r.y / len, r.z / len, r.w / len);
    rotationLowPass = r;
    return r;
}

void CameraDeviceOrientation::DeviceOrientationInput::Finish(bool resetNow)
{
    // Smoothing comes first, so the delta is between smoothed rotations. It multiplies from the
    // left: rotation = rotationDelta * rotationPrev.
    if (enableLowPass) rotation = UpdateLowPass(rotation);
    if (!resetNow) rotationDelta = rotation * Plat::Quaternion::Inverse(rotationPrev);
}

CameraDeviceOrientation::InputAccelerometer::InputAccelerometer()
{
    enableLowPass = true;
    type = InputType::Accelerometer;
}

void CameraDeviceOrientation::InputAccelerometer::UpdateRotation()
{
    const bool resetNow = ResetThisFrame();
    // Must run before the new reading overwrites rotation, or the delta would be lost.
    if (!resetNow) rotationPrev = rotation;
    const Plat::Vector3 a = Plat::Accelerometer::Main().acceleration();
    // The angles are in radians, turned into degrees by 57.29578 below. A reading of (0, -1, 0)
    // gives a pitch of 180 degrees, which with the added 180 is a full turn, so no tilt. Roll is
    // measured against the length of y and z together and stays within 90 degrees either way.
    const float pitch = std::atan2(a.z, a.y);
    const float roll = std::atan2(a.x, std::sqrt(a.y * a.y + a.z * a.z));
    const float heading = Plat::Compass::Main().trueHeading();
    // The rightmost factor acts first: roll, then pitch, then the compass heading about the up
    // axis.
    const Plat::Quaternion next = Plat::Quaternion::AngleAxis(heading, Plat::Vector3::up) *
                                  Plat::Quaternion::AngleAxis(pitch * 57.29578f + 180.0f, Plat::Vector3::right) *
                                  Plat::Quaternion::AngleAxis(-(roll * 57.29578f), Plat::Vector3::forward);
    // A reading that is not a number keeps the last rotation.
    if (IsFinite(next)) rotation = next;
    Finish(resetNow);
}

CameraDeviceOrientation::InputGyroscope::InputGyroscope()
{
    enableLowPass = false;
    type = InputType::Gyroscope;
}

void CameraDeviceOrientation::InputGyroscope::UpdateRotation()
{
    const bool resetNow = ResetThisFrame();
    if (!resetNow) rotationPrev = rotation;
    const Plat::Quaternion q = Plat::Gyroscope::Main().attitude();
    // The device's right-handed attitude into the engine's left-handed frame.
    const Plat::Quaternion next = Plat::Quaternion::Euler(90.0f, 0.0f, 0.0f) * Plat::Quaternion(q.x, q.y, -q.z, -q.w);
    // A reading that is not finite leaves rotation equal to rotationPrev, so outside a reset frame
    // the delta is no turn.
    if (IsFinite(next)) rotation = next;
    Finish(resetNow);
}

// ---- Component ----------------------------------------------------------------------------

CameraDeviceOrientation::CameraDeviceOrientation() = default;
CameraDeviceOrientation::~CameraDeviceOrientation() = default;

void CameraDeviceOrientation::Init()
{
    if (initDone) return;
    // Set before inputType is called below, because that setter calls Init itself and would
    // otherwise recurse without end.
    initDone = true;
    if (Plat::Gyroscope::Main().supported()) {
        inputTypeDefault = InputType::Gyroscope;
    } else if (Plat::Accelerometer::Main().supported()) {
        inputTypeDefault = InputType::Accelerometer;
    } else {
        inputTypeDefault = InputType::None;
    }
    inputType(inputTypeDefault);
}

CameraDeviceOrientation::DeviceOrientationInput* CameraDeviceOrientation::input()
{
    Init();
    return _input;
}

CameraDeviceOrientation::InputType CameraDeviceOrientation::inputType()
{
    Init();
    return _input ? _input->type : InputType::None;
}

void CameraDeviceOrientation::inputType(InputType value)
{
    // The default is settled first, so a later Init cannot replace the value chosen here. Each
    // input object is made on first use and kept; any other value selects none.
    Init();
    DeviceOrientationInput* next = nullptr;
    if (value == InputType::Accelerometer) {
        if (!inputAccelerometer) inputAccelerometer = std::make_unique<InputAccelerometer>();
        next = inputAccelerometer.get();
    } else if (value == InputType::Gyroscope) {
        if (!inputGyroscope) inputGyroscope = std::make_unique<InputGyroscope>();
        next = inputGyroscope.get();
    }
    _input = next;
    UpdateInputTypeDevices();
}

void CameraDeviceOrientation::UpdateInputTypeDevices()
{
    DeviceEnabler* inputs = DeviceEnabler::Instance();
    if (!inputs) return;
    // All of this component's requests are dropped before one is made, so a change of input does
    // not leave the former sensor requested. A disabled component stops after this step.
    inputs->DisableAllFrom(static_cast<Plat::Object*>(this));
    if (!isActiveAndEnabled()) return;
    const InputType type = _input ? _input->type : InputType::None;
    if (type == InputType::Accelerometer) inputs->accelerometer().Enable(true, static_cast<Plat::Object*>(this));
    if (type == InputType::Gyroscope) inputs->gyro().Enable(true, static_cast<Plat::Object*>(this));
}

void CameraDeviceOrientation::ResetInputs()
{
    if (inputAccelerometer) inputAccelerometer->Reset();
    if (inputGyroscope) inputGyroscope->Reset();
}

void CameraDeviceOrientation::Frame()
{
    const int now = FrameNow();
    // A second update in one frame would copy the new rotation into rotationPrev and wipe out that
    // frame's delta.
    if (frame == now) return;
    frame = now;
    Init();
    if (_input) _input->UpdateRotation();
}

void CameraDeviceOrientation::OnEnable()
{
    Init();
    UpdateInputTypeDevices();
    // Stamps the current frame as the reset frame, so a Frame call later in it reports no turn.
    ResetInputs();
}

void CameraDeviceOrientation::OnDisable()
{
    if (DeviceEnabler* inputs = DeviceEnabler::InstanceIfExists())
        inputs->DisableAllFrom(static_cast<Plat::Object*>(this));
    ResetInputs();
}

}  // namespace Caelix
