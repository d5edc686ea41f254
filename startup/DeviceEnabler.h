#pragma once
// DeviceEnabler: the switch of the device sensors (location service,
// compass, gyroscope, accelerometer) for the camera's device orientation,
// counted by caller: a sensor is on while at least one live caller wants it
// and the app is not paused. The gyroscope and the accelerometer hold the
// compass, and the compass holds the location service, each with the
// dependent device itself as caller, so one caller of the gyroscope keeps all
// three on and its leaving releases the chain link by link; a sensor still
// wanted by another caller stays on.
//
// Callers that are scene objects or components are held by weak handle: one
// destroyed without leaving no longer counts at once and its entry is
// dropped in the next frame (and on a scene load), so no sensor stays on for
// a dead caller. While the app is paused every device is off; resuming walks
// location, compass, gyroscope, accelerometer, which restores the chain in
// one walk. Each frame the gyroscope re-applies its state when the platform
// switch differs from it. Changes of the platform gyroscope, compass and
// location service are logged ("DeviceEnabler: gyroscope on", ... "off").
//
// One live instance, made from the persistent template "DeviceEnabler" on
// first use; it lives across scene loads. Main thread only. (The engine
// core's location look-up uses the simpler MobileInputEnabler, without pause
// handling.)

#include "engine/location/InputEnabler.h"
#include "platform/core/Singleton.h"

#include <memory>

namespace Caelix {

class DeviceEnabler : public Plat::Singleton<DeviceEnabler> {
public:
    static constexpr const char* singletonTemplate = "DeviceEnabler";

    // One device: its callers (each at most once) and the pause state.
    class Device : public InputEnabler {
    public:
        bool applicationPause = false;
        // A live caller wants it and the app is not paused.
        bool enabled() const { return HasLiveCaller() && !applicationPause; }
        // Callers whose object is still alive (plain callers always count).
        bool HasLiveCaller() const;
        // Drops the entries of destroyed callers (then re-applies) when there
        // are any; the gyroscope also re-applies a platform switch that
        // differs from its state.
        virtual void Frame();
    };
    class Location final : public Device {
    public:
        void UpdateEnabled() override;

    private:
        bool running_ = false;
    };
    class Compass final : public Device {
    public:
        explicit Compass(DeviceEnabler& owner) : owner_(owner) {}
        void UpdateEnabled() override;

    private:
        DeviceEnabler& owner_;
    };
    class Gyro final : public Device {
    public:
        explicit Gyro(DeviceEnabler& owner) : owner_(owner) {}
        void UpdateEnabled() override;
        void Frame() override;

    private:
        DeviceEnabler& owner_;
    };
    // The platform accelerometer is always on: only the compass is held.
    class Accelerometer final : public Device {
    public:
        explicit Accelerometer(DeviceEnabler& owner) : owner_(owner) {}
        void UpdateEnabled() override;

    private:
        DeviceEnabler& owner_;
    };

    DeviceEnabler();
    ~DeviceEnabler() override;

    // The devices, made on first use.
    Device& location();
    Device& compass();
    Device& gyro();
    Device& accelerometer();

    // Enable(false, caller) on each device that exists, in the order
    // location, compass, gyroscope, accelerometer.
    void DisableAllFrom(Plat::Object* caller);
    void DisableAllFrom(const void* caller);

    // Each existing device, in the same order, stores the pause state and
    // re-applies.
    void SetApplicationPause(bool paused);
    // Each existing device, in the same order, drops its destroyed callers
    // and re-applies.
    void OnSceneLoaded();
    // The per-frame step of every existing device (also run by Update).
    void FrameDevices();

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override { SetApplicationPause(paused); }
    // A service that goes away releases what its devices held.
    // While enabled, each scene load drops the callers that are gone.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Device* each(int i) const;

    std::unique_ptr<Location> _location;
    std::unique_ptr<Compass> _compass;
    std::unique_ptr<Gyro> _gyro;
    std::unique_ptr<Accelerometer> _accelerometer;
};

}  // namespace Caelix
