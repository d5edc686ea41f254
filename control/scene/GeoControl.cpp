/*
 * Finds the observer's place and keeps it between runs. GeoControl starts from the stored place or
 * else asks GeoLocationCheck, which tries the device finder and, if that fails, the web finder.
 * Each finder is a routine that reports through ChangeStatus; UpdateStatus merges both states into
 * one and copies the winning place before it raises events. GeoControl takes that place only in
 * automatic mode, and CheckChange decides whether it is announced and stored. Handlers run
 * synchronously, so values are written before the status that publishes them.
 */
#include "control/scene/GeoControl.h"

#include <cmath>

#include <cstdlib>
#include <limits>
#include <memory>

#include "engine/location/PlainText.h"
#include "engine/location/VisitorLocation.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/format/Format.h"
#include "platform/net/WebRequest.h"
#include "platform/sensors/LocationService.h"
#include "platform/storage/PlayerPrefs.h"

namespace CaelixControl {

namespace {

using Status = GeoLocationCheck::Status;

// Longest reply text copied into a log line.
constexpr std::size_t LogTextBytes = 256;

// The limits are inclusive: 90, -180 passes and 90.5, 0 fails. The place 0, 0 also passes; the
// device finder rejects it separately.
bool ValidPlace(float lat, float lon)
{
    return std::isfinite(lat) && std::isfinite(lon) && std::fabs(lat) <= 90.0f && std::fabs(lon) <= 180.0f;
}

}  // namespace

// ---- GeoLocationCheck ----

std::string& GeoLocationCheck::UrlForTests()
{
    // One string for the whole process, returned by reference so that callers can assign to it.
    static std::string url;
    return url;
}

std::string GeoLocationCheck::VisitorLocationUrl(std::string* whyNot) const
{
    // The order is the override, then webHost, then the environment setting. LookUpHostMissing
    // checks the same sources and must be kept in step.
    if (!UrlForTests().empty()) return UrlForTests();
    std::string host = webHost;
    if (host.empty()) {
        if (const char* env = std::getenv(WebHostSettingName)) host = env;
    }
    if (host.empty()) {
        if (whyNot) *whyNot = "No web host set";
        return {};
    }
    return Caelix::VisitorLocationUrl(host, VisitorLocationPath, whyNot);
}

bool GeoLocationCheck::LookUpHostMissing() const
{
    if (!UrlForTests().empty() || !webHost.empty()) return false;
    const char* env = std::getenv(WebHostSettingName);
    // A setting that exists but is empty counts as missing, as it does in VisitorLocationUrl.
    return env == nullptr || *env == '\0';
}

template <class T>
T* GeoLocationCheck::StartFinder(T*& slot)
{
    // Reuses the remembered finder, then one already on the object, and adds a component only as a
    // last resort.
    if (slot == nullptr) slot = GetComponent<T>();
    if (slot == nullptr) slot = sceneObject().AddComponent<T>();
    // Removing before adding keeps a single subscription across repeated searches. It must come
    // before Find, which raises the change to Finding while it runs.
    slot->onStatusChange -= {this, &GeoLocationCheck::UpdateStatus};
    slot->onStatusChange += {this, &GeoLocationCheck::UpdateStatus};
    if (slot->status == Status::None || slot->status == Status::Error) slot->Find();
    return slot;
}

void GeoLocationCheck::Find()
{
    if (status == Status::Finding || status == Status::Found) return;
    // Back to None without an event: the new search announces itself.
    if (device != nullptr && device->status == Status::Error) device->status = Status::None;
    // A web finder left in Error would make UpdateStatus report failure as soon as the device
    // fails, without trying the web again.
    if (php != nullptr && php->status == Status::Error) php->status = Status::None;
    Plat::Log::Info("GeoControl.Find() -> [Device]");
    StartFinder(device);
}

void GeoLocationCheck::UpdateStatus()
{
    const auto is = [](const GeoLocationFromBase* f, Status s) { return f != nullptr && f->status == s; };
    Status combined = status;
    // Found outranks Finding, and Finding outranks Error, so one finder's failure stays hidden
    // while the other is still searching.
    if (is(device, Status::Found) || is(php, Status::Found)) {
        combined = Status::Found;
    } else if (is(device, Status::Finding) || is(php, Status::Finding)) {
        combined = Status::Finding;
    } else if (is(device, Status::Error) || is(php, Status::Error)) {
        // The device has failed and the web has not been tried. The combined status stays Finding
        // during the handover, so listeners hear of an error only when the web finder fails too.
        if (is(device, Status::Error) && (php == nullptr || php->status == Status::None)) {
            // The web finder's own change to Finding updates the status.
            StartFinder(php);
            return;
        }
        combined = Status::Error;
    }
    if (combined == status) return;
    status = combined;
    if (status == Status::Found) {
        // The device wins if both have a place. It supplies no names, so those of an earlier web
        // result are cleared.
        if (is(device, Status::Found)) {
            lat = device->lat;
            lon = device->lon;
            city.clear();
            country.clear();
        } else {
            lat = php->lat;
            lon = php->lon;
            city = php->city;
            country = php->country;
        }
    }
    // The place is already copied, so handlers of both events can read it.
    onStatusChange();
    if (status == Status::Found) onFind();
}

void GeoLocationCheck::OnDestroy()
{
    // With both pointers null, a late UpdateStatus finds no state to combine and returns without
    // an event.
    device = nullptr;
    php = nullptr;
}

// ---- finders ----

void GeoLocationCheck::GeoLocationFromBase::Find()
{
    if (status == Status::Finding || status == Status::Found) return;
    // Set before the checks below, so even a search that cannot start is seen as Finding and then
    // Error.
    ChangeStatus(Status::Finding);
    if (!sceneObject().activeInHierarchy()) {
        Plat::Log::Error("Location Error [{}] - finder inactive", name());
        ChangeStatus(Status::Error);
        return;
    }
    const Plat::RoutineHandle handle = StartRoutine(FindStepper());
    // No routine is running that could report a result, and staying in Finding would block every
    // later Find. A routine that has already set its own result is left alone.
    if (handle.empty() && status == Status::Finding) ChangeStatus(Status::Error);
}

void GeoLocationCheck::GeoLocationFromBase::ChangeStatus(Status newStatus)
{
    if (status == newStatus) return;
    // Written before the event, because UpdateStatus reads it from inside the handler.
    status = newStatus;
    onStatusChange();
}

Plat::Routine GeoLocationCheck::GeoLocationFromBase::FindStepper() { co_return; }

Plat::Routine GeoLocationCheck::GeoLocationFromDevice::FindStepper()
{
    Plat::Log::Info("Location Start [Device]");
    // Released however the search ends (also when the routine is dropped).
    Caelix::LocationHold hold(static_cast<const void*>(this));
    Plat::LocationService& service = Plat::LocationService::Main();
    int counter = TimeoutSeconds;
    while (service.status() == Plat::LocationServiceStatus::Initializing && counter > 0) {
        co_await Plat::WaitSecondsRealtime{1.0f};
        --counter;
    }
    // Tests the counter, not the service: leaving start-up by the 19th wait leaves 1 and the
    // search goes on, while the 20th wait brings it to 0 and ends it.
    if (counter <= 0) {
        Plat::Log::Error("Location Error [Device] - Timed out");
        // Released before the status change, whose handlers may start the web look-up straight
        // away.
        hold.Release();
        ChangeStatus(Status::Error);
        co_return;
    }
    if (service.status() == Plat::LocationServiceStatus::Failed) {
        // A desktop without a location service is the normal case there:
        // the web look-up or the stored place takes over.
        if (service.hasProvider())
            Plat::Log::Error("Location Error [Device] - Unable to determine device location");
        else
            Plat::Log::Info("Location [Device] - no location service on this device");
        hold.Release();
        ChangeStatus(Status::Error);
        co_return;
    }
    // The fix is copied while the hold is still in place.
    const Plat::LocationInfo fix = service.lastData();
    hold.Release();
    // Only both values at zero count as no fix; 0, 10 is accepted.
    if ((fix.latitude != 0.0f || fix.longitude != 0.0f) && ValidPlace(fix.latitude, fix.longitude)) {
        lat = fix.latitude;
        lon = fix.longitude;
        Plat::Log::Info("Location Found [Device] - Lat[" + Plat::Format::General(lat) + "] Lon[" +
                        Plat::Format::General(lon) + "]");
        ChangeStatus(Status::Found);
    } else {
        Plat::Log::Error("Location Error [Device] - Unable to determine device location - Latitude and Longitude Zero");
        ChangeStatus(Status::Error);
    }
}

bool GeoLocationCheck::GeoLocationFromPHP::ParseReply(std::string_view reply)
{
    // The cleaned reply is kept even when parsing fails; the parser itself gets the raw text.
    result = Caelix::PlainText::Clean(reply, MaxReplyBytes);
    Caelix::VisitorReply parsed;
    const bool ok = Caelix::ParseVisitorReply(reply, parsed);
    // The texts are replaced on failure too, but lat and lon change only after a successful parse.
    ip = std::move(parsed.ip);
    countryCode = std::move(parsed.countryCode);
    country = std::move(parsed.country);
    region = std::move(parsed.region);
    city = std::move(parsed.city);
    if (ok) {
        lat = parsed.lat;
        lon = parsed.lon;
    } else {
        Plat::Log::Error("Location Error [PHP] - unable to parse");
    }
    return ok;
}

Plat::Routine GeoLocationCheck::GeoLocationFromPHP::FindStepper()
{
    // The look-up sits on the same object as its finders. Without it the default reason is logged.
    GeoLocationCheck* check = GetComponent<GeoLocationCheck>();
    std::string whyNot = "No location look-up";
    const std::string url = check != nullptr ? check->VisitorLocationUrl(&whyNot) : std::string();
    if (url.empty()) {
        // No look-up host configured (the desktop's default): not a failure
        // of the look-up, which is off; any other reason (a host that is not
        // https) is an error.
        if (check != nullptr && check->LookUpHostMissing())
            Plat::Log::Info("Visitor location look-up off: no web host set");
        else
            Plat::Log::Error("Location Error [PHP] : error[" + whyNot + "] text[]");
        ChangeStatus(Status::Error);
        co_return;
    }
    Plat::WebRequestOptions options;
    options.timeoutMs = timeoutMs;
    // Both limits use the same value, so connecting may take up the whole time allowed.
    options.connectTimeoutMs = timeoutMs;
    options.maxBytes = MaxReplyBytes;
    // The shared pointer lives in the routine, which keeps the request alive across the wait.
    const std::shared_ptr<Plat::WebRequest> request = Plat::WebRequest::Get(url, options);
    co_await request;
    if (!request->succeeded()) {
        Plat::Log::Error("Location Error [PHP] : error[" + Caelix::PlainText::Clean(request->error(), LogTextBytes) +
                         "] text[" + Caelix::PlainText::Clean(request->text(), LogTextBytes) + "]");
        ChangeStatus(Status::Error);
        co_return;
    }
    if (!ParseReply(request->text())) {
        ChangeStatus(Status::Error);
        co_return;
    }
    Plat::Log::Info("Location Found [PHP] - Lat[" + Plat::Format::General(lat) + "] Lon[" + Plat::Format::General(lon) +
                    "] City[" + city + "] Country[" + country + "]");
    ChangeStatus(Status::Found);
}

// ---- GeoControl ----

void GeoControl::Awake() { SetFirst(); }

void GeoControl::SetFirst()
{
    // A stored place leaves the mode Manual, so no look-up is started.
    if (!LoadKeepvaultIfExist()) SetAuto();
}

bool GeoControl::LoadKeepvaultIfExist()
{
    const bool hasLat = Plat::PlayerPrefs::HasKey(KeepvaultKeyLat);
    const bool hasLon = Plat::PlayerPrefs::HasKey(KeepvaultKeyLon);
    if (!hasLat && !hasLon) {
        Plat::Log::Info("LoadKeepvault : Not Existing");
        return false;
    }
    // Half a place (one key of the two) is no place either.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A missing key becomes NaN, which ValidPlace rejects below.
    const float storedLat = hasLat ? Plat::PlayerPrefs::GetFloat(KeepvaultKeyLat, nan) : nan;
    const float storedLon = hasLon ? Plat::PlayerPrefs::GetFloat(KeepvaultKeyLon, nan) : nan;
    if (!ValidPlace(storedLat, storedLon)) {
        Plat::Log::Error("LoadKeepvault : Stored Location Invalid - Lat[" + Plat::Format::General(storedLat) +
                         "] Lon[" + Plat::Format::General(storedLon) + "]");
        return false;
    }
    // A stored place comes back as Manual, even one that an automatic fix saved.
    type = Type::Manual;
    lat = storedLat;
    lon = storedLon;
    // Announced but not saved, since it was just read from the store.
    CheckChange(EnableSave::No);
    return true;
}

void GeoControl::SetAuto()
{
    // On the first call the current place becomes the automatic one, to return to until a fix
    // arrives.
    if (!autoKnown_) {
        autoLat_ = lat;
        autoLon_ = lon;
        autoKnown_ = true;
    }
    // Coming back from Manual restores the last automatic place at once, before the look-up
    // answers.
    if (type != Type::Auto) {
        type = Type::Auto;
        lat = autoLat_;
        lon = autoLon_;
        CheckChange(EnableSave::No);
    }
    GeoLocationCheck* check = GeoLocationCheck::Instance();
    if (check == nullptr) return;
    if (check_.get() != check) {
        check_ = check;
        // While disabled, only the reference is kept; OnEnable subscribes later.
        if (isActiveAndEnabled()) {
            check->onStatusChange -= {this, &GeoControl::OnGeoLocationStatusChange};
            check->onStatusChange += {this, &GeoControl::OnGeoLocationStatusChange};
        }
    }
    // A running search will report through the event. A finished one will not raise it again, so
    // its result is taken directly. Otherwise a new search starts.
    switch (check->status) {
    case GeoLocationCheck::Status::Finding: return;
    case GeoLocationCheck::Status::Found: OnGeoLocationStatusChange(); return;
    default: check->Find(); return;
    }
}

void GeoControl::SetAutoFrom(float latitude, float longitude)
{
    if (ValidPlace(latitude, longitude)) {
        autoLat_ = lat = latitude;
        autoLon_ = lon = longitude;
        autoKnown_ = true;
        // Already Auto when SetAuto runs, so its restore step is skipped and only the look-up part
        // remains.
        type = Type::Auto;
        CheckChange(EnableSave::No);
    }
    SetAuto();
}

void GeoControl::Set(float latitude, float longitude, bool save)
{
    if (!ValidPlace(latitude, longitude)) {
        Plat::Log::Error("GeoControl.Set : Location Invalid - Lat[" + Plat::Format::General(latitude) + "] Lon[" +
                         Plat::Format::General(longitude) + "]");
        return;
    }
    lat = latitude;
    lon = longitude;
    type = Type::Manual;
    // With save false the change is still recorded as the last one, so the delayed check in Update
    // sees no difference and does not queue it.
    CheckChange(save ? EnableSave::WithDelay : EnableSave::No);
}

void GeoControl::CheckChange(EnableSave save)
{
    // The comparison is exact. The last values start at 0, 0, so an initial place of 0, 0 raises
    // no event.
    if (lat == lastLat && lon == lastLon) return;
    // Recorded before the event, so a handler that calls back in does not announce the same place
    // again.
    lastLat = lat;
    lastLon = lon;
    // Every change restarts the delay: queued changes at 5.0 s and 5.5 s lead to one save, after
    // 6.5 s.
    lastChange = Plat::Time::time();
    onUpdateGeo();
    switch (save) {
    case EnableSave::WithDelay: savePending = true; return;
    case EnableSave::Yes: SaveKeepvault(); return;
    case EnableSave::No: return;
    }
}

void GeoControl::OnGeoLocationStatusChange()
{
    // A place set by hand is not overwritten by a look-up that finishes later.
    if (type == Type::Manual) return;
    GeoLocationCheck* check = check_.get();
    if (check == nullptr || check->status != GeoLocationCheck::Status::Found) return;
    lat = check->lat;
    lon = check->lon;
    autoLat_ = lat;
    autoLon_ = lon;
    autoKnown_ = true;
    // A fix is stored at once, but one equal to the last place ends in CheckChange without a save.
    CheckChange(EnableSave::Yes);
}

void GeoControl::SaveKeepvault()
{
    if (!ValidPlace(lat, lon)) {
        Plat::Log::Error("GeoControl.SaveKeepvault : Location Invalid - not stored");
        // The request is dropped, or Update would try again and log the error every frame.
        savePending = false;
        return;
    }
    Plat::PlayerPrefs::SetFloat(KeepvaultKeyLat, lat);
    Plat::PlayerPrefs::SetFloat(KeepvaultKeyLon, lon);
    Plat::PlayerPrefs::Save();
    savePending = false;
}

// Removes only the stored keys; the current place and mode stay as they are.
void GeoControl::ClearKeepvault()
{
    Plat::PlayerPrefs::DeleteKey(KeepvaultKeyLat);
    Plat::PlayerPrefs::DeleteKey(KeepvaultKeyLon);
}

void GeoControl::OnEnable()
{
    // InstanceIfExists is used so that enabling this component does not create the look-up;
    // SetAuto does that when needed.
    if (GeoLocationCheck* check = check_.get() ? check_.get() : GeoLocationCheck::InstanceIfExists()) {
        check_ = check;
        check->onStatusChange -= {this, &GeoControl::OnGeoLocationStatusChange};
        check->onStatusChange += {this, &GeoControl::OnGeoLocationStatusChange};
    }
}

void GeoControl::OnDisable()
{
    // The reference is kept, so OnEnable can subscribe to the same look-up again.
    if (GeoLocationCheck* check = check_.get()) check->onStatusChange -= {this, &GeoControl::OnGeoLocationStatusChange};
}

void GeoControl::Update()
{
    // Catches code that writes the public lat and lon directly, without Set.
    CheckChange(EnableSave::WithDelay);
    if (savePending && Plat::Time::time() - lastChange > 1.0f) SaveKeepvault();
}

}  // namespace CaelixControl
