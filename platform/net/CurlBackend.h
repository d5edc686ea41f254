#pragma once

#include "platform/net/WebBackend.h"

#include <memory>
#include <vector>

namespace Plat {

// Web backend on libcurl's multi interface, driven without blocking from
// Poll() on the main thread (name resolution runs in libcurl's resolver
// thread). Only http and https, redirects kept to the same or a safer
// scheme (https never falls back to http), at most 5 redirects, TLS peer and
// host name always verified against the system's certificate store, the
// request's time-outs and body size cap always set.
class CurlBackend final : public WebBackend {
public:
    CurlBackend();
    ~CurlBackend() override;
    CurlBackend(const CurlBackend&) = delete;
    CurlBackend& operator=(const CurlBackend&) = delete;

    void Start(const std::shared_ptr<WebRequest>& request) override;
    void Cancel(const WebRequest& request) override;
    void Poll() override;
    std::size_t ActiveCount() const override;

private:
    struct Transfer;
    void Remove(Transfer& transfer);

    void* multi = nullptr;  // CURLM*
    std::vector<std::unique_ptr<Transfer>> transfers;
    // Requests refused before any transfer (bad URL, no handle): finished in the next Poll.
    std::vector<std::shared_ptr<WebRequest>> refused;
};

}  // namespace Plat
