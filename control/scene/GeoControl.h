#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"

namespace CaelixControl {

// The look-up behind the automatic location: the device's location service
// first, then a web request to the product web site that answers with the
// approximate location of the caller's network address. One live instance
// (Instance(), made from the persistent template "GeoLocationCheck" and kept
// across scene loads); each finder runs at most once at a time and at most
// until it succeeds. Main thread only; the finders resume on later frames.
class GeoLocationCheck : public Plat::Singleton<GeoLocationCheck> {
public:
    static constexpr const char* singletonTemplate = "GeoLocationCheck";
    // The setting that names the product web site's host (host[:port]).
    static constexpr const char* WebHostSettingName = "CAELIX_WEB_HOST";
    static constexpr const char* VisitorLocationPath = "/location/visitor.php";

    enum class Status : int { None = 0, Finding = 1, Found = 2, Error = 3 };

    class GeoLocationFromBase;
    class GeoLocationFromDevice;
    class GeoLocationFromPHP;

    GeoLocationFromDevice* device = nullptr;
    GeoLocationFromPHP* php = nullptr;
    Status status = Status::None;
    Plat::Event<> onStatusChange;
    Plat::Event<> onFind;
    float lat = 0.0f;
    float lon = 0.0f;
    std::string city;
    std::string country;
    // The web site's host; empty: the setting CAELIX_WEB_HOST, else the web
    // look-up fails at once with the reason logged.
    std::string webHost;

    // Starts the look-up from the device finder, unless it is Finding or
    // Found.
    void Find();
    // Combines the finders' states; the handler of their status changes.
    void UpdateStatus();
    // The web look-up's address, or empty with the reason.
    std::string VisitorLocationUrl(std::string* whyNot) const;
    // True when no look-up host is configured (neither the field nor the
    // environment setting), so the web look-up is off.
    bool LookUpHostMissing() const;

    // Replaces the web look-up's whole address (a loopback server in tests);
    // empty: the https address on the host.
    static std::string& UrlForTests();

protected:
    void OnDestroy() override;

private:
    template <class T>
    T* StartFinder(T*& slot);
};

class GeoLocationCheck::GeoLocationFromBase : public Plat::Behaviour {
public:
    float lat = 0.0f;
    float lon = 0.0f;
    Status status = Status::None;
    Plat::Event<> onStatusChange;

    // Nothing while Finding or Found; otherwise Finding and the routine
    // starts.
    void Find();
    void ChangeStatus(Status newStatus);

protected:
    virtual Plat::Routine FindStepper();
};

// The device's location service: 20 s to leave its start-up, a fix of
// exactly 0, 0 counts as none. The hold on the service is released on every
// way out of the search.
class GeoLocationCheck::GeoLocationFromDevice final : public GeoLocationFromBase {
public:
    static constexpr int TimeoutSeconds = 20;

protected:
    Plat::Routine FindStepper() override;
};

// The web look-up: one https GET (peer verified, 10 s time-out, replies
// above 4 KiB refused) of one line of seven comma-separated fields. Texts
// are kept as plain text.
class GeoLocationCheck::GeoLocationFromPHP final : public GeoLocationFromBase {
public:
    static constexpr int TimeoutMs = 10000;
    static constexpr std::size_t MaxReplyBytes = 4096;

    // The whole request's time-out.
    int timeoutMs = TimeoutMs;
    std::string result;
    std::string ip;
    std::string countryCode;
    std::string country;
    std::string region;
    std::string city;

    // Fills the fields from a reply; false (logged) when it does not parse.
    bool ParseReply(std::string_view reply);

protected:
    Plat::Routine FindStepper() override;
};

// The observer's place in the Control scene: latitude and longitude in
// degrees, found by the look-up (Auto) or set by hand (Manual), announced
// through onUpdateGeo and kept in the preference store under the keys the
// main front end uses for its manual location.
class GeoControl : public Plat::Behaviour {
public:
    using UpdatGeoEventHandler = Plat::Event<>;
    enum class Type : int { Auto = 0, Manual = 1 };
    enum class EnableSave : int { Yes = 0, No = 1, WithDelay = 2 };

    static constexpr const char* KeepvaultKeyLat = "GeoLocLat";
    static constexpr const char* KeepvaultKeyLon = "GeoLocLon";

    float lat = 0.0f;
    float lon = 0.0f;
    UpdatGeoEventHandler onUpdateGeo;
    Type type = Type::Auto;
    float lastLat = 0.0f;
    float lastLon = 0.0f;
    float lastChange = -1.0f;
    bool savePending = false;

    // The stored location, else SetAuto.
    void SetFirst();
    bool LoadKeepvaultIfExist();
    // The automatic place: the look-up's fix when it has one; until then the
    // last automatic place (a place set for a while without saving, as the
    // intro does, is left).
    void SetAuto();
    // The automatic mode from a known automatic place (a scene restart
    // keeps the place the look-up gave before it); an invalid place is
    // ignored and SetAuto follows.
    void SetAutoFrom(float latitude, float longitude);
    // A place by hand; values outside [-90, 90] and [-180, 180] or not finite
    // are logged and refused.
    void Set(float latitude, float longitude, bool save);
    void CheckChange(EnableSave save);
    void SaveKeepvault();
    void ClearKeepvault();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnGeoLocationStatusChange();
    Plat::Ref<GeoLocationCheck> check_;
    // The place the automatic mode last had (the look-up's fix, or the
    // start's place before any).
    float autoLat_ = 0.0f;
    float autoLon_ = 0.0f;
    bool autoKnown_ = false;
};

}  // namespace CaelixControl
