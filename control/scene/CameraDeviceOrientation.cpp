/*
 * Reads the device's attitude as a quaternion and feeds it to the CameraOrbitMotion found on the
 * same object. Enabling registers this object with the sensor switch, clears the filter and takes
 * one reading straight away; later frames repeat UpdateRotation, which picks the input for
 * inputType, lets it fill `rotation` and passes that on as an immediate rotation. The worked-out
 * default sits in one static shared by the instances, and each instance copies it once, in Init.
 */
#include "control/scene/CameraDeviceOrientation.h"

#include <cmath>

#include "control/scene/CameraOrbitMotion.h"
#include "platform/core/SceneObject.h"
#include "platform/sensors/Accelerometer.h"
#include "platform/sensors/Compass.h"
#include "platform/sensors/Gyroscope.h"
#include "startup/DeviceEnabler.h"

namespace CaelixControl {

namespace {

constexpr float kRad2Deg = 57.29578f;

// An empty optional means the default has not been worked out yet, which keeps that state apart
// from a worked-out None.
std::optional<CameraDeviceOrientation::InputType>& DefaultType()
{
    static std::optional<CameraDeviceOrientation::InputType> type;
    return type;
}

}  // namespace

void CameraDeviceOrientation::DeviceOrientationInput::UpdateLowPass()
{
    // The first call only seeds the filter, so `rotation` passes through unchanged; later calls
    // overwrite it with the blend.
    if (!rotationLowPass) {
        rotationLowPass = rotation;
        return;
    }
    rotationLowPass = Plat::Quaternion::Lerp(*rotationLowPass, rotation, kLowPassFactor);
    rotation = *rotationLowPass;
}

void CameraDeviceOrientation::InputAccelerometer::UpdateOrientation()
{
    const Plat::Vector3 a = Plat::Accelerometer::Main().acceleration();
    // A reading of (0, -1, 0) gives 180 + 180 = 360, the horizon; (0, 0, -1) gives -90 + 180 = 90,
    // straight down.
    const float pitch = std::atan2(a.z, a.y) * kRad2Deg + 180.0f;
    // The root is never negative, so roll stays within -90..90.
    const float roll = -std::atan2(a.x, std::sqrt(a.y * a.y + a.z * a.z)) * kRad2Deg;
    const float yaw = Plat::Compass::Main().trueHeading();
    rotation = CameraOrbitMotion::RotationToQuaternion(yaw, pitch, roll);
    if (enableLowPass) UpdateLowPass();
}

void CameraDeviceOrientation::InputGyroscope::UpdateOrientation()
{
    const Plat::Quaternion attitude = Plat::Gyroscope::Main().attitude();
    // The device's right-handed attitude in the scene's left-handed frame.
    const Plat::Quaternion q{attitude.x, attitude.y, -attitude.z, -attitude.w};
    // Held upright, the device looks at the horizon.
    rotation = Plat::Quaternion::Euler(90.0f, 0.0f, 0.0f) * q;
    if (enableLowPass) UpdateLowPass();
}

CameraDeviceOrientation::InputType CameraDeviceOrientation::inputDefault()
{
    std::optional<InputType>& type = DefaultType();
    if (!type) {
        if (Plat::Gyroscope::Main().supported()) {
            type = InputType::Gyroscope;
        } else if (Plat::Accelerometer::Main().supported()) {
            type = InputType::Accelerometer;
        } else {
            type = InputType::None;
        }
    }
    return *type;
}

void CameraDeviceOrientation::ResetInputDefault() { DefaultType().reset(); }

void CameraDeviceOrientation::Init()
{
    if (initDone) return;
    initDone = true;
    inputType = inputDefault();
    orbitMotion = GetComponent<CameraOrbitMotion>();
}

void CameraDeviceOrientation::OnEnable()
{
    Init();
    if (Caelix::DeviceEnabler* sensors = Caelix::DeviceEnabler::Instance()) {
        // OnDisable passes the same base pointer, so both calls name the same caller to the sensor
        // switch.
        Plat::Object* caller = this;
        switch (inputType) {
        case InputType::Accelerometer: sensors->accelerometer().Enable(true, caller); break;
        case InputType::Gyroscope: sensors->gyro().Enable(true, caller); break;
        case InputType::None: sensors->DisableAllFrom(caller); break;
        }
    }
    // Must come before UpdateRotation, or the first reading would be blended into the attitude
    // from before the last disable. On the first enable there is no input yet, because only
    // UpdateRotation chooses one.
    if (inputCurrent != nullptr) inputCurrent->ResetLowPass();
    UpdateRotation();
}

void CameraDeviceOrientation::OnDisable()
{
    if (Caelix::DeviceEnabler* sensors = Caelix::DeviceEnabler::InstanceIfExists())
        sensors->DisableAllFrom(static_cast<Plat::Object*>(this));
}

void CameraDeviceOrientation::UpdateRotation()
{
    Init();
    switch (inputType) {
    case InputType::Gyroscope:
        // Each input is made on first use and kept. inputCurrent merely points at it, so it must
        // not be used once the owning pointer is reset.
        if (!inputGyroscope) inputGyroscope = std::make_unique<InputGyroscope>();
        inputCurrent = inputGyroscope.get();
        break;
    case InputType::Accelerometer:
        if (!inputAccelerometer) inputAccelerometer = std::make_unique<InputAccelerometer>();
        inputCurrent = inputAccelerometer.get();
        break;
    case InputType::None: return;
    }
    inputCurrent->UpdateOrientation();
    if (CameraOrbitMotion* orbit = orbitMotion.get()) orbit->SetRotation(inputCurrent->rotation, true);
}

}  // namespace CaelixControl
