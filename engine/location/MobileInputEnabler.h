#pragma once

#include "engine/location/InputEnabler.h"
#include "platform/core/Singleton.h"

#include <memory>

namespace Caelix {

// The switch of the device inputs: location service, compass, gyroscope and
// accelerometer, each counted by caller (see InputEnabler). One live
// instance, made from the persistent template "MobileInputEnabler" on first
// use. Dependencies: the gyroscope and the accelerometer hold the compass,
// and the compass holds the location service, each with the dependent input
// itself as caller, so releasing one input releases the chain link by link
// while inputs still wanted by another caller stay on. Inputs are made on
// first use and live as long as the service. No pause handling, no per-frame
// step. Main thread only.
class MobileInputEnabler : public Plat::Singleton<MobileInputEnabler> {
public:
    static constexpr const char* singletonTemplate = "MobileInputEnabler";

    using InputEnabler = Caelix::InputEnabler;

    // Starts the platform location service while enabled, else stops it.
    class Location final : public InputEnabler {
    public:
        void UpdateEnabled() override;
    };
    // Holds the location input while enabled; switches the platform compass.
    class Compass final : public InputEnabler {
    public:
        explicit Compass(MobileInputEnabler& owner) : owner_(owner) {}
        void UpdateEnabled() override;

    private:
        MobileInputEnabler& owner_;
    };
    // Holds the compass while enabled; switches the platform gyroscope.
    class Gyro final : public InputEnabler {
    public:
        explicit Gyro(MobileInputEnabler& owner) : owner_(owner) {}
        void UpdateEnabled() override;

    private:
        MobileInputEnabler& owner_;
    };
    // Holds the compass while enabled; the platform accelerometer is always on.
    class Accelerometer final : public InputEnabler {
    public:
        explicit Accelerometer(MobileInputEnabler& owner) : owner_(owner) {}
        void UpdateEnabled() override;

    private:
        MobileInputEnabler& owner_;
    };

    MobileInputEnabler();
    ~MobileInputEnabler() override;

    // The inputs, made on first use.
    InputEnabler& location();
    InputEnabler& compass();
    InputEnabler& gyro();
    InputEnabler& accelerometer();

    // The input's enabled state; false when the input was never made.
    bool enabledLocation() const { return _location && _location->enabled(); }
    bool enabledCompass() const { return _compass && _compass->enabled(); }
    bool enabledGyro() const { return _gyro && _gyro->enabled(); }
    bool enabledAccelerometer() const { return _accelerometer && _accelerometer->enabled(); }

    // Enable(false, caller) on each input that exists, in the order location,
    // compass, gyroscope, accelerometer.
    void DisableAllFrom(const void* caller);
    void DisableAllFrom(Plat::Object* caller);

    // Called after a scene load: each existing input, in the same order,
    // drops the callers that were destroyed and re-applies its state.
    void OnSceneLoaded();

protected:
    // A service that goes away releases what its inputs held on the platform.
    // While enabled, each scene load drops the callers that are gone.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::unique_ptr<Location> _location;
    std::unique_ptr<Compass> _compass;
    std::unique_ptr<Gyro> _gyro;
    std::unique_ptr<Accelerometer> _accelerometer;
};

}  // namespace Caelix
