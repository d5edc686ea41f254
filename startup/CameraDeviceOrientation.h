#pragma once
// Caelix::CameraDeviceOrientation: the device's motion sensors as one camera
// rotation per frame. Reads the gyroscope's attitude, or the accelerometer
// with the compass heading, optionally smoothed; `rotation` is the current
// orientation in the engine's left-handed, y-up frame and `rotationDelta`
// the change since the previous update. The sensors are held through the
// device sensor switch (DeviceEnabler, which also lets go of them while the
// app is paused) while the component is enabled
// with a sensor input; the gyroscope and accelerometer bring the compass and
// the location service along. Frame updates at most once per frame.
// Main thread only.

#include "platform/core/Behaviour.h"
#include "platform/math/Quaternion.h"

#include <memory>
#include <optional>

namespace Plat {
class FieldList;
}

namespace Caelix {

class CameraDeviceOrientation : public Plat::Behaviour {
public:
    enum class InputType : int { None = 0, Accelerometer = 1, Gyroscope = 2 };

    class DeviceOrientationInput {
    public:
        virtual ~DeviceOrientationInput() = default;
        bool enableLowPass = false;
        Plat::Quaternion rotation = Plat::Quaternion::identity;
        Plat::Quaternion rotationPrev = Plat::Quaternion::identity;
        Plat::Quaternion rotationDelta = Plat::Quaternion::identity;
        // Smoothing state: the filtered value, empty until the first reading.
        std::optional<Plat::Quaternion> rotationLowPass;
        InputType type = InputType::None;
        int resetFrame = -1;

        virtual void UpdateRotation() {}
        void Reset();
        void ResetLowPass() { rotationLowPass.reset(); }
        // Normalised linear blend by 0.08 towards q along the shorter way;
        // the first reading seeds the filter and is returned unchanged.
        Plat::Quaternion UpdateLowPass(const Plat::Quaternion& q);
        static constexpr float LowPassFactor = 0.08f;

    protected:
        bool ResetThisFrame() const;
        // Steps 4 and 5 of an update: smoothing and the delta.
        void Finish(bool resetNow);
    };
    class InputAccelerometer final : public DeviceOrientationInput {
    public:
        InputAccelerometer();
        void UpdateRotation() override;
    };
    class InputGyroscope final : public DeviceOrientationInput {
    public:
        InputGyroscope();
        void UpdateRotation() override;
        Plat::Quaternion _correction = Plat::Quaternion::identity;
        Plat::Quaternion _targetCorrection = Plat::Quaternion::identity;
        Plat::Quaternion _compassOrientation = Plat::Quaternion::identity;
    };

    CameraDeviceOrientation();
    ~CameraDeviceOrientation() override;

    std::unique_ptr<InputAccelerometer> inputAccelerometer;
    std::unique_ptr<InputGyroscope> inputGyroscope;
    DeviceOrientationInput* _input = nullptr;
    InputType inputTypeDefault = InputType::None;
    bool initDone = false;
    int frame = -1;

    // Once: the best supported input becomes the type.
    void Init();
    DeviceOrientationInput* input();
    InputType inputType();
    void inputType(InputType value);
    void UpdateInputTypeDevices();
    void ResetInputs();
    void Frame();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Caelix
