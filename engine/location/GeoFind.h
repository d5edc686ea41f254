#pragma once

#include "platform/core/Event.h"
#include "platform/core/Singleton.h"

#include <limits>
#include <string>
#include <string_view>

namespace Plat {
class FieldList;
}

namespace Caelix {

// The location finder: one long-lived instance for the whole application
// (made from the persistent template "GeoFind" on first use). It asks the
// device location service when the user granted the precise-location
// permission and falls back to the web look-up of the visitor's approximate
// place; it merges what the two sources return, keeps the last result in the
// preference store and derives a base country code from it.
//
// Angles in degrees, single precision, latitude north positive in [-90, 90],
// longitude east positive in [-180, 180]. Coordinates are valid when both
// are numbers within those ranges; 0 is a valid value (the equator, the
// prime meridian). NaN means unknown, which is the state at construction.
//
// The web look-up goes to "https://" + host + "/location/visitor.php"; the
// host is the field `webHost` (set in the template), else the environment
// setting CAELIX_WEB_HOST. With neither set (an offline build, the default)
// the web look-up is off: Find logs "Visitor location look-up off: no web
// host set" once at Info and leaves the status as it is, sending nothing and
// never retrying; FindNew looks for a host again. A host that is set but
// refused is a fault: the web source ends in Error and retries later.
// Main thread only; nothing is thrown.
class GeoFind : public Plat::Singleton<GeoFind> {
public:
    static constexpr const char* singletonTemplate = "GeoFind";

    enum class Status : int { None = 0, Finding = 1, Found = 2, Error = 3 };

    class GeoFindFrom;
    class GeoFind_FromMobileInput;
    class GeoFind_FromPHP;

    // Preference keys of the last result.
    static constexpr const char* VaultKeyLat = "GeoLocCurrentLat";
    static constexpr const char* VaultKeyLon = "GeoLocCurrentLon";
    static constexpr const char* VaultKeyCity = "GeoLocCurrentCity";
    static constexpr const char* VaultKeyCountry = "GeoLocCurrentCountry";
    static constexpr const char* VaultKeyCountryCode = "GeoLocCurrentCountryCode";

    // The permission that selects the device source.
    static constexpr const char* PermissionFineLocation = "android.permission.ACCESS_FINE_LOCATION";
    static constexpr const char* WebHostSettingName = "CAELIX_WEB_HOST";
    static constexpr const char* VisitorLocationPath = "/location/visitor.php";

    GeoFind();
    ~GeoFind() override;

    // The web site's host name (optionally with ":port"); an "https://"
    // prefix is accepted, any other scheme, a path, user information or
    // characters outside host names are refused.
    std::string webHost;

    // Fired when the status, or the values, change.
    Plat::Event<> onStatusChange;
    Plat::Event<> onValuesChange;
    // The last result was loaded from the preference store.
    bool initDone = false;

    // Starts a search unless one runs or one succeeded.
    void Find();
    // A fresh search from any state but Finding; also lifts the web look-up's
    // waiting time after failures.
    void FindNew();
    // Once: loads the last result from the preference store.
    void Init();
    // Merges the sources' results; handler of their status changes.
    void UpdateStatus();

    // "en-US" -> "US", "en_US" -> "US", anything else unchanged.
    static std::string GetCountryCodeBase(std::string_view code);
    // Both numbers within the latitude and longitude ranges.
    static bool IsValid(float lat, float lon);

    // The visitor-location URL, or empty (and the reason in `whyNot`) when no
    // usable host is set.
    std::string VisitorLocationUrl(std::string* whyNot = nullptr) const;
    // Neither `webHost` nor the environment setting names a host: the web
    // look-up is off (logged once). Remembered until FindNew.
    bool WebLookUpOff();

    Status status() const { return _status; }
    float lat() const { return _lat; }
    float lon() const { return _lon; }
    const std::string& city() const { return _city; }
    const std::string& country() const { return _country; }
    const std::string& countryCode() const { return _countryCode; }
    const std::string& countryCodeBase() const { return _countryCodeBase; }

    // The sources, added to this object on first use.
    GeoFind_FromMobileInput* fromMobileInput();
    GeoFind_FromPHP* fromPHP();
    // The sources if they exist (never created here).
    GeoFind_FromMobileInput* existingFromMobileInput() const;
    GeoFind_FromPHP* existingFromPHP() const;

    static void Describe(Plat::FieldList& fields);

protected:
    void OnDestroy() override;

private:
    // Logs, subscribes UpdateStatus once and starts the source when idle or failed.
    void UseSource(GeoFindFrom& source, const char* name);
    void SetStatusNoEvent(Status s) { _status = s; }

    static constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

    Status _status = Status::None;
    // The web look-up was found off (no host set), and that was logged.
    bool webOff_ = false;
    bool webOffLogged_ = false;
    float _lat = NaN;
    float _lon = NaN;
    std::string _city;
    std::string _country;
    std::string _countryCode;
    std::string _countryCodeBase;
};

}  // namespace Caelix
