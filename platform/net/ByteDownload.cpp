/*
 * Turns a URL and optional limits into a GET request, but only after the address passes a set of
 * text checks. Start replaces limits that are not positive with defaults, asks IsAllowed, and then
 * either passes the request to WebRequest::Get or returns one already finished with the reason.
 * The host checks rest on Scheme, which recognises http and https alone, and nothing is kept
 * between calls.
 */
#include "platform/net/ByteDownload.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace Plat {

namespace {

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// "https" or "http" when url starts with it and "://", else empty.
std::string Scheme(std::string_view url)
{
    const std::size_t p = url.find("://");
    if (p == std::string_view::npos) return {};
    const std::string s = Lower(url.substr(0, p));
    return (s == "http" || s == "https") ? s : std::string();
}

}  // namespace

std::string ByteDownload::Host(std::string_view url)
{
    const std::string scheme = Scheme(url);
    if (scheme.empty()) return {};
    // The scheme's length plus 3 skips the colon and two slashes; the host then ends at the first
    // slash, question mark or hash, and a port is cut off: Localhost:8080/x gives localhost.
    std::string_view rest = url.substr(scheme.size() + 3);
    const std::size_t end = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, end);
    if (authority.find('@') != std::string_view::npos || authority.empty()) return {};
    // An IPv6 host holds colons itself, so it is cut at the closing bracket, not the first colon:
    // [::1]:8080 gives [::1].
    if (authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return {};
        return Lower(authority.substr(0, close + 1));
    }
    return Lower(authority.substr(0, authority.find(':')));
}

bool ByteDownload::IsLoopback(std::string_view url)
{
    const std::string host = Host(url);
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

bool ByteDownload::IsAllowed(std::string_view url, std::string* why)
{
    auto refuse = [&](const char* text) {
        if (why) *why = text;
        return false;
    };
    if (url.find('\0') != std::string_view::npos) return refuse("NUL byte in the address");
    for (const char c : url) {
        // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed and
        // be refused as control characters.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return refuse("control character or space");
    }
    const std::string scheme = Scheme(url);
    if (scheme.empty()) return refuse("not an https address");
    if (Host(url).empty()) return refuse("no host, or user information in the address");
    if (scheme == "http" && !IsLoopback(url)) return refuse("https required");
    return true;
}

std::shared_ptr<WebRequest> ByteDownload::Start(std::string_view url, DownloadOptions options)
{
    WebRequestOptions o;
    o.timeoutMs = options.timeoutMs > 0 ? options.timeoutMs : DownloadOptions::DefaultTimeoutMs;
    // Connecting may not outlast the whole request: with a total of 5000 ms and a connect limit of
    // 0, min(15000, 5000) gives 5000.
    o.connectTimeoutMs = options.connectTimeoutMs > 0 ? std::min(options.connectTimeoutMs, o.timeoutMs)
                                                      : std::min(DownloadOptions::DefaultConnectTimeoutMs, o.timeoutMs);
    o.maxBytes = options.maxBytes > 0 ? options.maxBytes : DownloadOptions::DefaultMaxBytes;
    std::string why;
    if (!IsAllowed(url, &why)) {
        std::string shown(url.substr(0, 300));
        for (char& c : shown) {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
        }
        Log::Error("Download refused [" + shown + "]: " + why);
        auto r = std::make_shared<WebRequest>(url, o, std::weak_ptr<WebBackend>{});
        r->FinishSilently({0, "Address refused: " + why, {}});
        return r;
    }
    o.followRedirects = Scheme(url) == "https";
    return WebRequest::Get(url, o);
}

}  // namespace Plat
