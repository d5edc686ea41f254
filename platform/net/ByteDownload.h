#pragma once
// Plat::ByteDownload: a GET of a file's bytes (content packages, images)
// with progress, abort, time-outs and a size cap, on the web client's
// backend (see WebRequest for how results arrive).
//
// Only https addresses are fetched; plain http is allowed to the loopback
// host alone (127.0.0.1, [::1], localhost: local test servers), and such a
// request follows no redirect. https requests follow redirects to https
// only, with certificate and host checks always on. Addresses with user
// information ("user@host") are refused. A refused address gives a request
// that is already done with the error "Address refused: ...".
// Main thread only.

#include "platform/net/WebRequest.h"

#include <memory>
#include <string>
#include <string_view>

namespace Plat {

struct DownloadOptions {
    static constexpr int DefaultTimeoutMs = 300000;
    static constexpr int DefaultConnectTimeoutMs = 15000;
    static constexpr std::size_t DefaultMaxBytes = std::size_t{256} << 20;

    int timeoutMs = DefaultTimeoutMs;
    int connectTimeoutMs = DefaultConnectTimeoutMs;
    std::size_t maxBytes = DefaultMaxBytes;
};

struct ByteDownload {
    static std::shared_ptr<WebRequest> Start(std::string_view url, DownloadOptions options = {});

    // Whether url may be fetched; why says what is wrong when not.
    static bool IsAllowed(std::string_view url, std::string* why = nullptr);
    // The url's host is the loopback host (any scheme).
    static bool IsLoopback(std::string_view url);
    // The host part of an http(s) address, lower case, brackets kept for
    // IPv6; empty when the address is not http(s) or carries user information.
    static std::string Host(std::string_view url);
};

}  // namespace Plat
