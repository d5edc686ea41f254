#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"

namespace Caelix {

class MobileInputEnabler;

// What both front ends' location look-ups share: the visitor-location
// address on the product web site, the parse of its reply, and the hold on
// the device's location service.

// The web look-up's reply: one line of seven comma-separated fields (ip
// address, country code, country, region, city, latitude, longitude).
struct VisitorReply {
    std::string ip, countryCode, country, region, city;
    float lat = std::numeric_limits<float>::quiet_NaN();
    float lon = std::numeric_limits<float>::quiet_NaN();
};

// Fills `out` from a reply. Texts are kept as plain text (PlainText), "-"
// stands for an empty one. False when there are not exactly seven fields,
// or a number does not parse, is not finite or is outside [-90, 90] for the
// latitude or [-180, 180] for the longitude; the fields read so far stay.
bool ParseVisitorReply(std::string_view reply, VisitorReply& out);

// "https://" + the checked host + path, or empty with the reason. The host
// is a host name with an optional ":port", an "https://" prefix accepted;
// another scheme, a path, user information or characters outside host
// names are refused.
std::string VisitorLocationUrl(std::string_view host, std::string_view path, std::string* whyNot);

// Holds the device location service for a caller while it lives (or until
// Release): the service runs while at least one caller holds it.
class LocationHold {
public:
    explicit LocationHold(const void* caller);
    ~LocationHold() { Release(); }
    LocationHold(const LocationHold&) = delete;
    LocationHold& operator=(const LocationHold&) = delete;
    void Release();

private:
    const void* caller_;
    Plat::Ref<MobileInputEnabler> enabler_;
};

}  // namespace Caelix
