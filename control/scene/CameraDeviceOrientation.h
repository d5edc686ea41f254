#pragma once
// CaelixControl::CameraDeviceOrientation: the phone's attitude steers an
// orbit camera. While enabled, every frame it reads the gyroscope's attitude,
// or the accelerometer with the compass heading, turns the reading into an
// orbit yaw, pitch and roll and sets the camera to it at once. The
// accelerometer path is smoothed (each reading moves the result 8 % of the
// way, normalised quaternion blend; the first reading after enabling is taken
// as it is); the gyroscope path is not. The sensors are held through the
// device sensor switch while enabled and released when disabled; the camera
// stays where the last reading put it. While it is active the orbit camera
// does not rotate under drags. Main thread only.

#include <memory>
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"

namespace CaelixControl {

class CameraOrbitMotion;

class CameraDeviceOrientation : public Plat::Behaviour {
public:
    enum class InputType : int { None = 0, Accelerometer = 1, Gyroscope = 2 };

    class DeviceOrientationInput {
    public:
        static constexpr float kLowPassFactor = 0.08f;

        virtual ~DeviceOrientationInput() = default;
        // Reads the sensor into `rotation`; the base reads nothing.
        virtual void UpdateOrientation() {}
        // Drops the filter: the next reading starts a new one.
        void ResetLowPass() { rotationLowPass.reset(); }
        // Filters `rotation` (see the file comment).
        void UpdateLowPass();

        bool enableLowPass = false;
        Plat::Quaternion rotation = Plat::Quaternion::identity;
        std::optional<Plat::Quaternion> rotationLowPass;
    };
    class InputAccelerometer final : public DeviceOrientationInput {
    public:
        InputAccelerometer() { enableLowPass = true; }
        void UpdateOrientation() override;
    };
    class InputGyroscope final : public DeviceOrientationInput {
    public:
        void UpdateOrientation() override;
    };

    CameraDeviceOrientation() = default;
    ~CameraDeviceOrientation() override = default;

    // Gyroscope when the device has one, else accelerometer when it has one,
    // else None; worked out on the first call and kept for the run.
    static InputType inputDefault();
    // Forgets the worked-out default (tests that change the device's sensors).
    static void ResetInputDefault();

    Plat::Ref<CameraOrbitMotion> orbitMotion;
    InputType inputType = InputType::None;
    DeviceOrientationInput* inputCurrent = nullptr;
    std::unique_ptr<InputAccelerometer> inputAccelerometer;
    std::unique_ptr<InputGyroscope> inputGyroscope;
    bool initDone = false;

    // Once: the type from the default, and the orbit camera on this object.
    void Init();
    // Reads the sensor and sets the camera at once.
    void UpdateRotation();

protected:
    void Awake() override { Init(); }
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { UpdateRotation(); }
};

}  // namespace CaelixControl
