#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>

namespace Plat {
class FieldList;
}

namespace Caelix {

class GeoFind;

// The scene's observer location on Earth: latitude and longitude in degrees
// (single precision; north and east positive, [-90, 90] and [-180, 180]),
// city and country. Either chosen by the user (Manual, kept in the preference
// store under "GeoLocLat", "GeoLocLon", "GeoLocCity", "GeoLocCountry") or
// copied from the location finder (Auto). The status is Ready once a
// location is known; until then lat and lon read 0 and mean nothing.
// A latitude or longitude of exactly 0 is a valid place. The engine calls
// InitLocation at set-up and CheckLocationAuto every frame while Auto.
// Main thread only.
class Geo : public Plat::Behaviour {
public:
    enum class UpdateType : int { Auto = 0, Manual = 1 };
    enum class Status : int { Pending = 0, Ready = 1 };

    static constexpr const char* VaultKeyLat = "GeoLocLat";
    static constexpr const char* VaultKeyLon = "GeoLocLon";
    static constexpr const char* VaultKeyCity = "GeoLocCity";
    static constexpr const char* VaultKeyCountry = "GeoLocCountry";

    Geo();
    ~Geo() override;

    // Fired when the values, the mode or the status change.
    Plat::Event<> onLocation;
    Plat::Event<> onUpdateType;
    Plat::Event<> onStatus;
    // InitLocation has run.
    bool initDone = false;

    // Once: follows the finder's value changes, then restores the saved
    // manual location or switches to Auto.
    void InitLocation();
    // Restores the saved manual location (without saving it again); false
    // when "GeoLocLat" or "GeoLocLon" is missing or not a valid angle.
    bool LoadSavedLocation();
    // LoadSavedLocation, else SetUpdateTypeAuto.
    void LoadLastOrSetAuto();
    // Back to the finder's location; deletes the saved manual location.
    void SetUpdateTypeAuto();
    // A manual location. Coordinates that are NaN, infinite or out of range
    // are refused (logged) and nothing changes. Events fire in the order
    // onStatus, onLocation, onUpdateType, each only for a change.
    void SetLocation(float lat, float lon, std::string_view city, std::string_view country, bool autoSave);
    void SetLocation(float lat, float lon, bool autoSave);
    void SaveLocation();
    void ClearSavedLocation();
    // ClearSavedLocation; lat, lon 0, empty texts, Pending, Auto; no events.
    void ClearAndResetDefaults();
    // In Auto mode: copies the finder's result, or starts a search.
    void CheckLocationAuto();

    Status status() const { return _status; }
    UpdateType updateType() const { return _updateType; }
    float lat() const { return _lat; }
    float lon() const { return _lon; }
    const std::string& city() const { return _city; }
    const std::string& country() const { return _country; }

    static void Describe(Plat::FieldList& fields);

protected:
    void OnDestroy() override;

private:
    Status _status = Status::Pending;
    UpdateType _updateType = UpdateType::Auto;
    float _lat = 0.0f;
    float _lon = 0.0f;
    std::string _city;
    std::string _country;
    // The finder whose onValuesChange calls CheckLocationAuto.
    Plat::Ref<GeoFind> subscribedFinder;
};

}  // namespace Caelix
