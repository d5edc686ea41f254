/*
 * Turns requests made per caller into switches on the platform's sensor services. An input's
 * UpdateEnabled reads enabled() and applies it to the matching platform service; a dependent input
 * also passes that state down to the input it needs, so a request for the gyroscope reaches the
 * compass and from there the location service. Scene loads prune callers that are gone, and
 * destruction switches the platform services off directly.
 */
#include "engine/location/MobileInputEnabler.h"

#include "platform/core/SceneManager.h"
#include "platform/sensors/Compass.h"
#include "platform/sensors/Gyroscope.h"
#include "platform/sensors/LocationService.h"

namespace Caelix {

void MobileInputEnabler::Location::UpdateEnabled()
{
    Plat::LocationService& service = Plat::LocationService::Main();
    if (enabled())
        service.Start();
    else
        service.Stop();
}

void MobileInputEnabler::Compass::UpdateEnabled()
{
    const bool on = enabled();
    owner_.location().Enable(on, static_cast<const void*>(this));
    Plat::Compass::Main().enabled = on;
}

void MobileInputEnabler::Gyro::UpdateEnabled()
{
    const bool on = enabled();
    // compass() makes the compass input when needed, so enabling the gyroscope alone sets up the
    // chain below it.
    owner_.compass().Enable(on, static_cast<const void*>(this));
    Plat::Gyroscope::Main().enabled = on;
}

void MobileInputEnabler::Accelerometer::UpdateEnabled()
{
    // The accelerometer holds the compass under its own address, not the gyroscope's, so switching
    // one of the two off leaves the compass on for the other.
    owner_.compass().Enable(enabled(), static_cast<const void*>(this));
}

MobileInputEnabler::MobileInputEnabler() = default;
MobileInputEnabler::~MobileInputEnabler() = default;

void MobileInputEnabler::OnEnable()
{
    // Never held twice.
    Plat::SceneManager::sceneLoaded() -= {this, &MobileInputEnabler::OnSceneLoaded};
    Plat::SceneManager::sceneLoaded() += {this, &MobileInputEnabler::OnSceneLoaded};
}

void MobileInputEnabler::OnDisable()
{
    Plat::SceneManager::sceneLoaded() -= {this, &MobileInputEnabler::OnSceneLoaded};
}

void MobileInputEnabler::OnDestroy()
{
    Plat::SceneManager::sceneLoaded() -= {this, &MobileInputEnabler::OnSceneLoaded};
    // An input that was never made, or is off, leaves its platform service untouched.
    if (enabledLocation()) Plat::LocationService::Main().Stop();
    if (enabledCompass()) Plat::Compass::Main().enabled = false;
    if (enabledGyro()) Plat::Gyroscope::Main().enabled = false;
}

MobileInputEnabler::InputEnabler& MobileInputEnabler::location()
{
    if (!_location) _location = std::make_unique<Location>();
    return *_location;
}

MobileInputEnabler::InputEnabler& MobileInputEnabler::compass()
{
    if (!_compass) _compass = std::make_unique<Compass>(*this);
    return *_compass;
}

MobileInputEnabler::InputEnabler& MobileInputEnabler::gyro()
{
    if (!_gyro) _gyro = std::make_unique<Gyro>(*this);
    return *_gyro;
}

MobileInputEnabler::InputEnabler& MobileInputEnabler::accelerometer()
{
    if (!_accelerometer) _accelerometer = std::make_unique<Accelerometer>(*this);
    return *_accelerometer;
}

void MobileInputEnabler::DisableAllFrom(const void* caller)
{
    if (_location) _location->Enable(false, caller);
    if (_compass) _compass->Enable(false, caller);
    if (_gyro) _gyro->Enable(false, caller);
    if (_accelerometer) _accelerometer->Enable(false, caller);
}

// The cast selects the const void* overload; passing the Plat::Object* on as it is would make this
// function call itself without end.
void MobileInputEnabler::DisableAllFrom(Plat::Object* caller) { DisableAllFrom(static_cast<const void*>(caller)); }

void MobileInputEnabler::OnSceneLoaded()
{
    if (_location) _location->DropDestroyedCallers();
    if (_compass) _compass->DropDestroyedCallers();
    if (_gyro) _gyro->DropDestroyedCallers();
    if (_accelerometer) _accelerometer->DropDestroyedCallers();
}

}  // namespace Caelix
