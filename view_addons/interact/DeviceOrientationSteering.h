#pragma once
// Caelix::ViewAddons::DeviceOrientationSteering: what the look mode needs of
// the device-orientation input component on its scene object (gyroscope, or
// accelerometer with compass). The component implements this interface; the
// look mode switches its enabled flag every frame, calls Frame once a frame
// while it steers and applies the reading.

#include "platform/math/Quaternion.h"

namespace Caelix::ViewAddons {

class DeviceOrientationSteering {
public:
    enum class InputType : int { None = 0, Accelerometer = 1, Gyroscope = 2 };

    virtual ~DeviceOrientationSteering() = default;

    virtual void SetSteeringEnabled(bool enabled) = 0;
    virtual bool IsSteeringEnabled() const = 0;
    virtual InputType inputType() const = 0;
    virtual void Frame() = 0;
    // False when the component has no input object this frame.
    virtual bool HasInput() const = 0;
    // The device's orientation as a camera rotation, and its change since
    // the last frame.
    virtual Plat::Quaternion rotation() const = 0;
    virtual Plat::Quaternion rotationDelta() const = 0;
    virtual void ResetInputs() = 0;
};

// The size blend of the schematic mode (0 real sizes to 1 schematic; 0 when
// that add-on is off), implemented by the schematic add-on.
class SchematicSizeSource {
public:
    virtual ~SchematicSizeSource() = default;
    virtual float schematizeSizes() const = 0;
};

}  // namespace Caelix::ViewAddons
