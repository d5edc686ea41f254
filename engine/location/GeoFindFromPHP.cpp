#include "engine/location/GeoFindFromPHP.h"

#include "engine/location/PlainText.h"
#include "engine/location/VisitorLocation.h"
#include "platform/core/FieldList.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/format/Format.h"
#include "platform/net/WebRequest.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

namespace Caelix {

namespace {

// Longest reply text copied into a log line.
constexpr std::size_t LogTextBytes = 256;

}  // namespace

void GeoFind::GeoFind_FromPHP::ClearBackOff()
{
    failures = 0;
    retryAt = 0.0;
}

bool GeoFind::GeoFind_FromPHP::ParseReply(std::string_view reply)
{
    result = PlainText::Clean(reply, MaxReplyBytes);
    VisitorReply parsed;
    const bool ok = ParseVisitorReply(reply, parsed);
    ip = std::move(parsed.ip);
    countryCode = std::move(parsed.countryCode);
    country = std::move(parsed.country);
    region = std::move(parsed.region);
    city = std::move(parsed.city);
    lat = parsed.lat;
    lon = parsed.lon;
    if (!ok) Plat::Log::Error("Location Error [PHP] - unable to parse");
    return ok;
}

void GeoFind::GeoFind_FromPHP::EndSearch(GeoFind::Status newStatus)
{
    if (newStatus == GeoFind::Status::Error) {
        failures = std::min(failures + 1, 30);
        const double delay = std::min(FirstRetryDelaySeconds * std::ldexp(1.0, failures - 1), MaxRetryDelaySeconds);
        retryAt = Plat::Time::realtimeSinceStartupAsDouble() + delay;
    } else {
        ClearBackOff();
    }
    ChangeStatus(newStatus);
}

Plat::Routine GeoFind::GeoFind_FromPHP::FindStepper()
{
    const double wait = retryAt - Plat::Time::realtimeSinceStartupAsDouble();
    if (wait > 0.0) {
        Plat::Log::Info("Location Wait [PHP] - retry in [" + Plat::Format::General(static_cast<float>(wait)) + "] s");
        co_await Plat::WaitSecondsRealtime{static_cast<float>(wait)};
    }

    GeoFind* finder = GetComponent<GeoFind>();
    std::string whyNot = "No location finder";
    const std::string url = finder ? finder->VisitorLocationUrl(&whyNot) : std::string();
    if (url.empty()) {
        Plat::Log::Error("Location Error [PHP] : error[" + whyNot + "] text[]");
        EndSearch(GeoFind::Status::Error);
        co_return;
    }

    Plat::WebRequestOptions options;
    options.timeoutMs = TimeoutMs;
    options.connectTimeoutMs = TimeoutMs;
    options.maxBytes = MaxReplyBytes;
    std::shared_ptr<Plat::WebRequest> request = Plat::WebRequest::Get(url, options);
    co_await request;

    if (!request->succeeded()) {
        Plat::Log::Error("Location Error [PHP] : error[" + PlainText::Clean(request->error(), LogTextBytes) +
                         "] text[" + PlainText::Clean(request->text(), LogTextBytes) + "]");
        EndSearch(GeoFind::Status::Error);
        co_return;
    }

    ParseReply(request->text());

    GeoFind::Status newStatus;
    if (!GeoFind::IsValid(lat, lon) || countryCode.empty()) {
        Plat::Log::Error("Location Error [PHP] - Missing Values Lat[" + Plat::Format::General(lat) + "] Lon[" +
                         Plat::Format::General(lon) + "] CountryCode[" + countryCode + "]");
        newStatus = GeoFind::Status::Error;
    } else {
        Plat::Log::Info("Location Found [PHP] - Lat[" + Plat::Format::General(lat) + "] Lon[" +
                        Plat::Format::General(lon) + "] Country[" + country + "] CountryCode[" + countryCode +
                        "] Region[" + region + "] City[" + city + "]");
        newStatus = GeoFind::Status::Found;
    }
    EndSearch(newStatus);
}

void GeoFind::GeoFind_FromPHP::Describe(Plat::FieldList& f)
{
    GeoFindFrom::Describe(f);
    f.Add("result", &GeoFind_FromPHP::result);
    f.Add("ip", &GeoFind_FromPHP::ip);
    f.Add("region", &GeoFind_FromPHP::region);
    f.Add("city", &GeoFind_FromPHP::city);
}

}  // namespace Caelix
