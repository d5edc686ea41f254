#pragma once

#include "engine/location/GeoFindFrom.h"

#include <string>
#include <string_view>

namespace Caelix {

// The web source: one GET of the visitor-location endpoint of the product
// web site (https only, 10 s time-out, replies above 4 KiB refused). The
// reply is one line of seven comma-separated fields: ip address, country
// code, country, region, city, latitude, longitude; "-" stands for an empty
// text field. Texts are kept as plain text (see PlainText); latitude must be
// in [-90, 90] and longitude in [-180, 180], else it counts as not parsed.
//
// After a search that ends in Error the next one waits before it sends: 5 s
// after the first failure, doubling up to 300 s; a success clears the wait,
// and so does ClearBackOff (a user's explicit new search). The source stays
// Finding while it waits.
class GeoFind::GeoFind_FromPHP final : public GeoFindFrom {
public:
    static constexpr int TimeoutMs = 10000;
    static constexpr std::size_t MaxReplyBytes = 4096;
    static constexpr double FirstRetryDelaySeconds = 5.0;
    static constexpr double MaxRetryDelaySeconds = 300.0;

    GeoFind_FromPHP() = default;

    // The raw reply (plain text, at most MaxReplyBytes).
    std::string result;
    std::string ip;
    std::string region;
    std::string city;

    // Failures in a row, and the real time before which no request is sent.
    int failures = 0;
    double retryAt = 0.0;
    void ClearBackOff();

    // Resets the fields, then assigns them from one reply; false (with
    // "Location Error [PHP] - unable to parse" logged) when a field is
    // missing or a number does not parse; the fields read so far stay.
    bool ParseReply(std::string_view reply);

    static void Describe(Plat::FieldList& fields);

protected:
    Plat::Routine FindStepper() override;

private:
    void EndSearch(GeoFind::Status newStatus);
};

}  // namespace Caelix
