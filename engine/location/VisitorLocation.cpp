/*
 * Builds the address for the web look-up, reads its reply and keeps the device location service
 * running for a caller. The host is checked before an address is put together, and reply fields
 * are cleaned or range-checked one by one, so a bad number does not discard its neighbours.
 * LocationHold pairs one Enable(true) with one Enable(false) on the shared MobileInputEnabler,
 * using the same caller pointer for both.
 */
#include "engine/location/VisitorLocation.h"

#include <array>
#include <cmath>

#include "engine/location/MobileInputEnabler.h"
#include "engine/location/PlainText.h"
#include "platform/format/Format.h"

namespace Caelix {

namespace {

constexpr std::size_t FieldCount = 7;

bool IsHostChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The prefix must be given in lower case, because just s is folded.
bool StartsWithNoCase(std::string_view s, std::string_view prefix)
{
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// A host name with an optional port, or empty with the reason.
std::string CheckedHost(std::string_view host, std::string& whyNot)
{
    if (StartsWithNoCase(host, "https://"))
        host.remove_prefix(8);
    else if (host.find("://") != std::string_view::npos) {
        whyNot = "Web host must use https [" + PlainText::Clean(host) + "]";
        return {};
    }
    // One trailing slash is forgiven; with two, the one left over fails the checks below.
    if (!host.empty() && host.back() == '/') host.remove_suffix(1);
    std::string_view name = host;
    std::string_view port;
    if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
        name = host.substr(0, colon);
        port = host.substr(colon + 1);
    }
    bool ok = !name.empty() && name.size() <= 253 && name.front() != '-' && name.front() != '.';
    for (char c : name) ok = ok && IsHostChar(c);
    // Looks for the colon rather than at port, so that "caelix.test:" with nothing behind the
    // colon is refused.
    if (ok && host.find(':') != std::string_view::npos) {
        int p = 0;
        // The digits-only test keeps out signs and spaces, and five digits at most means 99999,
        // which fits an int before the range check.
        ok = !port.empty() && port.size() <= 5 && port.find_first_not_of("0123456789") == std::string_view::npos &&
             Plat::TryParse(port, p) && p >= 1 && p <= 65535;
    }
    if (!ok) {
        whyNot = "Invalid web host [" + PlainText::Clean(host) + "]";
        return {};
    }
    return std::string(host);
}

std::string TextField(std::string_view raw)
{
    std::string s = PlainText::Clean(raw);
    // Compared after cleaning, so a "-" followed by a line break also counts as empty.
    if (s == "-") s.clear();
    return s;
}

bool ParseAngle(std::string_view text, float limit, float& out)
{
    float v = 0.0f;
    // out is written on success alone, which leaves the NaN default in place for a refused value.
    if (!Plat::TryParse(text, v) || !std::isfinite(v) || v < -limit || v > limit) return false;
    out = v;
    return true;
}

}  // namespace

bool ParseVisitorReply(std::string_view reply, VisitorReply& out)
{
    out = VisitorReply{};
    // Split the raw reply (a cleaned copy would have lost its line breaks).
    std::array<std::string_view, FieldCount> fields{};
    std::size_t count = 0;
    std::size_t pos = 0;
    // Ends after seven fields, leaving further ones unread. An empty reply still counts as one
    // empty field.
    while (count < FieldCount) {
        const std::size_t comma = reply.find(',', pos);
        fields[count++] = reply.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
        if (comma == std::string_view::npos) break;
        pos = comma + 1;
    }
    std::string* texts[] = {&out.ip, &out.countryCode, &out.country, &out.region, &out.city};
    for (std::size_t i = 0; i < 5 && i < count; ++i) *texts[i] = TextField(fields[i]);
    bool ok = count == FieldCount;
    if (count > 5 && !ParseAngle(fields[5], 90.0f, out.lat)) ok = false;
    if (count > 6 && !ParseAngle(fields[6], 180.0f, out.lon)) ok = false;
    return ok;
}

std::string VisitorLocationUrl(std::string_view host, std::string_view path, std::string* whyNot)
{
    std::string reason;
    const std::string checked = CheckedHost(host, reason);
    if (checked.empty()) {
        if (whyNot) *whyNot = reason;
        return {};
    }
    // The path is appended as it stands, so it has to bring its own leading slash.
    return "https://" + checked + std::string(path);
}

LocationHold::LocationHold(const void* caller) : caller_(caller)
{
    MobileInputEnabler* enabler = MobileInputEnabler::Instance();
    enabler_ = enabler;
    if (enabler) enabler->location().Enable(true, caller_);
}

void LocationHold::Release()
{
    if (MobileInputEnabler* enabler = enabler_.get()) enabler->location().Enable(false, caller_);
    // Clearing the reference makes a second Release do nothing, as when the destructor follows an
    // explicit call.
    enabler_ = nullptr;
}

}  // namespace Caelix
