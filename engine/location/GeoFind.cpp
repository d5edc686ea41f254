/*
 * Finds the user's place from two source components, the device service and a web look-up, and
 * merges their answers into one result. Find picks a source and UseSource subscribes to it; from
 * then on the source's status changes drive UpdateStatus, which waits, falls back to the web, or
 * merges and publishes. Init must have loaded the stored result before any merge, because the
 * stored values are the starting point for it. The sources live on the same scene object and are
 * created only when needed.
 */
#include "engine/location/GeoFind.h"
#include "engine/location/VisitorLocation.h"

#include "engine/location/GeoFindFrom.h"
#include "engine/location/GeoFindFromMobileInput.h"
#include "engine/location/GeoFindFromPHP.h"
#include "engine/location/PlainText.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/format/Format.h"
#include "platform/sensors/Permissions.h"
#include "platform/storage/PlayerPrefs.h"

#include <cmath>
#include <cstdlib>

namespace Caelix {

namespace {

// NaN never equals itself, so with a plain comparison an unknown coordinate would look like a
// change every time and fire onValuesChange.
bool SameFloat(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

GeoFind::GeoFind() = default;
GeoFind::~GeoFind() = default;

bool GeoFind::IsValid(float lat, float lon)
{
    // The limits themselves are included: 90, -180 is accepted, 90.1, 0 is refused.
    return std::isfinite(lat) && std::isfinite(lon) && lat >= -90.0f && lat <= 90.0f && lon >= -180.0f && lon <= 180.0f;
}

std::string GeoFind::GetCountryCodeBase(std::string_view code)
{
    if (code.size() > 2) {
        if (const std::size_t dash = code.find('-'); dash != std::string_view::npos)
            return std::string(code.substr(dash + 1));
    }
    // Handles the underscore form: "en_US" has no dash and five characters, so dropping the first
    // three leaves "US". A plain "GB" passes through both tests unchanged.
    if (code.size() == 5) return std::string(code.substr(3));
    return std::string(code);
}

std::string GeoFind::VisitorLocationUrl(std::string* whyNot) const
{
    // The field wins over the environment. An environment setting that is present but empty counts
    // as no host.
    std::string host = webHost;
    if (host.empty()) {
        if (const char* env = std::getenv(WebHostSettingName)) host = env;
    }
    if (host.empty()) {
        if (whyNot) *whyNot = "No web host set";
        return {};
    }
    // The qualifier is needed: inside the class the bare name finds this member function, which
    // hides the free one.
    return Caelix::VisitorLocationUrl(host, VisitorLocationPath, whyNot);
}

bool GeoFind::WebLookUpOff()
{
    // The remembered answer comes first, so a host set later has no effect until FindNew clears
    // webOff_. webOffLogged_ is not cleared there, which keeps the message to one per finder.
    if (webOff_) return true;
    // Any text counts as a host here; whether it is usable is decided when the URL is built.
    if (!webHost.empty()) return false;
    const char* env = std::getenv(WebHostSettingName);
    if (env && *env) return false;
    webOff_ = true;
    if (!webOffLogged_) Plat::Log::Info("Visitor location look-up off: no web host set");
    webOffLogged_ = true;
    return true;
}

void GeoFind::Init()
{
    if (initDone) return;
    // Set first, so a handler of onValuesChange that calls Find or Init does not load again.
    // _status is left alone: a restored place does not count as Found, and Find still searches.
    initDone = true;
    // Work happens on copies that start from the current members, so a missing key keeps the
    // present value and the members change together at the end.
    float lat = _lat;
    float lon = _lon;
    std::string city = _city;
    std::string country = _country;
    std::string code = _countryCode;
    if (Plat::PlayerPrefs::HasKey(VaultKeyLat)) lat = Plat::PlayerPrefs::GetFloat(VaultKeyLat, lat);
    if (Plat::PlayerPrefs::HasKey(VaultKeyLon)) lon = Plat::PlayerPrefs::GetFloat(VaultKeyLon, lon);
    if (Plat::PlayerPrefs::HasKey(VaultKeyCity)) city = PlainText::Clean(Plat::PlayerPrefs::GetString(VaultKeyCity));
    if (Plat::PlayerPrefs::HasKey(VaultKeyCountry))
        country = PlainText::Clean(Plat::PlayerPrefs::GetString(VaultKeyCountry));
    if (Plat::PlayerPrefs::HasKey(VaultKeyCountryCode))
        code = PlainText::Clean(Plat::PlayerPrefs::GetString(VaultKeyCountryCode));
    // A stored value that is neither unknown (NaN) nor in range is dropped.
    if (!std::isnan(lat) && !std::isnan(lon) && !IsValid(lat, lon)) {
        Plat::Log::Error("GeoFind -> Stored Location Invalid - Lat[" + Plat::Format::General(lat) + "] Lon[" +
                         Plat::Format::General(lon) + "]");
        lat = lon = NaN;
    } else if (std::isnan(lat) != std::isnan(lon)) {
        // Half a position is useless: a stored 51.5 with an unknown longitude becomes NaN for
        // both.
        lat = lon = NaN;
    }
    if (SameFloat(lat, _lat) && SameFloat(lon, _lon) && code == _countryCode && country == _country && city == _city)
        return;
    _lat = lat;
    _lon = lon;
    _city = std::move(city);
    _country = std::move(country);
    _countryCode = std::move(code);
    // Derived from the code, so it has to be recomputed wherever _countryCode is assigned.
    _countryCodeBase = GetCountryCodeBase(_countryCode);
    onValuesChange.Invoke();
}

void GeoFind::UseSource(GeoFindFrom& source, const char* name)
{
    Plat::Log::Info(std::string("Geo.Find() -> [") + name + "]");
    // Find can pass here many times; removing the handler before adding it keeps one status change
    // from running UpdateStatus twice.
    source.onStatusChange -= {this, &GeoFind::UpdateStatus};
    source.onStatusChange += {this, &GeoFind::UpdateStatus};
    if (source.status == Status::None || source.status == Status::Error) source.Find();
}

void GeoFind::Find()
{
    Init();
    if (_status == Status::Finding || _status == Status::Found) return;
    if (GeoFindFrom* device = existingFromMobileInput(); device && device->status == Status::Error)
        device->ResetStatusSilently();
    // UpdateStatus falls back to the web only while that source is at None, so an old Error left
    // here would block the fallback after a device failure.
    if (GeoFindFrom* web = existingFromPHP(); web && web->status == Status::Error) web->ResetStatusSilently();
    // With the permission granted the web source is not started here; UpdateStatus does that if
    // the device source fails.
    if (Plat::Permissions::HasUserAuthorizedPermission(PermissionFineLocation)) {
        if (GeoFindFrom* device = fromMobileInput()) UseSource(*device, "FromMobileInput");
    } else if (!WebLookUpOff()) {
        if (GeoFindFrom* web = fromPHP()) UseSource(*web, "FromPHP");
    }
}

void GeoFind::FindNew()
{
    if (_status == Status::Finding) return;
    // Find returns at once on Found, so the status has to be cleared first. The last coordinates
    // and names stay until new ones arrive.
    SetStatusNoEvent(Status::None);
    webOff_ = false;
    if (GeoFindFrom* device = existingFromMobileInput()) device->ResetStatusSilently();
    if (GeoFind_FromPHP* web = existingFromPHP()) {
        web->ResetStatusSilently();
        web->ClearBackOff();
    }
    Find();
}

void GeoFind::UpdateStatus()
{
    // Loading must come before merging; done afterwards, it would overwrite fresh results with the
    // stored ones.
    Init();
    GeoFind_FromMobileInput* device = existingFromMobileInput();
    GeoFind_FromPHP* web = existingFromPHP();
    // As long as one source is searching nothing is merged, so listeners do not get a
    // half-finished result.
    if ((device && device->status == Status::Finding) || (web && web->status == Status::Finding)) {
        if (_status != Status::Finding) {
            _status = Status::Finding;
            onStatusChange.Invoke();
        }
        return;
    }
    // The device source failed and the web has not been tried: start it and leave the status
    // unchanged until it reports.
    if (device && device->status == Status::Error && (!web || web->status == Status::None) && !WebLookUpOff()) {
        if (GeoFindFrom* w = fromPHP()) UseSource(*w, "FromPHP");
        return;
    }

    // The previous values are the base, and a source replaces only what it knows. If the web gives
    // 51.5, -0.12, "GB", "London" and the device only 51.51, -0.13, the result is the device's
    // coordinates with "GB" and "London".
    float lat = _lat;
    float lon = _lon;
    std::string country = _country;
    std::string code = _countryCode;
    std::string city = _city;
    // The device source comes last, so its coordinates win.
    if (web) {
        if (!std::isnan(web->lat)) lat = web->lat;
        if (!std::isnan(web->lon)) lon = web->lon;
        if (!web->countryCode.empty()) code = web->countryCode;
        if (!web->country.empty()) country = web->country;
        if (!web->city.empty()) city = web->city;
    }
    if (device) {
        if (!std::isnan(device->lat)) lat = device->lat;
        if (!std::isnan(device->lon)) lon = device->lon;
        if (!device->countryCode.empty()) code = device->countryCode;
        if (!device->country.empty()) country = device->country;
    }
    // Coordinates alone do not suffice: 51.5, -0.12 without a country code ends in Error.
    const Status newStatus = (IsValid(lat, lon) && !code.empty()) ? Status::Found : Status::Error;
    // Both comparisons must come before the assignments below, which overwrite the old values and
    // move the strings away.
    const bool valuesChanged =
        !SameFloat(lat, _lat) || !SameFloat(lon, _lon) || code != _countryCode || country != _country || city != _city;
    const bool statusChanged = newStatus != _status;
    _lat = lat;
    _lon = lon;
    _countryCode = std::move(code);
    _country = std::move(country);
    _city = std::move(city);
    _countryCodeBase = GetCountryCodeBase(_countryCode);
    _status = newStatus;

    if (newStatus == Status::Found) {
        Plat::Log::Info("GeoFind -> Location Found - Lat[" + Plat::Format::General(_lat) + "] Lon[" +
                        Plat::Format::General(_lon) + "] CountryCodeBase[" + _countryCodeBase + "] CountryCode[" +
                        _countryCode + "] Country[" + _country + "] City[" + _city + "]");
    } else {
        Plat::Log::Error("GeoFind -> Location Error - Missing Values Lat[" + Plat::Format::General(_lat) + "] Lon[" +
                         Plat::Format::General(_lon) + "] CountryCode[" + _countryCode + "]");
    }
    // All members are already updated, so handlers of either event can read the complete new
    // result.
    if (valuesChanged) onValuesChange.Invoke();
    if (statusChanged) onStatusChange.Invoke();
    // Coordinates may be saved as NaN here; Init reads that back as unknown, not as a fault.
    if (valuesChanged) {
        Plat::PlayerPrefs::SetFloat(VaultKeyLat, _lat);
        Plat::PlayerPrefs::SetFloat(VaultKeyLon, _lon);
        Plat::PlayerPrefs::SetString(VaultKeyCity, _city);
        Plat::PlayerPrefs::SetString(VaultKeyCountry, _country);
        Plat::PlayerPrefs::SetString(VaultKeyCountryCode, _countryCode);
    }
}

GeoFind::GeoFind_FromMobileInput* GeoFind::existingFromMobileInput() const
{
    return GetComponent<GeoFind_FromMobileInput>();
}

GeoFind::GeoFind_FromPHP* GeoFind::existingFromPHP() const { return GetComponent<GeoFind_FromPHP>(); }

GeoFind::GeoFind_FromMobileInput* GeoFind::fromMobileInput()
{
    // Looking for an existing component first keeps a second call from adding another source to
    // the object.
    if (GeoFind_FromMobileInput* s = existingFromMobileInput()) return s;
    return sceneObject().AddComponent<GeoFind_FromMobileInput>();
}

GeoFind::GeoFind_FromPHP* GeoFind::fromPHP()
{
    if (GeoFind_FromPHP* s = existingFromPHP()) return s;
    return sceneObject().AddComponent<GeoFind_FromPHP>();
}

void GeoFind::OnDestroy()
{
    // Uses the look-ups that do not create, so teardown adds no component. Dropping the handlers
    // keeps a source that outlives the finder from calling into it.
    if (GeoFindFrom* device = existingFromMobileInput()) device->onStatusChange.RemoveOwner(this);
    if (GeoFindFrom* web = existingFromPHP()) web->onStatusChange.RemoveOwner(this);
}

void GeoFind::Describe(Plat::FieldList& f)
{
    // The status is described with a name for each value. The flags initDone, webOff_ and
    // webOffLogged_ are not listed.
    f.Enum("_status", &GeoFind::_status,
           {{"None", Status::None}, {"Finding", Status::Finding}, {"Found", Status::Found}, {"Error", Status::Error}});
    f.Add("_lat", &GeoFind::_lat);
    f.Add("_lon", &GeoFind::_lon);
    f.Add("_city", &GeoFind::_city);
    f.Add("_country", &GeoFind::_country);
    f.Add("_countryCode", &GeoFind::_countryCode);
    f.Add("_countryCodeBase", &GeoFind::_countryCodeBase);
    f.Add("webHost", &GeoFind::webHost);
}

}  // namespace Caelix
