/*
 * Holds the scene's observer location and decides whether it comes from the user or from GeoFind.
 * InitLocation restores a saved place through SetLocation, which makes the mode Manual, or else
 * lets CheckLocationAuto copy the finder's values. Both of these write the new state completely
 * before they fire events, so handlers see values that belong together.
 */
#include "engine/location/Geo.h"

#include "engine/location/GeoFind.h"
#include "engine/location/PlainText.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/format/Format.h"
#include "platform/storage/PlayerPrefs.h"

#include <cmath>

namespace Caelix {

Geo::Geo() = default;
Geo::~Geo() = default;

void Geo::InitLocation()
{
    if (initDone) return;
    // Set before the work starts, so a handler that calls back into InitLocation returns at once.
    initDone = true;
    if (GeoFind* finder = GeoFind::Instance()) {
        finder->onValuesChange -= {this, &Geo::CheckLocationAuto};
        finder->onValuesChange += {this, &Geo::CheckLocationAuto};
        subscribedFinder = finder;
    }
    if (!LoadSavedLocation()) SetUpdateTypeAuto();
}

bool Geo::LoadSavedLocation()
{
    if (!Plat::PlayerPrefs::HasKey(VaultKeyLat) || !Plat::PlayerPrefs::HasKey(VaultKeyLon)) return false;
    // NaN as the default cannot pass IsValid, whereas 0 would look like a real place.
    const float lat = Plat::PlayerPrefs::GetFloat(VaultKeyLat, std::nanf(""));
    const float lon = Plat::PlayerPrefs::GetFloat(VaultKeyLon, std::nanf(""));
    if (!GeoFind::IsValid(lat, lon)) {
        Plat::Log::Error("Geo -> Saved Location Invalid - Lat[" + Plat::Format::General(lat) + "] Lon[" +
                         Plat::Format::General(lon) + "]");
        return false;
    }
    const std::string city = PlainText::Clean(Plat::PlayerPrefs::GetString(VaultKeyCity));
    const std::string country = PlainText::Clean(Plat::PlayerPrefs::GetString(VaultKeyCountry));
    // This also switches the mode to Manual, so onUpdateType fires if it was Auto.
    SetLocation(lat, lon, city, country, false);
    return true;
}

void Geo::LoadLastOrSetAuto()
{
    if (!LoadSavedLocation()) SetUpdateTypeAuto();
}

void Geo::SetUpdateTypeAuto()
{
    // Auto is the initial mode, so a first start with nothing saved takes this branch: nothing is
    // deleted and onUpdateType does not fire.
    if (_updateType == UpdateType::Auto) {
        CheckLocationAuto();
        return;
    }
    // The mode must change before CheckLocationAuto, which does nothing in Manual. The saved place
    // is deleted because the next InitLocation would otherwise restore it.
    _updateType = UpdateType::Auto;
    ClearSavedLocation();
    CheckLocationAuto();
    onUpdateType.Invoke();
}

void Geo::SetLocation(float lat, float lon, std::string_view city, std::string_view country, bool autoSave)
{
    if (!GeoFind::IsValid(lat, lon)) {
        Plat::Log::Error("Geo.SetLocation() -> Invalid Values Lat[" + Plat::Format::General(lat) + "] Lon[" +
                         Plat::Format::General(lon) + "]");
        return;
    }
    // Each flag is taken before its member is overwritten. A first manual place of 51.5, -0.1167
    // on a new object fires all three events; the same call repeated fires none.
    const bool fireUpdateType = _updateType == UpdateType::Auto;
    _updateType = UpdateType::Manual;
    const bool fireStatus = _status == Status::Pending;
    _status = Status::Ready;
    bool fireLocation = false;
    if (lat != _lat || lon != _lon || city != _city || country != _country) {
        _lat = lat;
        _lon = lon;
        _city = std::string(city);
        _country = std::string(country);
        fireLocation = true;
    }
    if (fireStatus) onStatus.Invoke();
    if (fireLocation) onLocation.Invoke();
    if (fireUpdateType) onUpdateType.Invoke();
    // Runs even when nothing changed. SaveLocation writes the members, not the arguments, so it
    // stores what is current after the handlers have run.
    if (autoSave) SaveLocation();
}

// The empty names replace the city and country of the previous place.
void Geo::SetLocation(float lat, float lon, bool autoSave) { SetLocation(lat, lon, {}, {}, autoSave); }

void Geo::SaveLocation()
{
    Plat::PlayerPrefs::SetFloat(VaultKeyLat, _lat);
    Plat::PlayerPrefs::SetFloat(VaultKeyLon, _lon);
    Plat::PlayerPrefs::SetString(VaultKeyCity, _city);
    Plat::PlayerPrefs::SetString(VaultKeyCountry, _country);
}

void Geo::ClearSavedLocation()
{
    Plat::PlayerPrefs::DeleteKey(VaultKeyLat);
    Plat::PlayerPrefs::DeleteKey(VaultKeyLon);
    Plat::PlayerPrefs::DeleteKey(VaultKeyCity);
    Plat::PlayerPrefs::DeleteKey(VaultKeyCountry);
}

void Geo::ClearAndResetDefaults()
{
    // initDone stays true, so a later InitLocation does not run again; the location is filled by
    // CheckLocationAuto or SetLocation.
    ClearSavedLocation();
    _lat = 0.0f;
    _lon = 0.0f;
    _city.clear();
    _country.clear();
    _status = Status::Pending;
    _updateType = UpdateType::Auto;
}

void Geo::CheckLocationAuto()
{
    // The finder subscription stays in place in Manual mode; this test keeps its changes from
    // overwriting the user's choice.
    if (_updateType == UpdateType::Manual) return;
    GeoFind* finder = GeoFind::Instance();
    if (!finder) return;
    // Valid coordinates are enough, whatever the finder's status, so a place it restored from the
    // preference store is used without a search.
    const bool valid = GeoFind::IsValid(finder->lat(), finder->lon());
    if (!valid) {
        const GeoFind::Status fs = finder->status();
        if (fs != GeoFind::Status::Found) {
            if (_status == Status::Ready) {
                _status = Status::Pending;
                onStatus.Invoke();
            }
            // While the finder is already searching, the call just waits for a later one.
            if (fs == GeoFind::Status::None || fs == GeoFind::Status::Error) finder->Find();
            return;
        }
    }
    const bool fireStatus = _status == Status::Pending;
    _status = Status::Ready;
    bool fireLocation = false;
    if (valid &&
        (finder->lat() != _lat || finder->lon() != _lon || finder->city() != _city || finder->country() != _country)) {
        _lat = finder->lat();
        _lon = finder->lon();
        _city = finder->city();
        _country = finder->country();
        fireLocation = true;
    }
    if (fireStatus) onStatus.Invoke();
    if (fireLocation) onLocation.Invoke();
}

void Geo::OnDestroy()
{
    // The remembered reference is used because Instance() makes the finder on first use, which
    // must not happen during teardown.
    if (GeoFind* finder = subscribedFinder.get()) finder->onValuesChange -= {this, &Geo::CheckLocationAuto};
    subscribedFinder = nullptr;
}

void Geo::Describe(Plat::FieldList& f)
{
    f.Enum("_status", &Geo::_status, {{"Pending", Status::Pending}, {"Ready", Status::Ready}});
    f.Enum("_updateType", &Geo::_updateType, {{"Auto", UpdateType::Auto}, {"Manual", UpdateType::Manual}});
    f.Add("_lat", &Geo::_lat);
    f.Add("_lon", &Geo::_lon);
    f.Add("_city", &Geo::_city);
    f.Add("_country", &Geo::_country);
}

}  // namespace Caelix
