/*
 * Runs the location state machine against an optional simulated provider. Start records the
 * current frame and enters Initializing; after that nothing steps the service, so status() and
 * lastData() call Advance, which compares frame counts and lets Fix settle on Running or Failed.
 * These const queries therefore change the mutable state. Providers from tests and from the
 * environment both enter through SetSimulated, which also returns the service to Stopped.
 */
#include "platform/sensors/LocationService.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace Plat {

namespace {

// Infinity falls back as well as NaN and negatives; zero is kept.
float OrDefault(float value, float fallback) { return std::isfinite(value) && value >= 0.0f ? value : fallback; }

std::optional<double> ParseNumber(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars takes a minus sign but no plus, so a leading plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // The whole text must be used up: "48.1x" stops at the x and is refused, as is an exponent in
    // fixed format. from_chars accepts "nan" and "inf", hence the finite check.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double NowSeconds()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

LocationService& LocationService::Main()
{
    // The service is never deleted, so it stays usable while other statics are destroyed at exit.
    // The setting is applied through s, since calling Main() here would re-enter this
    // initialisation.
    static LocationService* service = [] {
        auto* s = new LocationService();
        s->ApplyEnvironmentSetting();
        return s;
    }();
    return *service;
}

bool LocationService::isEnabledByUser() const { return simulated_ && simulated_->enabledByUser; }

void LocationService::Start(float desiredAccuracyInMeters, float updateDistanceInMeters)
{
    // Failed is not listed, so Start can be tried again after a failure.
    if (status_ == LocationServiceStatus::Initializing || status_ == LocationServiceStatus::Running) return;
    desiredAccuracy_ = OrDefault(desiredAccuracyInMeters, 10.0f);
    updateDistance_ = OrDefault(updateDistanceInMeters, 10.0f);
    if (!simulated_) {
        if (!unsupportedLogged_) Log::Info("Location service not supported on this device");
        unsupportedLogged_ = true;
        status_ = LocationServiceStatus::Failed;
        return;
    }
    if (!simulated_->enabledByUser) {
        Log::Warning("Location service disabled by the user");
        status_ = LocationServiceStatus::Failed;
        return;
    }
    status_ = LocationServiceStatus::Initializing;
    startFrame_ = Time::frameCount();
    // Lets a provider with framesToFix of 0 or less finish inside Start.
    Advance();
}

void LocationService::Stop() { status_ = LocationServiceStatus::Stopped; }

void LocationService::Advance() const
{
    if (status_ != LocationServiceStatus::Initializing || !simulated_) return;
    // Started at frame 10 with framesToFix 3, the fix is due from frame 13 and is taken by the
    // first query from then on.
    if (Time::frameCount() - startFrame_ >= simulated_->framesToFix) Fix();
}

void LocationService::Fix() const
{
    if (!simulated_ || simulated_->fails) {
        Log::Warning("Location service failed to find a fix");
        status_ = LocationServiceStatus::Failed;
        return;
    }
    lastData_ = simulated_->fix;
    // A zero timestamp counts as not given and becomes the time at which the fix is taken.
    if (lastData_.timestamp == 0.0) lastData_.timestamp = NowSeconds();
    status_ = LocationServiceStatus::Running;
}

void LocationService::SetSimulated(std::optional<SimulatedLocation> simulated)
{
    // Changing the provider lets the unsupported message be logged once more.
    unsupportedLogged_ = false;
    simulated_ = std::move(simulated);
    status_ = LocationServiceStatus::Stopped;
    lastData_ = {};
    startFrame_ = 0;
}

std::optional<SimulatedLocation> LocationService::ParseSetting(std::string_view text)
{
    std::vector<std::string_view> parts;
    // Up to four parts are split off so that a surplus one is noticed: "48,17,1,2" gives four and
    // is refused below.
    while (parts.size() < 4) {
        const std::size_t comma = text.find(',');
        parts.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    std::optional<double> values[3];
    for (std::size_t i = 0; i < parts.size(); ++i) {
        values[i] = ParseNumber(parts[i]);
        if (!values[i]) return std::nullopt;
    }
    // Checked as doubles, before narrowing to float could round a value onto the limit.
    if (*values[0] < -90.0 || *values[0] > 90.0 || *values[1] < -180.0 || *values[1] > 180.0) return std::nullopt;
    if (values[2] && std::fabs(*values[2]) > 1e7) return std::nullopt;
    SimulatedLocation s;
    s.fix.latitude = static_cast<float>(*values[0]);
    s.fix.longitude = static_cast<float>(*values[1]);
    s.fix.altitude = values[2] ? static_cast<float>(*values[2]) : 0.0f;
    s.fix.horizontalAccuracy = 10.0f;
    s.fix.verticalAccuracy = 10.0f;
    return s;
}

bool LocationService::ApplyEnvironmentSetting()
{
    const char* text = std::getenv(SettingName);
    // Unset and empty both mean no provider, without a log line.
    if (!text || !*text) return false;
    std::optional<SimulatedLocation> parsed = ParseSetting(text);
    if (!parsed) {
        Log::Error(std::string("Ignored setting ") + SettingName + ": expected \"lat,lon[,altitude]\" in degrees");
        return false;
    }
    Log::Info(std::string("Simulated location provider on (") + SettingName + ")");
    SetSimulated(parsed);
    return true;
}

void LocationService::Reset()
{
    // The environment is not read again, so a provider that came from it stays off.
    SetSimulated(std::nullopt);
    desiredAccuracy_ = 10.0f;
    updateDistance_ = 10.0f;
}

}  // namespace Plat
