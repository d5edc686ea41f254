/*
 * Turns the wishes of counted callers into the on and off states of the platform's sensors. A
 * device's UpdateEnabled works out its state and takes or releases the next device down with
 * itself as caller, so gyroscope and accelerometer both reach the compass, and the compass reaches
 * the location service. The devices are built on first request, and the walks over them skip those
 * not built. Pause, scene loads and frames use these walks to bring the states up to date.
 */
#include "startup/DeviceEnabler.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/sensors/Compass.h"
#include "platform/sensors/Gyroscope.h"
#include "platform/sensors/LocationService.h"

#include <algorithm>

namespace Caelix {
bool DeviceEnabler::Device::HasLiveCaller() const
{
    return std::any_of(callers.begin(), callers.end(),
                       [](const Caller& c) { return !c.tracked || c.object.get() != nullptr; });
}

void DeviceEnabler::Device::Frame()
{
    const bool dead =
        std::any_of(callers.begin(), callers.end(), [](const Caller& c) { return c.tracked && !c.object; });
    if (dead) DropDestroyedCallers();
}

void DeviceEnabler::Location::UpdateEnabled()
{
    const bool on = enabled();
    if (on == running_) return;
    // The service is switched by Start and Stop calls, so the last applied state is kept here; an
    // update that finds the same state does not start or stop it again.
    running_ = on;
    Plat::Log::Info(on ? "DeviceEnabler: location on" : "DeviceEnabler: location off");
    Plat::LocationService& service = Plat::LocationService::Main();
    if (on)
        service.Start();
    else
        service.Stop();
}

void DeviceEnabler::Compass::UpdateEnabled()
{
    const bool on = enabled();
    // This device is the caller, entered by its address: however many callers the compass has,
    // they count as one at the location service.
    owner_.location().Enable(on, static_cast<const void*>(this));
    Plat::Compass& compass = Plat::Compass::Main();
    if (compass.enabled != on) Plat::Log::Info(on ? "DeviceEnabler: compass on" : "DeviceEnabler: compass off");
    compass.enabled = on;
}

void DeviceEnabler::Gyro::UpdateEnabled()
{
    const bool on = enabled();
    owner_.compass().Enable(on, static_cast<const void*>(this));
    Plat::Gyroscope& gyro = Plat::Gyroscope::Main();
    if (gyro.enabled != on) Plat::Log::Info(on ? "DeviceEnabler: gyroscope on" : "DeviceEnabler: gyroscope off");
    gyro.enabled = on;
}

void DeviceEnabler::Gyro::Frame()
{
    Device::Frame();
    if (Plat::Gyroscope::Main().enabled != enabled()) UpdateEnabled();
}

void DeviceEnabler::Accelerometer::UpdateEnabled()
{
    owner_.compass().Enable(enabled(), static_cast<const void*>(this));
}

DeviceEnabler::DeviceEnabler() = default;
DeviceEnabler::~DeviceEnabler() = default;

DeviceEnabler::Device& DeviceEnabler::location()
{
    if (!_location) _location = std::make_unique<Location>();
    return *_location;
}

DeviceEnabler::Device& DeviceEnabler::compass()
{
    if (!_compass) _compass = std::make_unique<Compass>(*this);
    return *_compass;
}

DeviceEnabler::Device& DeviceEnabler::gyro()
{
    if (!_gyro) _gyro = std::make_unique<Gyro>(*this);
    return *_gyro;
}

DeviceEnabler::Device& DeviceEnabler::accelerometer()
{
    if (!_accelerometer) _accelerometer = std::make_unique<Accelerometer>(*this);
    return *_accelerometer;
}

DeviceEnabler::Device* DeviceEnabler::each(int i) const
{
    switch (i) {
    case 0: return _location.get();
    case 1: return _compass.get();
    case 2: return _gyro.get();
    case 3: return _accelerometer.get();
    default: return nullptr;
    }
}

void DeviceEnabler::DisableAllFrom(const void* caller)
{
    for (int i = 0; i < 4; ++i) {
        if (Device* d = each(i)) d->Enable(false, caller);
    }
}

void DeviceEnabler::DisableAllFrom(Plat::Object* caller) { DisableAllFrom(static_cast<const void*>(caller)); }

void DeviceEnabler::SetApplicationPause(bool paused)
{
    for (int i = 0; i < 4; ++i) {
        if (Device* d = each(i)) {
            // Example of a resume with one gyroscope caller: location and compass lost their
            // callers during the pause and stay off at first, then the gyroscope enters itself at
            // the compass, which enters itself at the location service. That works because both
            // had applicationPause cleared earlier in the walk.
            d->applicationPause = paused;
            d->UpdateEnabled();
        }
    }
}

void DeviceEnabler::OnSceneLoaded()
{
    for (int i = 0; i < 4; ++i) {
        if (Device* d = each(i)) d->DropDestroyedCallers();
    }
}

void DeviceEnabler::FrameDevices()
{
    for (int i = 0; i < 4; ++i) {
        if (Device* d = each(i)) d->Frame();
    }
}

void DeviceEnabler::Update() { FrameDevices(); }

void DeviceEnabler::OnEnable()
{
    // Never held twice.
    Plat::SceneManager::sceneLoaded() -= {this, &DeviceEnabler::OnSceneLoaded};
    Plat::SceneManager::sceneLoaded() += {this, &DeviceEnabler::OnSceneLoaded};
}

void DeviceEnabler::OnDisable() { Plat::SceneManager::sceneLoaded() -= {this, &DeviceEnabler::OnSceneLoaded}; }

void DeviceEnabler::OnDestroy()
{
    Plat::SceneManager::sceneLoaded() -= {this, &DeviceEnabler::OnSceneLoaded};
    // The platform is switched directly here: enabled() still counts the live callers, so
    // UpdateEnabled would leave the sensors on.
    if (_location && _location->enabled()) Plat::LocationService::Main().Stop();
    if (_compass && _compass->enabled()) Plat::Compass::Main().enabled = false;
    if (_gyro && _gyro->enabled()) Plat::Gyroscope::Main().enabled = false;
}

}  // namespace Caelix
