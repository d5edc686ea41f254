#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Plat {

enum class LocationServiceStatus { Stopped = 0, Initializing = 1, Running = 2, Failed = 3 };

// One location fix. Degrees (latitude north positive, longitude east
// positive), metres for altitude and the accuracies, timestamp in seconds
// since 1970-01-01 UTC. All zero before the first fix.
struct LocationInfo {
    float latitude = 0.0f;
    float longitude = 0.0f;
    float altitude = 0.0f;
    float horizontalAccuracy = 0.0f;
    float verticalAccuracy = 0.0f;
    double timestamp = 0.0;
};

// A provider that stands in for location hardware: framesToFix frames of the
// frame clock after Start it reports fix (or fails when fails is set); 0 or
// less reports at once.
struct SimulatedLocation {
    LocationInfo fix;
    int framesToFix = 1;
    bool fails = false;
    bool enabledByUser = true;
};

// The device's location service. The desktop has no location hardware: Start
// logs "Location service not supported on this device" (information, once a
// process: it is the desktop's normal case) and the status goes to Failed;
// hasProvider() tells that case from a provider that failed. A simulated provider can be switched on by a test
// (SetSimulated) or by the setting CAELIX_SIMULATED_LOCATION="lat,lon[,altitude]" in the environment, read when Main()
// is first used; a setting that does not parse or is out of range is logged and ignored.
//
// States: Stopped -> Start -> Initializing -> Running, or Failed; Stop goes
// back to Stopped from any state and keeps the last fix. Start while
// Initializing or Running does nothing. The simulated provider follows the
// frame clock (Time::frameCount), so nothing has to step it. Main thread only.
class LocationService {
public:
    static constexpr const char* SettingName = "CAELIX_SIMULATED_LOCATION";

    // The process's location service.
    static LocationService& Main();

    bool isEnabledByUser() const;
    // Whether the device has a location provider at all (the desktop has
    // none unless one is simulated).
    bool hasProvider() const { return simulated_.has_value(); }
    // Accuracy and distance in metres (NaN, negative: the defaults of 10 m).
    void Start(float desiredAccuracyInMeters = 10.0f, float updateDistanceInMeters = 10.0f);
    void Stop();
    LocationServiceStatus status() const
    {
        Advance();
        return status_;
    }
    LocationInfo lastData() const
    {
        Advance();
        return lastData_;
    }
    float desiredAccuracyInMeters() const { return desiredAccuracy_; }
    float updateDistanceInMeters() const { return updateDistance_; }

    // Switches the simulated provider on (with its fix) or off (desktop
    // behaviour). Resets the state to Stopped and clears the last fix.
    void SetSimulated(std::optional<SimulatedLocation> simulated);
    bool IsSimulated() const { return simulated_.has_value(); }

    // "lat,lon" or "lat,lon,altitude" with "." as decimal point; latitude in
    // [-90, 90], longitude in [-180, 180], all finite. Nothing when invalid.
    static std::optional<SimulatedLocation> ParseSetting(std::string_view text);
    // Reads the environment setting; true when a provider was switched on.
    bool ApplyEnvironmentSetting();

    // Back to the desktop behaviour, Stopped, no fix (test host).
    void Reset();

private:
    // Ends Initializing once the provider's frames have passed.
    void Advance() const;
    void Fix() const;

    std::optional<SimulatedLocation> simulated_;
    mutable LocationServiceStatus status_ = LocationServiceStatus::Stopped;
    mutable LocationInfo lastData_;
    std::int64_t startFrame_ = 0;
    float desiredAccuracy_ = 10.0f;
    float updateDistance_ = 10.0f;
    bool unsupportedLogged_ = false;
};

}  // namespace Plat
